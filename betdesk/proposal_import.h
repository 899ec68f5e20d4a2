#pragma once

namespace zq {
struct Services;
}

namespace zq::betdesk {

class TicketDesk;

// Takes over the rows that the analysis tool has written. True when the window should show itself.
bool GetBunseki(Services& services, TicketDesk& desk);

} // namespace zq::betdesk
