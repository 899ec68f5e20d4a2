// Runs in the library's own world as each document of the page and of its frames begins.
//
// Tells by the signal on the console when a document replaces the one in the main frame, which is what ends
// its guard, when one begins in a frame, and when a frame has loaded: the engine reports only the whole page.
// Keeps a form that the page sends by itself from replacing ours while the page is held after a press, and
// tells when the user has pressed a key or a button since, which releases it.
(signal) => {
    const state = document[Symbol.for('zq.state')] = {held: false, ours: false};
    if (self === top)
        console.info(signal + ' document ' + location.href);
    else
        console.info(signal + ' frame ' + location.href);
    addEventListener('formdata', ({target: form}) => {
        if (!state.held || state.ours)
            return;
        // A form that is not in its document when it is about to go is not sent.
        const [parent, next] = [form.parentNode, form.nextSibling];
        form.remove();
        queueMicrotask(() => parent.insertBefore(form, next));
    }, true);
    for (const input of ['pointerdown', 'keydown'])
        addEventListener(input, event => {
            if (event.isTrusted && state.held) {
                state.held = false;
                console.info(signal + ' input');
            }
        }, true);
    if (self !== top)
        addEventListener('load', () => console.info(signal));
}
