/*
 * Walks over the rows of a query and writes changes back to its table. The rows come either from a
 * store that holds them all or from a cursor that only moves forward, and most methods first ask
 * which of the two is in use. A change starts with addNew or edit, collects values through set and
 * reaches the file in update; moveNext drops one that was not written. Updates and removals find
 * their row by its row id together with the values read earlier, so a row changed meanwhile is
 * refused.
 */
#include "platform/database/record_set.h"

#include "platform/database/engine/storage.h"
#include "platform/database/record_set_state.h"

#include <algorithm>

namespace zq::db {
namespace {

void requireBelow(int index, std::ptrdiff_t count)
{
    if (index < 0 || index >= count)
        throw Error(errors::SubscriptOutOfRange);
}

[[noreturn]] void refuseChange()
{
    throw Error(errors::ReadOnly, "このレコードセットは更新できません。");
}

[[noreturn]] void refuseWithoutEdit()
{
    throw Error(errors::UpdateWithoutEdit, "行の追加も編集も始まっていません。");
}

// The columns of the fields that are set, each followed by the suffix.
std::string setColumns(const RecordSet::State& state, const char* suffix)
{
    std::string list;
    // A field that is set has a column, because RecordSet::set refuses one without.
    for (std::size_t i = 0; i < state.isSet.size(); ++i)
        if (state.isSet[i])
            list += (list.empty() ? "" : ", ") + state.query.columns[i]->sql + suffix;
    return list;
}

// Gives the number of marks used.
int bindSetValues(const RecordSet::State& state, Statement& statement)
{
    // Marks count from 1 and follow the order of setColumns, so that each value meets its own
    // column.
    int mark = 0;
    for (std::size_t i = 0; i < state.isSet.size(); ++i)
        if (state.isSet[i])
            statement.bindBorrowed(++mark, state.newValues[i]); // they stay until the row is written
    return mark;
}

} // namespace

RecordSet::State::State(std::shared_ptr<Connection> openConnection, Query translated)
    : connection(std::move(openConnection)), query(std::move(translated))
{
    // Added in order, so the position that fieldNames finds is also the index into query.fields.
    for (const Field& field : query.fields)
        fieldNames.add(field.name);
}

void RecordSet::State::read(const Parameters& parameters)
{
    connection->waitAsReader();
    Statement statement(*connection, query.sql);
    statement.bind(parameters);
    store.emplace(statement);
}

void RecordSet::State::readForward(Parameters parameters)
{
    connection->waitAsReader();
    // Bound from the member and not from the argument, so that the parameters outlive this call
    // while the cursor is still reading.
    cursorParameters = std::move(parameters);
    cursor = std::make_unique<Statement>(*connection, query.sql);
    cursor->bind(cursorParameters);
    // Steps to the first row at once, so that atEnd and value work before any moveNext.
    cursorOnRow = cursor->step();
}

RowStore& RecordSet::State::rows()
{
    // Whatever needs the store comes through here, so rowCount, valueAt and the writing of edits
    // and removals fail on a forward cursor.
    if (cursor)
        throw Error(errors::InvalidCall, "前方にだけ読むレコードセットでは、行の数も前の行も分かりません。");
    if (!store)
        read({});
    return *store; // NOLINT(bugprone-unchecked-optional-access): read has filled it
}

void RecordSet::State::requireCurrentRow()
{
    if (cursor && !cursorOnRow)
        throw Error(errors::NoCurrentRecord, "カレントレコードがありません。");
    if (cursor)
        return;
    if (current >= rows().rowCount() || currentRemoved)
        throw Error(errors::NoCurrentRecord, "カレントレコードがありません。");
}

void RecordSet::State::requireChangeableRow()
{
    // changeCurrentRow addresses the row by _rowid_, so a table without row ids can take new rows
    // but no edits or removals.
    if (!query.table || !query.table->hasRowIds)
        refuseChange();
    requireCurrentRow();
}

void RecordSet::State::begin(Change newChange)
{
    if (!query.table)
        refuseChange();
    change = newChange;
    // Old entries may stay in newValues; clearing isSet is what keeps them out of the next
    // statement.
    newValues.resize(query.fields.size());
    isSet.assign(query.fields.size(), false);
}

void RecordSet::State::insertRow()
{
    // One statement is kept for each combination of set fields, so adding many rows alike builds
    // the SQL once.
    Statement*& insertion = insertions[isSet];
    if (!insertion) {
        std::string marks;
        for (auto left = std::ranges::count(isSet, true); left > 0; --left)
            marks += left > 1 ? "?, " : "?";
        // With the first and third of the columns a, b and c set, this gives (a, c) VALUES (?, ?).
        // With none set, the row consists of defaults.
        insertion = &prepared(
            "INSERT INTO " + query.table->sql +
            (marks.empty() ? " DEFAULT VALUES" : " (" + setColumns(*this, "") + ") VALUES (" + marks + ")"));
    }
    bindSetValues(*this, *insertion);
    // A table's own conflict rule or trigger can drop a row without an error.
    if (connection->write(*insertion) != 1 && query.table->hasRowIds)
        throw Error(errors::RuleViolated,
                    "テーブル「" + query.table->name + "」が行を受け付けませんでした。");
}

void RecordSet::State::updateRow()
{
    const std::string assignments = setColumns(*this, " = ?");
    if (assignments.empty())
        return;
    changeCurrentRow("UPDATE " + query.table->sql + " SET " + assignments, true);
    // Has to follow the write, which compares the file with the old values. Without this step, a
    // second update of the same row would compare with outdated values and fail with RowChanged.
    for (int i = 0; i < std::ssize(isSet); ++i)
        if (isSet[i])
            rows().replace(current, i, toStored(newValues[i]));
}

// The row's number alone would not do: the engine hands a deleted row's number to the next new row.
void RecordSet::State::changeCurrentRow(std::string action, bool takesNewValues)
{
    // The row id is read from the store's column just after the last field.
    const int rowIdColumn = static_cast<int>(query.fields.size());
    action += " WHERE _rowid_ = ?";
    // IS and not =, because a Null must match a Null. Fields without a column are skipped here and
    // in the binding below, which keeps the marks in step.
    for (const Column* column : query.columns)
        if (column)
            action += " AND " + column->sql + " IS ?";

    Statement& statement = prepared(action);
    // With two of three fields set, marks 1 and 2 take the new values, 3 the row id and 4 to 6 the
    // old values.
    int mark = takesNewValues ? bindSetValues(*this, statement) : 0;
    rows().bindTo(statement, ++mark, current, rowIdColumn);
    for (int i = 0; i < rowIdColumn; ++i)
        if (query.columns[i])
            rows().bindTo(statement, ++mark, current, i);
    // No row written means that the row id or one of the old values no longer matches.
    if (connection->write(statement) != 1)
        throw Error(errors::RowChanged, "この行は、読み込んだ後に変更または削除されています。");
}

Statement& RecordSet::State::prepared(const std::string& sql)
{
    connection->waitUpTo(writePatience);
    // try_emplace prepares a statement only for SQL that is not yet in the map.
    return statements.try_emplace(sql, *connection, sql).first->second;
}

RecordSet::RecordSet() = default;
RecordSet::RecordSet(std::unique_ptr<State> state) : m_state(std::move(state)) {}
RecordSet::RecordSet(RecordSet&& other) noexcept = default;
RecordSet& RecordSet::operator=(RecordSet&& other) noexcept = default;
RecordSet::~RecordSet() = default;

RecordSet::State& RecordSet::state() const
{
    // Empty after default construction, and after the record set has been moved from.
    if (!m_state)
        throw Error(errors::NoObject, "レコードセットが開かれていません。");
    return *m_state;
}

const std::vector<Field>& RecordSet::fields() const
{
    return state().query.fields;
}

std::optional<int> RecordSet::findField(const QString& name) const
{
    return state().fieldNames.find(name);
}

int RecordSet::fieldIndex(const QString& name) const
{
    if (const auto index = findField(name))
        return *index;
    throw Error(errors::NoSuchField, "フィールド「" + name + "」がありません。");
}

int RecordSet::rowCount() const
{
    return state().rows().rowCount();
}

Value RecordSet::valueAt(int row, int field) const
{
    requireBelow(row, rowCount());
    // Checked against the fields and not the store, which can also hold the row id column.
    requireBelow(field, std::ssize(fields()));
    return fromStored(state().rows().stored(row, field), fields()[field].type);
}

bool RecordSet::atEnd() const
{
    if (state().cursor)
        return !state().cursorOnRow;
    return state().current >= rowCount();
}

void RecordSet::moveNext()
{
    State& set = state();
    // Cleared before the check, so that one can step off a removed row. Its cells stay in the
    // store, so current still has to go up by one.
    set.currentRemoved = false;
    set.requireCurrentRow();
    set.change = State::Change::None;
    ++set.current;
    if (set.cursor)
        set.cursorOnRow = set.cursor->step();
}

Value RecordSet::value(int field) const
{
    State& set = state();
    // During an edit this still gives the value as read; what set collected shows only after
    // update.
    set.requireCurrentRow();
    if (!set.cursor)
        return valueAt(set.current, field);
    requireBelow(field, std::ssize(fields()));
    return fromStored(set.cursor->column(field), fields()[field].type);
}

void RecordSet::addNew()
{
    // Needs no current row and does not move it. The row that update then inserts is not added to
    // the store.
    state().begin(State::Change::Adding);
}

void RecordSet::edit()
{
    state().requireChangeableRow();
    state().begin(State::Change::Editing);
}

void RecordSet::set(int field, Value value)
{
    State& set = state();
    requireBelow(field, std::ssize(fields()));
    if (set.change == State::Change::None)
        refuseWithoutEdit();
    if (!set.query.columns[field])
        refuseChange();
    // If the conversion fails, the field is not marked and the change stays open.
    set.newValues[field] = fields()[field].converted(std::move(value));
    set.isSet[field] = true;
}

void RecordSet::update()
{
    State& set = state();
    if (set.change == State::Change::None)
        refuseWithoutEdit();
    if (set.change == State::Change::Adding)
        set.insertRow();
    else
        set.updateRow();
    // Reached only when the write succeeded; after an error the collected values remain, and
    // update can be called again.
    set.change = State::Change::None;
}

void RecordSet::remove()
{
    State& set = state();
    set.requireChangeableRow();
    set.changeCurrentRow("DELETE FROM " + set.query.table->sql, false);
    set.change = State::Change::None;
    // The row count stays the same; this flag alone makes value, edit and remove fail until
    // moveNext.
    set.currentRemoved = true;
}

} // namespace zq::db
