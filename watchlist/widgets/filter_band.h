#pragma once

#include "watchlist/rules/filter_choices.h"
#include "watchlist/rules/filters.h"
#include "watchlist/rules/text_layouts.h"

#include <QEvent>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zq::watchlist {

struct Viewer;

// The controls above the list. They stand in one line where there is room, and wrap where there is not.
class FilterBand final : public QWidget {
    Q_OBJECT

public:
    // What the controls show, which need not be among their entries.
    struct Selection {
        QString date;
        int intBaIndex = 0;
        int intRaceIndex = 0;
        QString group;
        QString name;
        QString author;
    };

    explicit FilterBand(Viewer& viewer);

    Selection selection() const;
    void select(const Selection& selection);
    void showDate(const QString& date);
    Filters filters() const;

    // Offers what the hits hold, and selects the newest date.
    void subOptSet();
    void subNameListSet();

    QPoint calendarCorner() const;

signals:
    void filterChosen();
    void groupChosen();
    void calendarToggled();
    void textExportAsked(zq::watchlist::TextLayout layout);
    void csvExportAsked();
    void closeAsked();

private:
    QWidget* makeDateAndVenues();
    QWidget* makeRaces();
    QWidget* makeFavouriteCombos();
    QWidget* makeButtons();
    QComboBox* makeCombo(const QString& name, int characters, void (FilterBand::*chosen)());
    QButtonGroup* makeOptions(const char* name, const QStringList& captions, const QStringList& tags);
    QLabel* makeExportLabel(const QString& name, const QString& caption, QEvent::Type gesture,
                            TextLayout layout);
    void offerVenues(const QList<Venue>& venues);
    void lockRace(const QString& race);

    Viewer& m_viewer;
    QComboBox* m_cboYmd = nullptr;
    QComboBox* m_cboGroup = nullptr;
    QComboBox* m_cboName = nullptr;
    QComboBox* m_cboUser = nullptr;
    QGroupBox* m_fraBa = nullptr;
    QGroupBox* m_fraRace = nullptr;
    QButtonGroup* m_optBa = nullptr;
    QButtonGroup* m_optRace = nullptr;
    QPushButton* m_calendarButton = nullptr;
};

} // namespace zq::watchlist
