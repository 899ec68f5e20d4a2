#pragma once

#include "demo/sample_analysis.h"
#include "tests/support/sqlite.h"
#include "tests/support/support.h"
#include "watchlist/rules/viewer.h"
#include "watchlist/startup.h"
#include "watchlist/widgets/list_grid.h"

#include <QApplication>

namespace zq::watchlist {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

MATCHER_P(Holds, text, "holds " + testing::PrintToString(text))
{
    return arg.contains(QString(text));
}

template <typename Control>
Control& child(const QObject& parent, const QString& name)
{
    auto* control = parent.findChild<Control*>(name);
    if (!control)
        throw Error(errors::NoObject, name);
    return *control;
}

// Acts on the next modal dialog once it is open, and closes it if the action did not.
void whenDialogOpens(const std::function<void(QDialog&)>& act);

// A home folder with a small analysis database, and the viewer on it. Today is 17 March 2024.
//
//   today      中山 5R 06243A05: 01 アオゾラ (won), 02 コモレビステップ (second)
//              阪神 11R 09241811: 02 ミナモ, 10 ツキヨノパレードー (not yet run)
//   10 March   中山 1R 06243801: 03 ハルカゼ (won), 04 ヤマビコ
//
//   本命 / 人気馬 by 山田: the favourite of each race     穴 / 大穴's by 佐藤: odds of 10 and more, or a ☆
class ViewerTest : public testing::Test {
protected:
    ViewerTest();

    // Runs Main in a fresh viewer, as a new start of the program would. False if the start failed.
    bool start(const QString& commandLine = {});

    QStringList sql(const QString& statements) const { return test::sqlite(database, statements); }
    QStringList hits(const QString& columns = "馬名,名称") const;
    QStringList errorLines() const { return home.logLines().filter("|ERROR|"); }

    template <typename Control = QWidget>
    Control& control(const QString& name) const
    {
        return child<Control>(*window, name);
    }

    ListGrid& grid() const { return control<ListGrid>("vaSpread1"); }
    int columnOf(const QString& item) const;
    QStringList headings() const;
    QStringList column(const QString& item) const;

    // These work the controls with mouse and keys.
    void click(const QString& name) const;
    void choose(const QString& combo, const QString& entry) const;
    void type(const QString& combo, const QString& text) const;
    void menu(const QString& item) const;
    void clickHeading(const QString& item) const;
    void pickDay(int dayOfMarch) const;

    test::TemporaryHome home;
    const QString database = home.path("ZiZareriv.mdb");
    test::RecordedMessageBoxes boxes{programTitle};
    std::unique_ptr<Viewer> viewer;
    std::unique_ptr<frmZqWatchlist> window;
};

} // namespace zq::watchlist
