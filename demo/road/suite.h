#pragma once

#include "demo/betting_site/site.h"
#include "demo/practice_server.h"
#include "demo/road/programs.h"

#include <memory>

namespace zq::demo {

// The practice sites, with what the stand-in for the PAT control program needs to find and enter them put
// into the environment. An account that is there already is the one that the sites know.
class PracticeSites {
public:
    // When the port is taken, a free one is used.
    PracticeSites(int port, const QList<betting::Meeting>& meetings);

    QString url() const { return m_server->url(); }
    QList<betting::Vote> votes() const { return m_betting.votes(); }

private:
    std::unique_ptr<PracticeServer> m_server;
    betting::Account m_account;
    betting::Site m_betting;
};

// The bet manager of the current folder, on a pipe as under its parent program.
class Betdesk {
public:
    explicit Betdesk(const QStringList& arguments = {}, bool captureOutput = false);
    ~Betdesk();

    Program& process() { return m_process; }
    // Writes "END". True when the bet manager and its PAT control program have both ended in good order.
    bool end();

private:
    Program m_process;
};

} // namespace zq::demo
