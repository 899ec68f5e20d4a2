// Carries out a call's actions on the nodes that the reading script left under the ticket, in order, up to
// the first that fails. It runs in the library's own world: the page reaches it only through the events that
// it raises, as a person's press would. What leaves the browser is not decided here but by the engine's
// request gate; this script only keeps the page's handlers to their word.
//
// One script is one task of the engine, and of a task's submissions to one window only the last goes out.
// The answer is two fields with NUL between them: "1" when a credential was refused, and what went wrong.
// When the gate is to hold the page after this call, the page holds its own forms too, until the user
// presses something or we act again.
(ticket, url, actions, trusted, hold) => {
    const answer = (complaint, refused = false) => [refused ? 1 : 0, complaint].join('\0');
    const read = location.href === url && document[Symbol.for('zq.read')];
    if (!read || read.ticket !== ticket)
        return answer('The page has been replaced');
    // Left by the script that watches each document from its start. Acting again releases the page.
    const state = document[Symbol.for('zq.state')] ??= {held: false, ours: false};
    state.held = false;

    const formAction = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'action').get;
    const frameNames = () => [...document.querySelectorAll('frame, iframe')].map(frame => frame.name).filter(n => n);
    const targetOf = node => node.getAttribute('target') || document.querySelector('base[target]')?.target;
    const aimsAtFrame = node => frameNames().includes(targetOf(node));
    // There is no second window, and the engine silently drops what is aimed at one.
    const aimHere = node => {
        if (targetOf(node) && !aimsAtFrame(node))
            node.setAttribute('target', '_self');
    };
    // The gate tells where a credential may go, in the engine's own writing of an origin.
    const placeOf = address => {
        try {
            const place = new URL(address);
            return place.protocol === 'file:' ? place.href.replace(/[?#].*$/, '') : place.origin;
        } catch {
            return '';
        }
    };
    const goesToTrusted = form => trusted !== null && trusted.includes(placeOf(formAction.call(form)));
    // A call bounded to trusted places does nothing at all to a page of another.
    if (trusted !== null && !trusted.includes(placeOf(location.href)))
        return answer('');

    let refused = false;
    // Forms whose handler answered false, which has the last word as it has for a person.
    const refusedBy = new Set();
    // Forms that a handler sent into a frame. Ours would go to the page as well.
    const sentIntoFrame = new Set();
    const noteSending = ({target: form}) => {
        if (!state.ours && aimsAtFrame(form))
            sentIntoFrame.add(form);
    };

    const submit = form => {
        if (sentIntoFrame.has(form) || refusedBy.has(form))
            return;
        // The engine would pass over it without a word.
        if (!form.isConnected)
            throw 'it removed the form';
        aimHere(form);
        state.ours = true;
        try {
            HTMLFormElement.prototype.submit.call(form);
        } finally {
            state.ours = false;
        }
    };

    // A real event, which the page's handlers and listeners receive as from a person's press. Its default
    // action does not follow: a submission is ours to make, and a click only runs the handlers. Only a
    // submission rises through the page, since a label around a box would take a click as its own.
    const runHandler = (node, name) => {
        aimHere(node);
        const type = name.slice(2);
        const event = new Event(type, {bubbles: type === 'submit', cancelable: true});
        node.dispatchEvent(event);
        if (event.defaultPrevented)
            refusedBy.add(node);
    };

    const carryOut = {
        value: (node, text) => { node.value = text; },
        // A credential, only into a form that goes to a trusted place at this very moment; and the history
        // keeps no copy of it for a document that it brings back.
        credential: (node, text) => {
            if (!node.form || !goesToTrusted(node.form))
                throw refused = true;
            node.setAttribute('autocomplete', 'off');
            node.value = text;
        },
        checked: (node, text) => { node.checked = text !== ''; },
        select: node => { node.selected = true; },
        action: (node, text) => node.setAttribute('action', text),
        target: (node, text) => node.setAttribute('target', text),
        submit,
        focus: node => node.focus(),
        click: node => { aimHere(node); node.click(); },
        handler: runHandler,
    };

    addEventListener('formdata', noteSending, true);
    let complaint = '';
    try {
        for (const [node, action, argument] of actions)
            carryOut[action](read.nodes[node], argument);
    } catch (error) {
        complaint = refused ? '' : 'A script of the page failed: ' + error;
    } finally {
        removeEventListener('formdata', noteSending, true);
    }
    // A handler may leave a timer behind that sends once our submission is at the site.
    state.held = hold;
    return answer(complaint, refused);
}
