#pragma once

#include "betdesk/rules/amount.h"
#include "betdesk/rules/bet_types.h"
#include "platform/runtime/error.h"

#include <QStringList>
#include <QWidget>

namespace zq::demo {

// Works the bet manager's window as its user does, with mouse and key events. A control that is missing,
// hidden or disabled fails with error 5.
class BetdeskDriver {
public:
    explicit BetdeskDriver(QWidget& window) : m_window(window) {}

    // By its product name, such as "cmdBet" or "cmdOK(0)".
    template <typename Control = QWidget>
    Control& control(const QString& name) const
    {
        auto* found = m_window.findChild<Control*>(name);
        if (!found)
            throw Error(errors::InvalidCall, "No control " + name);
        return *found;
    }

    void press(const QString& button) const;
    void chooseRace(const QString& course, int race) const;
    void choose(betdesk::BetType type) const;
    void choose(betdesk::BetMethod method) const;
    void clickNumbers(int pad, const betdesk::Numbers& numbers) const;
    // On the digit keys, so a multiple of 100.
    void keyAmount(betdesk::Yen amount) const;
    // The first bet is row 1.
    void clickRow(int row) const;

    // Type, method, numbers and stake, and then "OK".
    void addBets(const betdesk::Selection& selection, betdesk::Yen stake) const;
    // All but the "OK" for a box of every runner.
    void markWholeField(betdesk::BetType type, betdesk::Yen stake) const;

    // The first so many cells of each bet, with "|" between them: "東京|11|馬連|03-12|500|12.3|11.0|6150".
    QStringList listedBets(int columns = 8) const;

private:
    template <typename Control>
    Control& usable(const QString& name) const;

    QWidget& m_window;
};

} // namespace zq::demo
