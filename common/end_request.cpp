#include "common/end_request.h"

#include "common/services.h"

namespace zq {

void pollEndRequest(Services& services)
{
    constexpr QStringView endRequest = u"END";
    const QString text = services.pipeTail + services.pipe.PipeRead();
    services.pipeTail = text.right(endRequest.size() - 1);
    services.EndRequested = services.EndRequested || text.contains(endRequest);
    if (services.EndRequested)
        services.messageBoxes.dismissAll();
}

} // namespace zq
