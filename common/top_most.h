#pragma once

class QWidget;

namespace zq {

// mdlOwTopMost: keeps a window above all others, also after it has been hidden and shown again.
void SetTopMost(QWidget& window);

} // namespace zq
