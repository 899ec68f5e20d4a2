/*
 * Reads a SELECT statement and writes it as the engine's SQL. The clauses are not read in the
 * order written: the reader jumps to FROM, then to the GROUP BY list, back to the select list, and
 * on through WHERE, HAVING and ORDER BY, because names in the select list can only be resolved
 * once the sources are known. What one clause learns is kept in the innermost Scope, where later
 * clauses look it up; a subquery gets a scope of its own. Clause texts start with a space, so they
 * can simply be appended.
 */
#include "platform/database/dialect/parser.h"

#include <algorithm>

namespace zq::db {

Term Source::term(const Column& column) const
{
    // The generated label qualifies the column, not the alias in the statement, so a column of the
    // first source starts with "t1.".
    return columnTerm(label + '.' + column.sql, column);
}

std::string Selection::sql() const
{
    std::string text = distinct ? "SELECT DISTINCT " : "SELECT ";
    for (const Output& output : outputs) {
        if (&output != &outputs.front())
            text += ", ";
        text += output.term.sql;
    }
    return text + clauses;
}

// The pointers lead into the scope's vector, so they hold only until source() adds another table.
// Where several sources share a name, all of them are returned.
std::vector<const Source*> Parser::Scope::sourcesNamed(const std::optional<QString>& name) const
{
    const QString folded = name ? foldText(*name) : QString();
    std::vector<const Source*> named;
    for (const Source& source : sources)
        if (!name || source.foldedName == folded)
            named.push_back(&source);
    return named;
}

std::optional<std::size_t> Parser::Scope::outputNamed(const QString& alias) const
{
    // The first of several equal aliases wins, and outputs without an alias are passed over.
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (!outputs[i].alias.isEmpty() && equalsText(outputs[i].alias, alias))
            return i;
    return std::nullopt;
}

// The clauses are read in the order in which they depend on one another: FROM, GROUP BY, then the rest.
Selection Parser::selection()
{
    const Nesting nesting(m_depth);
    m_tokens.expect("select");
    Selection result{.distinct = m_tokens.accept("distinct")};
    const std::size_t listStart = m_tokens.position();
    // Both clauses are located before anything is read; findClause only looks ahead and leaves the
    // reader at the select list.
    const auto fromStart = findClause("from");
    const auto groupStart = findClause("group");
    if (!fromStart)
        throw Error(errors::SqlSyntax, "SELECT に FROM がありません。");
    m_scopes.emplace_back();

    m_tokens.seek(*fromStart);
    result.clauses = fromClause();
    const std::size_t fromEnd = m_tokens.position();

    std::size_t groupEnd = 0;
    if (groupStart) {
        m_tokens.seek(*groupStart + 1);
        m_tokens.expect("by");
        scope().groups = expressionList();
        groupEnd = m_tokens.position();
    }
    // Columns met in ON conditions or in the grouping list itself do not count as ungrouped, so
    // the select list starts afresh.
    scope().ungrouped.clear();

    m_tokens.seek(listStart);
    scope().outputs = outputs();
    // The list must end exactly where FROM begins. In SELECT a b FROM c the reading stops at b,
    // which is refused here; otherwise the next jump would silently skip it.
    if (m_tokens.position() != *fromStart)
        m_tokens.refuse();

    m_tokens.seek(fromEnd);
    result.clauses += whereClause();
    if (groupStart) {
        if (m_tokens.position() != *groupStart)
            m_tokens.refuse();
        // The grouping list has been read above, so the reader passes over it and goes on with
        // HAVING.
        m_tokens.seek(groupEnd);
        result.clauses += groupClause();
    }
    if (m_tokens.accept("having"))
        result.clauses += " HAVING " + asCondition(expression()).sql;
    result.clauses += orderClause();

    // The engine would take such a column's value from any row of the group.
    const bool grouped = groupStart || scope().aggregates;
    if (grouped && !scope().ungrouped.isEmpty())
        throw Error(errors::NotGrouped,
                    "「" + scope().ungrouped.front() + "」は集計も GROUP BY での指定もされていません。");
    if (!grouped && !result.distinct && scope().sources.size() == 1)
        result.soleSource = scope().sources.front();
    // The outputs must leave the scope before pop_back destroys it.
    result.outputs = std::move(scope().outputs);
    m_scopes.pop_back();
    return result;
}

// The position of a word in this statement itself, not in a subquery of it or in the statement around it.
std::optional<std::size_t> Parser::findClause(std::string_view key) const
{
    // Depth is counted from the current position. In SELECT (SELECT a FROM b) FROM c the first
    // FROM stands at depth 1 and is passed over, and the second, at depth 0, is found. A closing
    // parenthesis that takes the depth to -1 ends a subquery and with it the search. Quoted text
    // has no key, so a parenthesis inside it is not counted.
    int depth = 0;
    for (std::size_t ahead = 0; depth >= 0 && m_tokens.peek(ahead).kind != Token::Kind::End; ++ahead) {
        if (depth == 0 && m_tokens.at(key, ahead))
            return m_tokens.position() + ahead;
        depth += m_tokens.at("(", ahead) - m_tokens.at(")", ahead);
    }
    return std::nullopt;
}

std::string Parser::fromClause()
{
    m_tokens.expect("from");
    std::string clause = " FROM " + joins();
    // Later items keep parentheses around their own joins: a, b INNER JOIN c ON … becomes a AS t1,
    // (b AS t2 JOIN c AS t3 ON …).
    while (m_tokens.accept(","))
        clause += ", " + enclosedJoins();
    return clause;
}

std::string Parser::joins()
{
    const Nesting nesting(m_depth);
    std::string joined = joinOperand(true);
    for (;;) {
        if (m_tokens.accept("inner")) {
            joined += " JOIN ";
        } else if (m_tokens.at("left") || m_tokens.at("right")) {
            // The key is in small letters, so LEFT OUTER JOIN comes out as "left JOIN".
            joined += ' ' + m_tokens.take().key + " JOIN ";
            m_tokens.accept("outer");
        } else {
            return joined;
        }
        m_tokens.expect("join");
        joined += joinOperand(false);
        m_tokens.expect("on");
        // The right operand has been read by now, so the condition can use its columns as well as
        // those further left.
        joined += " ON " + asCondition(expression()).sql;
    }
}

std::string Parser::joinOperand(bool first)
{
    if (!m_tokens.accept("("))
        return source().sql();
    const std::string inner = first ? joins() : enclosedJoins(); // joins are read from the left anyway
    m_tokens.expect(")");
    return inner;
}

// A single table gets no parentheses, in which the engine would forget its alias.
std::string Parser::enclosedJoins()
{
    // Sources are counted, not parentheses, so a single table written as ((a)) still gets none.
    const std::size_t sourcesBefore = scope().sources.size();
    const std::string inner = joins();
    return scope().sources.size() - sourcesBefore > 1 ? '(' + inner + ')' : inner;
}

Source Parser::source()
{
    auto table = m_catalogue.table(m_tokens.takeName());
    // After AS a name is required. Without AS only a token that can be a name is taken as the
    // alias, so a reserved word such as WHERE or ON is left for the next clause.
    const QString name = m_tokens.accept("as") || m_tokens.atName() ? m_tokens.takeName() : table->name;
    // The count runs on through subqueries, so no two sources of a statement share a label. The
    // caller gets a copy, which stays valid when the vector grows.
    return scope().sources.emplace_back(
        Source{name, foldText(name), std::move(table), 't' + std::to_string(++m_sourceCount)});
}

std::vector<Output> Parser::outputs()
{
    std::vector<Output> list;
    do {
        if (m_tokens.accept("*")) {
            addAllColumns(list, std::nullopt);
        } else if (m_tokens.at(".", 1) && m_tokens.at("*", 2)) {
            addAllColumns(list, m_tokens.takeName());
            // takeName leaves the reader on the ".", so this passes over the "." and the "*".
            m_tokens.seek(m_tokens.position() + 2);
        } else {
            Term term = expression();
            list.push_back({std::move(term), m_tokens.accept("as") ? m_tokens.takeName() : QString()});
        }
    } while (m_tokens.accept(","));
    return list;
}

void Parser::addAllColumns(std::vector<Output>& list, const std::optional<QString>& sourceName)
{
    const auto sources = scope().sourcesNamed(sourceName);
    if (sources.empty())
        throw Error(errors::NoSuchTable, "テーブル「" + sourceName.value_or("") + "」は FROM にありません。");
    for (const Source* source : sources)
        for (const Column& column : source->table->columns)
            list.push_back({.term = source->term(column), .sourceName = source->name});
    // This entry makes a grouped statement fail even where GROUP BY lists every column, and the
    // message then names "*".
    scope().ungrouped.append("*");
}

std::string Parser::whereClause()
{
    if (!m_tokens.accept("where"))
        return {};
    // Entries up to this count come from the select list and must survive for the check in
    // selection().
    const qsizetype ungroupedBefore = scope().ungrouped.size();
    const Term condition = asCondition(expression());
    scope().ungrouped.resize(ungroupedBefore); // it looks at rows, before they are grouped
    return " WHERE " + condition.sql;
}

std::string Parser::groupClause()
{
    // The engine would read a number as the position of a column.
    for (const Term& group : scope().groups)
        if (group.constant)
            throw Error(errors::SqlSyntax, "GROUP BY に定数は使えません。");
    return " GROUP BY " + commaList(scope().groups);
}

std::string Parser::orderClause()
{
    if (!m_tokens.accept("order"))
        return {};
    m_tokens.expect("by");
    std::string clause;
    do {
        clause += (clause.empty() ? " ORDER BY " : ", ") + orderKey();
        if (m_tokens.accept("desc"))
            clause += " DESC";
        else
            m_tokens.accept("asc");
    } while (m_tokens.accept(","));
    return clause;
}

// Here, and only here, an alias that stands alone comes before a column of the same name.
std::string Parser::orderKey()
{
    // The token after a name tells whether the name stands alone. In ORDER BY total DESC it does,
    // and the alias is looked up; in ORDER BY total + 1 it does not, and the whole key is read as
    // an expression.
    constexpr std::string_view keyEndings[] = {",", ")", ";", "asc", "desc"};
    const Token& next = m_tokens.peek(1);
    const bool alone = next.kind == Token::Kind::End || std::ranges::count(keyEndings, next.key) > 0;
    const auto output = alone && m_tokens.atName() ? scope().outputNamed(m_tokens.peek().text) : std::nullopt;
    if (output)
        m_tokens.take();

    const Term key = asStored(output ? scope().outputs[*output].term : expression());
    // asNumber turns True into -1, which sorts before the 0 of False.
    if (key.type == FieldType::Boolean)
        return asNumber(key).sql; // True comes first
    // The engine reads a bare number here as an output's position, counted from 1, so the alias of
    // the output at index 2 gives "3".
    return output ? std::to_string(*output + 1) : key.sql;
}

} // namespace zq::db
