/*
 * Turns whole statements into the engine's SQL: a query through Parser::selection, and a command
 * by its first word. Both go through one Parser, whose tokens the functions here share, so each
 * must leave the reader right after what it understood; finish() then refuses any rest before a
 * result is returned. A query also gets a description of its fields and, if it is to be changed
 * through, the table and columns behind them. Values written to a table pass through checkedFor.
 */
#include "platform/database/dialect/translator.h"

#include "platform/database/dialect/parser.h"
#include "platform/database/engine/storage.h"

#include <algorithm>

namespace zq::db {
namespace {

// Names a field by its alias, else by its column, else by a running number: SELECT a + 1, b + 1
// gives Expr1000 and Expr1001. Columns from "*" that share a name across sources get the source in
// front, so an id in both a and b becomes a.id and b.id.
std::vector<Field> fieldsOf(const std::vector<Output>& outputs)
{
    std::vector<Field> fields;
    int unnamed = 1000;
    for (const Output& output : outputs) {
        const Column* column = output.term.column;
        Field field = column ? column->field : Field{.type = output.term.type};
        const auto hasSameName = [&](const Output& other) {
            // Only outputs from "*" have a sourceName, and those always have a column, so this
            // test must come before the pointer is used.
            return !other.sourceName.isEmpty() && other.sourceName != output.sourceName &&
                   equalsText(other.term.column->field.name, field.name);
        };
        if (!output.alias.isEmpty())
            field.name = output.alias;
        else if (!column)
            field.name = "Expr" + QString::number(unnamed++);
        else if (!output.sourceName.isEmpty() && std::ranges::any_of(outputs, hasSameName))
            field.name.prepend(output.sourceName + u'.');
        fields.push_back(std::move(field));
    }
    return fields;
}

// The reference leads into the table, which the caller has to keep alive.
const Column& takeColumn(TokenReader& tokens, const Table& table)
{
    const QString name = tokens.takeName();
    if (const Column* column = table.findColumn(name))
        return *column;
    throw Error(errors::UnknownName, "フィールド「" + name + "」が見つかりません。");
}

// The engine itself would store any value in any column.
Term checkedFor(const Column& column, Term value)
{
    const Field& field = column.field;
    // A Boolean may be any number but 0 so far; this makes it -1 before it is stored.
    if (value.type == FieldType::Boolean)
        value = asNumber(std::move(value));
    if (field.type == FieldType::Text)
        value = asText(std::move(value));
    return fieldTerm(value, field);
}

std::string insertion(Parser& parser, Catalogue& catalogue)
{
    TokenReader& tokens = parser.tokens();
    tokens.expect("into");
    // Holding the table here keeps the column pointers below valid.
    const auto table = catalogue.table(tokens.takeName());
    std::vector<const Column*> columns;
    if (tokens.accept("(")) {
        do
            columns.push_back(&takeColumn(tokens, *table));
        while (tokens.accept(","));
        tokens.expect(")");
    } else {
        // Without a list the values belong to all columns in the table's order.
        for (const Column& column : table->columns)
            columns.push_back(&column);
    }

    tokens.expect("values");
    Terms names;
    Terms values;
    for (const Column* column : columns) {
        // The "(" comes before the first value and a "," before each further one, so the columns
        // set how many values are read. One too few fails here, one too many at the ")" below.
        tokens.expect(values.empty() ? "(" : ",");
        names.push_back({column->sql});
        values.push_back(checkedFor(*column, parser.expression()));
    }
    tokens.expect(")");
    return "INSERT INTO " + table->sql + " (" + commaList(names) + ") VALUES (" + commaList(values) + ')';
}

std::string update(Parser& parser)
{
    TokenReader& tokens = parser.tokens();
    // This also makes the table's columns known to the parser, so it must come before the first
    // expression is read.
    const Source source = parser.source();
    tokens.expect("set");
    Terms assignments;
    do {
        const Column& column = takeColumn(tokens, *source.table);
        tokens.expect("=");
        // The column assigned to is written without the table's label; the expression may use
        // labelled columns.
        assignments.push_back({column.sql + " = " + checkedFor(column, parser.expression()).sql});
    } while (tokens.accept(","));
    return "UPDATE " + source.sql() + " SET " + commaList(assignments) + parser.whereClause();
}

std::string deletion(Parser& parser)
{
    // DELETE * FROM and DELETE FROM mean the same.
    parser.tokens().accept("*");
    parser.tokens().expect("from");
    const Source source = parser.source();
    return "DELETE FROM " + source.sql() + parser.whereClause();
}

// Reads the parenthesised part of CREATE TABLE. Columns and keys are collected first and written
// afterwards, because a PRIMARY KEY clause can still make an earlier column required. A column has
// the same index in m_names and m_columns, and m_key holds such indexes.
class TableDefinition {
public:
    explicit TableDefinition(TokenReader& tokens) : m_tokens(tokens) {}

    std::string read()
    {
        m_tokens.expect("(");
        do {
            if (acceptPrimaryKey())
                readKeyColumns();
            else
                readColumn();
        } while (m_tokens.accept(","));
        m_tokens.expect(")");

        Terms parts;
        Terms key;
        for (const int index : m_key) {
            m_columns[index].required = true; // the engine would let Null into a key
            key.push_back({m_columns[index].name});
        }
        for (const Definition& column : m_columns)
            parts.push_back({column.name + ' ' + column.type + (column.required ? " NOT NULL" : "")});
        // A key given beside its column is written as a clause at the end too, so both forms give
        // the same SQL.
        if (!key.empty())
            parts.push_back({"PRIMARY KEY (" + commaList(key) + ')'});
        return '(' + commaList(parts) + ')';
    }

private:
    struct Definition {
        std::string name;
        std::string type;
        bool required = false;
    };

    bool acceptPrimaryKey()
    {
        // Both words are checked before the reader moves, so a column may still be called primary.
        if (!m_tokens.at("primary") || !m_tokens.at("key", 1))
            return false;
        // The key has been given already, by a column or by a clause, and a table has only one.
        if (!m_key.empty())
            m_tokens.refuse();
        m_tokens.seek(m_tokens.position() + 2);
        return true;
    }

    void readKeyColumns()
    {
        m_tokens.expect("(");
        do {
            // The name is looked up before it is taken, so the error shows it. A key can only name
            // columns defined before it.
            const auto index = m_names.find(m_tokens.peek().text);
            if (!index)
                m_tokens.refuse();
            m_tokens.takeName();
            m_key.push_back(*index);
        } while (m_tokens.accept(","));
        m_tokens.expect(")");
    }

    void readColumn()
    {
        // A second column of the same name is refused while its name is still the token at hand.
        if (m_names.find(m_tokens.peek().text))
            m_tokens.refuse();
        const QString name = m_tokens.takeName();
        m_names.add(name);
        Definition& column = m_columns.emplace_back(Definition{engineName(name), readType()});
        if (m_tokens.accept("not")) {
            m_tokens.expect("null");
            column.required = true;
        }
        if (acceptPrimaryKey())
            m_key.push_back(static_cast<int>(m_columns.size()) - 1);
    }

    std::string readType()
    {
        QString name = QString::fromStdString(m_tokens.peek().key).toUpper();
        const auto type = typeNamed(name);
        if (!type)
            m_tokens.refuse();
        m_tokens.take();
        if (type == FieldType::Text && m_tokens.accept("(")) {
            // toInt gives 0 for 1.5 or for a number too large, so the test for less than 1 refuses
            // these as well.
            const int size = m_tokens.peek().text.toInt();
            if (m_tokens.peek().kind != Token::Kind::Number || size < 1)
                m_tokens.refuse();
            m_tokens.take();
            m_tokens.expect(")");
            // The size is written anew from the number, so Text(020) becomes TEXT(20).
            name += u'(' + QString::number(size) + u')';
        }
        return name.toStdString();
    }

    TokenReader& m_tokens;
    NameIndex m_names;
    std::vector<Definition> m_columns;
    std::vector<int> m_key;
};

std::string creation(TokenReader& tokens, const Catalogue& catalogue)
{
    tokens.expect("table");
    const QString name = tokens.takeName();
    if (catalogue.contains(name))
        throw Error(errors::TableExists, "テーブル「" + name + "」は既にあります。");
    return "CREATE TABLE " + engineName(name) + ' ' + TableDefinition(tokens).read();
}

} // namespace

// True for a single name and nothing else, such as [Order Details]. Text that cannot be cut into
// tokens, like a bracket left open, fails with an error instead of giving false.
bool namesTable(const QString& source)
{
    // A statement is not worth reading twice.
    if (QStringView(source).trimmed().startsWith(u"select ", Qt::CaseInsensitive))
        return false;
    const TokenReader tokens(source);
    return tokens.atName() && tokens.peek(1).kind == Token::Kind::End;
}

Query translateQuery(const QString& statement, const Parameters& parameters, Catalogue& catalogue,
                     Purpose purpose, const Clock& clock)
{
    Parser parser(statement, parameters, catalogue, clock);
    Selection selection = parser.selection();
    parser.finish();

    // Results are only handed out, not computed with, so the columns go without their checks.
    for (Output& output : selection.outputs)
        output.term = asStored(std::move(output.term));

    // The fields are taken before the row id is added below, so they describe only what the
    // statement asked for.
    Query query{.fields = fieldsOf(selection.outputs)};
    if (purpose == Purpose::Changing && selection.soleSource) {
        query.table = selection.soleSource->table;
        // A computed output adds a null pointer, which keeps the columns in step with the fields.
        for (const Output& output : selection.outputs)
            query.columns.push_back(output.term.column);
        // The row id goes last: with two fields it is the third result column, and the positions
        // written in ORDER BY still hold.
        if (query.table->hasRowIds)
            selection.outputs.push_back({{selection.soleSource->label + "._rowid_"}});
    }
    query.sql = selection.sql();
    return query;
}

// Each accept takes the first word, so the function it leads to starts at the second. Anything but
// these four commands is refused, and refuse() does not return.
std::string translateCommand(const QString& statement, const Parameters& parameters, Catalogue& catalogue,
                             const Clock& clock)
{
    Parser parser(statement, parameters, catalogue, clock);
    TokenReader& tokens = parser.tokens();
    std::string sql;
    if (tokens.accept("insert"))
        sql = insertion(parser, catalogue);
    else if (tokens.accept("update"))
        sql = update(parser);
    else if (tokens.accept("delete"))
        sql = deletion(parser);
    else if (tokens.accept("create"))
        sql = creation(tokens, catalogue);
    else
        tokens.refuse();
    parser.finish();
    return sql;
}

} // namespace zq::db
