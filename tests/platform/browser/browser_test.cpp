/*
 * Drives the browser engine against local servers and checks history, frames, dialogs, hung or
 * dead pages, refused certificates, form sending and cookies. A test usually starts a load through
 * the fixture's load or show, which wait for a document event and an idle browser, and then
 * compares page text, event counts and the requests that the server recorded. Where no document is
 * due, or the test needs to act earlier, it navigates directly and waits for a condition of its
 * own. Work on a page goes through withDocument, so errors of the page surface from that call.
 */
#include "tests/platform/browser/browser_fixture.h"

#include "platform/browser/origins.h"

#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <future>

namespace zq {
namespace {

using test::errorOf;
using test::waitUntil;
using testing::ElementsAre;

class Browsing : public test::BrowserFixture {
protected:
    void submit()
    {
        browser->withDocument([](const Document& page) { page.forms()[0].submit(); });
    }

    // The handler runs within this call, so a page that loops or opens a dialog in onclick does so
    // while the caller is still waiting for withDocument.
    void pressButton()
    {
        browser->withDocument([](const Document& page) { page.forms()[0].elements()[0].onclick(); });
    }

    // The handler lands inside a double-quoted attribute, so it may contain single quotes but no
    // double quote.
    static QString button(const QString& handler)
    {
        return "<form action=/vote><input type=button onclick=\"" + handler + "\"></form>";
    }

    const QString voteForm = "<form action=/vote method=post><input name=a value=1></form>";
};

TEST_F(Browsing, NavigatesAndWalksItsHistory)
{
    EXPECT_FALSE(browser->hasDocument());
    EXPECT_EQ(errorOf([&] { bodyText(); }), errors::NoObject);
    EXPECT_EQ(errorOf([&] { browser->goBack(); }), errors::BrowserFailure);

    server.mountPage("/first", "<title>一</title>one");
    // Checks busy() as soon as the command returns, before load waits for any event: the browser
    // must count as busy from the command itself.
    const auto loadBusily = [&](const std::function<void()>& command) {
        load([&] {
            command();
            EXPECT_TRUE(browser->busy());
        });
    };
    loadBusily([&] { browser->navigate(server.url("/first")); });
    EXPECT_EQ(browser->locationName(), "一");
    show("two");
    loadBusily([&] { browser->goBack(); });
    EXPECT_EQ(bodyText(), "one");
    loadBusily([&] { browser->goForward(); });
    // Mounted only after the step forward, so reading "three" below shows that refresh fetched the
    // page anew instead of showing the earlier "two".
    server.mountPage("/page", "three");
    loadBusily([&] { browser->refresh(); });
    EXPECT_EQ(bodyText(), "three");
    load([&] { browser->goHome(); });
    EXPECT_EQ(bodyText(), "");
    // Six loads: /first, /page, back, forward, refresh and home, each with one document event and
    // one download event.
    EXPECT_EQ(documents, 6);
    EXPECT_EQ(downloads, 6);
    EXPECT_TRUE(boxes->shown.isEmpty());
}

// Steps within a page count as navigations too, and are far quicker than 200 loads.
TEST_F(Browsing, AFormStillGoesOutAfterManyNavigationsInQuickSuccession)
{
    // The script runs while the page loads, so all 250 steps are behind the browser before the
    // form is submitted.
    show(voteForm + "<script>for (let i = 0; i < 250; ++i) history.replaceState(i, '');</script>");
    submit();
    EXPECT_TRUE(waitUntil([&] { return server.requestsTo(u"/vote").size() == 1; }));
}

TEST_F(Browsing, CompletesADocumentForEachFrameAndForTheWhole)
{
    server.mountPage("/frame", "frame");
    show("<iframe src=/frame1></iframe><iframe src=/frame2></iframe>");
    // Two frames and the page around them make three documents, while the download event comes
    // once for the whole load. The wait is needed because show may return after the first of the
    // three.
    EXPECT_TRUE(waitUntil([&] { return documents == 3 && downloads == 1; }));
}

TEST_F(Browsing, RunsNothingOfTheHostsInsideACall)
{
    show("text");
    bool ran = false;
    QTimer timer;
    // Both timers are due as soon as the host's event loop turns. If bodyText() served the host's
    // events while it waits for the page, one of them would set ran before the check.
    timer.callOnTimeout([&] { ran = true; });
    timer.start(0);
    QTimer::singleShot(0, &timer, [&] { ran = true; });
    bodyText();
    EXPECT_FALSE(ran);
}

TEST_F(Browsing, AHandlerMayDestroyTheBrowser)
{
    // Takes the place of the counting handler, and destroys the browser from inside one of its own
    // callbacks. The engine's side must not touch the browser after the callback returns.
    browser->onDownloadComplete = [&] { browser.reset(); };
    browser->navigate(server.url());
    EXPECT_TRUE(waitUntil([&] { return !browser; }));
    start(std::chrono::seconds(60));
    show("again");
    // show needs one document event from the second browser, so a count of 1 means that the first
    // reported none after it was destroyed.
    EXPECT_EQ(documents, 1);
}

TEST_F(Browsing, ARefusedConnectionCompletesADocument)
{
    // The server is a temporary that ends with this statement, which leaves an address where
    // nothing listens any more.
    const QString nowhere = demo::PracticeServer().url();
    load([&] { browser->navigate(nowhere); });
    // The completed document is the engine's own error page, so its address differs from the one
    // asked for. It still counts as a document, hence 2 at the end.
    EXPECT_NE(browser->withDocument([](const Document& page) { return page.url(); }), nowhere);
    show("back");
    EXPECT_EQ(bodyText(), "back");
    EXPECT_EQ(documents, 2);
}

TEST_F(Browsing, AnAddressThatLoadsNothingLeavesNobodyWaiting)
{
    show("here");
    // A step to a fragment of the standing page must raise a document event as well, or load would
    // wait in vain, although the server sees no second request.
    load([&] { browser->navigate(server.url("/page#below")); });
    EXPECT_EQ(server.requests().size(), 1);
    // Neither this script address nor the refused ones below bring a document, so load cannot be
    // used. The final check on busy() covers them all: none may leave the browser waiting.
    browser->navigate("javascript:void(0)");
    for (const char* nowhere : {"no address", "http://", "http://127.0.0.256/"})
        EXPECT_EQ(errorOf([&] { browser->navigate(nowhere); }), errors::InvalidCall) << nowhere;
    EXPECT_FALSE(browser->busy());
}

TEST_F(Browsing, AFileSendsItsFormToASite)
{
    const test::TemporaryHome home;
    const QString form =
        QString("<form method=post action=%1><input name=a value=表>").arg(server.url("/vote"));
    // The page comes from a file, so the form's post goes from a local document to an http
    // address. The Japanese value must arrive unharmed.
    load([&] { browser->navigate(home.writeText("page.html", form)); });
    load([&] { submit(); });
    EXPECT_EQ(server.requestsTo(u"/vote").value(0).field(u"a"), "表");
}

TEST_F(Browsing, WhatIsAimedAtAnotherWindowOpensInThisOne)
{
    server.mountPage("/next", "next");
    // In the first two cases no window of the given name exists and the link replaces the page. In
    // the third, "inner" is a frame of the page itself, so the frame loads /next and the body
    // still reads "outer".
    const std::pair<const char*, const char*> cases[] = {
        {"<a href=/next target=_blank></a>", "next"},
        {"<base target=other><a href=/next></a>", "next"},
        {"<a href=/next target=inner>outer</a><iframe name=inner></iframe>", "outer"},
    };
    for (const auto& [html, shown] : cases) {
        show(html);
        load([&] { browser->withDocument([](const Document& page) { page.links()[0].click(); }); });
        EXPECT_EQ(bodyText(), shown) << html;
    }
}

TEST_F(Browsing, AStalledRequestCanBeStopped)
{
    std::promise<void> release;
    // The handler for /vote blocks until release is set, which keeps the request stalled. The
    // guard sets it on each way out of the test, a failed ASSERT included.
    const auto atEnd = qScopeGuard([&] { release.set_value(); });
    server.mount("/vote", [released = release.get_future().share()](const demo::Request&) {
        released.wait();
        return demo::Reply{};
    });
    show(voteForm + "still here");
    submit();
    EXPECT_TRUE(browser->busy());
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo(u"/vote").isEmpty(); }));
    // The old page stays readable while the request that would replace it is pending.
    EXPECT_EQ(bodyText(), "still here");

    browser->stop();
    // The first download event belongs to the page, the second to the stopped request. Stopping
    // raises no document event, so after show("next") the count of documents is 2 and not 3.
    ASSERT_TRUE(waitUntil([&] { return downloads == 2 && !browser->busy(); }));
    show("next");
    EXPECT_EQ(documents, 2);
    EXPECT_EQ(server.requestsTo(u"/vote").size(), 1);
}

// This site keeps its connections alive unless asked not to, and drops the one that brings a vote.
TEST_F(Browsing, AVoteIsNotRepeatedWhenTheConnectionDrops)
{
    int votes = 0;
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    QObject::connect(&site, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = site.nextPendingConnection();
        // The site is written by hand because it must drop a connection without any answer. A GET
        // gets the form, and keep-alive stays in force unless the request says "Connection:
        // close".
        QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
            const QByteArray request = socket->readAll();
            if (request.startsWith("GET")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n");
                socket->write(request.contains("Connection: close") ? "Connection: close\r\n" : "");
                socket->write(
                    QString("Content-Length: %1\r\n\r\n%2").arg(voteForm.size()).arg(voteForm).toUtf8());
            } else {
                // The bool adds 0 or 1. An engine that repeats the post on a new connection after
                // the drop would bring votes to 2.
                votes += request.startsWith("POST");
                socket->close();
            }
        });
    });
    load([&] { browser->navigate(QString("http://127.0.0.1:%1/").arg(site.serverPort())); });
    // The dropped connection still ends in a document event, so the caller is not left waiting for
    // a page that never comes.
    load([&] { submit(); });
    EXPECT_EQ(votes, 1);
}

TEST_F(Browsing, SendsAFormAgainOnlyWhenTheUserAgrees)
{
    server.mountPage("/vote", "accepted");
    show(voteForm);
    load([&] { submit(); });

    boxes->answer = [](const Message&) { return Answer::Cancel; };
    // Called without load, because a refused refresh brings no document. The box must already have
    // been shown when refresh returns, as the next line checks without waiting.
    browser->refresh();
    EXPECT_EQ(boxes->shown.size(), 1);
    // Going back and forward again lands on the result of the vote, and must show it without a
    // second post: the server's count stays at 1.
    load([&] { browser->goBack(); });
    load([&] { browser->goForward(); });
    EXPECT_EQ(server.requestsTo(u"/vote").size(), 1);

    boxes->answer = [](const Message&) { return Answer::Ok; };
    load([&] { browser->refresh(); });
    EXPECT_EQ(server.requestsTo(u"/vote").size(), 2);
}

TEST_F(Browsing, ThePagesDialogsAreTheUsersToAnswer)
{
    show(button("alert('注意'); document.body.append(confirm('よろしいですか'))"));
    // The page is halted in alert or confirm while this runs, so a call into its document cannot
    // be answered and must fail with BrowserFailure. Cancel makes confirm return false, which the
    // page appends to its body as the text "false".
    boxes->answer = [&](const Message&) {
        EXPECT_EQ(errorOf([&] { bodyText(); }), errors::BrowserFailure);
        return Answer::Cancel;
    };
    pressButton();
    EXPECT_THAT(boxes->texts(), ElementsAre("注意", "よろしいですか"));
    EXPECT_EQ(bodyText(), "false");
}

TEST_F(Browsing, MayBeDestroyedWhileADialogIsOpen)
{
    // The browser is destroyed while its page still waits for the answer. The nested event loop
    // then gives work queued by that destruction a turn before the answer is handed back.
    boxes->answer = [&](const Message&) {
        browser.reset();
        QEventLoop dialog;
        QTimer::singleShot(0, &dialog, &QEventLoop::quit);
        dialog.exec();
        return Answer::Ok;
    };
    server.mountPage("/alert", "<script>alert('x')</script>");
    browser->navigate(server.url("/alert"));
    // The page holds the other reference to the boxes.
    EXPECT_TRUE(waitUntil([&] { return boxes.use_count() == 1; }));
    // The page was still inside its alert when the browser went, so no document may have been
    // reported.
    EXPECT_EQ(documents, 0);
}

TEST_F(Browsing, SendsNothingToASiteWithAnUntrustedCertificate)
{
    const test::TemporaryHome home;
    // openssl writes "key" and "cert" under relative names and home.readText reads them back, so
    // both must mean the same directory. The certificate is self-signed, which is why the browser
    // has no ground to accept it.
    ASSERT_EQ(QProcess::execute("openssl", QProcess::splitCommand(
                                               u"req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                                               u"-nodes -subj /CN=localhost -keyout key -out cert")),
              0);
    QSslConfiguration identity;
    identity.setLocalCertificate(QSslCertificate(home.readText("cert").toLatin1()));
    identity.setPrivateKey(QSslKey(home.readText("key").toLatin1(), QSsl::Ec));
    identity.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer site;
    site.setSslConfiguration(identity);
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    QObject::connect(&site, &QSslServer::pendingConnectionAvailable, [&] {
        // On a TLS socket readyRead announces decrypted data, so even one byte of a request sent
        // after the handshake fails the test.
        QObject::connect(site.nextPendingConnection(), &QTcpSocket::readyRead, [] { ADD_FAILURE(); });
    });

    // The refusal still completes a document: the engine's error page, whose text names the
    // certificate error.
    load([&] { browser->navigate(QString("https://127.0.0.1:%1/").arg(site.serverPort())); });
    EXPECT_THAT(bodyText().toStdString(), testing::HasSubstr("ERR_CERT"));
}

// Over HTTP/2 the engine keeps its connections whatever a request says, and resends when one breaks.
TEST_F(Browsing, OffersASecureSiteOnlyHttp11)
{
    // A plain TCP server that never answers is enough here, since the client's opening message of
    // the TLS handshake already lists, unencrypted, the protocols it offers.
    QTcpServer site;
    ASSERT_TRUE(site.listen(QHostAddress::LocalHost));
    browser->navigate(QString("https://127.0.0.1:%1/").arg(site.serverPort()));
    ASSERT_TRUE(waitUntil([&] { return site.hasPendingConnections(); }));

    QTcpSocket* connection = site.nextPendingConnection();
    QByteArray greeting;
    // In that list a length byte precedes each name: 8 for "http/1.1", 2 for "h2". The greeting is
    // gathered across reads, as it may arrive in pieces.
    ASSERT_TRUE(waitUntil([&] { return (greeting += connection->readAll()).contains("\x08http/1.1"); }));
    EXPECT_FALSE(greeting.contains("\x02h2\x08http/1.1"));
}

TEST_F(Browsing, APageThatHangsFailsTheCallAndTheNextNavigationWorks)
{
    // A patience of three seconds bounds the wait for the looping handler; with the fixture's
    // sixty the test would take that much longer to see the failure.
    start(std::chrono::seconds(3));
    show(button("for (;;);"));
    EXPECT_EQ(errorOf([&] { pressButton(); }), errors::BrowserFailure);
    EXPECT_FALSE(browser->hasDocument());
    show("alive");
    EXPECT_EQ(bodyText(), "alive");
    // One for the page that later hung and one for "alive". Giving up on the hung page raises no
    // document event of its own.
    EXPECT_EQ(documents, 2);
}

TEST_F(Browsing, APageThatHangsWhileLoadingCanBeLeft)
{
    start(std::chrono::seconds(3));
    // The alert comes before the endless loop, so a recorded box tells the test that the script is
    // running. The page never completes, which leaves "alive" as the only document counted.
    server.mountPage("/hang", "<script>alert('here'); for (;;);</script>");
    browser->navigate(server.url("/hang"));
    ASSERT_TRUE(waitUntil([&] { return !boxes->shown.isEmpty(); }));
    show("alive");
    EXPECT_EQ(bodyText(), "alive");
    EXPECT_EQ(documents, 1);
}

TEST_F(Browsing, ARendererThatDiesWhileLoadingCompletesWithoutADocument)
{
    show("first");
    // This address ends the page's renderer process. load still returns, so the document event
    // must come even though hasDocument() is false afterwards and page calls fail with NoObject.
    load([&] { browser->navigate("chrome://kill"); });
    EXPECT_FALSE(browser->hasDocument());
    EXPECT_EQ(errorOf([&] { bodyText(); }), errors::NoObject);
    show("alive");
    EXPECT_EQ(bodyText(), "alive");
}

// The gate passes a socket's opening as it is: the upgrade must be asked for, not a closed connection.
TEST_F(Browsing, ASocketOfTheSiteOpensAndCarriesMessages)
{
    show("<script>const socket = new WebSocket('ws' + location.origin.slice(4) + '/socket');"
         "socket.onopen = () => socket.send('こんにちは');"
         "socket.onmessage = message => document.title = message.data</script>");
    EXPECT_TRUE(waitUntil([&] { return browser->locationName() == u"こんにちは"; }));
    // The server records the opening and the message as separate requests, so the text is found in
    // the second one.
    ASSERT_THAT(server.requestsTo(u"/socket"), testing::SizeIs(2));
    EXPECT_EQ(server.requestsTo(u"/socket")[1].field(u"data"), "こんにちは");
}

// What goes by a road of its own past the gate is not there to be used.
TEST_F(Browsing, OffersNoTransportThatBypassesTheGate)
{
    show("<script>document.title = typeof WebTransport</script>");
    EXPECT_EQ(browser->locationName(), "undefined");
}

// After a press the page sends nothing more by itself, until a person presses something in it.
TEST_F(Browsing, APersonsClickReleasesThePageThatAPressHeld)
{
    server.mountPage("/vote", "voted");
    // The form targets a frame, so the page itself survives the vote and can be clicked
    // afterwards. The submit button covers 300 by 200 pixels from the top left corner, which puts
    // the click at (100, 100) well inside it.
    show(
        "<iframe name=result></iframe><form action=/vote method=post target=result><input name=a value=1>"
        "<input type=submit value=投票 style='position: fixed; left: 0; top: 0; width: 300px; height: 200px'>"
        "</form>");
    QWidget window;
    QWidget* view = browser->makeView(&window);
    window.resize(400, 300);
    view->resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    Origins site;
    site.add(QUrl(server.url()));
    // Returns the callback's own result together with the account of what was sent while it ran.
    // sendOnlyTo has to come before the submit, since it sets the limits for that call.
    const auto [pressed, sent] = browser->withDocumentSending([&](const Document& page) {
        page.sendOnlyTo(site);
        return Document::submit(page.forms()[0]);
    });
    EXPECT_TRUE(pressed);
    EXPECT_EQ(sent.requests, 1);
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo(u"/vote").size() == 1 && !browser->busy(); }));

    // The view passes a click on to the page only once it shows the page, with its button's face.
    ASSERT_TRUE(
        waitUntil([&] { return view->grab().toImage().pixelColor(100, 100) == QColor(0xef, 0xef, 0xef); }));
    // The engine may receive its input in a child widget that stands as the view's focus proxy.
    // QTest delivers to exactly the widget it is given, so the proxy is preferred when there is
    // one.
    QWidget* surface = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(waitUntil([&] { return server.requestsTo(u"/vote").size() == 2; }));
}

TEST_F(Browsing, EachBrowserHasItsOwnCookies)
{
    server.mount("/login", [](const demo::Request&) { return demo::Reply{.cookies = {{"session", "7"}}}; });
    load([&] { browser->navigate(server.url("/login")); });
    show("");
    // Replaces the browser but not the server, so the record of /page holds one request from each
    // browser: the first carries the session cookie, the second none.
    start(std::chrono::seconds(60));
    show("");
    const auto requests = server.requestsTo(u"/page");
    EXPECT_EQ(requests.value(0).cookies.value("session"), "7");
    EXPECT_TRUE(requests.value(1).cookies.isEmpty());
}

} // namespace
} // namespace zq
