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
    // Closes the gate to all that the page sends from now on; then, once the engine is not in the middle of a
    // call to the page (as while a dialog is open), ends the page's process, waits until the engine has seen
    // it end, and deletes the page and its session.
    void retire();
    // From now on nothing of the page leaves, and it tells of nothing; the first step of retire.
    void close();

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
    bool m_shownByPost = false;
    bool m_withUser = false;
};

} // namespace zq
