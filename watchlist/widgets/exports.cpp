/*
 * Writes the shown list to a file or the clipboard, reading it from the database anew for each
 * export. The free functions turn the record set into text and need no window; the Exports methods
 * wrap them in the viewer's attempt, ask for a path and show the busy pointer. File text passes
 * through one batching writer that encodes it to code page 932 and commits last, so an exception
 * on the way skips the commit. The folder and file name chosen last are shared by the text and CSV
 * exports.
 */
#include "watchlist/widgets/exports.h"

#include "platform/runtime/cp932.h"
#include "platform/system/busy_pointer.h"
#include "platform/system/file_replacement.h"
#include "watchlist/rules/viewer.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include <algorithm>

namespace zq::watchlist {
namespace {

struct TextExport {
    TextLayout layout;
    const char* procedure;
    const char* title;
};

// Every layout passed to saveText needs its row here, since the result of the search is used
// without a test for the end.
constexpr TextExport textExports[] = {
    {TextLayout::Full, "subTextOut", "テキスト整形して保存"},
    {TextLayout::Mail, "subMailTextOut", "メール用にテキスト整形して保存"},
    {TextLayout::Simple, "subKanniTextOut", "簡易テキスト整形して保存"},
    {TextLayout::Comment, "subCommentTextOut", "コメント付でテキスト整形して保存"},
};

// Line by line, from the engine's cursor.
db::RecordSet rows(const AnalysisDatabase& database, const ListQuery& list,
                   ListOrder order = ListOrder::ByRace)
{
    // No query text means that no list is shown, and the export ends here instead of sending an
    // empty statement.
    if (list.unordered.isEmpty())
        throw Error(errors::NoObject, "一覧が表示されていません。");
    return database.TBOpr(list.text(order), db::Reading::Forward);
}

// Encoded a few thousand lines at a time, since each call of the converter costs as much as a line.
template <typename Writing>
void writeFile(const QString& path, Writing writing)
{
    constexpr qsizetype batch = 1 << 16;
    FileReplacement file(path);
    QString pending;
    // The extra 1024 leave room for the piece that crosses the limit, so the buffer seldom has to
    // grow. The limit is 1 << 16 = 65536 characters.
    pending.reserve(batch + 1024);
    writing([&](const QString& text) {
        pending += text;
        if (pending.size() >= batch) {
            file.write(cp932::encode(pending));
            // Unlike clear, this keeps the reserved memory for the next batch. Batches end between
            // pieces, so no piece is split between two calls of the converter.
            pending.resize(0);
        }
    });
    // What is left below the limit must go out before the commit, or the end of the list would be
    // missing.
    file.write(cp932::encode(pending));
    file.commit();
}

constexpr const char* notSaved = "ファイルに保存できませんでした。";
constexpr const char* notCopied = "クリップボードにコピーできませんでした。";

} // namespace

void writeTextFile(const AnalysisDatabase& database, const ListQuery& list, TextLayout layout,
                   const QString& path)
{
    // The query runs inside the callback, when the replacement file is already set up; if it
    // throws, the commit is not reached.
    writeFile(path, [&](const TextSink& write) { fixedWidthText(rows(database, list), layout, write); });
}

void writeCsvFile(const AnalysisDatabase& database, const ListQuery& list, const QString& date,
                  const QString& path)
{
    writeFile(path, [&](const TextSink& write) { csvText(rows(database, list), date, write); });
}

QString reportText(const AnalysisDatabase& database, const ListQuery& list, Report report)
{
    QString text;
    const auto append = [&](const QString& piece) { text += piece; };
    if (report == Report::ByRace)
        reportByRace(rows(database, list), append);
    else
        reportByFavourite(rows(database, list, ListOrder::ByFavourite), append);
    return text;
}

void Exports::saveText(TextLayout layout)
{
    const TextExport& chosen = *std::ranges::find(textExports, layout, &TextExport::layout);
    m_viewer.attempt(chosen.procedure, notSaved, [&] {
        // A cancelled dialog gives no path, and the export ends quietly. The busy pointer starts
        // only after the dialog has closed.
        if (const auto path = askForFile(chosen.title, "txt")) {
            const BusyPointer busy;
            writeTextFile(m_viewer.dbAnalyze, m_list, layout, *path);
        }
    });
}

void Exports::saveCsv(const QString& shownDate)
{
    m_viewer.attempt("subCsvOut", notSaved, [&] {
        const auto day = tryToDateTime(shownDate);
        // Checked before the dialog opens, so the user is not asked for a file that could not be
        // written.
        if (!day)
            throw Error(errors::TypeMismatch, "開催日「" + shownDate + "」は日付ではありません。");
        const QString date = day->toString(u"yyyyMMdd");
        // 5 May 2024 gives 20240505 and proposes ZoD20240505.csv, in place of the name kept from
        // an earlier export.
        m_fileName = "ZoD" + date + ".csv";
        if (const auto path = askForFile("ＣＳＶ形式でお気に入りを保存", "csv")) {
            const BusyPointer busy;
            writeCsvFile(m_viewer.dbAnalyze, m_list, date, *path);
        }
    });
}

void Exports::subRaceCopy()
{
    m_viewer.attempt("subRaceCopy", notCopied, [&] {
        const BusyPointer busy;
        // The whole report is built before setText is called, so a failure while reading leaves
        // the clipboard as it was.
        QGuiApplication::clipboard()->setText(reportText(m_viewer.dbAnalyze, m_list, Report::ByRace));
    });
}

void Exports::subFavoCopy()
{
    m_viewer.attempt("subFavoCopy", notCopied, [&] {
        const BusyPointer busy;
        QGuiApplication::clipboard()->setText(reportText(m_viewer.dbAnalyze, m_list, Report::ByFavourite));
    });
}

std::optional<QString> Exports::askForFile(const QString& title, const QString& suffix)
{
    QFileDialog dialog(&m_window, title, m_folder.isEmpty() ? QDir::currentPath() : m_folder,
                       "テキストファイル (*." + suffix + ")");
    dialog.setObjectName("dlgCommonDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(m_fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    // Folder and name are remembered only once the user accepts; a cancelled dialog changes
    // neither.
    const QFileInfo file(dialog.selectedFiles().value(0));
    m_folder = file.path();
    m_fileName = file.fileName();
    return file.filePath();
}

} // namespace zq::watchlist
