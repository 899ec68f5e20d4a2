/*
 * Shows the sale day and lets the user choose course and race. The widgets themselves hold the
 * state: the getters read the date label, the two lists and even the caption of the day switch.
 * Changes are announced by raceChanged; where the program changes several things together, the
 * bar's signals are blocked meanwhile and one signal follows. The day switch only emits
 * daySwitchPressed, and its caption stays until setDayOffset is called.
 */
#include "betdesk/widgets/race_bar.h"

#include "betdesk/store/programme.h"
#include "platform/system/controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zq::betdesk {
namespace {

// The caption names the sale that a press switches to, hence the opposite of the current one.
// dayOffset compares against it, so both texts are state as well as display.
const char* const switchToTomorrow = "前日発売";
const char* const switchToToday = "当日発売";

} // namespace

RaceBar::RaceBar()
    : m_lblDate(newControl<QLabel>("lblDate")), m_lblZen(newControl<QLabel>("lblZen", "前日発売処理中")),
      m_cmdZen(newControl<QPushButton>("cmdZen")), m_cmbJomei(newControl<QComboBox>("cmbJomei")),
      m_cmbRace(newControl<QComboBox>("cmbRace"))
{
    makeReadout(*m_lblDate);
    preferFont(*m_lblDate, "Tahoma", 9, false);
    m_lblDate->setMinimumWidth(m_lblDate->fontMetrics().horizontalAdvance("  8888/88/88  "));
    m_lblZen->setAlignment(Qt::AlignCenter);
    preferFont(*m_lblZen, "ＭＳ Ｐゴシック", 9, true);
    setTextColour(*m_lblZen, Qt::red);
    keepPlaceWhenHidden(*m_lblZen);
    m_cmdZen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_cmbJomei->setMinimumContentsLength(5);
    m_cmbRace->setMinimumContentsLength(3);
    m_cmbRace->setMaxVisibleItems(12);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setVerticalSpacing(0);
    layout->addWidget(new QLabel("日付"), 0, 0);
    layout->addWidget(m_lblDate, 0, 1);
    layout->addWidget(m_lblZen, 1, 1);
    layout->addWidget(m_cmdZen, 0, 2, 2, 1);
    for (const auto& [caption, list] : {std::pair{"場名", m_cmbJomei}, std::pair{"レース番号", m_cmbRace}}) {
        auto* label = new QLabel(caption);
        label->setIndent(fontMetrics().height() / 2);
        // columnCount grows with each widget added: the first label and list take columns 3 and 4,
        // the second pair 5 and 6.
        layout->addWidget(label, 0, layout->columnCount());
        layout->addWidget(list, 0, layout->columnCount());
        list->setAccessibleName(caption);
        connect(list, &QComboBox::currentIndexChanged, this, &RaceBar::raceChanged);
    }
    connect(m_cmdZen, &QPushButton::clicked, this, &RaceBar::daySwitchPressed);
    // Needed before dayOffset is first called: a button without a caption would read as tomorrow.
    setDayOffset(0);
}

QString RaceBar::saleDay() const
{
    return m_lblDate->text();
}

QString RaceBar::course() const
{
    return m_cmbJomei->currentText();
}

QString RaceBar::race() const
{
    return m_cmbRace->currentText();
}

int RaceBar::dayOffset() const
{
    return m_cmdZen->text() == switchToTomorrow ? 0 : 1;
}

void RaceBar::setDayOffset(int offset)
{
    // Any offset other than 0 counts as tomorrow and is read back as 1.
    m_cmdZen->setText(offset == 0 ? switchToTomorrow : switchToToday);
    m_cmdZen->setToolTip(offset == 0 ? "翌日分の購入に切り替えます" : "当日分の購入に切り替えます");
    m_lblZen->setVisible(offset != 0);
}

void RaceBar::setSaleDay(const QString& day)
{
    if (day == saleDay())
        return;
    m_lblDate->setText(day);
    emit raceChanged();
}

void RaceBar::showProgramme(const SaleDayProgramme& programme)
{
    {
        // Only the bar is silenced. The lists still report every step of the refill, but the
        // raceChanged it leads to is not emitted.
        const QSignalBlocker tellOnce(this);
        // What the programme leaves out stays as it is: the day, the state of the button, and
        // below the items of a list.
        setSaleDay(programme.day.value_or(saleDay()));
        m_cmdZen->setEnabled(programme.racesTomorrow.value_or(m_cmdZen->isEnabled()));
        for (const auto& [list, items] :
             {std::pair{m_cmbJomei, programme.courses}, {m_cmbRace, programme.races}}) {
            if (items) {
                list->clear();
                list->addItems(*items);
            }
            // Comes after the refill, because a combo box selects its first item when items are
            // added to an empty list. A list that was not refilled loses its choice too.
            list->setCurrentIndex(-1);
        }
    }
    // Emitted even when day and lists are the same as before, since the choice has been reset.
    emit raceChanged();
}

void RaceBar::chooseFirstRace()
{
    chooseItems(0, 0);
}

bool RaceBar::choose(const QString& course, const QString& race)
{
    const int courseItem = m_cmbJomei->findText(course);
    // The detour through a number drops a leading zero: "05" is looked up as "5". Text that is no
    // number becomes "0".
    const int raceItem = m_cmbRace->findText(QString::number(race.toInt()));
    if (courseItem < 0 || raceItem < 0)
        return false;
    chooseItems(courseItem, raceItem);
    return true;
}

void RaceBar::chooseItems(int course, int race)
{
    if (course == m_cmbJomei->currentIndex() && race == m_cmbRace->currentIndex())
        return;
    {
        // Without the blocker the first change would announce the new course together with the old
        // race.
        const QSignalBlocker tellOnce(this);
        m_cmbJomei->setCurrentIndex(course);
        m_cmbRace->setCurrentIndex(race);
    }
    emit raceChanged();
}

} // namespace zq::betdesk
