// Reads the whole document in one trip. It runs in a world of its own, where nothing that the page defines or
// replaces is seen; only the page's markup and the forms' fields are the page's. A form's fields hide its
// members (a field named "name" or "action"), so those are taken from the prototypes.
//
// The answer is a run of tokens with NUL between them; the first character of each tells its kind. The nodes
// stay in the document under the ticket, for the acting script.
(ticket) => {
    const formAction = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'action').get;
    const forms = [...document.forms];
    const nodes = [], tokens = [];
    const put = (kind, text) => tokens.push(kind + String(text).replaceAll('\0', ''));
    // A handler written into the markup. One that the page's script sets is its own, and unseen here.
    const putHandlers = element => {
        for (const name of ['onclick', 'onchange', 'onsubmit'])
            if (element.hasAttribute(name))
                put('h', name);
    };

    const describe = (element, tag) => {
        switch (tag) {
        case 'TD': case 'TH':
            if (element.colSpan !== 1)
                tokens.push('c' + element.colSpan);
            break;
        case 'FORM':
            put('n', element.getAttribute('name') ?? '');
            put('a', formAction.call(element));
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
        for (let node = parent.firstChild; node; node = node.nextSibling) {
            const tag = node.nodeName;
            if (tag === '#text') {
                if (skipText)
                    continue;
                nodes.push(node);
                put('"', node.data);
            } else if (node.nodeType === Node.ELEMENT_NODE) {
                nodes.push(node);
                tokens.push('<' + tag);
                describe(node, tag);
                readChildren(node, holdsNoText[tag]);
                tokens.push('>');
            }
        }
    };

    put('U', location.href);
    put('T', document.title);
    put('B', document.baseURI);
    if (document.readyState === 'loading')
        tokens.push('P');
    readChildren(document);
    document[Symbol.for('zq.read')] = {ticket, nodes};
    return tokens.join('\0');
}
