#pragma once

#include "watchlist/rules/list_query.h"
#include "watchlist/rules/text_layouts.h"

class QWidget;

namespace zq::watchlist {

struct Viewer;

// Takes the list out of the program. Each export reads its rows afresh and is whole before it touches the
// file or the clipboard, so one that fails tells the user and changes nothing.
class Exports {
public:
    Exports(Viewer& viewer, const ListQuery& list, QWidget& window)
        : m_viewer(viewer), m_list(list), m_window(window)
    {
    }

    // These ask for the file.
    void saveText(TextLayout layout);
    void saveCsv(const QString& shownDate);

    void subRaceCopy();
    void subFavoCopy();

private:
    std::optional<QString> askForFile(const QString& title, const QString& suffix);
    db::RecordSet rows(ListOrder order = ListOrder::ByRace) const;

    Viewer& m_viewer;
    const ListQuery& m_list;
    QWidget& m_window;
    QString m_folder;
    QString m_fileName; // the dialog proposes the one that it held last
};

} // namespace zq::watchlist
