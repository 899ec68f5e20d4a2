#pragma once

#include "common/database_access.h"
#include "common/services.h"

#include <QDate>

#include <optional>

// The race routines of mdlZqCommon.
// A race key has eight characters: course (2), year (2), meeting (1), day (1) and race number (2).
namespace zq {

// Looks in the current programme, then in the older one. Empty for an unknown race; after a reported error,
// empty too or, for a caller that must tell the user why, the error thrown on.
QString GetRaceKey(Services& services, const db::Database& database, QDate date, const QString& course,
                   int race, OnFailure onFailure = OnFailure::GiveNone);

// Nothing for an unknown key and for a stored date that is none; after a reported error, nothing too or,
// for a caller that must not take the fault for an unknown race, the error thrown on.
std::optional<QDate> GetRaceDate(Services& services, const db::Database& database, const QString& raceKey,
                                 OnFailure onFailure = OnFailure::GiveNone);

// The name of the key's course, or the empty text.
QString GetJomei(const QString& raceKey);

} // namespace zq
