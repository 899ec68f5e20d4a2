#pragma once

#include "watchlist/rules/list_query.h"
#include "watchlist/rules/text_layouts.h"

class QWidget;

namespace zq::watchlist {

struct Viewer;
class AnalysisDatabase;

// The exports without their dialogs, to native paths. Each reads the shown list afresh and writes as it
// reads. It holds the lines that wait to be encoded (some 64 K characters) and, for each fitted piece, the
// text made for every distinct value, since a list repeats its favourites' rates and names. A file that
// fails keeps its former content.
void writeTextFile(const AnalysisDatabase& database, const ListQuery& list, TextLayout layout,
                   const QString& path);
void writeCsvFile(const AnalysisDatabase& database, const ListQuery& list, const QString& date,
                  const QString& path);

enum class Report { ByRace, ByFavourite };
// The whole report in one text, as the clipboard takes it.
QString reportText(const AnalysisDatabase& database, const ListQuery& list, Report report);

// Takes the list out of the program. An export that fails tells the user and changes neither the file nor
// the clipboard.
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

    Viewer& m_viewer;
    const ListQuery& m_list;
    QWidget& m_window;
    QString m_folder;
    QString m_fileName; // the dialog proposes the one that it held last
};

} // namespace zq::watchlist
