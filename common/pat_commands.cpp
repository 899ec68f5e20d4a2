#include "common/pat_commands.h"

#include "common/database_access.h"

namespace zq {
namespace {

void request(Services& services, PatRequest code, const QString& procedure)
{
    services.log.trap(
        procedure, [&] { appendPatRequest(services, DBOpn(services, services.settings.ZqMdbPath), code); });
}

} // namespace

void appendPatRequest(Services& services, const db::Database& database, PatRequest request)
{
    db::RecordSet commands = TBOpn(services, database, patCommandTable);
    commands.addNew();
    commands.set("MODE", static_cast<std::int16_t>(request));
    commands.update();
}

void ExecPat(Services& services)
{
    request(services, PatRequest::Start, "ExecPat");
}

void EndPat(Services& services)
{
    request(services, PatRequest::End, "EndPat");
}

void GetYoukou(Services& services)
{
    request(services, PatRequest::Youkou, "GetYoukou");
}

} // namespace zq
