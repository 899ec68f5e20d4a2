/*
 * Builds the text of the scripts that run in a page, wrapping each embedded source, a function, in
 * a call with its arguments.
 */
#include "platform/browser/page_scripts.h"

#include "platform/browser/page_tree.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>

namespace zq {
namespace {

QString source(const char* name)
{
    QFile file(QStringLiteral(":/zq/browser/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The build left out the page script %s", name);
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Written as JSON, a text reaches the script as data whatever it holds.
QString call(const char* name, const QJsonArray& arguments)
{
    static QHash<QByteArray, QString> sources;
    // A source is read at its first use and kept for the rest of the process.
    QString& function = sources[name];
    if (function.isEmpty())
        function = source(name);
    const QString list = QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
    // The list is spread over the parameters: ticket 3 ends the text with "(...[3])".
    return u'(' + function + ")(..." + list + u')';
}

} // namespace

QString readingScript(int ticket)
{
    return call("reading.js", {ticket});
}

QString actingScript(int ticket, const PageTree& tree, bool hold)
{
    // Null stands for a call that named no places, an empty list for a set without any.
    const QJsonValue trusted =
        tree.allowed ? QJsonValue(QJsonArray::fromStringList(tree.allowed->keys())) : QJsonValue();
    return call("acting.js", {ticket, tree.url, tree.actions, trusted, hold});
}

QString watchingScript(const QString& signal)
{
    return call("watching.js", {signal});
}

} // namespace zq
