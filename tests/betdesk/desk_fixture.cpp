/*
 * Builds a temporary home with a small SQLite race database and an INI file, puts the betting
 * window on top of them and reads back what it shows, stores and logs. The constructor prepares
 * data and settings but no window, so load or open must run before tick or a reader of controls.
 * sentBets and errorsLogged ask the database and the log instead.
 */
#include "tests/betdesk/desk_fixture.h"

#include "betdesk/widgets/number_pad.h"
#include "platform/system/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTimer>

namespace zq::betdesk {

DeskTest::DeskTest()
{
    demo::createBetDatabase(databasePath);
    // In race 05262111 horse 01 has both odds and a base value, 02 and 05 have odds only, 03 a
    // base value only and the rest neither, so expected rows have empty fields there.
    sql(R"(
        INSERT INTO T番組データ (レースキー, 年月日, 頭数) VALUES
            ('05262101', '20260530', 8), ('05262102', '20260530', 6), ('05262111', '20260530', 18),
            ('08263111', '20260530', 12), ('05262211', '20260531', 16), ('05262212', '20260531', 9),
            ('05262311', '20260601', 10);
        INSERT INTO Tオッズ単複 (レースキー, 馬番1, 単勝オッズ) VALUES
            ('05262111', '01', 2), ('05262111', '02', 4), ('05262111', '05', 12.3), ('05262211', '01', 7.5);
        INSERT INTO T基準オッズ単複 (レースキー, 馬番1, 単勝基準) VALUES
            ('05262111', '01', 2.5), ('05262111', '03', 8);
    )");
    home.writeText("QELTA.INI", "[main]\r\nDBDir=" + home.path("data") + "\r\n");
    GetIniFile(services.settings, services.log);
}

void DeskTest::load()
{
    // The inner emplace destroys the old window before the driver is bound to the new one, so a
    // control reference taken before a reload dangles.
    desk.emplace(window.emplace(services));
    // A new interval leaves a running timer running and a stopped one stopped, so tick can still
    // tell whether the window started it.
    for (QTimer* timer : window->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        timer->setInterval(std::chrono::hours(1));
}

void DeskTest::open()
{
    load();
    window->ProcView();
}

void DeskTest::tick(const char* timer)
{
    auto& ticking = desk->control<QTimer>(timer);
    // A failed ASSERT leaves only this method; the calling test goes on.
    ASSERT_TRUE(ticking.isActive()) << timer;
    // The signal is raised by name because timeout is private to QTimer. Directly connected slots
    // have finished when this returns.
    QMetaObject::invokeMethod(&ticking, "timeout");
}

QStringList DeskTest::sentBets() const
{
    return sql("SELECT 場名, レース, 式別, 馬枠, 購入金額, ifnull(オッズ, ''), ifnull([(基準)], ''), "
               "ifnull(回収予測金額, '') FROM PAT通信tbl ORDER BY rowid");
}

QStringList DeskTest::errorsLogged() const
{
    return home.logLines().filter("|ERROR|");
}

QString DeskTest::text(const QString& control) const
{
    const QWidget& widget = desk->control(control);
    // A combo box has no text property; its chosen entry is currentText.
    return widget.property(widget.inherits("QComboBox") ? "currentText" : "text").toString();
}

QStringList DeskTest::items(const QString& list) const
{
    const auto& box = desk->control<QComboBox>(list);
    QStringList all;
    for (int item = 0; item < box.count(); ++item)
        all.append(box.itemText(item));
    return all;
}

Numbers DeskTest::marked(int pad) const
{
    return desk->control<NumberPad>(controlName("sprNumber", pad)).selectedNumbers();
}

bool DeskTest::isChecked(const QString& button) const
{
    return desk->control<QAbstractButton>(button).isChecked();
}

Selection marks(BetType type, BetMethod method, Numbers first, Numbers second, Numbers third)
{
    return {type, method, {std::move(first), std::move(second), std::move(third)}};
}

} // namespace zq::betdesk
