#pragma once

#include "common/services.h"
#include "family/argv_bag.h"
#include "family/database_opening.h"
#include "platform/runtime/error.h"

#include <utility>

// mdlOwAccess, the bet manager's road to its databases. Each routine reports its own failure and gives false
// or none; a caller that uses none all the same meets error 91.
namespace zq {

// After a failure a routine gives its failure value, or throws the error on to a caller that must tell the
// user why.
enum class OnFailure { GiveNone, Throw };

// What a routine gives after a failure.
template <typename Result>
Result giveUp(const Error& error, OnFailure onFailure)
{
    if (onFailure == OnFailure::Throw)
        throw error;
    return Result();
}

// Reports a routine's failure under its name and gives it up. An error thrown on goes marked as reported, so
// that the routines it passes through on its way up write no second line for it.
template <typename Result>
Result reportAndGiveUp(Services& services, const Error& error, const QString& procedure, OnFailure onFailure,
                       bool information = false)
{
    services.log.Report(error, procedure, information);
    return giveUp<Result>(error.asReported(), onFailure);
}

// Runs the body of a routine: an error is reported under the routine's name, and then given up as the
// caller asked. One that a routine inside has reported already is only given up.
template <typename Result, typename Body>
Result reportUnder(Services& services, const QString& procedure, OnFailure onFailure, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return reportAndGiveUp<Result>(services, currentError(), procedure, onFailure);
    }
}

// Waits about two seconds for a file that another program holds. An unrecognised file is compacted, and if
// that fails the program ends.
db::Database DBOpn(Services& services, const QString& path, IfMissing ifMissing = IfMissing::Create,
                   OnFailure onFailure = OnFailure::GiveNone);

// An updatable record set on a query or a table.
db::RecordSet TBOpn(Services& services, const db::Database& database, const QString& source,
                    const db::Parameters& parameters = {}, OnFailure onFailure = OnFailure::GiveNone);

// A field of the current row; Null becomes the empty text. Nothing after a failure.
std::optional<db::Value> TBQue(Services& services, const db::RecordSet& rows, const QString& field);

// Fills the row begun with addNew or edit. Empty values and keys that are no columns are passed over.
bool TBGiv(Services& services, db::RecordSet& rows, const OwArgvBag& record);

// Copies every field of the current row into the record, as text.
bool TBTak(Services& services, OwArgvBag& record, const db::RecordSet& rows);

} // namespace zq
