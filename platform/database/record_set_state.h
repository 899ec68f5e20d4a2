#pragma once

#include "platform/database/dialect/translator.h"
#include "platform/database/engine/connection.h"
#include "platform/database/engine/row_store.h"

#include <map>

namespace zq::db {

struct RecordSet::State {
    enum class Change { None, Adding, Editing };

    State(std::shared_ptr<Connection> openConnection, Query translated);

    void read(const Parameters& parameters);
    void readForward(Parameters parameters);
    RowStore& rows();
    void requireCurrentRow();
    void requireChangeableRow();
    void begin(Change newChange);
    void insertRow();
    void updateRow();
    void changeCurrentRow(std::string action, bool takesNewValues);
    Statement& prepared(const std::string& sql);

    std::shared_ptr<Connection> connection;
    Query query;
    NameIndex fieldNames;
    std::optional<RowStore> store;
    // In place of the store, for a record set that reads forward. The texts bound to it live here.
    Parameters cursorParameters;
    std::unique_ptr<Statement> cursor;
    bool cursorOnRow = false;
    int current = 0;
    bool currentRemoved = false;

    Change change = Change::None;
    std::vector<Value> newValues;
    std::vector<char> isSet;

    std::map<std::string, Statement> statements;
    std::map<std::vector<char>, Statement*> insertions; // by the fields that they set
};

} // namespace zq::db
