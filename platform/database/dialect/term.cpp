/*
 * Builds the SQL fragments that the parser puts together and converts them from one type to
 * another. A conversion returns a term unchanged where its type already fits or it is Null,
 * refuses at translation what can never fit, and otherwise wraps the SQL in a call that decides
 * for each row. A column's term carries both a checked and a bare form; asStored switches to the
 * bare one. makeComparable chooses one conversion for a whole group of terms.
 */
#include "platform/database/dialect/term.h"

#include "platform/database/engine/storage.h"
#include "platform/database/errors.h"

#include <algorithm>
#include <utility>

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
    // Null has no type of its own; isNull() tells it from a column whose type is unknown.
    return FieldType::Any;
}

Term emptyAsNull(const std::string& sql)
{
    return {"nullif(" + sql + ", '')"};
}

bool isUntyped(const Term& term)
{
    return term.type == FieldType::Any && !term.isNull();
}

// Where only the row can tell whether constants meet a number or a text, they follow the row's value.
bool followUntyped(Terms& terms)
{
    const auto untyped = std::ranges::find_if(terms, isUntyped);
    const auto isConstant = [](const Term& term) { return term.constant.has_value(); };
    // This holds only where the untyped term is the one term that is not a constant. With x
    // untyped, x = 'abc' compares x with zq_beside('abc', x); two columns and a constant are left
    // to the caller.
    if (untyped == terms.end() || std::ranges::count_if(terms, isConstant) != std::ssize(terms) - 1)
        return false;
    // Only constants are replaced, so the iterator still points at the unchanged untyped term.
    for (Term& term : terms)
        if (term.constant)
            term = callTerm("zq_beside", {term, *untyped}, FieldType::Any);
    return true;
}

} // namespace

Term constantTerm(std::string sql, const Value& value)
{
    return {.sql = std::move(sql), .type = typeOf(value), .constant = value};
}

Term columnTerm(const std::string& sql, const Column& column)
{
    const FieldType type = column.field.type;
    // Texts compare exactly, whatever collation the table's maker chose.
    if (type == FieldType::Text || type == FieldType::Any)
        return {
            .sql = column.comparesExactly ? sql : sql + " COLLATE BINARY", .type = type, .column = &column};

    // For a number column t1.n this gives CASE WHEN t1.n >= '' THEN zq_field(nullif(t1.n, ''), …)
    // ELSE t1.n END. A stored 5 is not >= '' and comes back as it is, a Null takes the ELSE branch
    // too, and only a text reaches the call. Dates are stored as texts, so for them the CASE would
    // spare nothing.
    std::string checked = fieldTerm(emptyAsNull(sql), column.field).sql;
    if (type != FieldType::DateTime) // every number sorts before the empty text, and needs no call of ours
        checked = "CASE WHEN " + sql + " >= '' THEN " + checked + " ELSE " + sql + " END";
    // The term points at the column, so the table must outlive it.
    return {.sql = std::move(checked), .type = type, .column = &column, .unchecked = sql};
}

Term fieldTerm(const Term& value, const Field& field)
{
    return callTerm("zq_field",
                    {value,
                     {engineText(field.name)},
                     {std::to_string(static_cast<int>(field.type))},
                     {std::to_string(field.size)}},
                    field.type);
}

Term callTerm(const char* function, const Terms& arguments, FieldType type)
{
    // The inner parentheses build a std::string first; function + '(' alone would be pointer
    // arithmetic.
    return {function + ('(' + commaList(arguments) + ')'), type};
}

Term infixTerm(const Term& left, const char* sign, const Term& right, Binding binding, FieldType type)
{
    // An equal rank on the left needs no parentheses, so a long a Or b Or c stays flat, while the
    // right side keeps them: a - (b - c). Comparisons never chain, because one rank covers all
    // their signs and (a = b) = c must keep its grouping.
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
    // The engine's truth is 1 and the dialect's is -1. A value of 5 gives -(5 <> 0), which is -1;
    // 0 stays 0 and Null stays Null.
    if (term.type == FieldType::Boolean)
        return {"-(" + term.within(Binding::Comparison) + " <> 0)", FieldType::Short};
    return callTerm("zq_number", {term}, FieldType::Double);
}

Term asText(Term term)
{
    if (term.type == FieldType::Text || term.isNull())
        return term;
    // A Boolean first becomes 0 or -1, so its text is that of the number. The type's number goes
    // along as the second argument of zq_text.
    term = term.type == FieldType::Boolean ? asNumber(std::move(term)) : asStored(std::move(term));
    return callTerm("zq_text", {term, {std::to_string(static_cast<int>(term.type))}}, FieldType::Text);
}

Term asCondition(Term term)
{
    // Numbers pass as they are, since any but 0 is true; a date is refused by asNumber.
    return term.type == FieldType::Boolean ? std::move(term) : asNumber(std::move(term));
}

Term asDate(Term term)
{
    if (term.type == FieldType::DateTime || term.isNull())
        return term;
    if (isNumeric(term.type) || term.type == FieldType::Boolean)
        throw Error(errors::TypeMismatch, "数値は日付としては使えません。");
    return callTerm("zq_date", {term}, FieldType::DateTime);
}

Term dateTerm(const QDateTime& moment)
{
    const Value value(moment);
    // The SQL holds the stored text, while the constant keeps the moment itself.
    return constantTerm(engineText(toStored(value).text()), value);
}

Term finite(Term term)
{
    // Whole types cannot hold an infinity, so they need no call.
    return isWhole(term.type) ? std::move(term) : callTerm("zq_finite", {term}, term.type);
}

Term asStored(Term term)
{
    // Emptying unchecked makes a second call do nothing. Type and column stay, so the term still
    // counts as that column.
    if (!term.unchecked.empty())
        term.sql = std::exchange(term.unchecked, {});
    return term;
}

Term nullTest(const Term& term, const char* test)
{
    // An empty text in a checked column counts as Null here, but one that makes no sense raises no
    // error, as the full check is left out.
    return infixTerm(term.unchecked.empty() ? term : emptyAsNull(term.unchecked), test, {"NULL"},
                     Binding::Comparison, FieldType::Boolean);
}

void makeComparable(Terms& terms)
{
    const auto any = [&](auto test) { return std::ranges::any_of(terms, test, &Term::type); };
    // A view's computed column has no declared type, and the engine's own True in it is 1.
    if (any([](FieldType type) { return type == FieldType::Boolean; })) {
        // A computed 1 becomes zq_number(…) typed as Boolean, and asNumber below then makes it -1,
        // so that it equals True.
        for (Term& term : terms)
            if (term.column && isUntyped(term))
                term = {asNumber(term).sql, FieldType::Boolean};
    }

    // The order decides mixed cases: a number beside a date selects asNumber, which refuses the
    // date. Terms that are all untyped or Null are left alone.
    Term (*convert)(Term) = nullptr;
    if (any([](FieldType type) { return isNumeric(type) || type == FieldType::Boolean; }))
        convert = asNumber;
    else if (any([](FieldType type) { return type == FieldType::DateTime; }))
        convert = asDate;
    else if (any([](FieldType type) { return type == FieldType::Text; }) && !followUntyped(terms))
        convert = asText;
    else
        return;
    for (Term& term : terms)
        term = convert(std::move(term));
}

FieldType arithmeticType(FieldType left, FieldType right)
{
    // Two Short operands already give Integer, and an untyped one gives Double.
    return isWhole(left) && isWhole(right) ? FieldType::Integer : FieldType::Double;
}

} // namespace zq::db
