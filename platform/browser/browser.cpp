#include "platform/browser/browser.h"

#include "platform/browser/page_scripts.h"
#include "platform/browser/page_tree.h"
#include "platform/browser/toolkit.h"
#include "platform/browser/web_page.h"
#include "platform/runtime/error.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QQuickWidget>
#include <QScopedValueRollback>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <algorithm>

namespace zq {
namespace {

// The engine ignores a web address without a host, or with numbers that are no IP address, and whoever gave
// it would wait for ever.
bool canBeOpened(const QUrl& url)
{
    if (!url.isValid() || !url.scheme().startsWith(u"http"))
        return url.isValid();
    bool numeric = false;
    url.host().section(u'.', -1).toUInt(&numeric);
    return numeric ? !QHostAddress(url.host()).isNull() : !url.host().isEmpty();
}

bool anyOf(const QJsonArray& actions, std::initializer_list<QStringView> kinds)
{
    return std::ranges::any_of(actions, [&](const QJsonValue& action) {
        return std::ranges::find(kinds, action.toArray().at(1).toString()) != kinds.end();
    });
}

bool submits(const QJsonArray& actions)
{
    return anyOf(actions, {u"submit"});
}

// Whether the actions may send: a submission, a click or a handler.
bool pressesIn(const QJsonArray& actions)
{
    return anyOf(actions, {u"submit", u"click", u"handler"});
}

} // namespace

Browser::Browser(std::shared_ptr<MessageBoxes> boxes, std::chrono::milliseconds patience)
    : m_page(WebPage::make(std::move(boxes), patience, [this](WebPage::Notice notice) {
          // A copy, because the handler may destroy the browser.
          const auto handler = notice == WebPage::Notice::Download ? onDownloadComplete : onDocumentComplete;
          if (handler)
              handler();
      }))
{
}

Browser::~Browser() = default;

void Browser::Retire::operator()(WebPage* page) const
{
    // The process's end has retired it already.
    if (!toolkitEnded())
        page->retire();
}

void Browser::navigate(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!canBeOpened(url))
        throw Error(errors::InvalidCall);
    m_page->open(url);
}

void Browser::goBack()
{
    if (!m_page->history()->canGoBack())
        throw Error(errors::BrowserFailure, "There is no page to go back to");
    m_page->triggerAction(WebPage::Back);
}

void Browser::goForward()
{
    if (!m_page->history()->canGoForward())
        throw Error(errors::BrowserFailure, "There is no page to go forward to");
    m_page->triggerAction(WebPage::Forward);
}

// This browser has no user settings, and calls on no third party unasked.
void Browser::goHome()
{
    navigate("about:blank");
}

void Browser::goSearch()
{
    goHome();
}

void Browser::refresh()
{
    m_page->triggerAction(WebPage::Reload);
}

void Browser::stop()
{
    m_page->triggerAction(WebPage::Stop);
}

void Browser::close()
{
    m_page->close();
}

bool Browser::busy() const
{
    return m_page->busy();
}

QString Browser::locationName() const
{
    return m_page->title();
}

QString Browser::locationUrl() const
{
    return m_page->url().toString(QUrl::FullyEncoded);
}

bool Browser::hasDocument() const
{
    return m_page->hasDocument();
}

QWidget* Browser::makeView(QWidget* parent)
{
    auto* view = new QWebEngineView(parent);
    // The engine draws into a widget of this kind, and a window that gets its first one is made anew.
    // With one there from the start, the window keeps its handle when the first page comes.
    (new QQuickWidget(view))->hide();
    view->setPage(m_page.get());
    return view;
}

Sending Browser::visit(const std::function<void(const Document&)>& work)
{
    if (m_visited) {
        // The outer call carries the actions out, and counts what they send.
        work(Document(*m_visited));
        return {};
    }
    if (!hasDocument())
        throw Error(errors::NoObject);

    PageTree tree = PageTree::parse(m_page->evaluate(readingScript(++m_ticket)));
    std::exception_ptr failure;
    try {
        const QScopedValueRollback visited(m_visited, &tree);
        work(Document(tree));
    } catch (...) {
        failure = std::current_exception();
    }
    const Sending sending = carryOut(tree);
    if (failure)
        std::rethrow_exception(failure);
    return sending;
}

Sending Browser::carryOut(const PageTree& tree)
{
    if (tree.actions.isEmpty())
        return {};
    // Only a call that names its places is bounded; any other sends as the page would.
    WebPage::Acting acting(*m_page, tree.allowed, pressesIn(tree.actions));
    if (!acting.allowed())
        return {.refused = true};
    const QString answer = m_page->evaluate(actingScript(m_ticket, tree, acting.holds()));
    const RequestGate::Tally tally = acting.end();
    const Sending sending{
        .requests = tally.sent, .blocked = tally.blocked, .refused = answer.section(u'\0', 0, 0) == u"1"};
    // A caller who is told that nothing was sent would send it again.
    if (sending.requests > 0)
        return sending;
    QString complaint = answer.section(u'\0', 1);
    if (complaint.isEmpty() && acting.declined() && submits(tree.actions))
        complaint = QStringLiteral("The user answered the page with no");
    if (!complaint.isEmpty())
        throw Error(errors::BrowserFailure, complaint);
    return sending;
}

} // namespace zq
