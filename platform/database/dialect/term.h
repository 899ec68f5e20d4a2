#pragma once

#include "platform/database/engine/catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace zq::db {

// How tightly an operator of the engine binds. Only needed parentheses are written, since the engine's parser
// gives up at a depth that a long chain of Or would reach.
enum class Binding { Or, And, Not, Comparison, Sum, Product, Concatenation, Atom };

// A translated expression. Any number but 0 is true for a Boolean one; asNumber makes that -1.
struct Term {
    std::string sql;
    FieldType type = FieldType::Any;
    Binding binding = Binding::Atom;
    std::optional<Value> constant;  // of a literal or a parameter
    const Column* column = nullptr; // where it is just a column
    std::string unchecked;          // of a column whose values are checked: the bare column
    std::size_t joined = 0;         // of a chain of "&": the texts that its one call joins

    bool isNull() const { return constant && constant->isNull(); }
    // Its text as an operand of an operator that binds so.
    std::string within(Binding outer) const { return binding > outer ? sql : '(' + sql + ')'; }
};

using Terms = std::vector<Term>;

Term constantTerm(std::string sql, const Value& value);
// The engine lets any program store a text in a column of numbers, and would call it greater than them all.
// Such a text is read as the column's type: the empty one is Null, and one that makes no sense is an error.
Term columnTerm(const std::string& sql, const Column& column);
// The value as the field would keep it.
Term fieldTerm(const Term& value, const Field& field);
Term callTerm(const char* function, const Terms& arguments, FieldType type);
Term infixTerm(const Term& left, const char* sign, const Term& right, Binding binding, FieldType type);
std::string commaList(const Terms& terms);

// The engine would compare or add a text and a number without a word, and wrongly, so conversions are
// explicit.
Term asNumber(Term term);
Term asText(Term term);
Term asCondition(Term term);
// A date, a text that holds one, or Null; a number is refused.
Term asDate(Term term);
// A date's term: the engine keeps dates as texts that sort in their order.
Term dateTerm(const QDateTime& moment);
// Where a double may have overflowed, which the engine would carry on with.
Term finite(Term term);
// Without a column's check, for what computes nothing from the value or needs the column's index.
Term asStored(Term term);
Term nullTest(const Term& term, const char* test);
// Converts terms to the type in which they compare: numbers if one is, else dates if one is, else texts.
void makeComparable(Terms& terms);

// The type of a number computed from numbers of these types.
FieldType arithmeticType(FieldType left, FieldType right);

} // namespace zq::db
