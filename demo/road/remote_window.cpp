/*
 * Drives another program's window by polling the JSON file that the probe is given and by moving
 * the real pointer. Each lookup reads that file afresh, so no state is kept here but its name.
 * Presses and cell clicks first find their target there, then share one routine that sends the
 * click and waits until the probe has counted it.
 */
#include "demo/road/remote_window.h"

#include "demo/road/programs.h"
#include "platform/system/files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace zq::demo {

// Relative to the current folder, which the program shares with us: its argument could not hold a colon.
RemoteWindow::RemoteWindow(const QString& name) : m_file(name + ".probe.json") {}

QStringList RemoteWindow::probeArguments() const
{
    return {"-plugin", "zqprobe:" + m_file};
}

QJsonObject RemoteWindow::description() const
{
    // A file that does not exist yet, or whose text does not parse, gives an empty object, which a
    // waiting caller takes as "not yet".
    return QFile::exists(m_file) ? QJsonDocument::fromJson(readFile(m_file)).object() : QJsonObject();
}

QJsonObject RemoteWindow::control(const QString& name) const
{
    QJsonObject found;
    await(name, [&] {
        // A missing name also gives an empty object, so the wait goes on until the control is
        // described.
        found = description().value("controls")[name].toObject();
        return !found.isEmpty();
    });
    return found;
}

void RemoteWindow::click(const QJsonValue& target) const
{
    const auto clicks = [&] { return description().value("clicks").toInt(); };
    const auto coordinate = [&](int axis) { return QString::number(target["at"][axis].toInt()); };
    // Taken before the click is sent; taken later, it could already include the click and the wait
    // would see no rise.
    const int before = clicks();
    if (QProcess::execute("xdotool", {"mousemove", coordinate(0), coordinate(1), "click", "1"}) != 0)
        fail("the pointer cannot be moved");
    await("a click to arrive", [&] { return clicks() > before; });
}

void RemoteWindow::press(const QString& button) const
{
    click(control(button));
}

void RemoteWindow::clickCell(const QString& grid, const QString& text) const
{
    for (const QJsonValue row : control(grid).value("rows").toArray())
        for (const QJsonValue cell : row.toArray())
            if (cell["text"] == text)
                return click(cell);
    // The wait is for the grid, not for the text: its rows are searched once.
    fail(grid + " has no cell " + text);
}

int RemoteWindow::rowCount(const QString& grid) const
{
    return control(grid).value("rowCount").toInt();
}

QList<QStringList> RemoteWindow::rows(const QString& grid) const
{
    QList<QStringList> rows;
    for (const QJsonValue row : control(grid).value("rows").toArray()) {
        QStringList& texts = rows.emplace_back();
        for (const QJsonValue cell : row.toArray())
            texts << cell["text"].toString();
    }
    return rows;
}

} // namespace zq::demo
