#include "component/facade/wagerlink.h"

#include "component/facade/recognition.h"
#include "component/pages_bet/login_pages.h"

#include <QScopeGuard>

namespace zq::wagerlink {

clsWagerlink::clsWagerlink(SiteRoots roots, std::shared_ptr<MessageBoxes> boxes)
    : m_trusted(std::make_shared<TrustedSites>(std::move(roots))), m_strUrl(this->roots().betting),
      m_credentials(make<clsPersonalData>()), m_window(make<BrowserWindow>(std::move(boxes)))
{
    m_credentials->trustedSites = m_trusted;
    window().DownloadComplete = [this] { raise(HTMLDownloadComplete, {psNothing}); };
    window().DocumentComplete = [this] { frmIpatBrowser_DocumentComplete(); };
}

clsWagerlink::~clsWagerlink()
{
    m_page = nullptr;
    m_window->close();
}

void clsWagerlink::abandoned() noexcept
{
    browser().close();
}

void clsWagerlink::Navigate(const QString& address)
{
    if (!address.isEmpty())
        m_strUrl = address;
    if (!m_strUrl.isEmpty())
        navigateTo(m_strUrl);
}

void clsWagerlink::Navigate_BetLogin()
{
    if (m_strBetLoginUrl.isEmpty())
        m_strBetLoginUrl = roots().betting;
    navigateTo(m_strBetLoginUrl);
}

void clsWagerlink::Navigate_InfoLogin()
{
    if (m_strInfoLoginUrl.isEmpty())
        m_strInfoLoginUrl = roots().information + "login.html";
    navigateTo(m_strInfoLoginUrl);
}

void clsWagerlink::navigateTo(const QString& address)
{
    browser().navigate(address);
    m_armed = {};
}

bool clsWagerlink::btnGoInqLogin()
{
    return m_pageState == psBetMenu && browser().withDocument([](const Document& menu) {
        return Document::submit(menu.forms().named(u"SyoEnt"));
    });
}

bool clsWagerlink::BetConfPackage(std::int32_t& amount)
{
    const Ref<Page> page = m_page;
    Variant total = amount;
    const auto writeBack = qScopeGuard([&] {
        // A guard must not throw: an amount that a page made no number leaves the host's own.
        try {
            amount = total.toLong();
        } catch (const Error&) {
        }
    });
    return page->call("setIDPass").toBoolean() &&
           page->callByReference("setBetConfilm_Kingaku", {&total, 1}).toBoolean() &&
           page->call("btnBetting").toBoolean();
}

// False even when the run has started: hosts learn that from its busy flag or its end.
bool clsWagerlink::startRun(WholeRaceRun& run, EventId endEvent)
{
    announce(run.start(m_pageState, currentPage()), endEvent);
    return false;
}

void clsWagerlink::announce(const std::optional<WholeRaceRun::End>& end, EventId event)
{
    if (end)
        raise(event, {end->lastPivot, end->finished});
}

void clsWagerlink::frmIpatBrowser_DocumentComplete()
{
    // The host may release us from any of the events below, or from a dialog of the page while it is read.
    const Hold self(*this);
    RunEnds ends;
    try {
        recogniseDocument(ends);
    } catch (...) {
        // The event must come all the same, or the host would wait for ever.
        m_pageState = psAnother;
    }
    announce(ends.trio ? ends.trio : m_trios.endUnlessOn(m_pageState), PrePareTrioOddsComplete);
    announce(ends.trifecta ? ends.trifecta : m_trifectas.endUnlessOn(m_pageState), PrePareTrifOddsComplete);
    raise(HTMLDocumentComplete, {m_pageState});
}

void clsWagerlink::recogniseDocument(RunEnds& ends)
{
    m_locationName = browser().locationName();
    if (!browser().hasDocument()) {
        m_pageState = psNothing;
        return;
    }

    Ref<Page> page;
    bool secondLoginStep = false;
    m_pageState = browser().withDocument([&](const Document& document) {
        const KnownPage known = recognise(document);
        if (known.makePage) {
            page = known.makePage();
            page->setDocument(m_window->brwWebBrowser());
            // Each of its members looks again at where it is when it acts, since the page may move on.
            if (auto* asking = dynamic_cast<PageWithCredentials*>(page.get()))
                asking->setPersonalData(m_credentials);
        }
        secondLoginStep = takeLoginSteps(known, document);
        ends = {m_trios.pageLoaded(known.state, page), m_trifectas.pageLoaded(known.state, page)};
        return known.state;
    });
    // Once the reading is over, so that the page object acts on the page itself and can tell what it sent.
    if (secondLoginStep)
        page->call("btnlogin");
    // Last, so that any fault above keeps the former page object.
    if (page)
        m_page = page;
}

bool clsWagerlink::takeLoginSteps(const KnownPage& known, const Document& document)
{
    // Each step has one try, which must not be spent on half a page. The whole one is recognised again.
    if (document.isPartial())
        return false;
    if (known.text == dummyLoginTitle) {
        const Origins trusted = m_trusted->origins();
        if (trusted.contains(document.url()) && std::exchange(m_armed.dummy, false)) {
            const Node form = document.form(u"FORM1");
            if (trusted.contains(form.action())) {
                document.sendOnlyTo(trusted);
                form.item(u"inetid").fillIn(m_credentials->INET_ID);
                form.submit();
            }
        }
    } else if (known.state == psBetLogin) {
        return document.url() == roots().betting + secondLoginPath && std::exchange(m_armed.second, false);
    } else if (known.state != psAnother) {
        m_armed = {};
    }
    return false;
}

} // namespace zq::wagerlink
