#include "platform/browser/rendered_text.h"

#include "platform/browser/page_tree.h"

#include <algorithm>
#include <span>

namespace zq {
namespace {

constexpr QStringView lineBreak = u"\r\n";
constexpr QStringView unrendered[] = {u"SCRIPT", u"STYLE", u"NOSCRIPT", u"NOFRAMES", u"IFRAME", u"TITLE"};
constexpr QStringView preformatted[] = {u"PRE", u"XMP", u"TEXTAREA"};
constexpr QStringView blocks[] = {u"TR",  u"TABLE",    u"CAPTION", u"P",         u"DIV", u"CENTER", u"FORM",
                                  u"H1",  u"H2",       u"H3",      u"H4",        u"H5",  u"H6",     u"HR",
                                  u"UL",  u"OL",       u"LI",      u"DL",        u"DT",  u"DD",     u"PRE",
                                  u"XMP", u"FIELDSET", u"ADDRESS", u"BLOCKQUOTE"};

bool isAmong(const QString& tag, std::span<const QStringView> tags)
{
    return std::ranges::find(tags, tag) != tags.end();
}

bool isSpace(QChar character)
{
    return QStringView(u" \t\r\n\f").contains(character);
}

QChar plain(QChar character)
{
    return character == QChar::Nbsp ? u' ' : character;
}

// Blanks and the breaks around blocks are only written once something follows, so none stands at an edge.
class Renderer {
public:
    Renderer(const PageTree& tree, bool inCell) : m_tree(tree), m_inCell(inCell) {}

    QString contentOf(const PageNode& element)
    {
        addChildren(element, false);
        return std::move(m_text);
    }

private:
    void addChildren(const PageNode& element, bool verbatim)
    {
        verbatim = verbatim || isAmong(element.nodeName, preformatted);
        for (const int child : element.children)
            add(m_tree.nodes[child], verbatim);
    }

    void add(const PageNode& node, bool verbatim)
    {
        const QString& tag = node.nodeName;
        if (node.isText()) {
            addText(node.text, verbatim);
        } else if (tag == u"TD" || tag == u"TH" || (tag == u"TABLE" && m_inCell)) {
            m_spaceOwed = false;
            write(Renderer(m_tree, true).contentOf(node));
            m_swallowSpace = true;
        } else if (tag == u"BR") {
            addLineBreak();
        } else if (!isAmong(tag, unrendered)) {
            const bool block = isAmong(tag, blocks);
            m_breakOwed |= block;
            addChildren(node, verbatim);
            m_breakOwed |= block;
        }
    }

    void addText(QStringView text, bool verbatim)
    {
        for (const QChar character : text) {
            if (verbatim && character == u'\n')
                addLineBreak();
            else if (verbatim || !isSpace(character))
                write(plain(character));
            else
                m_spaceOwed = !m_swallowSpace;
        }
    }

    void addLineBreak()
    {
        m_spaceOwed = false;
        write(lineBreak);
        m_swallowSpace = true;
    }

    void write(QChar character) { write(QStringView(&character, 1)); }

    void write(QStringView text)
    {
        if (text.isEmpty())
            return;
        if (m_breakOwed && !m_text.isEmpty() && !m_text.endsWith(lineBreak))
            m_text += lineBreak;
        else if (m_spaceOwed && !m_breakOwed)
            m_text += u' ';
        m_text += text;
        m_breakOwed = m_spaceOwed = m_swallowSpace = false;
    }

    const PageTree& m_tree;
    bool m_inCell;
    QString m_text;
    bool m_breakOwed = false;
    bool m_spaceOwed = false;
    bool m_swallowSpace = true;
};

} // namespace

bool isMarkupSpace(QStringView text)
{
    return std::ranges::all_of(text, isSpace);
}

QString collapseSpace(QStringView text)
{
    QString collapsed;
    bool afterSpace = false;
    for (const QChar character : text) {
        const bool space = isSpace(character);
        if (!space || !afterSpace)
            collapsed += space ? u' ' : plain(character);
        afterSpace = space;
    }
    return collapsed;
}

QString renderedText(const PageTree& tree, int element)
{
    const PageNode& node = tree.nodes[element];
    if (isAmong(node.nodeName, unrendered))
        return {};
    return Renderer(tree, node.nodeName == u"TD" || node.nodeName == u"TH").contentOf(node);
}

} // namespace zq
