/*
 * Translates between the host's tagged ZqValue and our Variant. fromHost copies what it reads,
 * while toHost allocates texts and arrays and adds references to objects, and freeHostValue undoes
 * exactly that. A new kind of value therefore needs its place in all three. assignToHost carries
 * changed arguments back, and describeToHost fits an error into the host's fixed buffer.
 */
#include "component/exports/host_values.h"

#include "component/exports/host_objects.h"

#include <algorithm>

namespace zq::wagerlink {
namespace {

std::int16_t hostBoolean(bool value)
{
    return value ? ZQ_TRUE : ZQ_FALSE;
}

// Follows one step only: a reference to a reference comes out as a reference still, which fromHost
// rejects as a type mismatch.
const ZqValue& followed(const ZqValue& value)
{
    return value.type == ZQ_REFERENCE ? *required(value.as.reference) : value;
}

std::span<std::int16_t> itemsOf(const ZqValue& value)
{
    const auto& array = value.as.array;
    // For an empty array the item pointer is not looked at, so it may be NULL.
    if (array.count <= 0)
        return {};
    return {required(array.items), static_cast<std::size_t>(array.count)};
}

ZqValue hostArray(const BooleanArray& array)
{
    const auto count = static_cast<std::int32_t>(array.items.size());
    // Belongs to the host's value from here on; freeHostValue deletes it.
    auto* items = new std::int16_t[count];
    std::ranges::transform(array.items, items, hostBoolean);
    return {ZQ_BOOLEAN_ARRAY, {.array = {items, array.lowerBound, count}}};
}

} // namespace

Variant fromHost(const ZqValue& argument)
{
    const ZqValue& value = followed(argument);
    switch (value.type) {
    case ZQ_EMPTY:
        return {};
    case ZQ_MISSING:
        return Missing();
    case ZQ_BOOLEAN:
        // Anything other than ZQ_FALSE counts as true, whereas hostBoolean gives the host exactly
        // ZQ_TRUE.
        return value.as.boolean != ZQ_FALSE;
    case ZQ_LONG:
        return value.as.integer;
    case ZQ_SINGLE:
        return value.as.single;
    case ZQ_DOUBLE:
        return value.as.real;
    case ZQ_DATE:
        return Date{value.as.real};
    case ZQ_TEXT:
        // A NULL pointer gives an empty text, which QString::fromUtf8 allows.
        return QString::fromUtf8(value.as.text);
    case ZQ_OBJECT:
        return objectOf(value.as.object);
    case ZQ_BOOLEAN_ARRAY: {
        const auto items = itemsOf(value);
        return BooleanArray{value.as.array.lowerBound, QList<bool>(items.begin(), items.end())};
    }
    default:
        throw Error(errors::TypeMismatch);
    }
}

ZqValue toHost(const Variant& value)
{
    using Kind = Variant::Kind;
    switch (value.kind()) {
    case Kind::Empty:
        break;
    case Kind::Missing:
        return {ZQ_MISSING};
    case Kind::Boolean:
        return {ZQ_BOOLEAN, {.boolean = hostBoolean(value.toBoolean())}};
    case Kind::Long:
        return {ZQ_LONG, {.integer = value.toLong()}};
    case Kind::Single:
        return {ZQ_SINGLE, {.single = value.toSingle()}};
    case Kind::Double:
        return {ZQ_DOUBLE, {.real = value.toDouble()}};
    case Kind::Date:
        return {ZQ_DATE, {.real = value.toDate().days}};
    case Kind::Text:
        // qstrdup allocates with new[], hence the delete[] in freeHostValue.
        return {ZQ_TEXT, {.text = qstrdup(value.toText().toUtf8().constData())}};
    case Kind::Object:
        return {ZQ_OBJECT, {.object = handOut(value.toObject())}};
    case Kind::BooleanArray:
        return hostArray(value.toBooleanArray());
    }
    return {};
}

void freeHostValue(ZqValue& value)
{
    // The value is emptied before anything is freed, so freeing it a second time does nothing.
    const ZqValue freed = std::exchange(value, {});
    if (freed.type == ZQ_TEXT)
        delete[] freed.as.text;
    else if (freed.type == ZQ_BOOLEAN_ARRAY)
        delete[] freed.as.array.items;
    else if (freed.type == ZQ_OBJECT && freed.as.object)
        freed.as.object->methods->release(freed.as.object);
}

void assignToHost(const ZqValue& argument, const Variant& value)
{
    const ZqValue& variable = followed(argument);
    // An array is changed in place and keeps its size. Five flags for three items write the first
    // three; two flags leave the third item as it was. Other values reach the host only if it
    // passed a reference.
    if (variable.type == ZQ_BOOLEAN_ARRAY) {
        const QList<bool> flags = value.toBooleanArray().items;
        const auto items = itemsOf(variable);
        std::ranges::transform(flags.mid(0, std::ssize(items)), items.begin(), hostBoolean);
    } else if (argument.type == ZQ_REFERENCE) {
        *argument.as.reference = toHost(value);
    }
}

void describeToHost(const Error& failure, ZqError* error)
{
    if (!error)
        return;
    const QByteArray text = failure.description().toUtf8();
    // One byte is kept back for the closing null. If the limit falls inside a three-byte
    // character, the loop goes back one or two bytes to where that character starts.
    qsizetype length = std::min<qsizetype>(text.size(), sizeof error->description - 1);
    // A text that is too long is cut between two characters.
    while (length < text.size() && (text[length] & 0xC0) == 0x80)
        --length;
    *error = {failure.number()};
    // The assignment above has zeroed the whole description, so the copied text is already
    // terminated; it has to come before the copy, or it would wipe the text.
    std::copy_n(text.constData(), length, error->description);
}

} // namespace zq::wagerlink
