#include "bench/benchmark.h"
#include "component/facade/wagerlink.h"
#include "demo/betting_site/site.h"
#include "demo/info_site/info_site.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

namespace {

using namespace zq;
using namespace zq::wagerlink;

constexpr int runners = 18;
constexpr const char* inetId = "AB12CD34";

class Host {
public:
    // Logs in and opens the race's trifecta page.
    explicit Host(const demo::PracticeServer& server)
        : m_link(make<clsWagerlink>(SiteRoots{server.url("/"), server.url("/info/")}))
    {
        for (const char* credential : {"INET_ID", "PAT_MEMBER_NO", "PASS_NO", "P_ARS_NO_ID"})
            m_link->assign(credential, inetId);
        m_link->advise([this](EventId event, auto) {
            if (event == HTMLDocumentComplete && !m_link->call("GetTrifAllBusy").toBoolean())
                m_loop.quit();
        });
        follow("Navigate_InfoLogin");
        follow("btnlogin");
        follow("btnOdds", {1});
        m_link->call("setOddsPage", {odpsOdds_TRIFECTA});
        follow("btnRaceOPageFix");
    }

    double gatherTrifectas()
    {
        const double milliseconds = bench::millisecondsOf([this] { follow("PrepareTrifOddsAllData"); });
        if (m_link->call("OddsTrifAll").toObject()->call("Count") != runners * (runners - 1) * (runners - 2))
            throw Error(errors::Internal, "the run is incomplete");
        return milliseconds;
    }

    void readPivot(int pivot)
    {
        follow("setPivotHorse", {pivot, true});
        if (!m_link->call("PrepareData").toBoolean())
            throw Error(errors::Internal, "the page was not read");
    }

private:
    void follow(const char* member, std::vector<Variant> arguments = {})
    {
        m_link->call(member, std::move(arguments));
        m_loop.exec();
    }

    QEventLoop m_loop;
    Ref<clsWagerlink> m_link;
};

// The same pages in a web view that reads nothing.
class BareView {
public:
    explicit BareView(const demo::PracticeServer& server)
    {
        QObject::connect(&m_view, &QWebEngineView::loadFinished, &m_loop, &QEventLoop::quit);
        for (const QString& path : {"/info/login.cgi?i=" + QString(inetId), u"/info/info.cgi?g=Ost00"_s}) {
            m_view.load(server.url(path));
            m_loop.exec();
        }
    }

    void submitEveryPivot()
    {
        for (int option = 0; option < runners; ++option) {
            m_view.page()->runJavaScript(
                u"document.forms[1].s.selectedIndex = %1; document.forms[1].submit()"_s.arg(option));
            m_loop.exec();
        }
    }

private:
    QEventLoop m_loop;
    QWebEngineView m_view;
};

double residentMegabytes()
{
    QFile pages("/proc/self/statm");
    pages.open(QFile::ReadOnly);
    return pages.readAll().split(' ').value(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1 << 20);
}

void remarkOnMemory(Host& host)
{
    for (int loads = 1; loads <= 500; ++loads) {
        host.readPivot(loads % runners + 1);
        if (loads == 50 || loads == 500)
            std::fprintf(stderr, "link: %.0f MB after %d page loads\n", residentMegabytes(), loads);
    }
}

bench::Medians trifectaAll()
{
    demo::PracticeServer server;
    server.mount("/info/", demo::info::informationSite(inetId, {{"52351", {{.runners = runners}}}}));
    Host host(server);
    remarkOnMemory(host);

    BareView bare(server);
    return bench::compare([&] { return host.gatherTrifectas(); },
                          [&] { return bench::millisecondsOf([&] { bare.submitEveryPivot(); }); });
}

// Releasing a facade whose page holds a frame of another site, which would send as the page closes: the
// release returns once the engine has let go of the page. The floor deletes a bare page and its session,
// which the engine then takes down when it likes.
bench::Medians release()
{
    demo::PracticeServer server;
    demo::PracticeServer stranger(0, "127.0.0.2");
    stranger.mountPage("/frame", "<script>addEventListener('pagehide', () => navigator.sendBeacon('/catch', "
                                 "'x'))</script>");
    server.mountPage("/page", "<title>page</title><iframe src=\"" + stranger.url("/frame") + "\"></iframe>");
    QEventLoop loop;
    const auto ours = [&] {
        Ref<clsWagerlink> link = make<clsWagerlink>(SiteRoots{server.url("/"), server.url("/info/")});
        link->advise([&](EventId event, auto) {
            if (event == HTMLDocumentComplete && !link->call("busy").toBoolean())
                loop.quit();
        });
        link->call("Navigate", {server.url("/page")});
        loop.exec();
        bench::check(link->call("state") == Variant("page"), "the page was not loaded");
        return bench::millisecondsOf([&] { link = nullptr; });
    };
    const auto floor = [&] {
        auto* session = new QWebEngineProfile;
        auto* page = new QWebEnginePage(session);
        QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        page->load(server.url("/page"));
        loop.exec();
        return bench::millisecondsOf([&] {
            delete page;
            delete session;
        });
    };
    return bench::compare(ours, floor, 15);
}

// A whole run of a host in C in a process of its own: it makes the facade, logs in, votes, releases the
// facade at once and returns from main, which ends the engine. The floor starts the same host for a run that
// loads the library and makes objects, but no browser.
bench::Medians cHostVote()
{
    demo::PracticeServer server;
    const demo::betting::Site site(server);
    int runs = 0;
    const auto host = [](const QStringList& arguments) {
        QProcess process;
        process.start(C_HOST, arguments);
        bench::check(process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit &&
                         process.exitCode() == 0,
                     "the host did not end cleanly");
    };
    const auto ours = [&] {
        ++runs;
        return bench::millisecondsOf([&] { host({"vote", server.url(), "4321", "release"}); });
    };
    const auto floor = [&] { return bench::millisecondsOf([&] { host({"values"}); }); };
    const bench::Medians medians = bench::compare(ours, floor);
    std::fprintf(stderr, "link: %lld of %d votes of the host arrived\n",
                 static_cast<long long>(site.votes().size()), runs);
    return medians;
}

} // namespace

int main(int argc, char** argv)
{
    return zq::bench::run(
        argc, argv,
        {{"link.trifecta_all", trifectaAll}, {"link.release", release}, {"link.c_host_vote", cHostVote}});
}
