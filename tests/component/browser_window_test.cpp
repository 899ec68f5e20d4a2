#include "component/facade/browser_window.h"
#include "demo/practice_server.h"
#include "platform/browser/browser.h"
#include "tests/support/support.h"

#include <QAction>
#include <QComboBox>
#include <QScopeGuard>
#include <QTest>

#include <future>

namespace zq::wagerlink {
namespace {

using test::waitUntil;

class BrowserForm : public testing::Test {
protected:
    BrowserForm()
    {
        server.mountPage("/one", "<title>一</title>");
        server.mountPage("/two", "<title>二</title>");
    }

    void press(const char* key) { window.widget().findChild<QAction*>(key)->trigger(); }

    bool captionBecomes(const QString& text)
    {
        return waitUntil([&] { return window.widget().windowTitle() == text; });
    }

    demo::PracticeServer server;
    frmBrowser window;
};

TEST_F(BrowserForm, StaysHiddenAndItsCaptionFollowsThePage)
{
    QStringList events;
    window.DownloadComplete = [&] { events << "download " + window.widget().windowTitle(); };
    window.DocumentComplete = [&] { events << "document"; };
    window.StartingAddress = server.url("/one");
    press("Back");
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    EXPECT_THAT(events, testing::ElementsAre("download 一", "document"));
    EXPECT_FALSE(window.widget().isVisible());

    auto* address = window.widget().findChild<QComboBox*>("cboAddress");
    address->setEditText(server.url("/two"));
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_TRUE(captionBecomes("二"));
    EXPECT_EQ(server.requestsTo(u"/two").size(), 1);
    press("Back");
    EXPECT_TRUE(captionBecomes("一"));
    press("Forward");
    EXPECT_TRUE(captionBecomes("二"));
}

TEST_F(BrowserForm, ShowsThatItIsConnectingUntilStopped)
{
    window.brwWebBrowser()->navigate(server.url("/one"));
    ASSERT_TRUE(captionBecomes("一"));
    std::promise<void> release;
    const auto atEnd = qScopeGuard([&] { release.set_value(); });
    server.mount("/one", [released = release.get_future().share()](const demo::Request&) {
        released.wait();
        return demo::Reply{};
    });

    press("Refresh");
    EXPECT_TRUE(captionBecomes("接続中..."));
    press("Stop");
    EXPECT_EQ(window.widget().windowTitle(), "一");
}

TEST_F(BrowserForm, KeepsItsOuterSizeAsItsBorderComesAndGoes)
{
    using enum frmBrowser::Measure;
    window.setMeasure(Height, 7500);
    window.show();
    const QWidget& shown = window.widget();
    EXPECT_TRUE(waitUntil([&] { return shown.height() < 500 && shown.frameSize().height() == 500; }));
    window.hide();
    EXPECT_EQ(window.measure(Height), 7500);
}

TEST_F(BrowserForm, IsPlacedInTwipsAndTheBrowserFollowsItsSize)
{
    using enum frmBrowser::Measure;
    EXPECT_EQ(window.measure(Width), 6705);
    window.show();
    for (const auto& [which, twips] :
         {std::pair{Left, 1500.F}, {Top, 300.F}, {Width, 9000.F}, {Height, 7500.F}}) {
        window.setMeasure(which, twips);
        EXPECT_EQ(window.measure(which), twips);
    }
    const QSize inside = window.widget().size();
    EXPECT_EQ(window.widget().findChild<QWidget*>("brwWebBrowser")->geometry(),
              QRect(0, 40, inside.width(), inside.height() - 43));
}

} // namespace
} // namespace zq::wagerlink
