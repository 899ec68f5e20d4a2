#pragma once

#include "platform/database/field.h"

#include <memory>
#include <optional>
#include <vector>

namespace zq::db {

// The rows of a query as they were when it was opened. They are held in memory, so an open record set
// holds no lock. Fields and rows count from 0; field names match in any case and character width.
//
// A default-made record set is "none": it tests false, and any use of it fails with error 91.
class RecordSet {
public:
    struct State;

    RecordSet();
    explicit RecordSet(std::unique_ptr<State> state);
    RecordSet(RecordSet&& other) noexcept;
    RecordSet& operator=(RecordSet&& other) noexcept;
    ~RecordSet();

    explicit operator bool() const { return m_state != nullptr; }

    const std::vector<Field>& fields() const;
    std::optional<int> findField(const QString& name) const;
    // Fails with error 3265. In a loop over many rows, look the index up once.
    int fieldIndex(const QString& name) const;

    // Any row, wherever the current one is. Fails with error 9 outside the record set.
    int rowCount() const;
    Value valueAt(int row, int field) const;

    // The first row is current at the start. Without a current row these fail with error 3021.
    bool atEnd() const;
    void moveNext();
    Value value(int field) const;
    Value value(const QString& field) const { return value(fieldIndex(field)); }

    // Changing rows needs an updatable record set over one table (error 3027). After addNew or edit, set
    // fills fields (see Field::converted) and update stores the row; without either they fail with error
    // 3020. A new row goes to the table, where unset columns take their defaults, not into the record set.
    void addNew();
    void edit();
    void set(int field, Value value);
    void set(const QString& field, Value value) { set(fieldIndex(field), std::move(value)); }
    void update();
    // Deletes the current row; moveNext leads on to the one after it. Like the update of an edited row it
    // fails with error 3197, and touches nothing, if the row has been changed or deleted since it was read.
    void remove();

private:
    State& state() const;

    std::unique_ptr<State> m_state;
};

} // namespace zq::db
