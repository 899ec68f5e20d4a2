#pragma once

#include "demo/info_site/races.h"
#include "demo/practice_server.h"

namespace zq::demo::info {

// Plays the information site, to be mounted at "/info/". Its entrance is "login.html", and it lets in the
// one INET-ID. There must be a meeting, and a race in each.
PracticeServer::Site informationSite(const QString& inetId,
                                     const QList<Meeting>& meetings = sampleMeetings());

} // namespace zq::demo::info
