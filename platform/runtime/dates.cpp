#include "platform/runtime/dates.h"

#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

#include <QRegularExpression>

namespace zq {

Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

std::optional<QDateTime> tryToDateTime(QStringView text)
{
    static const QRegularExpression notation(QRegularExpression::anchoredPattern(
        uR"((\d{4})[/-](\d\d?)[/-](\d\d?)(?:(?: +|T)(\d\d?):(\d\d?)(?::(\d\d?))?)?)"));
    const auto match = notation.match(foldWidth(text.trimmed()));
    const auto field = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate date(field(1), field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QDateTime toDateTime(QStringView text)
{
    if (const auto moment = tryToDateTime(text))
        return *moment;
    throw Error(errors::TypeMismatch);
}

QString dateText(QDate date)
{
    return date.toString(u"yyyy/MM/dd");
}

QString dateText(const QDateTime& moment)
{
    return moment.time() == QTime(0, 0) ? dateText(moment.date()) : moment.toString(u"yyyy/MM/dd H:mm:ss");
}

} // namespace zq
