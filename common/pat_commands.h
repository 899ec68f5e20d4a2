#pragma once

#include "common/services.h"

// The requests of mdlZqCommon. They reach the PAT control program as rows appended to one table of Zq.mdb.
namespace zq {

inline constexpr const char* patCommandTable = "PAT通信tbl";

// The column MODE.
enum class PatRequest : std::int16_t { Start = 1, End = 2, Youkou = 3, Bet = 5, Closing = 99 };

// Appends a row that holds only the request code. A failure is the caller's to report.
void appendPatRequest(Services& services, const db::Database& database, PatRequest request);

// Each opens Zq.mdb and appends its request. A failure is reported, and the request is then lost.
void ExecPat(Services& services);
void EndPat(Services& services);
void GetYoukou(Services& services);

} // namespace zq
