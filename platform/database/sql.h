#pragma once

#include <QString>

// For putting outside text into a statement without letting it change what the statement does.
namespace zq::db {

// A text literal. Where the statement need not be self-contained, a parameter does as well.
QString quotedText(const QString& text);

// A piece of a Like pattern in which no character is a wildcard.
QString withoutWildcards(const QString& text);

// A table or column name in brackets. Fails with error 3075 for a name that brackets cannot hold.
QString quotedName(const QString& name);

// A user's condition, unchanged, in parentheses. Fails with error 3075 if it is empty or could reach beyond
// them: an unmatched parenthesis, quote or bracket, a ";" or a parameter mark.
QString enclosedCondition(const QString& condition);

} // namespace zq::db
