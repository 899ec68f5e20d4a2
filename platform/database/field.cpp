/*
 * Fits a value to a field before it is stored: it is converted to the field's type, then a text is
 * measured against the field's size. Errors from the conversion are caught and thrown again with
 * the field's name in the message.
 */
#include "platform/database/field.h"

#include "platform/database/errors.h"

#include <cmath>
#include <utility>

namespace zq::db {
namespace {

void convert(Value& value, FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        value = value.toBool();
        break;
    case FieldType::Short:
        value = value.toLong();
        // 40000 is a valid Long but lies outside -32768 to 32767, so it overflows here.
        if (!std::in_range<std::int16_t>(value.toLong()))
            throw Error(errors::Overflow);
        break;
    case FieldType::Long:
        value = value.toLong();
        break;
    case FieldType::Integer:
        value = value.toInt64();
        break;
    case FieldType::Single:
        value = value.toSingle();
        break;
    case FieldType::Double:
        if (value.type() != Value::Type::Single) // widened when stored, to the decimal that it shows
            value = value.toDouble();
        if (!std::isfinite(value.toDouble()))
            throw Error(errors::Overflow);
        break;
    case FieldType::Text:
        if (value.type() != Value::Type::Text)
            value = value.text();
        break;
    case FieldType::DateTime:
        value = value.toDateTime();
        break;
    case FieldType::Any:
        break;
    }
}

// In UTF-16 units, as QString counts.
int lengthOf(const std::string& utf8)
{
    // Each byte that does not continue a character counts one, and a lead byte from 0xF0 one more,
    // since a four-byte character takes two UTF-16 units.
    int length = 0;
    for (const unsigned char byte : utf8)
        length += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    return length;
}

} // namespace

Value Field::converted(Value value) const
{
    // Null fits every type and skips all the checks.
    if (value.isNull())
        return value;
    try {
        convert(value, type);
    } catch (const Error& error) {
        if (error.number() == errors::Overflow)
            throw Error(errors::Overflow, "数値がフィールド「" + name + "」の範囲を超えています。");
        throw Error(errors::FieldConversion, "値をフィールド「" + name + "」の型に変換できません。");
    }
    // UTF-8 never has fewer bytes than UTF-16 has units, so a small byte count settles it without
    // counting. Five kana take 15 bytes and still fit a size of 10.
    if (type == FieldType::Text && size > 0 && std::ssize(value.utf8()) > size &&
        lengthOf(value.utf8()) > size)
        throw Error(errors::TextTooLong, "文字列がフィールド「" + name + "」には長すぎます。");
    return value;
}

} // namespace zq::db
