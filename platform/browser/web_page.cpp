#include "platform/browser/web_page.h"

#include "platform/browser/browser.h"
#include "platform/browser/page_scripts.h"
#include "platform/browser/toolkit.h"
#include "platform/runtime/error.h"
#include "platform/system/message_box.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QUuid>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include <algorithm>
#include <csignal>
#include <map>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zq {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

namespace {

constexpr const char* engineFlags[] = {
    // HTTP/2 has no "Connection: close", which is what keeps a vote from being resent (see Requests).
    "--disable-http2",
    // After 200 navigations in ten seconds, which a few whole-race runs reach, forms would be dropped
    // silently.
    "--disable-ipc-flooding-protection",
    // Its sessions go by their own road, which no request interceptor sees.
    "--disable-blink-features=WebTransport",
};

// The engine reads both when it starts, with the process's first page.
void configureEngine()
{
    // It refuses to run its sandbox as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* flag : engineFlags)
        if (!flags.contains(flag))
            flags.append(' ').append(flag);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

// Those that have not been retired, which the process ends as it exits.
std::vector<WebPage*>& livePages()
{
    // Never destroyed, so that the end at exit finds it whatever exit() has destroyed before.
    static auto* const pages = new std::vector<WebPage*>;
    return *pages;
}

void endLivePages()
{
    // A page with a dialog open is only closed (see retire).
    for (WebPage* page : std::vector(livePages()))
        page->retire();
}

} // namespace

// The engine calls it for every request of the session, on the thread of the page: the page's, its frames'
// and its workers', also those of workers that belong to no page, which only a session's interceptor sees.
class WebPage::Requests final : public QWebEngineUrlRequestInterceptor {
public:
    explicit Requests(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

    void interceptRequest(QWebEngineUrlRequestInfo& request) override
    {
        using Info = QWebEngineUrlRequestInfo;
        const auto type = request.resourceType();
        // When a connection that was kept alive breaks, the engine silently sends the request again, even a
        // form that the site has already acted on. On a fresh connection it never does. A socket's opening
        // must ask for the upgrade instead.
        if (type != Info::ResourceTypeWebSocket)
            request.setHttpHeader("Connection", "close");
        const QUrl url = request.requestUrl();
        const auto navigation = request.navigationType();
        RequestGate::Request asked{
            .url = url,
            .method = request.requestMethod(),
            .kind = kindOf(type),
            .formSubmission = navigation == Info::NavigationTypeFormSubmitted,
            .initiator = Origins::keyOf(request.initiator()),
        };
        if (asked.kind == RequestGate::Kind::Page || asked.kind == RequestGate::Kind::Frame) {
            const Expected expected = take(asked.kind, url);
            // A server's redirect keeps the name of the navigation that it redirects, so what the engine
            // calls a redirect here is the page's script's (measured for the host's navigations and for
            // forms), also when it came while the host's request was out and so was taken for a hop of it.
            const bool pagesScript = navigation == Info::NavigationTypeRedirect;
            asked.hop = expected.hop;
            asked.hostAsked = expected.hostAsked && !pagesScript;
            asked.document = expected.document;
            asked.repeats = pagesScript || navigation == Info::NavigationTypeReload ||
                            navigation == Info::NavigationTypeBackForward;
            if (expected.begun) {
                if (!gate.admitsBegun(asked)) {
                    request.block(true);
                } else if (asked.kind == RequestGate::Kind::Page) {
                    lastPageWasPosted = asked.method == "POST";
                }
                return;
            }
        }
        if (!gate.admits(asked)) {
            request.block(true);
            return;
        }
        if (asked.kind == RequestGate::Kind::Page && !asked.hop)
            lastPageWasPosted = asked.method == "POST";
    }

    // What the engine told of a navigation before it asked for it here.
    struct Expected {
        bool hop = false;
        bool hostAsked = false;
        // The gate admitted and counted it when it began.
        bool begun = false;
        // The document that stood when the engine asked.
        int document = 0;
    };
    // Navigations of frames that the engine has begun but whose requests have not come yet. The engine does
    // not tell a frame's form apart from its other navigations before it asks here.
    int framesUnderWay() const
    {
        return static_cast<int>(std::ranges::count_if(m_expected, [](const auto& entry) {
            return entry.first.first == RequestGate::Kind::Frame && !entry.second.begun;
        }));
    }

    // Only what a press sets off is waited for.
    void forgetFramesUnderWay()
    {
        std::erase_if(m_expected, [](const auto& entry) {
            return entry.first.first == RequestGate::Kind::Frame && !entry.second.begun;
        });
    }

    void expect(RequestGate::Kind kind, const QUrl& url, Expected expected)
    {
        // A fragment stays in the page, and the engine's request has none.
        m_expected[{kind, url.adjusted(QUrl::RemoveFragment)}] = expected;
    }

    // Another document stands in the main frame, or none: every navigation that was asked for before has
    // brought it, or been given up, so what was expected of them ends.
    void documentReplaced()
    {
        m_expected.clear();
        mainUnderWay.reset();
        documentPosted = lastPageWasPosted;
    }

    RequestGate gate;
    bool lastPageWasPosted = false;
    // Whether the request that brought the document in the main frame carried a body.
    bool documentPosted = false;
    // The main frame's navigation that has been let through and has brought no document yet: whether the
    // host asked for it.
    std::optional<bool> mainUnderWay;

private:
    static RequestGate::Kind kindOf(QWebEngineUrlRequestInfo::ResourceType type)
    {
        using Info = QWebEngineUrlRequestInfo;
        switch (type) {
        case Info::ResourceTypeMainFrame:
            return RequestGate::Kind::Page;
        case Info::ResourceTypeSubFrame:
            return RequestGate::Kind::Frame;
        case Info::ResourceTypeWebSocket:
            return RequestGate::Kind::Socket;
        case Info::ResourceTypeServiceWorker:
        case Info::ResourceTypeSharedWorker:
            return RequestGate::Kind::Unbound;
        default:
            return RequestGate::Kind::Other;
        }
    }

    Expected take(RequestGate::Kind kind, const QUrl& url)
    {
        const auto found = m_expected.find({kind, url.adjusted(QUrl::RemoveFragment)});
        if (found == m_expected.end())
            return {};
        const Expected expected = found->second;
        m_expected.erase(found);
        return expected;
    }

    std::map<std::pair<RequestGate::Kind, QUrl>, Expected> m_expected;
};

WebPage* WebPage::make(std::shared_ptr<MessageBoxes> boxes, std::chrono::milliseconds patience,
                       Listener listener)
{
    ensureToolkit();
    configureEngine();
    // A profile without a name is off the record.
    return new WebPage(new QWebEngineProfile, std::move(boxes), patience, std::move(listener));
}

WebPage::WebPage(QWebEngineProfile* session, std::shared_ptr<MessageBoxes> boxes,
                 std::chrono::milliseconds patience, Listener listener)
    : QWebEnginePage(session), m_boxes(std::move(boxes)), m_patience(patience),
      m_listener(std::move(listener)), m_requests(new Requests(session)),
      m_frameSignal(QUuid::createUuid().toString())
{
    livePages().push_back(this);
    askForTheEnd();
    // The session's, so that it sees the requests of workers that belong to no page.
    session->setUrlRequestInterceptor(m_requests);
    settings()->setDefaultTextEncoding("Shift_JIS");
    settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // Otherwise a page from a file could not send its form to a site.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    watchFrames();

    connect(this, &WebPage::loadingChanged, this, &WebPage::loadChanged);
    connect(this, &WebPage::renderProcessTerminated, this, &WebPage::rendererEnded);
    connect(this, &WebPage::certificateError, this,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
}

void WebPage::close()
{
    m_listener = nullptr;
    m_requests->gate.close();
}

void WebPage::retire()
{
    // From the host's release on, nothing of the page leaves: neither what its handlers send as it closes,
    // nor anything of a page that a dialog keeps open for a while yet.
    close();
    if (m_withUser)
        return;
    // A vote that the host was told of must arrive although the host ends at once. Its request may not even
    // have left yet, and the engine drops it with the page's process. Once its answer has begun, or its load
    // has ended, the site has it or never will.
    // The engine tells of the start of the vote's load, but not of its end when the answer brings no
    // document; that it loads no more tells then.
    if (m_requests->gate.voteUnderWay())
        waitFor([this] {
            return !m_requests->gate.voteUnderWay() || !rendererRuns() || (m_voteLoads && !isLoading());
        });
    // Its process is ended first, and the engine has seen it end. Every frame of the page runs in it (a frame
    // of another site too, as the engine is started), so no handler of theirs runs any more, and what they
    // sent before has met the closed gate while the session still stood. The engine passes unchecked what a
    // page's frames send after its session has gone; and a page left to close by itself keeps its process
    // for seconds (8 s, with a frame's pagehide handler).
    endRenderer();
    const std::unique_ptr<QWebEngineProfile> session(profile());
    std::erase(livePages(), this);
    delete this;
}

void WebPage::askForTheEnd()
{
    endAtExit(endLivePages);
}

void WebPage::watchFrames()
{
    QWebEngineScript script;
    script.setSourceCode(watchingScript(m_frameSignal));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    scripts().insert(script);
}

void WebPage::open(const QUrl& url)
{
    // A page that hangs would also hold up the next one from its site.
    catchUp();
    expect(url);
    m_hostAsks = HostStep{NavigationTypeTyped, url};
    load(url);
}

// The engine tells of a load only some time after it was asked for one, and never when the address just
// scrolls the page or runs a script in it.
void WebPage::expect(const QUrl& next)
{
    if (!busy() && hasDocument() && next != url() && next.hasFragment() &&
        next.matches(url(), QUrl::RemoveFragment))
        announce(Notice::Document);
    else if (next.scheme() != u"javascript")
        m_starting = true;
}

void WebPage::goTo(const QWebEngineHistoryItem& item)
{
    // A step between two places of one page loads nothing.
    if (item.url() == url() || !item.url().matches(url(), QUrl::RemoveFragment))
        m_starting = true;
    m_hostAsks = HostStep{NavigationTypeBackForward, item.url()};
    history()->goToItem(item);
}

void WebPage::triggerAction(WebAction action, bool checked)
{
    const bool reloads = action == Reload || action == ReloadAndBypassCache;
    if (reloads && (m_requests->documentPosted || (busy() && m_requests->lastPageWasPosted)) &&
        !userAgrees("このページを更新すると、送信済みの内容がもう一度送信されます。\r\n"
                    "投票の後では、同じ投票が繰り返されることがあります。再送信しますか？"))
        return;
    if (reloads || action == Back || action == Forward)
        catchUp();
    if (reloads && hasDocument()) {
        m_starting = true;
        m_hostAsks = HostStep{NavigationTypeReload, url()};
    }
    if (action == Stop)
        m_starting = false;
    // The engine's own steps pass over every page that no person has clicked on.
    if (action == Back && history()->canGoBack())
        goTo(history()->backItem());
    else if (action == Forward && history()->canGoForward())
        goTo(history()->forwardItem());
    else
        QWebEnginePage::triggerAction(action, checked);
}

void WebPage::loadChanged(const QWebEngineLoadingInfo& load)
{
    m_starting = false;
    RequestGate& gate = m_requests->gate;
    // The engine tells of the vote's load only after it has asked about its navigation. Its end, answered or
    // failed, ends the vote; the end of a load that was on before does not.
    if (load.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_voteLoads = gate.voteUnderWay() && !gate.voteIsOfAFrame();
        return;
    }
    if (std::exchange(m_voteLoads, false) && !gate.voteIsOfAFrame())
        gate.voteAnswered();
    // The engine makes statics of its own for a page's first load, which exit() must destroy only after the
    // library's end.
    if (!std::exchange(m_loadedOnce, true))
        askForTheEnd();
    // Whatever the load brought, the gate learns of a new document only from the document itself.
    m_requests->mainUnderWay.reset();
    m_requests->gate.loadEnded();
    announce(Notice::Download);
    // The engine reports a navigation that we refused as a failed load, but the page stayed as it was. One
    // that we refused while the page itself was still loading stops that load, and the page is then shown as
    // far as it came.
    const bool stopped = load.status() == QWebEngineLoadingInfo::LoadStoppedStatus;
    const bool refused =
        (stopped || load.status() == QWebEngineLoadingInfo::LoadFailedStatus) && load.url() == m_refused;
    m_refused.clear();
    if (!rendererRuns() || (refused ? !m_documentUnshown : stopped))
        return;
    m_documentUnshown = false;
    m_hasDocument = true;
    announce(Notice::Document);
}

void WebPage::rendererEnded()
{
    m_hasDocument = false;
    m_requests->gate.pageEnded();
    m_requests->documentReplaced();
    if (std::exchange(m_endingRenderer, false))
        return;
    // Whoever waits for a page must learn that there is none.
    m_starting = false;
    announce(Notice::Document);
}

QString WebPage::evaluate(const QString& script)
{
    if (m_withUser)
        throw Error(errors::BrowserFailure, "The page is waiting for the user");

    // Shared, because the engine may still answer after the wait has been given up.
    const auto answer = std::make_shared<std::optional<QVariant>>();
    if (rendererRuns())
        runJavaScript(script, QWebEngineScript::ApplicationWorld,
                      [answer](const QVariant& value) { *answer = value; });
    if (!waitFor([&] { return answer->has_value() || !rendererRuns(); })) {
        endRenderer();
        throw Error(errors::BrowserFailure, "The page does not answer");
    }
    const QVariant value = answer->value_or(QVariant());
    if (value.typeId() != QMetaType::QString)
        throw Error(errors::BrowserFailure, "The page cannot be read");
    return value.toString();
}

WebPage::Acting::Acting(WebPage& page, const std::optional<Origins>& trusted, bool press)
    : m_page(page), m_bounded(trusted.has_value()), m_press(press)
{
    m_page.m_declined = false;
    m_page.m_requests->forgetFramesUnderWay();
    if (m_bounded) {
        m_allowed = m_page.m_requests->gate.beginActing(*trusted, press);
    } else {
        m_page.m_requests->gate.release();
    }
    m_page.m_acting = m_allowed;
}

WebPage::Acting::~Acting()
{
    if (!m_ended)
        end();
}

RequestGate::Tally WebPage::Acting::end()
{
    m_ended = true;
    if (!m_allowed)
        return {};
    // A submission starts in the page's next task. After one more trip it has, and the engine has asked
    // about each navigation that the actions set off; a frame's is decided when its request comes, which
    // follows at once (also when the page stops or removes the frame, or sends it elsewhere, right after).
    // Should one never come, the press waits no longer than for a page that does not answer. Anything that
    // comes after the press meets the held document.
    m_page.catchUp();
    if (m_bounded)
        m_page.waitFor([this] { return m_page.m_requests->framesUnderWay() == 0 || !m_page.rendererRuns(); });
    m_page.m_acting = false;
    return m_bounded ? m_page.m_requests->gate.endActing() : RequestGate::Tally();
}

void WebPage::catchUp() noexcept
{
    try {
        evaluate("''");
    } catch (const Error&) {
        // Whatever was asked of the page before has been done; its state is the next caller's concern.
    }
}

bool WebPage::waitFor(const std::function<bool()>& condition)
{
    return waitFor(condition, m_patience);
}

bool WebPage::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    const auto start = steady_clock::now();
    m_deadline = start + patience;
    for (;;) {
        // The engine gets its turns through timer events that it posts to itself. Real timers are never
        // posted, so this runs the engine and nothing of the host's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::Timer);
        if (condition())
            return true;
        const auto now = steady_clock::now();
        if (now > m_deadline)
            return false;
        std::this_thread::sleep_for(std::min<steady_clock::duration>((now - start) / 32, 5ms));
    }
}

// Left alive, the page could still carry out an action long after it was reported as failed.
void WebPage::endRenderer()
{
    if (const qint64 process = renderProcessPid(); process > 0) {
        m_endingRenderer = true;
        kill(static_cast<pid_t>(process), SIGKILL);
        waitFor([this] { return !rendererRuns(); });
    }
    m_hasDocument = false;
}

// Messages are processed while a dialog is open, so the notices are held back meanwhile.
bool WebPage::withUser(const std::function<bool()>& dialog)
{
    const QScopedValueRollback withUser(m_withUser, true);
    const bool agreed = dialog();
    m_deadline = steady_clock::now() + m_patience;
    if (m_listener)
        postDelivery();
    else
        QMetaObject::invokeMethod(this, &WebPage::retire, Qt::QueuedConnection);
    return agreed;
}

bool WebPage::userAgrees(const QString& question)
{
    return withUser([&] {
        // Enter must never send a vote again, nor answer a page's question for the user.
        return m_boxes->show({.text = question,
                              .icon = Message::Icon::Question,
                              .buttons = Message::Buttons::OkCancel,
                              .cautiousDefault = true}) == Answer::Ok;
    });
}

// The engine asks here before a navigation starts and before it follows a redirect, and then hands the
// request to the gate as well. A navigation that is refused here leaves the page as it is, where one that the
// gate stops later would show an error page; and what the gate decides on a redirect's hop may come too late
// (seen under load: a 307 of a form that the gate stopped reached the other site all the same). A hop's
// method, and so whether it sends its body again, is known only when its request comes.
//
// The engine calls a server's redirect and what the page's script does while a load is on (its reload, or
// its own `location`) by the same name, so who asked is told by what the library knows: a server can redirect
// the main frame's navigation only before the document that it brings (the document's signal comes after
// that navigation's requests, and before the new document's own navigations, in every run measured).
// Anything else is the page's own, and is judged by the rules of its document. What the old page does while
// the host's navigation is on is told apart when its request comes (see Requests).
bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    using Kind = RequestGate::Kind;
    const Kind kind = isMainFrame ? Kind::Page : Kind::Frame;
    const std::optional<bool> underWay = m_requests->mainUnderWay;
    const bool hop = type == NavigationTypeRedirect && (!isMainFrame || underWay.has_value());
    const bool hostAsked = isMainFrame && (hop ? *underWay : hostAsks(url, type));
    // A form's method is not told here, so a form is taken to send what it holds; a reload of the page sends
    // again what brought it.
    const bool reloads = isMainFrame && !hop &&
                         (type == NavigationTypeReload || type == NavigationTypeRedirect) &&
                         url.matches(this->url(), QUrl::RemoveFragment);
    const bool posts = type == NavigationTypeFormSubmitted || (reloads && m_requests->documentPosted);
    RequestGate& gate = m_requests->gate;
    const RequestGate::Request asked{
        .url = url,
        .method = posts ? "POST" : "GET",
        .kind = kind,
        .formSubmission = type == NavigationTypeFormSubmitted,
        .repeats = reloads,
        .hop = hop,
        .hostAsked = hostAsked,
        .document = gate.document(),
    };
    // The whole page's navigation is decided and counted now: the engine asks here within the page's trip, so
    // once the page has answered a press, each navigation of the page that it set off has been decided. A
    // frame's is decided when its request comes, since only then does the engine tell whether it is a form.
    const bool decidedNow = isMainFrame && !hop;
    const bool starts = decidedNow ? gate.admits(asked) : gate.letsFollow(asked);
    if (starts && !isMainFrame)
        gate.frameGoesTo(asked.document, url);
    if (starts && (decidedNow || url.scheme().startsWith(u"http")))
        m_requests->expect(
            kind, url, {.hop = hop, .hostAsked = hostAsked, .begun = decidedNow, .document = asked.document});
    if (starts && decidedNow)
        m_requests->mainUnderWay = hostAsked;
    else if (!starts && isMainFrame)
        m_refused = url;
    return starts;
}

// The one rule for what the host asked for: each step of the host's lasts for the navigation it was set for.
bool WebPage::hostAsks(const QUrl& url, NavigationType type)
{
    const std::optional<HostStep> step = std::exchange(m_hostAsks, std::nullopt);
    return step && step->type == type && step->url.matches(url, QUrl::RemoveFragment);
}

void WebPage::javaScriptAlert(const QUrl&, const QString& text)
{
    withUser([&] { return m_boxes->show({text, Message::Icon::Warning}) == Answer::Ok; });
}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& text)
{
    const bool agreed = userAgrees(text);
    m_declined |= m_acting && !agreed;
    return agreed;
}

bool WebPage::javaScriptPrompt(const QUrl& origin, const QString& text, const QString& proposal,
                               QString* answer)
{
    // Off screen nobody could type an answer, and the page would wait for ever.
    if (QGuiApplication::platformName() == u"offscreen")
        return false;
    return withUser([&] { return QWebEnginePage::javaScriptPrompt(origin, text, proposal, answer); });
}

// Nothing is printed: a page may write to its console what the user typed.
void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& text, int,
                                       const QString&)
{
    if (text == m_frameSignal + QStringLiteral(" input")) {
        m_requests->gate.release();
        return;
    }
    if (const QString frame = m_frameSignal + QStringLiteral(" frame "); text.startsWith(frame)) {
        // A document that begins is an answer that has begun: to the vote, when it is at the vote's address.
        // A load that fails shows the engine's error page instead.
        RequestGate& gate = m_requests->gate;
        const QUrl address(text.mid(frame.size()));
        if (gate.voteIsOfAFrame() && (gate.answersVote(address) || address.scheme() == u"chrome-error"))
            gate.voteAnswered();
        return;
    }
    if (const QString document = m_frameSignal + QStringLiteral(" document "); text.startsWith(document)) {
        m_requests->gate.documentReplaced(Origins::keyOf(QUrl(text.mid(document.size()))));
        m_requests->documentReplaced();
        m_documentUnshown = true;
        return;
    }
    if (text != m_frameSignal)
        return;
    // A step through the history may have loaded nothing but this frame.
    m_starting = false;
    m_hasDocument = true;
    announce(Notice::Document);
}

void WebPage::announce(Notice notice)
{
    m_notices.push_back(notice);
    postDelivery();
}

// One notice to a message, so that a handler which processes messages receives the following ones.
void WebPage::postDelivery()
{
    const auto deliver = [this] {
        if (m_withUser || m_notices.empty())
            return;
        const Notice notice = m_notices.front();
        m_notices.pop_front();
        postDelivery();
        if (const Listener listener = m_listener)
            listener(notice);
    };
    if (!m_notices.empty())
        QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

} // namespace zq
