/*
 * Turns the flat answer of the reading script into a tree. The answer is a run of tokens parted by
 * NUL, and the first character of each tells its kind: some describe the page, some open or close
 * a node, and the rest describe the node that is open. The builder follows its place in the tree
 * as the tokens come, so their order matters, and joins controls to their forms at the end.
 */
#include "platform/browser/page_tree.h"

#include "platform/runtime/error.h"

#include <QStringTokenizer>

namespace zq {
namespace {

// The page's own scripts could tamper with the answer, so nothing in it is trusted to be in range.
class TreeBuilder {
public:
    void take(QChar kind, QStringView content)
    {
        switch (kind.unicode()) {
        case u'U':
            m_tree.url = content.toString();
            break;
        case u'T':
            m_tree.title = content.toString();
            break;
        case u'B':
            m_tree.base = content.toString();
            break;
        case u'P':
            m_tree.partial = true;
            break;
        case u'<':
            open(content.toString());
            break;
        case u'"':
            // A text opens and closes with one token, so it falls through to the closing below and
            // the next token finds its parent open again.
            open(QStringLiteral("#text"));
            current().text = content.toString();
            [[fallthrough]];
        case u'>':
            m_open = current().parent;
            --m_depth;
            break;
        default:
            describe(current(), kind, content);
        }
    }

    PageTree finish()
    {
        // Left to the end because a control may name a form that opens after it. Forms are
        // numbered from 0 in the order they open, so "f1" means the second. A number past the last
        // form is dropped.
        for (const auto& [control, form] : m_owners)
            if (form < m_tree.forms.size())
                m_tree.nodes[m_tree.forms[form]].elements.push_back(control);
        return std::move(m_tree);
    }

private:
    // Texts are gathered recursively. The engine's parser stops nesting at half of this.
    static constexpr int deepest = 1024;

    PageNode& current()
    {
        // No node is open before the first or after the outermost has closed, so a stray closing
        // or description fails here.
        if (m_open < 0)
            throw Error(errors::Internal);
        return m_tree.nodes[m_open];
    }

    void open(QString nodeName)
    {
        // The 1024th level still fits and the 1025th fails. A text counts as a level too.
        if (++m_depth > deepest)
            throw Error(errors::Overflow);
        const int index = static_cast<int>(m_tree.nodes.size());
        if (m_open >= 0)
            current().children.push_back(index);
        // The name is compared here because it is moved into the node below. Only the first BODY
        // or FRAMESET becomes the body.
        if (nodeName == u"FORM")
            m_tree.forms.push_back(index);
        else if (nodeName == u"SCRIPT")
            m_tree.scripts.push_back(index);
        else if (!m_tree.body && (nodeName == u"BODY" || nodeName == u"FRAMESET"))
            m_tree.body = index;
        m_tree.nodes.push_back({.nodeName = std::move(nodeName), .parent = m_open});
        m_open = index;
    }

    void describe(PageNode& node, QChar kind, QStringView content)
    {
        switch (kind.unicode()) {
        case u'n':
            node.name = content.toString();
            break;
        case u't':
            node.type = content.toString();
            break;
        case u'v':
            node.value = content.toString();
            break;
        case u'x':
            node.text = content.toString();
            break;
        case u'h':
            node.handlers += content;
            break;
        case u'a':
            node.action = content.toString();
            break;
        case u'c':
            node.colSpan = content.toInt();
            break;
        case u'f':
            m_owners.emplace_back(m_open, content.toUInt());
            break;
        case u'l':
            m_tree.links.push_back(m_open);
            break;
        default:
            throw Error(errors::Internal);
        }
    }

    PageTree m_tree;
    int m_open = -1;
    int m_depth = 0;
    std::vector<std::pair<int, std::size_t>> m_owners;
};

} // namespace

PageTree PageTree::parse(QStringView answer)
{
    TreeBuilder builder;
    // Empty parts are skipped so that each token has a first character to take. An empty value
    // still arrives, as its kind alone.
    for (const QStringView token : qTokenize(answer, QChar(u'\0'), Qt::SkipEmptyParts))
        builder.take(token.front(), token.sliced(1));
    return builder.finish();
}

} // namespace zq
