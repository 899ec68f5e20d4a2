#pragma once

namespace zq {

// Makes the application object when the host has none, off screen if there is no display. Whatever uses a
// widget or processes messages calls this first. Fails in a Qt host that cannot have windows, and once the
// library has ended with the process.
void ensureToolkit();

// Has the process end the library's pages (by endPages), and then the application object that ensureToolkit
// made and with it the browser engine and its threads, at the start of its exit: the engine would otherwise
// still be at work while exit() frees what it uses, and a host that lets go of its objects from its own exit
// handler would do so once the toolkit's statics have gone. exit() runs its handlers and the statics'
// destructors in the reverse order of their making, so the end is asked for again whenever the engine may
// have made statics of its own; once it has run, it is asked for no more. A Qt host's own application
// object, and whatever of its own it holds, are left alone.
void endAtExit(void (*endPages)());

// The end at exit has run, and the toolkit is gone: whatever of ours is let go after it is left as it is, for
// the process to take, without touching the toolkit.
bool toolkitEnded();

} // namespace zq
