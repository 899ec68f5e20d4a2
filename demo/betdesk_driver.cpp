/*
 * Drives the bet manager's window through simulated mouse and key events, so that its own handlers
 * run as they would for a user. Each action first gets its control through usable(), which fails
 * unless the control could be used at that moment. The larger actions, such as addBets, are
 * sequences of the small ones.
 */
#include "demo/betdesk_driver.h"

#include "betdesk/widgets/number_pad.h"
#include "platform/system/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

namespace zq::demo {
namespace {

using namespace betdesk;

// Scrolling comes first, because a click has to land in the visible part. The event goes to the
// viewport, whose coordinates visualRect uses.
void clickCell(QAbstractItemView& grid, const QModelIndex& cell)
{
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
}

void chooseItem(QComboBox& list, const QString& text)
{
    const int item = list.findText(text);
    if (item < 0)
        throw Error(errors::InvalidCall, "No item " + text);
    // The number of steps is fixed before the first key, and each key moves the choice one item:
    // from item 2 to item 5 takes three times Down. Setting the index directly would leave out the
    // key handling.
    for (int steps = std::abs(item - list.currentIndex()); steps > 0; --steps)
        QTest::keyClick(&list, item > list.currentIndex() ? Qt::Key_Down : Qt::Key_Up);
}

} // namespace

template <typename Control>
Control& BetdeskDriver::usable(const QString& name) const
{
    // What the last step has shown is laid out by now, as it would be before a person's next click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // control() fails for a missing name, and the test below for one that is hidden or disabled.
    auto& found = control<Control>(name);
    if (!found.isVisible() || !found.isEnabled())
        throw Error(errors::InvalidCall, name + " cannot be used");
    return found;
}

void BetdeskDriver::press(const QString& button) const
{
    auto& pressed = usable<QAbstractButton>(button);
    // Near the left edge, where an option's mark is.
    QTest::mouseClick(&pressed, Qt::LeftButton, {}, {8, pressed.height() / 2});
}

void BetdeskDriver::chooseRace(const QString& course, int race) const
{
    chooseItem(usable<QComboBox>("cmbJomei"), course);
    chooseItem(usable<QComboBox>("cmbRace"), QString::number(race));
}

void BetdeskDriver::choose(BetType type) const
{
    press(controlName("optShikibetsu", static_cast<int>(type)));
}

void BetdeskDriver::choose(BetMethod method) const
{
    press(controlName("optNumber", static_cast<int>(method)));
}

void BetdeskDriver::clickNumbers(int pad, const Numbers& numbers) const
{
    for (const int number : numbers) {
        // Looked up again for each number, so a click that hides or disables the pad makes the
        // next one fail.
        auto& grid = usable<NumberPad>(controlName("sprNumber", pad));
        clickCell(grid, grid.cellOf(number));
    }
}

void BetdeskDriver::keyAmount(Yen amount) const
{
    press("cmdClear");
    // With a stake unit of 100, an amount of 1200 presses 1 and then 2.
    for (const QChar digit : QString::number(amount / stakeUnit))
        press(controlName("cmdNum", digit.digitValue()));
}

void BetdeskDriver::clickRow(int row) const
{
    auto& list = usable<QTableView>("sprData");
    clickCell(list, list.model()->index(row - 1, 0));
}

void BetdeskDriver::addBets(const Selection& selection, Yen stake) const
{
    choose(selection.type);
    choose(selection.method);
    // A pad without numbers is never looked up, so it may be hidden.
    for (int pad = 0; pad < padCount; ++pad)
        clickNumbers(pad, selection.pads[pad]);
    keyAmount(stake);
    press("cmdOK(0)");
}

void BetdeskDriver::markWholeField(BetType type, Yen stake) const
{
    choose(type);
    choose(BetMethod::Box);
    press("chkAll(0)");
    keyAmount(stake);
}

QStringList BetdeskDriver::listedBets(int columns) const
{
    // Taken with control() and not usable(), so the list can be read even while it is disabled.
    const QAbstractItemModel& rows = *control<QTableView>("sprData").model();
    QStringList bets;
    // Stops one short, so the model's last row is not listed as a bet.
    for (int row = 0; row + 1 < rows.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(rows.index(row, column).data(Qt::EditRole).toString());
        bets.append(cells.join(u'|'));
    }
    return bets;
}

} // namespace zq::demo
