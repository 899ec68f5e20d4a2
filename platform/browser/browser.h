#pragma once

#include "platform/browser/document.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QWidget;

namespace zq {

class MessageBoxes;
class WebPage;

namespace errors {
// The browser refused a command, or a page's script failed, hung or died.
inline constexpr int BrowserFailure = static_cast<int>(0x80004005);
} // namespace errors

// What the actions of a call that named its places (Document::sendOnlyTo) set off, whoever made the
// requests: the call's own actions, the page's handlers, its frames and workers. Counted by the gate that
// every request of the browser's session passes.
struct Sending {
    int requests = 0; // that send something (a body, or a form), all of them to an allowed place
    int blocked = 0;  // of any kind, that were stopped: aimed elsewhere, or one more than a press may send
    // Nothing was done, as the page has a socket open to another origin; or a credential was not written, as
    // its form would have taken it elsewhere.
    bool refused = false;
};

// A browser with a session of its own, kept in memory. It works with or without a view.
class Browser {
public:
    // The pages' alerts and questions go to the boxes. A page that does not answer within the patience is
    // ended; the time that the user spends on a box does not count.
    explicit Browser(std::shared_ptr<MessageBoxes> boxes,
                     std::chrono::milliseconds patience = std::chrono::seconds(20));
    ~Browser();

    // Raised from the thread's message processing, never inside a member of the browser. A handler may
    // process messages or destroy the browser. A load that fails completes with the engine's error page;
    // one that is stopped or overtaken completes only its download. Each frame completes a document too.
    std::function<void()> onDownloadComplete;
    std::function<void()> onDocumentComplete;

    // These only start loading. A malformed address fails, and so does going where the history has no page.
    void navigate(const QString& address);
    void goBack();
    void goForward();
    void goHome();
    void goSearch();
    // Asks the user first when that would send a form again.
    void refresh();
    void stop();

    bool busy() const;
    // The title, or the address of a page without one.
    QString locationName() const;
    QString locationUrl() const;
    // False before the first page, and after a page has died.
    bool hasDocument() const;

    // Reads the page in one trip, runs work(const Document&) on it and gives its result; error 91 without a
    // document. What the work does to the page is carried out in order and in one piece when it ends, also
    // when it fails. So the site gets one request however many handlers and submissions there were, as from
    // a synchronous browser. A handler that answers false or prevents the event's default keeps our
    // submission of its form from following; one that fails without doing so does not, as for a person.
    // When the user has declined a handler's question and nothing went out, the call fails.
    // The reading and the acting run in a world of the library's own, which the page's scripts cannot
    // change; the page takes part only through the events that the actions raise.
    // The work sees the values it has written, but what handlers change shows only in the next call.
    // A call inside the work shares its document. The work must not process messages or raise events.
    template <typename Work>
    auto withDocument(Work&& work)
    {
        using Result = std::invoke_result_t<Work, const Document&>;
        if constexpr (std::is_void_v<Result>) {
            visit(std::ref(work));
        } else {
            std::optional<std::remove_cvref_t<Result>> result;
            visit([&](const Document& document) { result.emplace(work(document)); });
            return std::move(result).value();
        }
    }

    // As withDocument, and tells also what was sent. The tally is complete: a request that the actions set
    // off and that comes after it is stopped.
    template <typename Work>
    auto withDocumentSending(Work&& work)
    {
        std::optional<std::remove_cvref_t<std::invoke_result_t<Work, const Document&>>> result;
        const Sending sending = visit([&](const Document& document) { result.emplace(work(document)); });
        return std::pair(std::move(result).value(), sending);
    }

    // Whether a withDocument call is under way, whose actions are still to be carried out.
    bool insideACall() const { return m_visited != nullptr; }

    // Its owner has let it go: nothing more leaves it, and it raises nothing, even before it is destroyed.
    void close();

    // A widget that shows the browser. It belongs to the parent.
    QWidget* makeView(QWidget* parent);

private:
    Sending visit(const std::function<void(const Document&)>& work);
    Sending carryOut(const PageTree& tree);

    struct Retire {
        void operator()(WebPage* page) const;
    };
    std::unique_ptr<WebPage, Retire> m_page;
    PageTree* m_visited = nullptr;
    int m_ticket = 0;
};

} // namespace zq
