#pragma once

#include <QString>
#include <QStringView>

namespace zq {

// The name for a code from "01" to "10", compared exactly; the empty text for anything else.
QString courseName(QStringView code);

} // namespace zq
