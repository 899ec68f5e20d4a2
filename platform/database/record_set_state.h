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
    int current = 0;
    bool currentRemoved = false;

    Change change = Change::None;
    std::vector<Value> newValues;
    std::vector<char> isSet;

    std::map<std::string, Statement> statements;
    std::map<std::vector<char>, Statement*> insertions; // by the fields that they set
};

} // namespace zq::db
