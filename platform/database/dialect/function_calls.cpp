/*
 * Translates calls of the dialect's functions into the engine's SQL. Parser::call() finds the
 * entry with functionNamed(), checks the number of arguments against it and then runs its
 * translate, which may therefore use the required arguments without a test. A translator converts
 * each argument to the type it needs, writes a call of an engine function or of a zq_ one, and
 * states the type of the result, on which the enclosing expression's translation depends.
 */
#include "platform/database/dialect/function_calls.h"

#include "platform/database/errors.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"

#include <algorithm>
#include <limits>

namespace zq::db {
namespace {

using enum FieldType;

// A text, followed by numbers.
Terms textAndNumbers(Terms arguments)
{
    for (Term& argument : arguments)
        argument = &argument == &arguments.front() ? asText(argument) : asNumber(argument);
    return arguments;
}

// For these the engine's own substr means the same, and is several times faster than a call of ours.
bool numbersArePositiveConstants(const Terms& arguments)
{
    // A parameter's value counts as a constant too. A 0 or 40000 goes to the zq_ function instead.
    return std::all_of(arguments.begin() + 1, arguments.end(), [](const Term& term) {
        return term.constant && term.type == Integer && term.constant->toInt64() > 0 &&
               term.constant->toInt64() <= std::numeric_limits<std::int16_t>::max();
    });
}

Term left(const Terms& a)
{
    // Left('abcd', 2) becomes substr('abcd', 1, 2), as the engine counts characters from 1.
    return numbersArePositiveConstants(a) ? callTerm("substr", {asText(a[0]), {"1"}, a[1]}, Text)
                                          : callTerm("zq_left", textAndNumbers(a), Text);
}

Term right(const Terms& a)
{
    // A negative start counts from the end: Right('abcd', 2) becomes substr('abcd', -2), which is
    // 'cd'. A number beyond the length gives the whole text.
    return numbersArePositiveConstants(a) ? callTerm("substr", {asText(a[0]), {'-' + a[1].sql}}, Text)
                                          : callTerm("zq_right", textAndNumbers(a), Text);
}

Term mid(const Terms& a)
{
    return callTerm(numbersArePositiveConstants(a) ? "substr" : "zq_mid", textAndNumbers(a), Text);
}

// InStr([start,] text, sought [, comparison])
Term inStr(const Terms& a)
{
    // A third argument shifts the others: in InStr(2, 'banana', 'a') the 2 is the start and the
    // text is a[1]. A comparison can thus be given only together with a start.
    const std::size_t text = a.size() > 2 ? 1 : 0;
    return callTerm("zq_instr",
                    {asText(a[text]), asText(a[text + 1]), text > 0 ? asNumber(a[0]) : Term{"1"},
                     a.size() > 3 ? asNumber(a[3]) : Term{"1"}},
                    Long);
}

// A Japanese system counts the full-width blank as a blank too.
Term trim(const Terms& a)
{
    // The second argument is a set of characters, each removed from both ends; without it the
    // engine removes plain blanks alone.
    return callTerm("trim", {asText(a[0]), constantTerm("' \u3000'", " \u3000")}, Text);
}

// Gives the type of a result that is one of the two, which it brings into line.
FieldType alternatives(Term& first, Term& second)
{
    // A Null takes on the type of the other side, so IIf(x, Null, 5) is still a number.
    if (first.type == second.type || second.isNull())
        return first.type;
    if (first.isNull())
        return second.type;
    for (Term* term : {&first, &second}) {
        // Reached when the types differ, so a Boolean beside another type is turned into a number;
        // two Booleans stay as they are. Both terms are changed in place, and the caller must
        // write them after this call.
        if (term->type == Boolean)
            *term = asNumber(*term);
    }
    // Two numbers get the type their sum would have. A text beside a number has no common type,
    // which leaves Any.
    return isNumeric(first.type) && isNumeric(second.type) ? arithmeticType(first.type, second.type) : Any;
}

Term immediateIf(const Terms& a)
{
    Term yes = a[1];
    Term no = a.size() > 2 ? a[2] : constantTerm("NULL", {});
    const FieldType type = alternatives(yes, no);
    // A condition that is Null takes the ELSE side, which is Null itself when the third argument
    // was left out.
    return {"CASE WHEN " + asCondition(a[0]).sql + " THEN " + yes.sql + " ELSE " + no.sql + " END", type};
}

Term nullToZero(const Terms& a)
{
    Term value = a[0];
    // Without a second argument, numbers and Booleans fall back to 0 and the rest to an empty
    // text. A Boolean then becomes a number in alternatives(), to match the 0.
    const bool counts = isNumeric(value.type) || value.type == Boolean;
    Term fallback = a.size() > 1 ? a[1] : counts ? constantTerm("0", 0) : constantTerm("''", "");
    const FieldType type = alternatives(value, fallback);
    return callTerm("coalesce", {value, fallback}, type);
}

Term keepingType(const char* function, const Term& argument)
{
    return callTerm(function, {argument}, argument.type);
}

Term extreme(const char* function, const Term& argument)
{
    // A Boolean is compared as a number and the result is typed as one; other types keep theirs.
    return keepingType(function, argument.type == Boolean ? asNumber(argument) : argument);
}

Term sum(const Terms& a)
{
    const Term number = asNumber(a[0]);
    // Typed like the addition of two such values, as that is what the total consists of.
    return finite(callTerm("sum", {number}, arithmeticType(number.type, number.type)));
}

// For the engine's functions that read a text as a date themselves.
Term dateOrText(const Term& term)
{
    // Called for the error it throws; the converted term is dropped, and a text or an Any term
    // passes on unchanged.
    if (isNumeric(term.type) || term.type == Boolean)
        asDate(term); // which refuses it
    return term;
}

Term datePart(const char* format, const Term& date)
{
    // strftime gives text with leading zeros, such as '03' for March, which the cast makes 3. A
    // Null date stays Null.
    return {"CAST(strftime('" + std::string(format) + "', " + asDate(date).sql + ") AS INTEGER)", Short};
}

// The first day of a week, from 1 for Sunday to 7; 0 stands for the system's, which on a Japanese system is
// Sunday.
int firstDayOfWeek(const Terms& a, std::size_t index)
{
    if (a.size() <= index)
        return 1;
    const Term& day = a[index];
    // The day has to be known now, since it is written into the SQL as a number. A column, a text
    // or a Null becomes -1 here and is refused with the numbers out of range.
    const auto number = day.constant && isNumeric(day.type) ? day.constant->toInt64() : -1;
    if (number < 0 || number > 7)
        throw Error(errors::InvalidCall, "週の始まりの曜日は 0 から 7 の数で書いてください。");
    return number == 0 ? 1 : static_cast<int>(number);
}

// A constant one is checked whether or not a row comes to meet it.
Term interval(const Term& name)
{
    const Term text = asText(name);
    if (text.constant && !text.isNull())
        dateInterval(text.constant->text());
    return text;
}

Term weekday(const Terms& a)
{
    return callTerm("zq_weekday", {asDate(a[0]), {std::to_string(firstDayOfWeek(a, 1))}}, Short);
}

Term dateAdd(const Terms& a)
{
    // The dialect's order is interval, number, date, whereas the function takes the date first.
    return callTerm("zq_dateadd", {asDate(a[2]), interval(a[0]), asNumber(a[1])}, DateTime);
}

Term dateDiff(const Terms& a)
{
    return callTerm("zq_datediff",
                    {asDate(a[1]), asDate(a[2]), interval(a[0]), {std::to_string(firstDayOfWeek(a, 3))}},
                    Long);
}

Term format(const Terms& a)
{
    const Term moment = dateOrText(a[0]);
    const Term pattern = asText(a[1]);
    // A trial run on an arbitrary day, whose text is dropped: a constant pattern that cannot be
    // used fails here, even if the query has no rows.
    if (pattern.constant && !pattern.isNull())
        formatDate(QDate(2000, 1, 1).startOfDay(), pattern.constant->text());
    return callTerm("zq_format", {moment, pattern}, Text);
}

Term round(const Terms& a)
{
    const Term number = asNumber(a[0]);
    Terms arguments{number};
    if (a.size() > 1)
        arguments.push_back(asNumber(a[1]));
    // Rounding a whole number keeps its type; anything else is declared Double, even when no
    // digits are asked for.
    return callTerm("zq_round", arguments, isWhole(number.type) ? number.type : Double);
}

// The two numbers are the fewest and the most arguments, and a closing true marks an aggregate,
// whose columns Parser::call() then takes off the ungrouped list. Keys are compared exactly with
// the token's key, so a new one must be spelled in lower case like the others.
const DialectFunction functions[] = {
    {"left", 2, 2, left},
    {"right", 2, 2, right},
    {"mid", 2, 3, mid},
    {"len", 1, 1, [](const Terms& a) { return callTerm("length", {asText(a[0])}, Long); }},
    {"instr", 2, 4, inStr},
    {"trim", 1, 1, trim},
    {"val", 1, 1, [](const Terms& a) { return callTerm("zq_val", {asText(a[0])}, Double); }},
    {"cint", 1, 1, [](const Terms& a) { return callTerm("zq_cint", {asNumber(a[0])}, Short); }},
    {"clng", 1, 1, [](const Terms& a) { return callTerm("zq_clng", {asNumber(a[0])}, Long); }},
    {"cdbl", 1, 1, [](const Terms& a) { return callTerm("zq_cdbl", {asNumber(a[0])}, Double); }},
    {"cstr", 1, 1, [](const Terms& a) { return callTerm("zq_cstr", {asText(a[0])}, Text); }},
    {"int", 1, 1, [](const Terms& a) { return callTerm("zq_int", {asNumber(a[0])}, Double); }},
    {"abs", 1, 1, [](const Terms& a) { return keepingType("abs", asNumber(a[0])); }},
    {"iif", 2, 3, immediateIf},
    {"isnull", 1, 1, [](const Terms& a) { return nullTest(a[0], "IS"); }},
    {"nz", 1, 2, nullToZero},
    {"fix", 1, 1, [](const Terms& a) { return callTerm("zq_fix", {asNumber(a[0])}, Double); }},
    {"round", 1, 2, round},
    {"ucase", 1, 1, [](const Terms& a) { return callTerm("zq_ucase", {asText(a[0])}, Text); }},
    {"lcase", 1, 1, [](const Terms& a) { return callTerm("zq_lcase", {asText(a[0])}, Text); }},
    {.key = "date",
     .translate = [](const Terms& a) { return dateTerm(a[0].constant->toDateTime().date().startOfDay()); },
     .readsClock = true},
    {.key = "now", .translate = [](const Terms& a) { return a[0]; }, .readsClock = true},
    {"year", 1, 1, [](const Terms& a) { return datePart("%Y", a[0]); }},
    {"month", 1, 1, [](const Terms& a) { return datePart("%m", a[0]); }},
    {"day", 1, 1, [](const Terms& a) { return datePart("%d", a[0]); }},
    {"weekday", 1, 2, weekday},
    {"hour", 1, 1, [](const Terms& a) { return datePart("%H", a[0]); }},
    {"minute", 1, 1, [](const Terms& a) { return datePart("%M", a[0]); }},
    // These two are conversions, for which Null is an error.
    {"datevalue", 1, 1,
     [](const Terms& a) { return callTerm("zq_datevalue", {dateOrText(a[0])}, DateTime); }},
    {"cdate", 1, 1, [](const Terms& a) { return callTerm("zq_cdate", {dateOrText(a[0])}, DateTime); }},
    {"dateserial", 3, 3,
     [](const Terms& a) {
         return callTerm("zq_dateserial", {asNumber(a[0]), asNumber(a[1]), asNumber(a[2])}, DateTime);
     }},
    {"dateadd", 3, 3, dateAdd},
    {"datediff", 3, 4, dateDiff},
    {"isdate", 1, 1, [](const Terms& a) { return callTerm("zq_isdate", {asStored(a[0])}, Boolean); }},
    {"format", 2, 2, format},
    {"count", 1, 1, [](const Terms& a) { return callTerm("count", a, Long); }, true},
    {"sum", 1, 1, sum, true},
    {"avg", 1, 1, [](const Terms& a) { return finite(callTerm("avg", {asNumber(a[0])}, Double)); }, true},
    {"min", 1, 1, [](const Terms& a) { return extreme("min", a[0]); }, true},
    {"max", 1, 1, [](const Terms& a) { return extreme("max", a[0]); }, true},
};

} // namespace

const DialectFunction& functionNamed(const Token& name)
{
    // The reference given back points into the static table and stays valid while the arguments
    // are parsed.
    for (const DialectFunction& function : functions)
        if (function.key == name.key)
            return function;
    throw Error(errors::UnknownFunction, "関数「" + name.text + "」は使えません。");
}

} // namespace zq::db
