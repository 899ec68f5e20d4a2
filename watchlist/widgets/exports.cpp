#include "watchlist/widgets/exports.h"

#include "platform/runtime/cp932.h"
#include "platform/system/files.h"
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

constexpr TextExport textExports[] = {
    {TextLayout::Full, "subTextOut", "テキスト整形して保存"},
    {TextLayout::Mail, "subMailTextOut", "メール用にテキスト整形して保存"},
    {TextLayout::Simple, "subKanniTextOut", "簡易テキスト整形して保存"},
    {TextLayout::Comment, "subCommentTextOut", "コメント付でテキスト整形して保存"},
};

constexpr const char* notSaved = "ファイルに保存できませんでした。";
constexpr const char* notCopied = "クリップボードにコピーできませんでした。";

} // namespace

void Exports::saveText(TextLayout layout)
{
    const TextExport& chosen = *std::ranges::find(textExports, layout, &TextExport::layout);
    m_viewer.attempt(chosen.procedure, notSaved, [&] {
        if (const auto path = askForFile(chosen.title, "txt"))
            replaceFile(*path, cp932::encode(fixedWidthText(rows(), layout)));
    });
}

void Exports::saveCsv(const QString& shownDate)
{
    m_viewer.attempt("subCsvOut", notSaved, [&] {
        const auto day = tryToDateTime(shownDate);
        if (!day)
            throw Error(errors::TypeMismatch, "開催日「" + shownDate + "」は日付ではありません。");
        const QString date = day->toString(u"yyyyMMdd");
        m_fileName = "ZoD" + date + ".csv";
        if (const auto path = askForFile("ＣＳＶ形式でお気に入りを保存", "csv"))
            replaceFile(*path, cp932::encode(csvText(rows(), date)));
    });
}

void Exports::subRaceCopy()
{
    m_viewer.attempt("subRaceCopy", notCopied,
                     [&] { QGuiApplication::clipboard()->setText(reportByRace(rows())); });
}

void Exports::subFavoCopy()
{
    m_viewer.attempt("subFavoCopy", notCopied, [&] {
        QGuiApplication::clipboard()->setText(reportByFavourite(rows(ListOrder::ByFavourite)));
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

    const QFileInfo file(dialog.selectedFiles().value(0));
    m_folder = file.path();
    m_fileName = file.fileName();
    return file.filePath();
}

db::RecordSet Exports::rows(ListOrder order) const
{
    if (m_list.unordered.isEmpty())
        throw Error(errors::NoObject, "一覧が表示されていません。");
    return m_viewer.dbAnalyze.TBOpr(m_list.text(order));
}

} // namespace zq::watchlist
