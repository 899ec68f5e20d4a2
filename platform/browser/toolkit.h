#pragma once

namespace zq {

// Makes the application object when the host has none, off screen if there is no display. Whatever uses a
// widget or processes messages calls this first. Fails in a Qt host that cannot have windows.
void ensureToolkit();

} // namespace zq
