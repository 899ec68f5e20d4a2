/*
 * Parses the dialect's expressions by precedence climbing and builds the engine's SQL on the way,
 * as Terms that carry the SQL text, its type, how tightly it binds and, where known, its constant
 * value. operation() reads an operand and folds in the operators that bind tightly enough;
 * operand() deals with prefixes, brackets, calls, names and literals, and comparison() with the
 * operators whose right side has a grammar of its own. The types of both sides decide which
 * conversion or function an operator becomes. Names are looked up through the stack of scopes,
 * which also notes the columns that no group or aggregate accounts for.
 */
#include "platform/database/dialect/function_calls.h"
#include "platform/database/dialect/parser.h"
#include "platform/database/engine/like_pattern.h"
#include "platform/database/engine/storage.h"
#include "platform/runtime/numbers.h"

#include <algorithm>

namespace zq::db {
namespace {

// Counts operation() calls that are open at once, so it bounds the recursion: 1 + 2 takes two
// levels, one for the whole and one for the right side.
constexpr int deepestNesting = 150;
// In bytes of SQL. between() writes its bounds twice, so tests nested in a bound double the text
// at each level, and 20 levels multiply it by about a million.
constexpr std::size_t longestTerm = 1 << 20;

// The dialect's precedence, which differs from the engine's.
enum Rank { Xor = 1, Or, And, Not, Compare, Concatenate, Add, Remainder, Quotient, Multiply, Negate, Power };

Term logical(const Term& left, const char* sign, const Term& right, Binding binding)
{
    return infixTerm(asCondition(left), sign, asCondition(right), binding, FieldType::Boolean);
}

// Each side is reduced to 1 or 0 before the two are compared, so two different nonzero values such
// as -1 and 1 count as equally true and give 0. Null on either side gives Null.
Term exclusiveOr(const Term& left, const Term& right)
{
    const auto truth = [](const Term& term) {
        return '(' + asCondition(term).within(Binding::Comparison) + " <> 0)";
    };
    return {truth(left) + " <> " + truth(right), FieldType::Boolean, Binding::Comparison};
}

Term negation(const Term& term)
{
    return {"NOT " + asCondition(term).within(Binding::And), FieldType::Boolean, Binding::Not};
}

// The result's type comes from the converted sides, so a side that asNumber() gives another type
// counts with the new one.
Term arithmetic(const Term& left, const char* sign, const Term& right, Binding binding)
{
    const Term first = asNumber(left);
    const Term second = asNumber(right);
    return finite(infixTerm(first, sign, second, binding, arithmeticType(first.type, second.type)));
}

// The engine's own "/" gives 3 for 7 / 2, as it divides whole numbers without a fraction. The
// dividing operators therefore become function calls, whose result type the caller states.
Term division(const char* function, const Term& left, const Term& right, FieldType type)
{
    return callTerm(function, {asNumber(left), asNumber(right)}, type);
}

bool isDate(const Term& term)
{
    return term.type == FieldType::DateTime;
}

// A date and a number of days give the date that many days later; a fraction is part of a day.
Term daysLater(const Term& date, const Term& days)
{
    return callTerm("zq_adddays", {date, asNumber(days)}, FieldType::DateTime);
}

// "+" joins two texts, and unlike "&" gives Null if either is Null.
Term plus(const Term& left, const Term& right)
{
    // Two dates make no sum, and are refused as numbers below.
    if (isDate(left) != isDate(right))
        return isDate(left) ? daysLater(left, right) : daysLater(right, left);
    // Null counts as a text here, so 'a' + Null becomes a "||", which yields Null.
    const auto joins = [](const Term& term) { return term.type == FieldType::Text || term.isNull(); };
    if (joins(left) && joins(right))
        return infixTerm(left, "||", right, Binding::Concatenation, FieldType::Text);
    // The type of an Any term shows only at run time, so zq_plus has to choose between joining and
    // adding. If the other side is a number, the choice is already made and the sum below applies.
    const auto mayJoin = [&](const Term& term) { return joins(term) || term.type == FieldType::Any; };
    if (mayJoin(left) && mayJoin(right))
        return callTerm("zq_plus", {left, right}, FieldType::Any);
    return arithmetic(left, "+", right, Binding::Sum);
}

// A date less a date is the days between them, and less a number the date that many days earlier. A number
// less a date stays refused.
Term minus(const Term& left, const Term& right)
{
    if (isDate(left) && (isDate(right) || right.isNull()))
        return callTerm("zq_daysbetween", {left, right}, FieldType::Double);
    if (isDate(left)) {
        const Term days = asNumber(right);
        // The brackets matter: days that begin with a minus themselves would otherwise give "--",
        // which starts a comment in SQL.
        return daysLater(left, {"-(" + days.sql + ')', days.type});
    }
    // Null is taken out here because asNumber() below would refuse the date beside it.
    if (left.isNull() && isDate(right))
        return constantTerm("NULL", {});
    return arithmetic(left, "-", right, Binding::Sum);
}

Term ampersand(const Term& left, const Term& right)
{
    // A chain becomes one call instead of many nested ones, but the engine takes 127 arguments at most.
    constexpr std::size_t mostJoined = 100;
    Term chain;
    // Only an atom can be extended, as its last character is then the bracket that closes the
    // call; "zq_concat(a, b) = c" starts alike but ends otherwise. For a & b & c, zq_concat(a, b)
    // loses its bracket and gains ", c)", which makes 3 joined. After 100 the full call becomes
    // the first argument of a new one.
    if (left.binding != Binding::Atom || !left.sql.starts_with("zq_concat(") || left.joined >= mostJoined) {
        chain = callTerm("zq_concat", {asText(left), asText(right)}, FieldType::Text);
        chain.joined = 2;
    } else {
        chain = {left.sql.substr(0, left.sql.size() - 1) + ", " + asText(right).sql + ')', FieldType::Text};
        chain.joined = left.joined + 1;
    }
    return chain;
}

struct Operator {
    std::string_view key;
    Rank rank;
    Term (*combine)(const Term& left, const Term& right) = nullptr; // comparisons read their own right sides
};

// "not" stands here for tests such as a Not In (1, 2); the prefix Not is read by operand(). The
// order of the entries does not matter, as the rank is stored in each.
const Operator operators[] = {
    {"xor", Xor, exclusiveOr},
    {"or", Or, [](const Term& l, const Term& r) { return logical(l, "OR", r, Binding::Or); }},
    {"and", And, [](const Term& l, const Term& r) { return logical(l, "AND", r, Binding::And); }},
    {"=", Compare},
    {"<>", Compare},
    {"<", Compare},
    {"<=", Compare},
    {">", Compare},
    {">=", Compare},
    {"is", Compare},
    {"not", Compare},
    {"between", Compare},
    {"in", Compare},
    {"like", Compare},
    {"&", Concatenate, ampersand},
    {"+", Add, plus},
    {"-", Add, minus},
    {"mod", Remainder,
     [](const Term& l, const Term& r) { return division("zq_remainder", l, r, FieldType::Long); }},
    {"\\", Quotient,
     [](const Term& l, const Term& r) { return division("zq_quotient", l, r, FieldType::Long); }},
    {"*", Multiply, [](const Term& l, const Term& r) { return arithmetic(l, "*", r, Binding::Product); }},
    {"/", Multiply,
     [](const Term& l, const Term& r) { return division("zq_divide", l, r, FieldType::Double); }},
    {"^", Power,
     [](const Term& l, const Term& r) {
         return callTerm("zq_power", {asNumber(l), asNumber(r)}, FieldType::Double);
     }},
};

const Operator* operatorAt(const Token& token)
{
    const auto* found = std::ranges::find(operators, std::string_view(token.key), &Operator::key);
    return found == std::end(operators) ? nullptr : found;
}

Term numberLiteral(const QString& digits)
{
    // Fails for a fraction and also for a whole number beyond 64 bits, such as
    // 9223372036854775808, whose value then becomes a double. The SQL keeps the digits as written
    // either way.
    bool isWhole = false;
    const qint64 whole = digits.toLongLong(&isWhole);
    return constantTerm(digits.toStdString(), isWhole ? Value(whole) : Value(toDouble(digits)));
}

[[noreturn]] void refuseComplexity()
{
    throw Error(errors::QueryTooComplex, "SQL が複雑すぎます。");
}

} // namespace

Parser::Nesting::Nesting(int& depth) : m_depth(depth)
{
    // Tested before counting, so 150 levels may be open and the 151st is refused.
    if (m_depth == deepestNesting)
        refuseComplexity();
    ++m_depth;
}

Parser::Parser(const QString& statement, const Parameters& parameters, Catalogue& catalogue,
               const Clock& clock)
    : m_tokens(statement), m_parameters(parameters), m_catalogue(catalogue), m_clock(clock)
{
    // Checked once here, which lets literal() index the parameters without a range test.
    if (m_tokens.parameterCount() != std::ssize(parameters))
        throw Error(errors::UnknownName, "SQL の「?」の数がパラメータの数と合いません。");
}

void Parser::finish()
{
    // One closing semicolon is allowed; a second statement after it is refused.
    m_tokens.accept(";");
    if (!m_tokens.atEnd())
        m_tokens.refuse();
}

// Reads operators of weakestRank and above, and leaves weaker ones to the caller.
Term Parser::operation(int weakestRank)
{
    const Nesting nesting(m_depth);
    const qsizetype ungroupedBefore = scope().ungrouped.size();
    Term term = operand();
    for (;;) {
        // Runs after each step and not just at the end, since a grouped expression may be the left
        // part of a longer one, as a + b is in a + b - 1.
        settle(term, ungroupedBefore);
        const Operator* next = operatorAt(m_tokens.peek());
        if (!next || next->rank < weakestRank)
            return term;
        if (next->combine) {
            m_tokens.take();
            // Asking for one rank more on the right makes equal ranks group from the left: in 10 -
            // 3 - 2 the first right side is just 3, giving 7 and then 5. Likewise 2 ^ 3 ^ 2 is 64.
            term = next->combine(term, operation(next->rank + 1));
        } else {
            term = comparison(term);
        }
    }
}

// Looks at each finished expression: one that the statement groups by accounts for the columns in it.
void Parser::settle(const Term& term, qsizetype ungroupedBefore)
{
    if (term.sql.size() > longestTerm)
        refuseComplexity();
    // Groups are matched by their SQL text. When grouping by a + b, reading a and b notes two
    // names, and the finished sum removes both; b + a would not match and leaves them.
    if (std::ranges::count(scope().groups, term.sql, &Term::sql) > 0)
        scope().ungrouped.resize(ungroupedBefore);
}

Term Parser::operand()
{
    // Takes in comparisons but stops at And, so Not a = b And c means (Not (a = b)) And c.
    if (m_tokens.accept("not"))
        return negation(operation(Not));
    if (m_tokens.accept("+"))
        return asNumber(operation(Negate));
    if (m_tokens.accept("-")) {
        // Negate ranks below Power and above Multiply, so -2 ^ 2 is -(2 ^ 2), while -2 * 3 negates
        // the 2 first. The new term carries no constant.
        const Term number = asNumber(operation(Negate));
        return {"-(" + number.sql + ')', number.type};
    }
    if (m_tokens.accept("(")) {
        Term inner = expression();
        m_tokens.expect(")");
        return inner;
    }
    // Must come before the test for a name, which a function's name could pass as well.
    if (m_tokens.peek().kind == Token::Kind::Word && m_tokens.at("(", 1))
        return call();
    return m_tokens.atName() ? reference() : literal();
}

Term Parser::literal()
{
    if (m_tokens.accept("null"))
        return constantTerm("NULL", {});
    if (m_tokens.accept("true"))
        return constantTerm("(-1)", true);
    if (m_tokens.accept("false"))
        return constantTerm("0", false);

    switch (m_tokens.peek().kind) {
    case Token::Kind::Number:
        return numberLiteral(m_tokens.take().text);
    case Token::Kind::Text: {
        const QString& text = m_tokens.take().text;
        return constantTerm(engineText(text), text);
    }
    case Token::Kind::Date: {
        const QString& text = m_tokens.take().text;
        // The literal is in the order of year, month and day, or of month, day and year.
        const auto moment = tryToDateTime(text);
        if (!moment)
            throw Error(errors::SqlSyntax, "SQL の日付「#" + text + "#」が正しくありません。");
        return dateTerm(*moment);
    }
    case Token::Kind::Parameter: {
        // The engine counts from 1, so index 0 is written "?1". Numbered marks stay right where a
        // term is written twice, as in between(), or where a function puts its arguments in
        // another order.
        const int index = m_tokens.take().parameter;
        return constantTerm('?' + std::to_string(index + 1), m_parameters[index]);
    }
    default:
        m_tokens.refuse();
    }
}

Term Parser::call()
{
    const Token& name = m_tokens.take();
    const DialectFunction& function = functionNamed(name);
    const qsizetype ungroupedBefore = scope().ungrouped.size();

    m_tokens.expect("(");
    Terms arguments;
    if (name.key == "count" && m_tokens.accept("*"))
        arguments = {{"*"}};
    else if (!m_tokens.at(")") || function.fewestArguments > 0)
        arguments = expressionList();
    m_tokens.expect(")");
    // The count is that of the arguments written in the statement. The moment is put in
    // afterwards, for Date and Now to find in a[0].
    if (arguments.size() < function.fewestArguments || arguments.size() > function.mostArguments)
        throw Error(errors::SqlSyntax, "関数「" + name.text + "」の引数の数が違います。");
    if (function.readsClock)
        arguments = {moment()};

    // Columns inside an aggregate need no group: Sum(a) + b drops a from the list and leaves b in
    // it.
    if (function.aggregate) {
        scope().aggregates = true;
        scope().ungrouped.resize(ungroupedBefore);
    }
    return function.translate(arguments);
}

Term Parser::moment()
{
    // The clock is read once per parser, so Date() and Now() in one statement agree even around
    // midnight. Fractions of a second are cut off.
    if (!m_moment) {
        const QDateTime now = m_clock();
        m_moment = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    return dateTerm(*m_moment);
}

Terms Parser::expressionList()
{
    Terms terms;
    do
        terms.push_back(expression());
    while (m_tokens.accept(","));
    return terms;
}

Term Parser::comparison(const Term& left)
{
    if (m_tokens.accept("is")) {
        const char* test = m_tokens.accept("not") ? "IS NOT" : "IS";
        m_tokens.expect("null");
        return nullTest(left, test);
    }
    if (m_tokens.peek().kind == Token::Kind::Sign) {
        const std::string& sign = m_tokens.take().key;
        // The right side stops before another comparison, so a = b = c compares the result of a =
        // b with c.
        Terms sides{left, operation(Compare + 1)};
        if (sign == "=" && sides[0].column && sides[1].column) // a join, which needs the columns' indexes
            sides = {asStored(sides[0]), asStored(sides[1])};
        makeComparable(sides);
        return infixTerm(sides[0], sign.c_str(), sides[1], Binding::Comparison, FieldType::Boolean);
    }

    const bool negated = m_tokens.accept("not");
    Term test;
    if (m_tokens.accept("between"))
        test = between(left);
    else if (m_tokens.accept("in"))
        test = membership(left);
    else if (m_tokens.accept("like"))
        test = like(left);
    else
        m_tokens.refuse();
    return negated ? negation(test) : test;
}

// The bounds may stand in either order.
Term Parser::between(const Term& left)
{
    // Reading above the rank of And leaves the word "And" for expect(). In a Between 1 And 5 And
    // b, the bounds are 1 and 5, and the second And is a logical one.
    Terms terms{left, operation(Compare + 1)};
    m_tokens.expect("and");
    terms.push_back(operation(Compare + 1));
    makeComparable(terms);
    // Between 10 And 1 becomes BETWEEN min(10, 1) AND max(10, 1), that is from 1 to 10. A Null
    // bound makes both Null.
    const std::string bounds = terms[1].sql + ", " + terms[2].sql;
    return {terms[0].within(Binding::Comparison) + " BETWEEN min(" + bounds + ") AND max(" + bounds + ')',
            FieldType::Boolean, Binding::Comparison};
}

Term Parser::membership(const Term& left)
{
    m_tokens.expect("(");
    std::optional<Selection> subquery;
    Terms terms;
    if (m_tokens.at("select")) {
        subquery = selection();
        if (subquery->outputs.size() != 1)
            throw Error(errors::SqlSyntax, "In の副問い合わせは、列を１つだけ返す必要があります。");
        terms.push_back(subquery->outputs.front().term);
    } else {
        terms = expressionList();
    }
    m_tokens.expect(")");

    // The sought value joins the list at its end so that all are made comparable together, and is
    // taken off again before the list is written. A subquery's converted output goes back into its
    // selection.
    terms.push_back(left);
    if (subquery)
        terms.back().constant.reset(); // it stands outside, and cannot follow the subquery's row
    makeComparable(terms);
    const std::string sought = terms.back().within(Binding::Comparison);
    terms.pop_back();
    if (subquery)
        subquery->outputs.front().term = terms.front();
    return {sought + " IN (" + (subquery ? subquery->sql() : commaList(terms)) + ')', FieldType::Boolean,
            Binding::Comparison};
}

Term Parser::like(const Term& left)
{
    const Term pattern = asText(operation(Compare + 1));
    // A bad pattern is refused whether or not a row comes to meet it.
    if (pattern.constant && !pattern.isNull()) [[maybe_unused]]
        const LikePattern checked(pattern.constant->text());
    return callTerm("zq_like", {asText(left), pattern}, FieldType::Boolean);
}

Term Parser::reference()
{
    std::optional<QString> sourceName;
    QString name = m_tokens.takeName();
    if (m_tokens.accept("."))
        sourceName = std::exchange(name, m_tokens.takeName());
    const auto spelling = [&] { return sourceName ? *sourceName + u'.' + name : name; };

    // Goes from the innermost query outwards, so a subquery can use columns of the query around
    // it, and its own columns hide those. Within one level the search goes on after a hit, to
    // catch a name that two sources share.
    for (auto level = m_scopes.rbegin(); level != m_scopes.rend(); ++level) {
        std::optional<Term> found;
        for (const Source* source : level->sourcesNamed(sourceName)) {
            const Column* column = source->table->findColumn(name);
            if (column && found)
                throw Error(errors::AmbiguousName, "「" + spelling() + "」は複数のテーブルにあります。");
            if (column)
                found = source->term(*column);
        }
        if (found) {
            // Noted at the level that owns the column, so an outer column used in a subquery
            // counts against the outer query.
            if (std::ranges::count(level->groups, found->sql, &Term::sql) == 0)
                level->ungrouped.append(name);
            return *found;
        }
        // An output's name is tried after the columns of the same level and without a source name.
        // It stands for the whole expression, which is repeated in place.
        if (const auto output = sourceName ? std::nullopt : level->outputNamed(name))
            return level->outputs[*output].term;
    }
    throw Error(errors::UnknownName, "フィールド「" + spelling() + "」が見つかりません。");
}

} // namespace zq::db
