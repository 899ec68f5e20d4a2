/*
 * Lets the user compose a bet from a type, a method and up to three number pads. Choosing an
 * option, by click or by code, toggles its radio button, and that runs the handler which stores
 * the choice and calls SetNumPad to rearrange the pads. A click on a pad is first checked against
 * the selection rules, then changes the selection, and may in turn choose another method. The
 * selection itself stays in the pads and is collected by GetNumberList.
 */
#include "betdesk/widgets/selection_panel.h"

#include "betdesk/rules/selection_rules.h"
#include "family/error_log.h"
#include "platform/system/controls.h"
#include "platform/system/message_box.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace zq::betdesk {
namespace {

// The handler runs at once, also when code chooses the option.
template <typename Choice, std::size_t Count, typename Handler>
void addOptions(const char* name, const std::array<Choice, Count>& choices, QButtonGroup& group,
                QBoxLayout& layout, Handler handler)
{
    for (const Choice choice : choices) {
        const int index = static_cast<int>(choice);
        auto* option = newControl<QRadioButton>(controlName(name, index), captionOf(choice));
        option->setFixedHeight(option->fontMetrics().height() + 4);
        option->setFocusPolicy(Qt::ClickFocus);
        // The enum value is the button's id, which lets choose find the button and the handler
        // below turn the id back into a choice.
        group.addButton(option, index);
        layout.addWidget(option);
    }
    // The handler is captured by value, because the connection outlives this call.
    QObject::connect(&group, &QButtonGroup::idToggled, &group, [&group, handler](int index, bool chosen) {
        // Tab stops at the chosen option only, and the arrow keys go on from there.
        group.button(index)->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
        // A change toggles two options, the old one off and the new one on. Only the second is a
        // choice.
        if (chosen)
            handler(static_cast<Choice>(index));
    });
}

} // namespace

SelectionPanel::SelectionPanel(OwErrLog& log, MessageBoxes& boxes) : m_log(log), m_boxes(boxes)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(makeTypeFrame());
    layout->addWidget(makeNumberFrame());
    // Must come last, as it goes through m_pads, which makeNumberFrame fills. Until setRunnerCount
    // is called, all numbers are marked unavailable.
    SetNumPad();
}

QGroupBox* SelectionPanel::makeTypeFrame()
{
    auto* frame = newControl<QGroupBox>("fraShikibetsu", "式別");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(0);
    addOptions("optShikibetsu", betTypes, m_optShikibetsu, *layout, [this](BetType type) {
        m_log.trap("optShikibetsu_Click", [&] { optShikibetsu_Click(type); });
    });
    return frame;
}

QGroupBox* SelectionPanel::makeNumberFrame()
{
    auto* frame = newControl<QGroupBox>("fraNumber", "馬番／枠番");
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 2, 2, 2);

    auto* methods = new QHBoxLayout;
    layout->addLayout(methods);
    addOptions("optNumber", betMethods, m_optNumber, *methods,
               [this](BetMethod method) { m_log.trap("optNumber_Click", [&] { optNumber_Click(method); }); });
    methods->addStretch();
    // It has an index among the methods, but no bet type offers it.
    newControl<QRadioButton>(controlName("optNumber", 1), "総流し", frame)->hide();

    auto* pads = new QGridLayout;
    layout->addLayout(pads);
    layout->addStretch();
    pads->setHorizontalSpacing(3);
    for (int index = 0; index < padCount; ++index) {
        // The assignment yields the stored element, so the three names refer to the row in m_pads
        // and not to a temporary.
        const auto& [label, pad, box] = m_pads[index] = makePadRow(index);
        pads->addWidget(label, index, 0);
        pads->addWidget(pad, index, 1, Qt::AlignLeft);
        pads->addWidget(box, index, 2);

        // Room for either kind of pad, so that nothing moves when the bet type changes.
        pads->setRowMinimumHeight(index, pad->sizeHint().height());
        // The height above was that of the two-row pad which the constructor leaves. The width is
        // taken from the bracket pad, whose caption column can be wider.
        pad->showNumbers(true, m_numberUnavailable);
        pads->setColumnMinimumWidth(1, pad->sizeHint().width());
    }
    pads->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance("３着馬") + 2);
    return frame;
}

SelectionPanel::PadRow SelectionPanel::makePadRow(int index)
{
    constexpr const char* labelNames[] = {"lblJiku", "lblAite", "lbl3chaku"};
    const PadRow row{newControl<QLabel>(labelNames[index]),
                     newControl<NumberPad>(controlName("sprNumber", index)),
                     newControl<QCheckBox>(controlName("chkAll", index), "全通り")};
    row.label->setAlignment(Qt::AlignCenter);
    keepPlaceWhenHidden(*row.label);
    keepPlaceWhenHidden(*row.sprNumber);
    // The index is captured by value: the same handler serves all rows and has to know which one
    // was clicked.
    connect(row.sprNumber, &NumberPad::numberClicked, this, [this, index](int number) {
        m_log.trap("sprNumber_Click", [&] { sprNumber_Click(index, number); });
    });
    // toggled is also emitted when code changes the box, so clearPad and sprNumber_Click both end
    // up in chkAll_Click.
    connect(row.chkAll, &QCheckBox::toggled, this,
            [this, index](bool ticked) { chkAll_Click(index, ticked); });
    return row;
}

void SelectionPanel::choose(BetType type)
{
    // A type without an option is ignored. If the option is already chosen, nothing toggles and
    // the handler does not run.
    if (QAbstractButton* option = m_optShikibetsu.button(static_cast<int>(type)))
        option->setChecked(true);
}

void SelectionPanel::choose(BetMethod method)
{
    // The method must be one of betMethods, since only those have a button in the group. Choosing
    // the current one again has no effect.
    m_optNumber.button(static_cast<int>(method))->setChecked(true);
}

void SelectionPanel::setRunnerCount(int runners)
{
    // showNumbers keeps the selection, so without this the numbers of the previous race would stay
    // selected.
    clearAllPads();
    for (int number = 1; number <= mostRunners; ++number)
        m_numberUnavailable[number - 1] = number > runners;
    // The pads still show the old numbers until this redraws them. With 16 runners, the cells of
    // 17 and 18 become empty on a horse pad.
    SetNumPad();
}

void SelectionPanel::clearPad(int index)
{
    // A tick beside an empty pad would claim numbers that are not selected.
    m_pads[index].chkAll->setChecked(false);
    // Unticking empties the pad through chkAll_Click, but only if the box was ticked. This covers
    // numbers that were clicked one by one.
    m_pads[index].sprNumber->ClearSelection();
}

void SelectionPanel::clearVisiblePads()
{
    // isHidden asks about the pad itself. isVisible would be false for all pads as long as the
    // window is not shown.
    for (int index = 0; index < padCount; ++index)
        if (!m_pads[index].sprNumber->isHidden())
            clearPad(index);
}

void SelectionPanel::clearAllPads()
{
    for (int index = 0; index < padCount; ++index)
        clearPad(index);
}

void SelectionPanel::showListedBet(BetType type, const QString& combination)
{
    // Type and method come before the numbers, because a change of type empties the pads. If the
    // type is the same, its handler does not run, so the method and the pads are reset explicitly
    // as well.
    choose(type);
    choose(BetMethod::Normal);
    clearAllPads();
    // The numbers are selected directly rather than through sprNumber_Click, so neither the click
    // rules nor a change of method interferes.
    const auto cells = cellsShowing(type, combination);
    for (int index = 0; index < padCount; ++index)
        for (const int number : cells[index])
            m_pads[index].sprNumber->select(number, true);
    setEnabled(false);
}

void SelectionPanel::startNewBet()
{
    // Type and method stay as they are, including those that showListedBet has set.
    clearAllPads();
    setEnabled(true);
}

void SelectionPanel::optShikibetsu_Click(BetType type)
{
    if (type == m_betType)
        return;
    // Stored first, since choosing the method below can already run SetNumPad, which reads it.
    m_betType = type;
    clearAllPads();
    // Done before the options are enabled or disabled, so that the choice does not rest on a
    // method of the previous type.
    choose(BetMethod::Normal);
    for (const BetMethod method : betMethods)
        m_optNumber.button(static_cast<int>(method))->setEnabled(offersMethod(type, method));
    // Not redundant: if the method was Normal already, the call above toggled nothing and the pads
    // still have the old arrangement.
    SetNumPad();
}

void SelectionPanel::optNumber_Click(BetMethod method)
{
    m_betMethod = method;
    SetNumPad();
}

void SelectionPanel::chkAll_Click(int index, bool ticked)
{
    NumberPad& pad = *m_pads[index].sprNumber;
    if (ticked) {
        for (int number = 1; number <= mostRunners; ++number)
            if (!m_numberUnavailable[number - 1])
                pad.select(number, true);
    } else if (!std::exchange(m_suppressPadClear, false)) {
        // The exchange resets the flag as it reads it, so sprNumber_Click spares the numbers for
        // one untick only and the user's next one empties the pad again.
        pad.ClearSelection();
    }
}

void SelectionPanel::sprNumber_Click(int index, int number)
{
    const auto& [label, pad, box] = m_pads[index];
    const bool selected = pad->isSelected(number);
    if (selected && box->isChecked()) {
        // Set before the box changes, as setChecked runs chkAll_Click at once. With 1 to 8 ticked
        // as a whole, a click on 3 removes the tick but keeps the eight numbers; the select
        // further down then takes out 3 and leaves seven.
        m_suppressPadClear = true;
        box->setChecked(false);
    }

    // The count is the one before the click; the last argument tells the rules whether the click
    // would add a number or take one away.
    const QString refusal =
        CheckClickNumberPad(index, m_betType, m_betMethod, pad->GetSelectCount(), selected);
    if (!refusal.isEmpty()) {
        m_log.trap("CheckClickNumberPad", [&] { m_boxes.show({refusal, Message::Icon::Critical}); });
        return;
    }
    // From here the count includes the click, and methodAfterClick depends on it. If it returns
    // another method, choosing it rearranges the pads through optNumber_Click.
    pad->select(number, !selected);
    choose(methodAfterClick(index, m_betType, m_betMethod, pad->GetSelectCount()));
}

void SelectionPanel::SetNumPad()
{
    m_log.trap("SetNumPad", [&] {
        const PadArrangement arrangement = arrangementOf(m_betType, m_betMethod);
        for (int index = 0; index < padCount; ++index) {
            const auto& [label, pad, box] = m_pads[index];
            label->setText(arrangement.labels[index]);
            // A single pad needs no label. With two pads shown, rows 0 and 1 have one and row 2
            // does not.
            label->setVisible(arrangement.padsShown > 1 && index < arrangement.padsShown);
            pad->setVisible(index < arrangement.padsShown);
            box->setVisible(index < arrangement.boxesShown);
        }
        m_log.trap("DispNumberPad", [&] { DispNumberPad(arrangement.layout); });
    });
}

void SelectionPanel::DispNumberPad(PadLayout layout)
{
    using enum PadLayout;
    const bool brackets = layout == OneBracketPad || layout == AllBracketPads;
    // In the other layouts only the first pad is refilled; the rest keep the numbers they showed
    // last.
    const int pads = layout == AllHorsePads || layout == AllBracketPads ? padCount : 1;
    for (int index = 0; index < pads; ++index)
        m_pads[index].sprNumber->showNumbers(brackets, m_numberUnavailable);
}

std::array<Numbers, padCount> SelectionPanel::GetNumberList() const
{
    std::array<Numbers, padCount> lists;
    // Hidden pads are read too, so a list's index is always that of its row.
    for (int index = 0; index < padCount; ++index)
        lists[index] = m_pads[index].sprNumber->selectedNumbers();
    return lists;
}

} // namespace zq::betdesk
