/*
 * Gives a browser test a practice server, recorded message boxes and a browser whose completion
 * events are counted. Tests load pages through the helpers and then compare page text and counts.
 */
#pragma once

#include "demo/practice_server.h"
#include "platform/browser/browser.h"
#include "tests/support/support.h"

namespace zq::test {

class BrowserFixture : public testing::Test {
protected:
    BrowserFixture() { start(std::chrono::seconds(60)); }

    // A second call replaces the browser but keeps the server, the boxes and both counters, so
    // counts run on across browsers.
    void start(std::chrono::milliseconds patience)
    {
        browser = std::make_unique<Browser>(boxes, patience);
        browser->onDocumentComplete = [this] { ++documents; };
        browser->onDownloadComplete = [this] { ++downloads; };
    }

    // Runs a command and waits for the page that it leads to.
    void load(const std::function<void()>& command)
    {
        // Read before the command runs, so an event that fires inside the call shows as a
        // mismatch.
        const int before = documents;
        command();
        EXPECT_EQ(documents, before) << "the event came inside the call";
        ASSERT_TRUE(waitUntil([&] { return documents > before && !browser->busy(); }));
    }

    void show(const QString& html)
    {
        server.mountPage("/page", html);
        load([&] { browser->navigate(server.url("/page")); });
    }

    QString bodyText()
    {
        return browser->withDocument([](const Document& page) { return page.body().innerText(); });
    }

    demo::PracticeServer server;
    std::shared_ptr<RecordedMessageBoxes> boxes = std::make_shared<RecordedMessageBoxes>("Zq");
    std::unique_ptr<Browser> browser;
    int documents = 0;
    int downloads = 0;
};

} // namespace zq::test
