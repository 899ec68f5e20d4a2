#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A page in the older document model that the sites were written for. Documents and nodes are views that
// are valid inside Browser::withDocument, which also tells when their actions reach the page.
namespace zq {

class NodeList;
class Origins;
struct PageNode;
struct PageTree;

// An element, a text, or nothing. Using nothing fails with error 91, and asking a node for what its kind
// does not have (the rows of a cell, the value of a table) with error 438.
class Node {
public:
    Node() = default;
    Node(PageTree* tree, int index) : m_tree(tree), m_index(index) {}
    explicit operator bool() const { return m_tree != nullptr; }

    // The tag in upper case, or "#text".
    const QString& nodeName() const;
    bool is(QStringView name) const { return nodeName() == name; }
    // White space between tags and comments are no nodes. children() leaves out the texts too.
    NodeList childNodes() const;
    NodeList children() const;
    Node firstChild() const;
    Node lastChild() const;
    // Cells run together, CR LF stands between rows and blocks, and a no-break space is U+0020.
    QString innerText() const;
    // Of a text node, an option, or a script (its source).
    QString text() const;

    // Of a table or one of its sections; the rows of inner tables do not count.
    NodeList rows() const;
    // Of a row, or of a whole table row by row.
    NodeList cells() const;
    int colSpan() const;

    // Of a form or a form's element. Names compare exactly.
    const QString& name() const;

    // Of a form. item() is the first element of that name, or nothing.
    NodeList elements() const;
    Node item(QStringView name) const;
    // The first element of that type and value, or of that type and name; or nothing.
    Node elementWithValue(QStringView type, QStringView value) const;
    Node elementNamed(QStringView type, QStringView name) const;
    // Where the form goes, as the engine resolves it: against the page's <base>, and the page itself when
    // empty. It stands as the page was read, before any action of this call.
    const QString& action() const;
    void setAction(const QString& address) const;
    void setTarget(const QString& window) const;
    // Sends the form without running its handler. What is aimed at another window opens in this one.
    void submit() const;

    // Of a form's element. The type is in lower case: "text", "hidden", "submit", "select-one".
    const QString& type() const;
    // Also of an option.
    const QString& value() const;
    void setValue(const QString& value) const;
    // Writes a credential, but only if the field's form goes to a place that sendOnlyTo allows at the very
    // moment of writing; otherwise nothing more of the call is done, and the call tells that it was refused.
    void fillIn(const QString& credential) const;
    void setChecked(bool checked) const;
    // Of a select.
    NodeList options() const;
    // Of an option: makes it the chosen one. Like the setters it runs no handler.
    void select() const;

    // These raise the event as a person's action would, so that the page's handlers and listeners run, and
    // nothing else follows. Each tells whether the markup names a handler for it.
    bool onclick() const;
    bool onchange() const;
    bool onsubmit() const;
    void focus() const;
    // As the user would: runs the handler and follows the link.
    void click() const;

private:
    PageNode& data() const;
    bool isControl() const;
    void act(const char* action, const QString& argument = {}) const;
    bool runHandler(const char* handler) const;

    PageTree* m_tree = nullptr;
    int m_index = 0;
};

class NodeList {
public:
    NodeList() = default;
    NodeList(PageTree* tree, const std::vector<int>& indexes);

    int length() const { return static_cast<int>(m_nodes.size()); }
    bool empty() const { return m_nodes.empty(); }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }
    // Counted from 0. Outside the list there is nothing, which fails when it is used.
    Node operator[](int position) const;

    template <typename Test>
    Node first(Test&& test) const
    {
        for (const Node& node : m_nodes)
            if (test(node))
                return node;
        return {};
    }

    template <typename Test>
    NodeList where(Test&& test) const
    {
        NodeList passed;
        for (const Node& node : m_nodes)
            if (test(node))
                passed.m_nodes.push_back(node);
        return passed;
    }

    // Of forms, or of a form's elements.
    NodeList named(QStringView name) const;

private:
    std::vector<Node> m_nodes;
};

class Document {
public:
    explicit Document(PageTree& tree) : m_tree(&tree) {}

    // The title; empty when there is none.
    const QString& nameProp() const;
    // Where this very document came from, even if the browser has moved on since it was read.
    const QString& url() const;
    // The address as the page resolves it: against its <base>, else its own address.
    QString resolve(const QString& address) const;
    // A frame can complete while the rest of the page is still to come.
    bool isPartial() const;
    Node body() const;
    NodeList forms() const;
    NodeList scripts() const;
    NodeList links() const;

    // From here on, what this call's actions set off goes only to these origins, whoever makes the request;
    // and from then until another document replaces this one, whatever the page sends does too, and for the
    // session's life whatever its origins and its frames' send. The call does nothing when the page has a
    // socket open elsewhere. See RequestGate.
    void sendOnlyTo(const Origins& trusted) const;

    // The first form of that name, or nothing.
    Node form(QStringView name) const { return forms().named(name)[0]; }

    // The first form whose elements of these names have these types, or nothing. A form before it that lacks
    // one of the elements fails.
    Node firstFormWithTypes(std::initializer_list<std::pair<QStringView, QStringView>> namesAndTypes) const;

    // Each of these tells whether it found something to submit.
    bool submitFirst(QStringView formName) const { return submit(form(formName)); }
    bool submitFormsWithButton(QStringView caption) const;
    static bool submit(const Node& form);
    static bool submit(const NodeList& forms);

private:
    PageTree* m_tree;
};

} // namespace zq
