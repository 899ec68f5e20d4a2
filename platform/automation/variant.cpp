#include "platform/automation/variant.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"

#include <cmath>

namespace zq::automation {
namespace {

constexpr double millisecondsPerDay = 24 * 60 * 60 * 1000;

QDate zeroDate()
{
    return {1899, 12, 30};
}

// Before the zero date the days count backwards, while the time of day still counts forwards.
Date dateOf(const QDateTime& moment)
{
    const auto days = static_cast<double>(zeroDate().daysTo(moment.date()));
    return {days + std::copysign(moment.time().msecsSinceStartOfDay() / millisecondsPerDay, days)};
}

QDateTime momentOf(Date date)
{
    const double days = std::trunc(date.days);
    const QDateTime midnight(zeroDate().addDays(toLong(days)), QTime(0, 0), Qt::UTC);
    return midnight.addSecs(toLong(std::abs(date.days - days) * millisecondsPerDay / 1000));
}

} // namespace

bool& BooleanArray::at(std::int32_t index)
{
    const qsizetype offset = qsizetype(index) - lowerBound;
    if (offset < 0 || offset >= items.size())
        throw Error(errors::SubscriptOutOfRange);
    return items[offset];
}

bool Variant::toBoolean() const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        for (const bool value : {false, true})
            if (text->compare(Variant(value).toText(), Qt::CaseInsensitive) == 0)
                return value;
    return toDouble() != 0;
}

std::int32_t Variant::toLong() const
{
    return zq::toLong(toDouble());
}

float Variant::toSingle() const
{
    return zq::toSingle(toDouble());
}

double Variant::toDouble() const
{
    switch (kind()) {
    case Kind::Empty:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(m_value) ? -1 : 0;
    case Kind::Long:
        return std::get<std::int32_t>(m_value);
    case Kind::Single:
        return std::get<float>(m_value);
    case Kind::Double:
        return std::get<double>(m_value);
    case Kind::Date:
        return std::get<Date>(m_value).days;
    case Kind::Text:
        return zq::toDouble(std::get<QString>(m_value));
    default:
        throw Error(errors::TypeMismatch);
    }
}

Date Variant::toDate() const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        return dateOf(toDateTime(*text));
    return {toDouble()};
}

QString Variant::toText() const
{
    switch (kind()) {
    case Kind::Empty:
        return {};
    case Kind::Boolean:
        return std::get<bool>(m_value) ? "True" : "False";
    case Kind::Single:
        return numberText(std::get<float>(m_value));
    case Kind::Date:
        return dateText(momentOf(std::get<Date>(m_value)));
    case Kind::Text:
        return std::get<QString>(m_value);
    default:
        return numberText(toDouble());
    }
}

Ref<Object> Variant::toObject() const
{
    if (const auto* object = std::get_if<Ref<Object>>(&m_value))
        return *object;
    throw Error(errors::TypeMismatch);
}

BooleanArray Variant::toBooleanArray() const
{
    if (const auto* array = std::get_if<BooleanArray>(&m_value))
        return *array;
    throw Error(errors::TypeMismatch);
}

} // namespace zq::automation
