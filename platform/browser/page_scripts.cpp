#include "platform/browser/page_scripts.h"

#include "platform/browser/page_tree.h"

#include <QJsonDocument>

namespace zq {
namespace {

// Both scripts run among the page's own, since only there can its handlers be called. A form's fields hide
// its members (a field named "submit" or "name"), so those are taken from the prototypes. Node, Element,
// Document and Event are never named: the older browsers had none, so pages use those names for their own.

// The answer is a run of tokens with NUL between them; the first character of each tells its kind.
constexpr QStringView reading = uR"js((ticket) => {
    const getter = name => HTMLElement.prototype.__lookupGetter__(name);
    const ofDocument = name => HTMLDocument.prototype.__lookupGetter__(name).call(document);
    const [firstChild, nextSibling, nodeName, nodeType] =
        ['firstChild', 'nextSibling', 'nodeName', 'nodeType'].map(getter);
    const attribute = HTMLElement.prototype.getAttribute;
    const handlers = ['onclick', 'onchange', 'onsubmit'].map(name => [name, getter(name)]);
    const forms = Array.prototype.slice.call(ofDocument('forms'));
    const nodes = [], tokens = [];
    const put = (kind, text) => tokens.push(kind + (text.includes('\0') ? text.replaceAll('\0', '') : text));
    const putHandlers = element => {
        for (const [name, handler] of handlers)
            if (handler.call(element))
                put('h', name);
    };

    const describe = (element, tag) => {
        switch (tag) {
        case 'TD': case 'TH':
            if (element.colSpan !== 1)
                tokens.push('c' + element.colSpan);
            break;
        case 'FORM':
            put('n', attribute.call(element, 'name') ?? '');
            putHandlers(element);
            break;
        case 'INPUT': case 'SELECT': case 'TEXTAREA': case 'BUTTON':
            put('n', element.name);
            put('t', element.type);
            put('v', element.value);
            if (element.form)
                tokens.push('f' + forms.indexOf(element.form));
            putHandlers(element);
            break;
        case 'OPTION':
            put('v', element.value);
            put('x', element.text);
            break;
        case 'A': case 'AREA':
            if (element.hasAttribute('href'))
                tokens.push('l');
            putHandlers(element);
        }
    };

    // The parser leaves no text but the markup's indentation between a table's rows and cells.
    const holdsNoText = {TABLE: true, TBODY: true, TR: true};
    const readChildren = (parent, skipText) => {
        for (let node = firstChild.call(parent); node; node = nextSibling.call(node)) {
            const tag = nodeName.call(node);
            if (tag === '#text') {
                if (skipText)
                    continue;
                nodes.push(node);
                put('"', node.data);
            } else if (nodeType.call(node) === HTMLElement.ELEMENT_NODE) {
                nodes.push(node);
                tokens.push('<' + tag);
                describe(node, tag);
                readChildren(node, holdsNoText[tag]);
                tokens.push('>');
            }
        }
    };

    put('U', location.href);
    put('T', ofDocument('title'));
    if (ofDocument('readyState') === 'loading')
        tokens.push('P');
    readChildren(document);
    document[Symbol.for('zq.read')] = {ticket, nodes};
    return tokens.join('\0');
})js";

// One script is one task of the engine, and of a task's submissions to one window only the last goes out.
constexpr QStringView acting = uR"js((ticket, url, actions) => {
    const read = location.href === url && document[Symbol.for('zq.read')];
    if (!read || read.ticket !== ticket)
        return 'The page has been replaced';
    const member = (node, name) => HTMLElement.prototype.__lookupGetter__(name).call(node);
    const {getAttribute, setAttribute, click, focus} = HTMLElement.prototype;
    const all = selector => [...HTMLDocument.prototype.querySelectorAll.call(document, selector)];
    let handlerRan = false, declined = false, sent = false;

    // A handler may leave a timer behind that submits once our submission is at the site. So the page sends
    // no form by itself until the user or we press something again.
    const hold = Symbol.for('zq.hold');
    const release = () => document[hold]?.abort();
    const holdForms = () => {
        const {signal} = document[hold] = new AbortController(), options = {capture: true, signal};
        const original = HTMLFormElement.prototype.submit;
        HTMLFormElement.prototype.submit = () => {};
        signal.onabort = () => { HTMLFormElement.prototype.submit = original; };
        window.addEventListener('submit', event => event.preventDefault(), options);
        for (const input of ['pointerdown', 'keydown'])
            window.addEventListener(input, event => event.isTrusted && release(), options);
    };

    const targetOf = node => getAttribute.call(node, 'target') || all('base[target]')[0]?.target;
    const aimsAtFrame = node => all('frame, iframe').some(frame => frame.name && frame.name === targetOf(node));
    const sentIntoFrame = new Set();

    // There is no second window, and the engine silently drops what is aimed at one.
    const prepareToLeave = node => {
        release();
        if (targetOf(node) && !aimsAtFrame(node))
            setAttribute.call(node, 'target', '_self');
    };

    const submit = form => {
        // The handler may since have aimed it elsewhere, and then both would go out.
        if (sentIntoFrame.has(form))
            return;
        // The engine would pass over it without a word.
        if (!member(form, 'isConnected'))
            throw 'it removed the form';
        prepareToLeave(form);
        HTMLFormElement.prototype.submit.call(form);
    };

    const runHandler = (node, name) => {
        const confirm = window.confirm;
        let refused = false;
        window.confirm = question => confirm.call(window, question) || !(refused = true);
        prepareToLeave(node);
        try {
            handlerRan = true;
            const result = member(node, name)?.call(node, new CustomEvent(name.slice(2)));
            declined = refused && result !== true;
        } finally {
            window.confirm = confirm;
        }
    };

    const carryOut = {
        value: (node, text) => { node.value = text; },
        checked: (node, text) => { node.checked = text !== ''; },
        select: node => { node.selected = true; },
        action: (node, text) => setAttribute.call(node, 'action', text),
        target: (node, text) => setAttribute.call(node, 'target', text),
        submit,
        focus: node => focus.call(node),
        click: node => { prepareToLeave(node); click.call(node); },
        handler: runHandler,
    };
    const carryOutAll = () => {
        try {
            for (const [node, action, argument] of actions) {
                if (action === 'submit' && declined)
                    return 'The user answered the page with no';
                carryOut[action](read.nodes[node], argument);
            }
        } catch (error) {
            return 'A script of the page failed: ' + error;
        }
        return '';
    };

    const noteSending = ({target: form}) => {
        sent = true;
        if (aimsAtFrame(form))
            sentIntoFrame.add(form);
    };
    window.addEventListener('formdata', noteSending, true);
    const complaint = carryOutAll();
    window.removeEventListener('formdata', noteSending, true);
    if (sent && handlerRan)
        holdForms();
    // A caller who is told that nothing was sent would send it again.
    return sent ? '' : complaint;
})js";

// Written as JSON, a text reaches the script as data whatever it holds.
QString call(QStringView function, const QJsonArray& arguments)
{
    const QString list = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    return u'(' + function.toString() + ")(..." + list + u')';
}

} // namespace

QString readingScript(int ticket)
{
    return call(reading, {ticket});
}

QString actingScript(int ticket, const PageTree& tree)
{
    return call(acting, {ticket, tree.url, tree.actions});
}

QString frameWatchingScript(const QString& signal)
{
    return call(u"signal => self === top || addEventListener('load', () => console.info(signal))", {signal});
}

} // namespace zq
