/*
 * Compacts a database by way of a work file beside it and tells the user what stands in the way.
 * compactIfPossible deals with a leftover work file and checks the database before it calls
 * db::compact; DBComp turns any exception into a message and a result. True means that the caller
 * can go on, which includes a database that was in use and so was not compacted.
 */
#include "common/compaction.h"

#include "platform/database/compaction.h"
#include "platform/system/paths.h"

#include <QFile>
#include <QFileInfo>

namespace zq {
namespace {

void tell(MessageBoxes& boxes, const QString& text)
{
    boxes.show({.text = text,
                .icon = Message::Icon::Critical,
                .caption = boxes.programTitle() + " - データベース最適化"});
}

// By its mode, so that it holds for a user who could write to it anyway.
bool isReadOnly(const QString& file)
{
    return !QFileInfo(file).permission(QFile::WriteOwner);
}

// Cut within the file's own name: a folder's name may hold ".mdb" too.
QString withoutExtension(const QString& file)
{
    // Without a slash lastIndexOf gives -1, so the search starts at 0. "/a.mdb/shop.MDB" is cut to
    // "/a.mdb/shop".
    const qsizetype cut = file.indexOf(u".mdb", file.lastIndexOf(u'/') + 1, Qt::CaseInsensitive);
    if (cut < 0)
        throw Error(errors::InvalidCall);
    return file.left(cut);
}

bool compactIfPossible(Services& services, const QString& path)
{
    MessageBoxes& boxes = services.messageBoxes;
    const QString file = nativePath(path);
    const QString stem = withoutExtension(file);
    // shop.mdb gets the work file shopWK.MDB in the same folder.
    const QString workFile = nativePath(stem + "WK.MDB");

    if (QFileInfo::exists(workFile)) {
        if (isReadOnly(workFile)) {
            tell(boxes, "データベース一時ファイルが、書込み禁止の状態になっています");
            return false;
        }
        tell(boxes, "前回起動時に異常終了しています。\n起動されたら、データに異常がないか、ご確認下さい。");
        // The leftover is kept under the stem and the current time, which frees the work file's
        // name for this run. Compaction then goes on.
        if (!QFile::rename(workFile, stem + services.clock().toString(u"yyyyMMddHHmmss") + ".MDB"))
            throw Error(errors::FileAccess);
    }
    if (!QFileInfo::exists(file)) {
        tell(boxes, "データベース（" + path + "）が存在しません。");
        return false;
    }
    if (isReadOnly(file)) {
        tell(boxes, "データベースファイルが、書込み禁止の状態になっています");
        return false;
    }
    db::compact(file, workFile);
    return true;
}

} // namespace

bool DBComp(Services& services, const QString& path)
{
    try {
        return compactIfPossible(services, path);
    } catch (...) {
        const bool inUse = currentError().number() == errors::CompactionBlocked;
        tell(services.messageBoxes, inUse ? "データベースが使用されているために、最適化が実行できませんでした"
                                            "。\n最適化を行わずに処理を続行します。"
                                          : "データベースの最適化に失敗しました");
        // A database in use is no failure; any other error gives false.
        return inUse;
    }
}

} // namespace zq
