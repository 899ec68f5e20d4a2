#pragma once

#include <QString>

namespace zq {
class OwArgvGrid;
struct Services;
} // namespace zq

namespace zq::betdesk {

// Hands the first rows of the list to the PAT control program, as bets on the races of the sale day. When
// it fails, no row has been written and no lock is held any more.
void sendBets(Services& services, const OwArgvGrid& list, int betCount, const QString& saleDay);

} // namespace zq::betdesk
