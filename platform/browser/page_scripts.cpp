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
    const actionOf = HTMLFormElement.prototype.__lookupGetter__('action');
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
            put('a', actionOf.call(element));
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
    put('B', HTMLElement.prototype.__lookupGetter__('baseURI').call(document));
    if (ofDocument('readyState') === 'loading')
        tokens.push('P');
    readChildren(document);
    document[Symbol.for('zq.read')] = {ticket, nodes};
    return tokens.join('\0');
})js";

// One script is one task of the engine, and of a task's submissions to one window only the last goes out.
// The answer is the number of requests that went out where they were allowed, of those that went elsewhere,
// and what went wrong, with NUL between them.
constexpr QStringView acting = uR"js((ticket, url, actions, allowed) => {
    const answer = (complaint, requests = 0, elsewhere = 0) => [requests, elsewhere, complaint].join('\0');
    const read = location.href === url && document[Symbol.for('zq.read')];
    if (!read || read.ticket !== ticket)
        return answer('The page has been replaced');
    // As AddressScopes::contains.
    const mayGoTo = address => !allowed || allowed.some(scope => address.startsWith(scope) &&
        (address.length === scope.length || scope.endsWith('/') || '?#'.includes(address[scope.length])));
    if (!mayGoTo(location.href))
        return answer('');

    const member = (node, name) => HTMLElement.prototype.__lookupGetter__(name).call(node);
    const actionOf = HTMLFormElement.prototype.__lookupGetter__('action');
    const {getAttribute, setAttribute, click, focus} = HTMLElement.prototype;
    const all = selector => [...HTMLDocument.prototype.querySelectorAll.call(document, selector)];
    // An anchor resolves as the page's forms do, and a page may have a "URL" of its own.
    const anchor = HTMLDocument.prototype.createElement.call(document, 'a');
    const [setHref, getHref] = ['__lookupSetter__', '__lookupGetter__'].map(
        look => HTMLAnchorElement.prototype[look]('href'));
    const resolve = address => (setHref.call(anchor, String(address)), getHref.call(anchor));
    // The ways of sending as they were before anything of ours replaced them.
    const pristine = document[Symbol.for('zq.pristine')] ??= {
        submit: HTMLFormElement.prototype.submit,
        fetch: window.fetch,
        open: XMLHttpRequest.prototype.open,
        send: XMLHttpRequest.prototype.send,
        sendBeacon: Object.getPrototypeOf(navigator).sendBeacon,
        FormData: window.FormData,
    };
    const restore = () => {
        HTMLFormElement.prototype.submit = pristine.submit;
        window.fetch = pristine.fetch;
        XMLHttpRequest.prototype.open = pristine.open;
        XMLHttpRequest.prototype.send = pristine.send;
        Object.getPrototypeOf(navigator).sendBeacon = pristine.sendBeacon;
        window.FormData = pristine.FormData;
    };
    let handlerRan = false, declined = false, scriptRequests = 0, elsewhere = 0, building = 0;
    // A window sends only the last form of a task, so each counts once.
    const windowsSent = new Set();
    const requests = () => windowsSent.size + scriptRequests;
    // Forms whose handler answered false, which has the last word as it has for a person.
    const refusedBy = new Set();

    // A handler may leave a timer behind that sends once our submission is at the site. So the page sends
    // nothing by itself until the user or we press something again.
    const hold = Symbol.for('zq.hold'), acting = Symbol.for('zq.acting');
    const isHeld = () => document[hold] && !document[hold].signal.aborted;
    const release = () => document[hold]?.abort();
    const stopSending = () => {
        HTMLFormElement.prototype.submit = () => {};
        window.fetch = () => Promise.reject(new TypeError('Failed to fetch'));
        XMLHttpRequest.prototype.send = () => {};
        Object.getPrototypeOf(navigator).sendBeacon = () => false;
    };
    const holdSending = () => {
        const {signal} = document[hold] = new AbortController(), options = {capture: true, signal};
        stopSending();
        // Inside a call of ours the ways of sending are watched, and put back when it ends.
        signal.onabort = () => document[acting] || restore();
        window.addEventListener('submit', event => event.preventDefault(), options);
        for (const input of ['pointerdown', 'keydown'])
            window.addEventListener(input, event => event.isTrusted && release(), options);
    };

    const targetOf = node => getAttribute.call(node, 'target') || all('base[target]')[0]?.target;
    const aimsAtFrame = node => all('frame, iframe').some(frame => frame.name && frame.name === targetOf(node));
    const windowOf = form => aimsAtFrame(form) ? targetOf(form) : '';
    const destinationOf = (form, submitter) =>
        submitter?.hasAttribute('formaction') ? submitter.formAction : actionOf.call(form);
    const sentIntoFrame = new Set();

    // Where the call is bounded, one request at most, to an allowed address; another submission to a
    // window that already has one only takes its place.
    const permits = (address, window) =>
        mayGoTo(address) && (!allowed || requests() === 0 || windowsSent.has(window));

    // There is no second window, and the engine silently drops what is aimed at one.
    const aimHere = node => {
        if (targetOf(node) && !aimsAtFrame(node))
            setAttribute.call(node, 'target', '_self');
    };
    const prepareToLeave = node => {
        release();
        aimHere(node);
    };

    const submit = form => {
        // The handler may since have aimed it elsewhere, and then both would go out.
        if (sentIntoFrame.has(form) || refusedBy.has(form))
            return;
        // The engine would pass over it without a word.
        if (!member(form, 'isConnected'))
            throw 'it removed the form';
        prepareToLeave(form);
        if (permits(actionOf.call(form), windowOf(form)))
            pristine.submit.call(form);
    };

    const runHandler = (node, name) => {
        const confirm = window.confirm;
        let refused = false;
        window.confirm = question => confirm.call(window, question) || !(refused = true);
        prepareToLeave(node);
        try {
            handlerRan = true;
            const event = new CustomEvent(name.slice(2), {cancelable: true});
            const result = member(node, name)?.call(node, event);
            declined = refused && result !== true;
            if (result === false || event.defaultPrevented)
                refusedBy.add(node);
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

    // Whatever the page's handlers send passes here.
    const watch = () => {
        const addresses = new WeakMap();
        HTMLFormElement.prototype.submit = function () {
            aimHere(this);
            if (permits(actionOf.call(this), windowOf(this)))
                pristine.submit.call(this);
        };
        window.fetch = function (resource, options) {
            if (!permits(resolve(typeof resource?.url === 'string' ? resource.url : resource)))
                return Promise.reject(new TypeError('Failed to fetch'));
            ++scriptRequests;
            return pristine.fetch.call(this, resource, options);
        };
        XMLHttpRequest.prototype.open = function (method, address, ...more) {
            addresses.set(this, resolve(address));
            return pristine.open.call(this, method, address, ...more);
        };
        XMLHttpRequest.prototype.send = function (body) {
            if (!permits(addresses.get(this) ?? ''))
                throw new DOMException('The request was refused', 'NetworkError');
            ++scriptRequests;
            return pristine.send.call(this, body);
        };
        Object.getPrototypeOf(navigator).sendBeacon = function (address, data) {
            if (!permits(resolve(address)))
                return false;
            ++scriptRequests;
            return pristine.sendBeacon.call(this, address, data);
        };
        // A FormData made of a form raises the same event as its submission.
        window.FormData = new Proxy(pristine.FormData, {
            construct: (type, values, made) => {
                ++building;
                try {
                    return Reflect.construct(type, values, made);
                } finally {
                    --building;
                }
            },
        });
    };
    const submitters = new Map();
    const noteSubmitting = event => {
        aimHere(event.target);
        submitters.set(event.target, event.submitter);
        if (!permits(destinationOf(event.target, event.submitter), windowOf(event.target)))
            event.preventDefault();
    };
    const noteSending = ({target: form}) => {
        if (building)
            return;
        const address = destinationOf(form, submitters.get(form));
        submitters.delete(form);
        if (!mayGoTo(address)) {
            ++elsewhere;
            return;
        }
        windowsSent.add(windowOf(form));
        if (aimsAtFrame(form))
            sentIntoFrame.add(form);
    };

    window.addEventListener('submit', noteSubmitting, true);
    window.addEventListener('formdata', noteSending, true);
    document[acting] = true;
    watch();
    const complaint = carryOutAll();
    restore();
    document[acting] = false;
    window.removeEventListener('submit', noteSubmitting, true);
    window.removeEventListener('formdata', noteSending, true);
    if (handlerRan && (requests() > 0 || refusedBy.size > 0))
        holdSending();
    else if (isHeld())
        stopSending();
    // A caller who is told that nothing was sent would send it again.
    return answer(requests() + elsewhere > 0 ? '' : complaint, requests(), elsewhere);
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
    const QJsonValue allowed =
        tree.allowed ? QJsonValue(QJsonArray::fromStringList(*tree.allowed)) : QJsonValue();
    return call(acting, {ticket, tree.url, tree.actions, allowed});
}

QString frameWatchingScript(const QString& signal)
{
    return call(u"signal => self === top || addEventListener('load', () => console.info(signal))", {signal});
}

} // namespace zq
