#pragma once

#include "platform/runtime/error.h"

// The database conditions, under the numbers by which the family's programs and logs know them.
namespace zq::errors {

inline constexpr int DatabaseFailure = 3000;
inline constexpr int TableExists = 3010;
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateRow = 3022;
inline constexpr int DatabaseNotFound = 3024;
inline constexpr int DiskFull = 3026;
inline constexpr int ReadOnly = 3027;
inline constexpr int NoTransaction = 3034;
inline constexpr int DiskFailure = 3043;
inline constexpr int InvalidDatabasePath = 3044;
inline constexpr int DatabaseInUse = 3045;
inline constexpr int DatabaseLocked = 3050;
inline constexpr int DatabaseAccessDenied = 3051;
inline constexpr int UnknownName = 3061; // in a statement; also a parameter without a value
inline constexpr int SqlSyntax = 3075;
inline constexpr int NoSuchTable = 3078;
inline constexpr int AmbiguousName = 3079;
inline constexpr int UnknownFunction = 3085;
inline constexpr int NotGrouped = 3122;
inline constexpr int TextTooLong = 3163;
inline constexpr int RowChanged = 3197;
inline constexpr int DatabaseExists = 3204;
inline constexpr int TooManyUsers = 3239;
inline constexpr int NotInTransaction = 3246; // a second file written in one transaction
inline constexpr int NoSuchField = 3265;      // in a record set
inline constexpr int ValueRequired = 3314;
inline constexpr int RuleViolated = 3316;
inline constexpr int UnrecognisedDatabase = 3343;
inline constexpr int CompactionBlocked = 3356;
inline constexpr int QueryTooComplex = 3360;
inline constexpr int FieldConversion = 3421;
inline constexpr int DatabaseHeldExclusively = 3734;

} // namespace zq::errors
