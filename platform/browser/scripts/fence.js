// Sends a request that the gate knows and stops. The engine hands the page's requests to the gate in the
// order in which the page made them, so once this one is there, so is all that the actions before it sent.
(address) => {
    fetch(address).catch(() => {});
    return '';
}
