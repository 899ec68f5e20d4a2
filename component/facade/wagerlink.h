#pragma once

#include "component/facade/page.h"
#include "component/facade/site_roots.h"
#include "component/facade/whole_race_run.h"
#include "platform/automation/event_source.h"

namespace zq::wagerlink {

struct KnownPage;

// The one object that a host works with. It owns the browser, recognises each page that loads, and passes
// the host's commands on to the object that serves that page. Its interface is in wagerlink_members.cpp.
class clsWagerlink : public EventSource {
    ZQ_AUTOMATION_CLASS(clsWagerlink)

public:
    // Without boxes, the pages' alerts and questions appear as real dialogs.
    explicit clsWagerlink(SiteRoots roots = SiteRoots::builtIn(),
                          std::shared_ptr<MessageBoxes> boxes = nullptr);
    ~clsWagerlink() override;

    // None before the first page that is recognised. A page that is not leaves it as it was.
    Ref<Page> currentPage() const { return m_page; }

protected:
    // The host let go of the facade while a call of ours, such as the reading of a page with a dialog open,
    // keeps it: nothing of its page leaves from now on.
    void abandoned() noexcept override;

private:
    // The login steps that we take by ourselves. Each disarms as it runs, or a rejected login would be
    // tried over and over until the site locks the account.
    struct ArmedLoginSteps {
        bool dummy = true;
        bool second = true;
    };

    // The host hears of them only when the page has been dealt with.
    struct RunEnds {
        std::optional<WholeRaceRun::End> trio;
        std::optional<WholeRaceRun::End> trifecta;
    };

    static Events events();

    frmBrowser& window() const { return m_window->form; }
    Browser& browser() const { return m_window->brwWebBrowser()->browser(); }

    const SiteRoots& roots() const { return m_trusted->roots(); }
    void Navigate(const QString& address);
    void Navigate_BetLogin();
    void Navigate_InfoLogin();
    void navigateTo(const QString& address);
    bool btnGoInqLogin();
    bool BetConfPackage(std::int32_t& amount);
    bool startRun(WholeRaceRun& run, EventId endEvent);
    void announce(const std::optional<WholeRaceRun::End>& end, EventId event);

    void frmIpatBrowser_DocumentComplete();
    void recogniseDocument(RunEnds& ends);
    // Takes the dummy login step, and tells whether the second login step is due.
    bool takeLoginSteps(const KnownPage& known, const Document& document);

    // Shared with the credentials record, which goes only where this table allows.
    const std::shared_ptr<TrustedSites> m_trusted;
    QString m_strUrl;
    QString m_strBetLoginUrl;
    QString m_strInfoLoginUrl;
    QString m_locationName;
    PGstate m_pageState = psAnother;
    ArmedLoginSteps m_armed;

    const Ref<clsPersonalData> m_credentials;
    const Ref<BrowserWindow> m_window;
    Ref<Page> m_page;
    WholeRaceRun m_trios{WholeRaceRun::BetType::Trio};
    WholeRaceRun m_trifectas{WholeRaceRun::BetType::Trifecta};
};

} // namespace zq::wagerlink
