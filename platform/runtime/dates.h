#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace zq {

// The local date and time. Handed down from main, so that a test can choose the day.
using Clock = std::function<QDateTime()>;
Clock systemClock();

// Reads year, month and day separated by "/" or "-", optionally followed by a time of day.
std::optional<QDateTime> tryToDateTime(QStringView text);
// Fails with error 13 for a text that is no date.
QDateTime toDateTime(QStringView text);

// The standard text form: yyyy/mm/dd, followed by the time unless that is midnight.
QString dateText(QDate date);
QString dateText(const QDateTime& moment);

} // namespace zq
