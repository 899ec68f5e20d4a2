#pragma once

#include "betdesk/main_window.h"
#include "common/services.h"
#include "demo/betdesk_driver.h"
#include "demo/sample_races.h"
#include "tests/support/sqlite.h"
#include "tests/support/support.h"

#include <optional>

namespace zq::betdesk {

using enum BetType;
using enum BetMethod;
using testing::ElementsAre;
using testing::IsEmpty;

// The real window over a real Zq.mdb, with few and round odds. Today 東京 has races 1 (8 runners), 2 (6) and
// 11 (18), and 京都 has 11 (12); tomorrow 東京 has 11 (16) and 12. The timers tick only when a test says so.
class DeskTest : public testing::Test {
protected:
    DeskTest();
    void SetUp() override { open(); }

    // Loads the window, anew if there is one, and shows it.
    void open();
    void load();
    void tick(const char* timer);

    QStringList sql(const QString& statements) const { return test::sqlite(databasePath, statements); }
    // Each row of the command table, in the form of listedBets.
    QStringList sentBets() const;
    QStringList errorsLogged() const;

    QString text(const QString& control) const;
    QStringList items(const QString& list) const;
    Numbers marked(int pad) const;
    bool isChecked(const QString& button) const;
    bool isEnabled(const QString& control) const { return desk->control(control).isEnabled(); }

    const test::TemporaryHome home;
    const QString databasePath = home.path("Zq.mdb");
    test::RecordedMessageBoxes boxes{betdeskTitle};
    Services services{boxes, [] { return QDateTime({2026, 5, 30}, {10, 0}); }};
    std::optional<frmZqBetdesk> window;
    std::optional<demo::BetdeskDriver> desk;
};

Selection marks(BetType type, BetMethod method, Numbers first, Numbers second = {}, Numbers third = {});

} // namespace zq::betdesk
