#pragma once

#include "betdesk/widgets/number_pad.h"

#include <QButtonGroup>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace zq {
class MessageBoxes;
class OwErrLog;
} // namespace zq

namespace zq::betdesk {

// The frames 式別 and 馬番／枠番: bet type, method and the three number pads.
class SelectionPanel final : public QWidget {
public:
    SelectionPanel(OwErrLog& log, MessageBoxes& boxes);

    void choose(BetType type);
    void choose(BetMethod method);
    // Another race: the pads are emptied and offer its runners.
    void setRunnerCount(int runners);

    Selection selection() const { return {m_betType, m_betMethod, GetNumberList()}; }
    void clearPad(int index);
    void clearVisiblePads();

    // A listed bet is shown with both frames locked, since only its stake may change.
    void showListedBet(BetType type, const QString& combination);
    void startNewBet();

private:
    struct PadRow {
        QLabel* label;
        NumberPad* sprNumber;
        QCheckBox* chkAll;
    };

    QGroupBox* makeTypeFrame();
    QGroupBox* makeNumberFrame();
    PadRow makePadRow(int index);

    void optShikibetsu_Click(BetType type);
    void optNumber_Click(BetMethod method);
    void chkAll_Click(int index, bool ticked);
    void sprNumber_Click(int index, int number);

    void SetNumPad();
    void DispNumberPad(PadLayout layout);
    std::array<Numbers, padCount> GetNumberList() const;
    void clearAllPads();

    OwErrLog& m_log;
    MessageBoxes& m_boxes;

    BetType m_betType = BetType::None;
    BetMethod m_betMethod = BetMethod::Normal;
    UnavailableNumbers m_numberUnavailable = UnavailableNumbers().set();
    bool m_suppressPadClear = false;

    QButtonGroup m_optShikibetsu;
    QButtonGroup m_optNumber;
    std::array<PadRow, padCount> m_pads{};
};

} // namespace zq::betdesk
