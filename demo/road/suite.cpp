/*
 * Starts the practice sites and runs the bet manager against them. The two halves meet in the
 * environment: port and account are put there, so the sites must be set up before a program that
 * is to inherit them starts. Ending the bet manager also waits for its PAT control program.
 */
#include "demo/road/suite.h"

#include "demo/info_site/info_site.h"
#include "platform/runtime/error.h"

#include <QFileInfo>

namespace zq::demo {
namespace {

std::unique_ptr<PracticeServer> listenOn(int port)
{
    try {
        return std::make_unique<PracticeServer>(port);
    } catch (const Error&) {
        return std::make_unique<PracticeServer>();
    }
}

betting::Account sharedAccount()
{
    betting::Account account;
    const auto share = [](const char* variable, QString& value) {
        // A variable that is set wins over the account's own value; either way the result is
        // written back for child processes.
        value = qEnvironmentVariable(variable, value);
        qputenv(variable, value.toUtf8());
    };
    share("ZQ_PRACTICE_INET_ID", account.inetId);
    share("ZQ_PRACTICE_MEMBER_NO", account.memberNo);
    share("ZQ_PRACTICE_PASSWORD", account.password);
    share("ZQ_PRACTICE_P_ARS_NO", account.parsNo);
    return account;
}

bool patControlRuns()
{
    // Compared by full path, so a program of the same name in another folder does not count.
    const QString ours = QFileInfo("VoRad.exe").canonicalFilePath();
    return !processesWhere([&](const QString& folder) {
                return QFile::symLinkTarget(folder + "/exe") == ours;
            }).isEmpty();
}

} // namespace

PracticeSites::PracticeSites(int port, const QList<betting::Meeting>& meetings)
    : m_server(listenOn(port)), m_account(sharedAccount()),
      m_betting(*m_server, {.account = m_account, .meetings = meetings})
{
    m_server->mount("/info/", info::informationSite(m_account.inetId));
    // Asked of the server, since it may have fallen back to another port than the one requested.
    qputenv("ZQ_PRACTICE_PORT", QByteArray::number(m_server->port()));
}

Betdesk::Betdesk(const QStringList& arguments, bool captureOutput)
    : m_process("./ZqBetdesk", arguments, captureOutput)
{
}

Betdesk::~Betdesk()
{
    // A bet manager that has already ended is not written to again.
    if (m_process.runs())
        end();
}

bool Betdesk::end()
{
    m_process.write("END\n");
    // The PAT control program first places whatever has been sent, so the site must still be there.
    return eventually([&] { return !m_process.runs(); }) && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0 && eventually([] { return !patControlRuns(); });
}

} // namespace zq::demo
