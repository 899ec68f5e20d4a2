#include "platform/system/controls.h"

#include <QLabel>

namespace zq {

QString controlName(const char* array, int index)
{
    return QString("%1(%2)").arg(array).arg(index);
}

void makeReadout(QLabel& label)
{
    label.setFrameStyle(static_cast<int>(QFrame::StyledPanel) | QFrame::Sunken);
    label.setAlignment(Qt::AlignCenter);
    // The texts have fixed colours, which a dark theme's background would swallow.
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
}

void setTextColour(QWidget& control, const QColor& colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

void preferFont(QWidget& control, const QString& family, double points, bool bold)
{
    QFont font = control.font();
    font.setFamilies(QStringList{family} + font.families());
    font.setPointSizeF(points);
    font.setBold(bold);
    control.setFont(font);
}

void keepPlaceWhenHidden(QWidget& control)
{
    QSizePolicy policy = control.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control.setSizePolicy(policy);
}

} // namespace zq
