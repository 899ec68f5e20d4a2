/*
 * Answers questions about a page from the tree that was parsed out of it, and notes what is to be
 * done to the page instead of doing it. A node is a tree pointer and an index, so copies share one
 * tree. Reads come from the tree's data. What changes the page or raises an event goes through
 * act() into the tree's list of actions, which Browser::carryOut hands to the page when the work
 * has ended. Where a later read in the same call must see a change, the setter writes it into the
 * tree too.
 */
#include "platform/browser/document.h"

#include "platform/browser/origins.h"
#include "platform/browser/page_tree.h"
#include "platform/browser/rendered_text.h"
#include "platform/runtime/error.h"

#include <QUrl>

namespace zq {
namespace {

bool isSection(const QString& tag)
{
    return tag == u"TBODY" || tag == u"THEAD" || tag == u"TFOOT";
}

// The children with one of the tags, and those of the children that only group them.
void gather(const PageTree& tree, int parent, std::initializer_list<QStringView> tags,
            std::vector<int>& found)
{
    // A node that matches is not searched further, so asking for TR leaves out the rows of a table
    // inside a cell. Asking for TD passes through TABLE, TBODY and TR, as these only group here.
    for (const int child : tree.nodes[parent].children) {
        const QString& tag = tree.nodes[child].nodeName;
        if (std::ranges::find(tags, tag) != tags.end())
            found.push_back(child);
        else if (isSection(tag) || tag == u"TR" || tag == u"OPTGROUP")
            gather(tree, child, tags, found);
    }
}

NodeList parts(PageTree* tree, int parent, std::initializer_list<QStringView> tags)
{
    std::vector<int> found;
    gather(*tree, parent, tags, found);
    return {tree, found};
}

void requireMember(bool present)
{
    if (!present)
        throw Error(errors::NoSuchMember);
}

} // namespace

PageNode& Node::data() const
{
    // A default-made node has no tree and fails here, before its index is used.
    if (!m_tree)
        throw Error(errors::NoObject);
    return m_tree->nodes[m_index];
}

bool Node::isControl() const
{
    // A node counts as a form's element when the page's answer gave it a type.
    return !data().type.isEmpty();
}

void Node::act(const char* action, const QString& argument) const
{
    // data() fails on nothing, and a text cannot be acted on. The entry reads like [12, "value",
    // "abc"]; Browser looks at its second place to tell which actions may send.
    requireMember(!data().isText());
    m_tree->actions.append(QJsonArray{m_index, action, argument});
}

bool Node::runHandler(const char* handler) const
{
    // Noted even when the markup names no handler, because listeners may wait for the event. The
    // result speaks of the markup as it was read, not of what the handler will do.
    act("handler", handler);
    return data().handlers.contains(QLatin1StringView(handler));
}

const QString& Node::nodeName() const
{
    return data().nodeName;
}

NodeList Node::childNodes() const
{
    return NodeList(m_tree, data().children).where([](const Node& child) {
        return !child.data().isText() || !isMarkupSpace(child.data().text);
    });
}

NodeList Node::children() const
{
    return childNodes().where([](const Node& child) { return !child.data().isText(); });
}

Node Node::firstChild() const
{
    return childNodes()[0];
}

Node Node::lastChild() const
{
    const NodeList all = childNodes();
    // Without children the position is -1, which gives nothing.
    return all[all.length() - 1];
}

QString Node::innerText() const
{
    return data().isText() ? text() : renderedText(*m_tree, m_index);
}

QString Node::text() const
{
    if (data().isText() || is(u"OPTION"))
        return collapseSpace(data().text);
    requireMember(is(u"SCRIPT"));
    // A script keeps its source in its child texts. They are joined as they stand, since
    // collapsing the space would join lines and change the code.
    QString source;
    for (const int child : data().children)
        source += m_tree->nodes[child].text;
    return source;
}

NodeList Node::rows() const
{
    requireMember(is(u"TABLE") || isSection(nodeName()));
    return parts(m_tree, m_index, {u"TR"});
}

NodeList Node::cells() const
{
    requireMember(is(u"TR") || is(u"TABLE"));
    // A table of two rows with three cells each gives six cells, the first row's before the
    // second's.
    return parts(m_tree, m_index, {u"TD", u"TH"});
}

int Node::colSpan() const
{
    requireMember(is(u"TD") || is(u"TH"));
    return data().colSpan;
}

const QString& Node::name() const
{
    requireMember(isControl() || is(u"FORM"));
    return data().name;
}

NodeList Node::elements() const
{
    requireMember(is(u"FORM"));
    return {m_tree, data().elements};
}

Node Node::item(QStringView name) const
{
    return elements().named(name)[0];
}

Node Node::elementWithValue(QStringView type, QStringView value) const
{
    return elements().first([&](const Node& each) { return each.type() == type && each.value() == value; });
}

Node Node::elementNamed(QStringView type, QStringView name) const
{
    return elements().first([&](const Node& each) { return each.type() == type && each.name() == name; });
}

const QString& Node::action() const
{
    requireMember(is(u"FORM"));
    return data().action;
}

void Node::setAction(const QString& address) const
{
    requireMember(is(u"FORM"));
    act("action", address);
}

void Node::setTarget(const QString& window) const
{
    requireMember(is(u"FORM"));
    act("target", window);
}

void Node::submit() const
{
    requireMember(is(u"FORM"));
    act("submit");
}

const QString& Node::type() const
{
    requireMember(isControl());
    return data().type;
}

const QString& Node::value() const
{
    requireMember(isControl() || is(u"OPTION"));
    return data().value;
}

void Node::setValue(const QString& value) const
{
    requireMember(isControl() || is(u"OPTION"));
    act("value", value);
    // The page gets the value only after the work, so value() must find it here until then.
    data().value = value;
}

void Node::fillIn(const QString& credential) const
{
    requireMember(isControl());
    // An action of its own kind, because where the form goes is checked only when the credential
    // is written. The tree takes the value now, even if the page's side refuses it later.
    act("credential", credential);
    data().value = credential;
}

void Node::setChecked(bool checked) const
{
    requireMember(isControl());
    // The empty text stands for unchecked. Nothing changes in the tree, as no member of Node reads
    // this state.
    act("checked", checked ? "checked" : "");
}

NodeList Node::options() const
{
    requireMember(is(u"SELECT"));
    return parts(m_tree, m_index, {u"OPTION"});
}

void Node::select() const
{
    requireMember(is(u"OPTION"));
    act("select");
    // The option may sit inside an OPTGROUP, so the search goes up through all its parents, ending
    // at -1 above the topmost node. The SELECT takes the option's value, so that its value()
    // agrees with the choice.
    for (int above = data().parent; above >= 0; above = m_tree->nodes[above].parent)
        if (m_tree->nodes[above].nodeName == u"SELECT")
            m_tree->nodes[above].value = data().value;
}

bool Node::onclick() const
{
    return runHandler("onclick");
}

bool Node::onchange() const
{
    return runHandler("onchange");
}

bool Node::onsubmit() const
{
    return runHandler("onsubmit");
}

void Node::focus() const
{
    act("focus");
}

void Node::click() const
{
    act("click");
}

NodeList::NodeList(PageTree* tree, const std::vector<int>& indexes)
{
    m_nodes.reserve(indexes.size());
    for (const int index : indexes)
        m_nodes.emplace_back(tree, index);
}

Node NodeList::operator[](int position) const
{
    return position >= 0 && position < length() ? m_nodes[position] : Node();
}

NodeList NodeList::named(QStringView name) const
{
    return where([&](const Node& node) { return node.name() == name; });
}

const QString& Document::nameProp() const
{
    return m_tree->title;
}

const QString& Document::url() const
{
    return m_tree->url;
}

QString Document::resolve(const QString& address) const
{
    // With a base ending in "/x/y.html", the address "z.html" becomes "/x/z.html" on the same
    // host, while a full address keeps its own host and path.
    return QUrl(m_tree->base).resolved(QUrl(address)).toString(QUrl::FullyEncoded);
}

bool Document::isPartial() const
{
    return m_tree->partial;
}

Node Document::body() const
{
    return m_tree->body ? Node(m_tree, *m_tree->body) : Node();
}

NodeList Document::forms() const
{
    return {m_tree, m_tree->forms};
}

NodeList Document::scripts() const
{
    return {m_tree, m_tree->scripts};
}

NodeList Document::links() const
{
    return {m_tree, m_tree->links};
}

void Document::sendOnlyTo(const Origins& trusted) const
{
    // Read when the actions are carried out, so it also bounds those noted earlier in the work. A
    // second call replaces the first set.
    m_tree->allowed = trusted;
}

Node Document::firstFormWithTypes(
    std::initializer_list<std::pair<QStringView, QStringView>> namesAndTypes) const
{
    return forms().first([&](const Node& form) {
        bool fits = true;
        // Every pair is looked up even after one has not fitted. A missing element makes item()
        // give nothing, and asking that for its type raises error 91.
        for (const auto& [name, type] : namesAndTypes)
            fits &= form.item(name).type() == type;
        return fits;
    });
}

bool Document::submitFormsWithButton(QStringView caption) const
{
    return submit(forms().where([&](const Node& form) { return form.elementWithValue(u"submit", caption); }));
}

bool Document::submit(const Node& form)
{
    if (form)
        form.submit();
    return static_cast<bool>(form);
}

bool Document::submit(const NodeList& forms)
{
    for (const Node& form : forms)
        form.submit();
    return !forms.empty();
}

} // namespace zq
