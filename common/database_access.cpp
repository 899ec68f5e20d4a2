#include "common/database_access.h"

#include "common/compaction.h"
#include "platform/system/paths.h"

namespace zq {
namespace {

constexpr int tableAttempts = 10;

db::Database openPatiently(Services& services, const QString& path, IfMissing ifMissing, int attempts)
{
    const OpenRetries retries{
        .errors = {errors::InvalidDatabasePath, errors::DatabaseInUse, errors::DatabaseLocked,
                   errors::TooManyUsers, errors::UnrecognisedDatabase, errors::DatabaseHeldExclusively},
        .attempts = attempts,
        .pause = std::chrono::milliseconds(100),
    };
    try {
        return openWithRetries(services.AccessWorkspace, services.log, path, ifMissing, retries);
    } catch (const Error& error) {
        if (error.number() == errors::DatabaseLocked)
            throw Error(error.number(), "3050[" + path + "]" + error.description());
        throw;
    }
}

void endAfterFailedCompaction(Services& services, const QString& path, const Error& cause)
{
    MessageBoxes& boxes = services.messageBoxes;
    // As this machine spells it: the settings' spelling mixes the two separators.
    const QString file = nativePath(path);
    boxes.show({.text = "データベース最適化失敗しました。(" + file + ")\nシステムを終了します。",
                .icon = Message::Icon::Critical,
                .caption = boxes.programTitle() + " - データベース最適化 (" + file + ")"});
    const QString ending = "データベース最適化失敗（" + path + "）のため異常終了しました。";
    services.log.Report({cause.number(), ending}, "DBOpn", true);
    // With the cause, or the user would never learn that the file is in the Access format.
    services.log.Report({cause.number(), ending + u' ' + cause.description()}, "DBOpn");
    services.abortProgram();
}

db::Database openOrCompact(Services& services, const QString& path, IfMissing ifMissing)
{
    try {
        return openPatiently(services, path, ifMissing, 20);
    } catch (const Error& error) {
        if (error.number() != errors::UnrecognisedDatabase)
            throw;
        services.messageBoxes.show({"データベースが認識できません。最適化を行います"});
        if (DBComp(services, path))
            return openPatiently(services, path, ifMissing, 1);
        endAfterFailedCompaction(services, path, error);
        return db::Database();
    }
}

} // namespace

db::Database DBOpn(Services& services, const QString& path, IfMissing ifMissing, OnFailure onFailure)
{
    return reportUnder<db::Database>(services, "DBOpn", onFailure,
                                     [&] { return openOrCompact(services, path, ifMissing); });
}

db::RecordSet TBOpn(Services& services, const db::Database& database, const QString& source,
                    const db::Parameters& parameters, OnFailure onFailure)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return database.openUpdatable(source, parameters);
        } catch (...) {
            const Error error = currentError();
            // A bad pattern is never reported here; thrown on, the caller reports it as its own.
            if (error.number() == errors::InvalidPattern)
                return giveUp<db::RecordSet>(error, onFailure);
            if (attempt == tableAttempts)
                return reportAndGiveUp<db::RecordSet>(
                    services, Error(error.number(), error.description() + u' ' + source), "TBOpn", onFailure,
                    true);
        }
    }
}

std::optional<db::Value> TBQue(Services& services, const db::RecordSet& rows, const QString& field)
{
    return services.log.trap("TBQue", std::optional<db::Value>(), [&] {
        const db::Value value = rows.value(field);
        return value.isNull() ? db::Value("") : value;
    });
}

bool TBGiv(Services& services, db::RecordSet& rows, const OwArgvBag& record)
{
    return services.log.trap("TBGiv", [&] {
        for (const auto& [key, value] : record) {
            if (value.isEmpty())
                continue;
            if (const auto field = rows.findField(key))
                rows.set(*field, value);
        }
    });
}

bool TBTak(Services& services, OwArgvBag& record, const db::RecordSet& rows)
{
    return services.log.trap("TBTak", [&] {
        for (const db::Field& field : rows.fields())
            record.setItem(field.name, TBQue(services, rows, field.name).value_or("").text());
    });
}

} // namespace zq
