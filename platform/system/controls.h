#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// Every control carries its product name as its object name, a member of an array with its index:
// "cmdBet", "cmdOK(0)". Tests and scripts find them so.
namespace zq {

QString controlName(const char* array, int index);

template <typename Control, typename... Arguments>
Control* newControl(const QString& name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

// Centred, inside a border.
void makeReadout(QLabel& label);
void setTextColour(QWidget& control, const QColor& colour);
// The window's own font stands in where the family is not installed.
void preferFont(QWidget& control, const QString& family, double points, bool bold);
// So that its neighbours stay where they are.
void keepPlaceWhenHidden(QWidget& control);

} // namespace zq
