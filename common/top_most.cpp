#include "common/top_most.h"

#include <QWidget>

namespace zq {

void SetTopMost(QWidget& window)
{
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint); // which hides it
    if (visible)
        window.show();
}

} // namespace zq
