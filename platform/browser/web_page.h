#pragma once

#include "platform/browser/request_gate.h"

#include <QWebEnginePage>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWebEngineHistoryItem;
class QWebEngineLoadingInfo;

namespace zq {

class MessageBoxes;

// The engine's page, made to answer synchronously and to keep its news until the caller has returned.
class WebPage final : public QWebEnginePage {
public:
    enum class Notice { Download, Document };
    using Listener = std::function<void(Notice)>;

    static WebPage* make(std::shared_ptr<MessageBoxes> boxes, std::chrono::milliseconds patience,
                         Listener listener);
    // Closes the gate to all that the page sends from now on but the vote under way (see RequestGate); then,
    // once the engine is not in the middle of a call to the page (as while a dialog is open), waits until
    // that vote's answer has begun, its load has failed or the page's patience is over, ends the page's
    // process, waits until the engine has seen it end, and deletes the page and its session.
    //
    // The wait rests on what the engine was seen to tell while the page was being retired, with the site
    // answering a vote 300 ms late: a vote of the whole page ends with the next document's beginning, the
    // answer's or the engine's error page for a dropped connection; a vote into a frame ends with a document
    // that begins in a frame at the vote's address, or one of its hops, or with the engine's error page in a
    // frame. A vote's load that the engine told of before the release, and whose answer brought no document
    // (an answer 204), it never told the end of; that the page no longer loads ends the vote then (and for a
    // second vote on the page that stays, the engine said that it loads when the host released at once). Of
    // loads that begin after the release it tells nothing until the wait is over, so such an answer to a vote
    // that is released at once keeps the release waiting for the whole patience.
    void retire();
    // From now on nothing of the page leaves, and it tells of nothing; the first step of retire.
    void close();
    // Has the process retire every live page and end the engine at the start of its exit (see endAtExit).
    // Asked as each page is made, and again after its first load, which was seen to make statics that the end
    // needs: with the end asked for only as the page was made, every host that left a facade or a release to
    // the exit crashed there or left the toolkit's messages on its way out.
    static void askForTheEnd();

    void open(const QUrl& url);
    void triggerAction(WebAction action, bool checked = false) override;
    bool busy() const { return m_starting || isLoading(); }
    bool hasDocument() const { return m_hasDocument && rendererRuns(); }

    // The text that the script answers. It runs in the library's own world, apart from the page's scripts.
    // Neither the host's timers nor its messages run meanwhile.
    QString evaluate(const QString& script);

    // A call of ours acting on the page, for as long as it lives. Bounded to the trusted origins, if it has
    // them: then the gate guards the document from now on, and stops what a press sends beyond one request.
    class Acting {
    public:
        Acting(WebPage& page, const std::optional<Origins>& trusted, bool press);
        ~Acting();
        Acting(const Acting&) = delete;
        Acting& operator=(const Acting&) = delete;

        // False when the gate would not let the call act on this document at all (see RequestGate).
        bool allowed() const { return m_allowed; }
        // Whether the gate holds the document once the call is over.
        bool holds() const { return m_bounded && m_press; }
        // Waits until the engine has asked the gate about each navigation that the actions set off, and
        // tells what went.
        RequestGate::Tally end();
        // Whether the user answered one of the page's questions with no meanwhile.
        bool declined() const { return m_page.m_declined; }

    private:
        WebPage& m_page;
        bool m_bounded;
        bool m_press;
        bool m_allowed = true;
        bool m_ended = false;
    };
    // Lets the page finish what it has queued, and ends it if it hangs.
    void catchUp() noexcept;

private:
    class Requests;

    WebPage(QWebEngineProfile* session, std::shared_ptr<MessageBoxes> boxes,
            std::chrono::milliseconds patience, Listener listener);

    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    bool hostAsks(const QUrl& url, NavigationType type);
    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& proposal,
                          QString* answer) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& text, int line,
                                  const QString& source) override;

    void watchFrames();
    void expect(const QUrl& next);
    void goTo(const QWebEngineHistoryItem& item);
    void loadChanged(const QWebEngineLoadingInfo& load);
    bool rendererRuns() const { return renderProcessPid() > 0; }
    void rendererEnded();
    bool waitFor(const std::function<bool()>& condition);
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds patience);
    void endRenderer();
    bool withUser(const std::function<bool()>& dialog);
    bool userAgrees(const QString& question);
    void announce(Notice notice);
    void postDelivery();

    std::shared_ptr<MessageBoxes> m_boxes;
    std::chrono::milliseconds m_patience;
    Listener m_listener;
    Requests* m_requests;
    bool m_acting = false;
    bool m_declined = false;
    // A navigation of the whole page that the host has asked for and the engine has not yet begun.
    struct HostStep {
        NavigationType type;
        QUrl url;
    };
    std::optional<HostStep> m_hostAsks;
    QUrl m_refused;
    // A document has come in the main frame whose load has not ended yet.
    bool m_documentUnshown = false;
    QString m_frameSignal;
    std::deque<Notice> m_notices;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_starting = false;
    bool m_hasDocument = false;
    bool m_endingRenderer = false;
    bool m_withUser = false;
    // The load under way in the main frame is the vote's.
    bool m_voteLoads = false;
    bool m_loadedOnce = false;
};

} // namespace zq
