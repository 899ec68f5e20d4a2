// A statement or a saved condition in the family's SQL dialect, run against a small racing file. Each input
// is tried as a query, as a condition of one and as a command whose changes are undone.
#include "platform/database/database.h"
#include "platform/database/sql.h"
#include "platform/runtime/error.h"
#include "tests/fuzz/fuzz_input.h"

#include <QDateTime>

namespace {

struct RacingFile {
    zq::db::Workspace workspace;
    zq::db::Database database;

    RacingFile()
    {
        database = workspace.create(zq::fuzz::temporaryHome() + "/racing.mdb");
        database.execute("CREATE TABLE 馬 (レースキー CHAR(8), 馬番 CHAR(2), 馬名 TEXT, 着順 SHORT, オッズ "
                         "SINGLE, 表示 BIT)");
        for (const char* statement : {
                 "CREATE TABLE レース (レースキー CHAR(8), Ｒ CHAR(2), 発走 DATETIME, 件数 LONG)",
                 "INSERT INTO レース (レースキー, Ｒ) VALUES ('08261201', '01')",
                 "INSERT INTO 馬 VALUES ('05261111', '01', 'ガンマ', 2, 12.3, True)",
                 "INSERT INTO 馬 VALUES ('05261111', '02', 'Delta', 1, 2, False)",
                 "INSERT INTO 馬 (レースキー, 馬番, 馬名, 表示) VALUES ('05261111', '10', 'O''Hara', True)",
             })
            database.execute(statement);
        database.execute("INSERT INTO レース (レースキー, Ｒ, 発走) VALUES ('05261111', '11', ?)",
                         {QDateTime({2026, 5, 3}, {15, 40})});
    }
};

// The engine never sees what the translator did not understand, so it must not refuse a translation.
template <typename Use>
void expectOnlyRefusals(Use&& use)
{
    try {
        use();
    } catch (const zq::Error& error) {
        if (error.number() == zq::errors::DatabaseFailure) {
            std::fprintf(stderr, "%s\n", error.what());
            zq::fuzz::fail("the engine refused a translation");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    static RacingFile file;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const db::Parameters parameters{db::Value(QString("05261111")), db::Value(2)};

    expectOnlyRefusals([&] { file.database.openReadOnly(text, parameters); });
    expectOnlyRefusals(
        [&] { file.database.openReadOnly("SELECT * FROM 馬 WHERE " + db::enclosedCondition(text)); });
    expectOnlyRefusals([&] {
        db::Transaction undone(file.workspace);
        file.database.execute(text, parameters);
    });
    return 0;
}
