#pragma once

#include <QIcon>

namespace zq::betdesk {

// A horseshoe on turf green.
QIcon programIcon();
// An arrow down into a tray.
QIcon hideIcon();

} // namespace zq::betdesk
