#include "demo/info_site/tables.h"

#include <QLocale>

namespace zq::demo::info {
namespace {

QString cell(const QString& tag, const QString& content, int columns)
{
    const QString span = columns == 1 ? QString() : QString(" colspan=%1").arg(columns);
    const QString inside = content.startsWith("<table") ? u'\n' + content + "    " : content;
    return QString("    <%1%2>%3</%1>\n").arg(tag, span, inside);
}

} // namespace

QString th(const QString& content, int columns)
{
    return cell("th", content, columns);
}

QString td(const QString& content, int columns)
{
    return cell("td", content, columns);
}

QString row(const QStringList& cells)
{
    return "  <tr>\n" + cells.join(QString()) + "  </tr>\n";
}

QString table(const QStringList& rows)
{
    return "<table class=ruled>\n" + rows.join(QString()) + "</table>\n";
}

QString layoutTable(const QStringList& rows)
{
    return "<table>\n" + rows.join(QString()) + "</table>\n";
}

QString grouped(int number)
{
    return QLocale(QLocale::Japanese).toString(number);
}

QString combinationText(Bet bet, const Numbers& numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    return texts.join(bet == Bet::Exacta || bet == Bet::Trifecta ? "→" : "-");
}

} // namespace zq::demo::info
