/*
 * Builds the controls that narrow the list, fills them from the database and turns what they show
 * into a Filters value. The constructor creates every control once; later refills change only
 * their entries, captions and visibility. Each option button carries the value for the query in a
 * property beside its caption, and 全て, offered first everywhere but in the date, means no
 * restriction. Choices leave as signals. Setting a combo from the program emits none of them, but
 * checking another option emits filterChosen, whoever does it.
 */
#include "watchlist/widgets/filter_band.h"

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/system/controls.h"
#include "watchlist/rules/viewer.h"
#include "watchlist/widgets/flow_layout.h"
#include "watchlist/widgets/pictures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace zq::watchlist {
namespace {

constexpr char16_t everything[] = u"全て";
// The dynamic property that holds an option's query value: the course code of a venue or the two
// digits of a race.
constexpr const char* tagProperty = "Tag";
constexpr int venuesOffered = 3;
constexpr int racesOfADay = 12;

// A caption that runs an action on one kind of mouse event. The gesture must be a mouse event,
// because the handler casts to QMouseEvent, and the mouse button itself is not looked at.
class GestureLabel final : public QLabel {
public:
    GestureLabel(const QString& caption, QEvent::Type gesture, std::function<void()> action)
        : QLabel(caption), m_gesture(gesture), m_action(std::move(action))
    {
    }

private:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            return true; // or the release would go to the parent
        if (event->type() != m_gesture || !isEnabled())
            return QLabel::event(event);
        // Having taken the press, the label also gets a release that happens outside it. Dragging
        // off the caption before letting go therefore cancels the action.
        if (rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            m_action();
        return true;
    }

    QEvent::Type m_gesture;
    std::function<void()> m_action;
};

QGridLayout* tightGrid(QWidget* owner, int margin = 0)
{
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(margin, margin / 2, margin, margin / 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    return grid;
}

// Filling an emptied combo makes its first entry current, so each refill also resets the choice to
// 全て.
void offer(QComboBox* combo, const QStringList& choices)
{
    combo->clear();
    combo->addItems(QStringList(QString::fromUtf16(everything)) + choices);
}

void showText(QComboBox* combo, const QString& text)
{
    // A text that is not among the entries gives index -1, which empties the field; the next line
    // then shows the text all the same. Neither call emits activated, so no filterChosen follows.
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
}

std::optional<QString> unlessEverything(const QString& text)
{
    return text == QStringView(everything) ? std::nullopt : std::optional(text);
}

} // namespace

// The four makers set the control pointers that the other methods use without a test, so all of
// them must run here.
FilterBand::FilterBand(Viewer& viewer) : m_viewer(viewer)
{
    auto* flow = new FlowLayout(this);
    flow->setContentsMargins(6, 4, 6, 4);
    flow->setSpacing(6);
    for (QWidget* block : {makeDateAndVenues(), makeRaces(), makeFavouriteCombos(), makeButtons()})
        flow->addWidget(block);
}

FilterBand::Selection FilterBand::selection() const
{
    return {m_cboYmd->currentText(),   m_optBa->checkedId(),     m_optRace->checkedId(),
            m_cboGroup->currentText(), m_cboName->currentText(), m_cboUser->currentText()};
}

void FilterBand::select(const Selection& selection)
{
    showDate(selection.date);
    // Checking another option emits filterChosen at once, while the three combos below still show
    // their former text. The index must be that of an existing button: 0 to 3 for venues, 0 to 12
    // for races.
    m_optBa->button(selection.intBaIndex)->setChecked(true);
    m_optRace->button(selection.intRaceIndex)->setChecked(true);
    showText(m_cboGroup, selection.group);
    showText(m_cboName, selection.name);
    showText(m_cboUser, selection.author);
}

void FilterBand::showDate(const QString& date)
{
    showText(m_cboYmd, date);
}

Filters FilterBand::filters() const
{
    const Selection shown = selection();
    Filters filters{.date = storedDate(shown.date),
                    .group = unlessEverything(shown.group),
                    .name = unlessEverything(shown.name),
                    .author = unlessEverything(shown.author)};
    // Index 0 is 全て and leaves the course unset. The code comes from the property and the name
    // from the caption, both put there by offerVenues.
    if (shown.intBaIndex > 0) {
        filters.courseCode = m_optBa->checkedButton()->property(tagProperty).toString();
        filters.courseName = m_optBa->checkedButton()->text();
    }
    // Choosing 7R has index 7 and gives the race "07".
    if (shown.intRaceIndex > 0)
        filters.race = m_optRace->checkedButton()->property(tagProperty).toString();
    return filters;
}

void FilterBand::subOptSet()
{
    // An exception in one step skips those after it: a race that cannot be locked, for example,
    // leaves groups and authors as they were.
    m_viewer.log.trap("subOptSet", [this] {
        m_cboYmd->clear();
        // The dates get no 全て, so one day is always part of the filter.
        m_cboYmd->addItems(hitDates(m_viewer.dbAnalyze, m_viewer.switches.strRKey));
        offerVenues(hitVenues(m_viewer.dbAnalyze));
        if (!m_viewer.switches.strRKeyR.isEmpty())
            lockRace(m_viewer.switches.strRKeyR);
        offer(m_cboGroup, hitGroups(m_viewer.dbAnalyze));
        offer(m_cboUser, favouriteAuthors(m_viewer.dbAnalyze));
    });
}

// The names depend on the group. They are reset to 全て first, so a name of the former group cannot
// stay chosen, and without a group no others are offered.
void FilterBand::subNameListSet()
{
    offer(m_cboName, {});
    if (const auto group = filters().group)
        m_cboName->addItems(hitNames(m_viewer.dbAnalyze, *group));
}

// In the parent's coordinates, so the band must already stand in a parent. A button 80 wide and 24
// high at (300, 10) gives (260, 34): half a button to the left, just below it.
QPoint FilterBand::calendarCorner() const
{
    return m_calendarButton->mapTo(parentWidget(),
                                   QPoint(-m_calendarButton->width() / 2, m_calendarButton->height()));
}

void FilterBand::offerVenues(const QList<Venue>& venues)
{
    // Option 0 is 全て and stays as it is, so venue n of the list, counted from 0, belongs to button
    // n + 1. Venues after the third are not offered.
    for (int index = 1; index <= venuesOffered; ++index) {
        QAbstractButton* option = m_optBa->button(index);
        option->setVisible(index <= venues.size());
        if (index > venues.size())
            continue;
        const Venue& venue = venues[index - 1];
        option->setText(venue.name);
        option->setProperty(tagProperty, venue.code);
        // When the program was given a race key, its venue is checked and the whole group
        // disabled, which fixes the choice. Nothing in this class enables the group again.
        if (!m_viewer.switches.strRKey.isEmpty() && venue.name == m_viewer.switches.strRKeyBa) {
            option->setChecked(true);
            m_fraBa->setEnabled(false);
        }
    }
}

void FilterBand::lockRace(const QString& race)
{
    // Buttons exist for 0 to 12, so a race number of 13 finds none and ends in the error.
    QAbstractButton* option = m_optRace->button(toInteger(race));
    if (!option)
        throw Error(errors::SubscriptOutOfRange);
    option->setChecked(true);
    m_fraRace->setEnabled(false);
}

QWidget* FilterBand::makeDateAndVenues()
{
    m_cboYmd = makeCombo("cboYmd", 12, &FilterBand::filterChosen);
    m_calendarButton = newControl<QPushButton>("Command2", "過去分");
    connect(m_calendarButton, &QPushButton::clicked, this, &FilterBand::calendarToggled);

    m_fraBa = newControl<QGroupBox>("fraBa", "開催場所");
    // Three empty captions and tags hold the places until offerVenues fills them.
    m_optBa = makeOptions("optBa", QStringList(venuesOffered), QStringList(venuesOffered));
    QGridLayout* venues = tightGrid(m_fraBa, 6);
    for (int index = 0; index <= venuesOffered; ++index) {
        // The layout also gives the buttons their parent: a QButtonGroup only makes them exclusive
        // and does not own them.
        venues->addWidget(m_optBa->button(index), 0, index);
        // Each keeps its place whether it is offered or not, so that a refill never moves the band.
        venues->setColumnMinimumWidth(index, m_optBa->button(0)->sizeHint().width() + 4);
        venues->setColumnStretch(index, 1);
    }

    auto* block = new QWidget;
    QGridLayout* grid = tightGrid(block);
    grid->addWidget(makeExportLabel("Label1", "開催日", QEvent::MouseButtonRelease, TextLayout::Comment), 0,
                    0);
    grid->addWidget(m_cboYmd, 0, 1);
    grid->addWidget(m_calendarButton, 0, 2);
    grid->addWidget(m_fraBa, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return block;
}

QWidget* FilterBand::makeRaces()
{
    QStringList captions;
    QStringList tags;
    for (int race = 1; race <= racesOfADay; ++race) {
        captions += QString::number(race) + u'R';
        tags += formatNumber(race, u"00");
    }
    m_fraRace = newControl<QGroupBox>("fraRace", "レース番号");
    m_optRace = makeOptions("optRace", captions, tags);

    constexpr int perLine = racesOfADay / 2;
    QGridLayout* grid = tightGrid(m_fraRace, 6);
    grid->addWidget(m_optRace->button(0), 0, 0);
    for (int race = 1; race <= racesOfADay; ++race)
        grid->addWidget(m_optRace->button(race), (race - 1) / perLine, 1 + (race - 1) % perLine);
    return m_fraRace;
}

QWidget* FilterBand::makeFavouriteCombos()
{
    // The group has a signal of its own because a new group also calls for new names, which
    // subNameListSet offers.
    m_cboGroup = makeCombo("cboGroup", 22, &FilterBand::groupChosen);
    m_cboName = makeCombo("cboName", 22, &FilterBand::filterChosen);
    m_cboUser = makeCombo("cboUser", 22, &FilterBand::filterChosen);

    auto* block = new QWidget;
    QGridLayout* grid = tightGrid(block);
    const auto addLine = [&](int line, const QString& name, const QString& caption, TextLayout layout,
                             QComboBox* combo) {
        // The caption in front of each combo doubles as an export command, run by a double click.
        grid->addWidget(makeExportLabel(name, caption, QEvent::MouseButtonDblClick, layout), line, 0);
        grid->addWidget(combo, line, 1);
        offer(combo, {});
    };
    addLine(0, "Label2", "グループ", TextLayout::Full, m_cboGroup);
    addLine(1, "Label3", "名称", TextLayout::Mail, m_cboName);
    addLine(2, "Label4", "作者名", TextLayout::Simple, m_cboUser);
    return block;
}

QWidget* FilterBand::makeButtons()
{
    auto* csv = newControl<QPushButton>("cmdOutputCSV");
    csv->setIcon(csvPicture(palette().color(QPalette::ButtonText)));
    csv->setIconSize(csvPictureSize);
    csv->setToolTip("ターフリンクス向けCSV出力");
    // The button shows only a picture, so accessibility tools need a name in words.
    csv->setAccessibleName(csv->toolTip());
    connect(csv, &QPushButton::clicked, this, &FilterBand::csvExportAsked);

    auto* close = newControl<QPushButton>("Command1", "閉じる");
    close->setMinimumHeight(csv->sizeHint().height());
    connect(close, &QPushButton::clicked, this, &FilterBand::closeAsked);

    auto* block = new QWidget;
    QGridLayout* grid = tightGrid(block);
    grid->addWidget(csv, 0, 0);
    grid->addWidget(close, 0, 1);
    return block;
}

QComboBox* FilterBand::makeCombo(const QString& name, int characters, void (FilterBand::*chosen)())
{
    auto* combo = newControl<QComboBox>(name);
    combo->setEditable(true);
    // A typed text is never added to the entries, and without a completer Qt does not finish it
    // with an entry that begins alike.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // The width follows from the number of characters, not from the entries, so a refill leaves
    // the combo's size alone. This policy also reserves room for an icon, which the empty icon
    // size takes away.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setIconSize({0, 0});
    combo->setMinimumContentsLength(characters);
    // Leaving the field would choose a typed entry, and redraw the list under the click that left it.
    disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    // activated comes only from the user's choice, unlike currentIndexChanged, which would also
    // fire on every refill.
    connect(combo, &QComboBox::activated, this, chosen);
    return combo;
}

// Captions and tags are matched by position, so both lists need the same length. The id of a
// button is its position, with 全て at 0.
QButtonGroup* FilterBand::makeOptions(const char* name, const QStringList& captions, const QStringList& tags)
{
    auto* options = new QButtonGroup(this);
    const auto add = [&](const QString& caption, const QString& tag) {
        const int index = static_cast<int>(options->buttons().size());
        auto* option = newControl<QRadioButton>(controlName(name, index), caption);
        option->setProperty(tagProperty, tag);
        // Checked before the signal is connected below, so building the band emits no
        // filterChosen.
        option->setChecked(index == 0);
        options->addButton(option, index);
    };
    add(QString::fromUtf16(everything), "0");
    for (qsizetype i = 0; i < captions.size(); ++i)
        add(captions[i], tags[i]);

    // Not "clicked", which misses a choice made with the arrow keys.
    connect(options, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A new choice toggles two buttons, the old one off and the new one on; only the second
        // counts, or each choice would be reported twice.
        if (checked)
            emit filterChosen();
    });
    return options;
}

QLabel* FilterBand::makeExportLabel(const QString& name, const QString& caption, QEvent::Type gesture,
                                    TextLayout layout)
{
    return newControl<GestureLabel>(name, caption, gesture, [this, layout] { emit textExportAsked(layout); });
}

} // namespace zq::watchlist
