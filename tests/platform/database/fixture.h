/*
 * Makes a fresh racing database for a test and turns query results into strings that can be
 * compared directly. The constructor first writes the tables through the SQLite helper and only
 * then opens that path through the workspace, so the database code meets a file it did not create.
 * query() reads from the opened database and passes the set to rowsOf().
 */
#pragma once

#include "platform/database/database.h"
#include "tests/support/sqlite.h"
#include "tests/support/support.h"

namespace zq::test {

inline QStringList rowsOf(const db::RecordSet& set)
{
    QStringList rows;
    for (int row = 0; row < set.rowCount(); ++row) {
        QStringList values;
        for (int field = 0; field < std::ssize(set.fields()); ++field) {
            const db::Value value = set.valueAt(row, field);
            // A Null and the text "Null" look the same in the result.
            values.append(value.isNull() ? "Null" : value.text());
        }
        rows.append(values.join(u'|'));
    }
    return rows;
}

// A small file that another program made. It is 9:30 in the morning of 4 May 2026, the day after the race.
struct RacingFile : testing::Test {
    RacingFile()
    {
        sqlite(path, R"(
            CREATE TABLE レース (レースキー CHAR(8), Ｒ CHAR(2), 発走 DATETIME);
            INSERT INTO レース VALUES ('05261111', '11', '2026-05-03 15:40:00'), ('08261201', '01', NULL);
            CREATE TABLE 馬 (レースキー CHAR(8), 馬番 CHAR(2), 馬名 TEXT, 着順 SHORT, オッズ SINGLE, 表示 BIT,
                             １着件数 LONG DEFAULT 7);
            INSERT INTO 馬 VALUES ('05261111', '01', 'ガンマ', 2, 12.3, -1, 0),
                                  ('05261111', '02', 'Delta', 1, 2, 0, 3),
                                  ('05261111', '10', 'O''Hara', NULL, NULL, -1, 1);)");
        database = workspace.open(path);
    }

    QStringList query(const QString& sql, const db::Parameters& parameters = {}) const
    {
        return rowsOf(database.openReadOnly(sql, parameters));
    }

    // Members initialise in the order of declaration, and path needs home.
    TemporaryHome home;
    QString path = home.path("racing.mdb");
    db::Workspace workspace{db::usualReadPatience, [] { return QDateTime({2026, 5, 4}, {9, 30, 15, 500}); }};
    db::Database database;
};

} // namespace zq::test
