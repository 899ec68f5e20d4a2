#include "platform/database/dialect/term.h"

#include "platform/database/errors.h"

#include <algorithm>

namespace zq::db {
namespace {

FieldType typeOf(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Boolean:
        return FieldType::Boolean;
    case Value::Type::Whole:
        return FieldType::Integer;
    case Value::Type::Single:
    case Value::Type::Double:
        return FieldType::Double;
    case Value::Type::Text:
        return FieldType::Text;
    case Value::Type::DateTime:
        return FieldType::DateTime;
    case Value::Type::Null:
        break;
    }
    return FieldType::Any;
}

Term asDate(Term term)
{
    return term.type == FieldType::DateTime ? std::move(term)
                                            : callTerm("zq_date", {term}, FieldType::DateTime);
}

} // namespace

Term constantTerm(std::string sql, const Value& value)
{
    return {.sql = std::move(sql), .type = typeOf(value), .constant = value};
}

Term callTerm(const char* function, const Terms& arguments, FieldType type)
{
    return {function + ('(' + commaList(arguments) + ')'), type};
}

Term infixTerm(const Term& left, const char* sign, const Term& right, Binding binding, FieldType type)
{
    const bool chains = left.binding == binding && binding != Binding::Comparison;
    return {(chains ? left.sql : left.within(binding)) + ' ' + sign + ' ' + right.within(binding), type,
            binding};
}

std::string commaList(const Terms& terms)
{
    std::string list;
    for (const Term& term : terms) {
        if (!list.empty())
            list += ", ";
        list += term.sql;
    }
    return list;
}

Term asNumber(Term term)
{
    if (isNumeric(term.type) || term.isNull())
        return term;
    if (term.type == FieldType::DateTime)
        throw Error(errors::TypeMismatch, "日付は数値としては使えません。");
    if (term.type == FieldType::Boolean)
        return {"-(" + term.within(Binding::Comparison) + " <> 0)", FieldType::Short};
    return callTerm("zq_number", {term}, FieldType::Double);
}

Term asText(Term term)
{
    if (term.type == FieldType::Text || term.isNull())
        return term;
    if (term.type == FieldType::Boolean)
        term = asNumber(std::move(term));
    return callTerm("zq_text", {term, {std::to_string(static_cast<int>(term.type))}}, FieldType::Text);
}

Term asCondition(Term term)
{
    return term.type == FieldType::Boolean ? std::move(term) : asNumber(std::move(term));
}

void makeComparable(Terms& terms)
{
    const auto any = [&](auto test) { return std::ranges::any_of(terms, test, &Term::type); };
    Term (*convert)(Term) = nullptr;
    if (any([](FieldType type) { return isNumeric(type) || type == FieldType::Boolean; }))
        convert = asNumber;
    else if (any([](FieldType type) { return type == FieldType::DateTime; }))
        convert = asDate;
    else if (any([](FieldType type) { return type == FieldType::Text; }))
        convert = asText;
    else
        return;
    for (Term& term : terms)
        term = convert(std::move(term));
}

FieldType arithmeticType(FieldType left, FieldType right)
{
    return isWhole(left) && isWhole(right) ? FieldType::Integer : FieldType::Double;
}

} // namespace zq::db
