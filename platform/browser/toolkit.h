#pragma once

namespace zq {

// Makes the application object when the host has none, off screen if there is no display. Whatever uses a
// widget or processes messages calls this first. Fails in a Qt host that cannot have windows.
void ensureToolkit();

// Has the process end the application object that ensureToolkit made, and with it the browser engine and its
// threads, when it exits with nothing of ours in use. The engine would otherwise still be at work on a page
// that was let go while exit() frees what it works with. Called when the last user goes: exit() runs the end
// before whatever statics were made until then, as it undoes things in the reverse order of their making.
void endToolkitAtExit(bool (*inUse)());

} // namespace zq
