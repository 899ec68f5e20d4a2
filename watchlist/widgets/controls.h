#pragma once

#include <QString>

#include <utility>

namespace zq::watchlist {

// Makes a control under the name by which logs, tests and accessibility tools know it.
template <typename Control, typename... Arguments>
Control* named(const QString& name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

} // namespace zq::watchlist
