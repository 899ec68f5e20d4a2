#pragma once

#include <QIcon>

namespace zq::betdesk {

// A horseshoe on turf green.
QIcon programIcon();
// An arrow out through a door.
QIcon hideIcon();

} // namespace zq::betdesk
