#include "demo/info_site/tables.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace zq::demo::info {
namespace {

constexpr int fullField = 18;
constexpr int columnsOfABlock = 9;

QString number(int value)
{
    return QString::number(value);
}

QString decimal(int tenths)
{
    return grouped(tenths / 10) + u'.' + number(tenths % 10);
}

QString oddsCell(const Price& price)
{
    switch (price.state) {
    case Price::State::Scratched:
        return td("取消");
    case Price::State::NoFigure:
        return td("------");
    default:
        return td(decimal(price.tenths));
    }
}

QString rangeCells(const Price& price)
{
    switch (price.state) {
    case Price::State::Scratched:
        return td("取消") + td("-") + td("取消");
    case Price::State::NoFigure:
        return td("") + td("") + td("");
    default:
        return td(decimal(price.tenths)) + td("-") + td(decimal(price.highTenths));
    }
}

Numbers range(int first, int last, int except = 0)
{
    Numbers numbers;
    for (int each = first; each <= last; ++each)
        if (each != except)
            numbers.append(each);
    return numbers;
}

// Every pair of some numbers: a column for each, with its partners under it. The columns get shorter, so
// the second half is folded back under the first, standing on the bottom edge. A smaller field keeps the
// places that the numbers have in a full one.
struct FoldedTriangle {
    Numbers heads; // an even number of them
    int columnWidth;
    std::function<Numbers(int head)> partnersInAFullField;
    int highestPresent;
    std::function<QString(int head, int partner)> entry;

    QStringList rows() const
    {
        const qsizetype across = heads.size() / 2;
        // The tallest pair of columns has two headings and one blank between them.
        const qsizetype height =
            partnersInAFullField(heads[across - 1]).size() + partnersInAFullField(heads[across]).size() + 3;
        QList<QStringList> grid(height, QStringList(across, td("", columnWidth)));
        for (qsizetype column = 0; column < across; ++column) {
            const int folded = heads[heads.size() - 1 - column];
            draw(grid, heads[column], column, 0);
            draw(grid, folded, column, height - 1 - partnersInAFullField(folded).size());
        }

        const auto isBlank = [&](const QStringList& cells) {
            return cells.count(td("", columnWidth)) == across;
        };
        while (!grid.isEmpty() && isBlank(grid.last()))
            grid.removeLast();
        QStringList all;
        for (const QStringList& cells : grid)
            all.append(row(cells));
        return all;
    }

    void draw(QList<QStringList>& grid, int head, qsizetype column, qsizetype top) const
    {
        Numbers partners = partnersInAFullField(head);
        partners.removeIf([this](int partner) { return partner > highestPresent; });
        if (partners.isEmpty())
            return;
        grid[top][column] = th(number(head), columnWidth);
        for (const int partner : partners)
            grid[++top][column] = entry(head, partner);
    }
};

Numbers laterHorses(int horse)
{
    return range(horse + 1, fullField);
}

QString winPlaceTable(const Race& race)
{
    QStringList rows = {row({th("枠番"), th("馬番"), th("馬名"), th("単勝"), th("複勝", 3)})};
    for (const int horse : range(1, race.runners)) {
        const Runner runner = race.runner(horse);
        rows.append(
            row({td(number(runner.bracket)), td(number(horse)), td(runner.name),
                 oddsCell(race.price(Bet::Win, {horse})),
                 race.sells(Bet::Place) ? rangeCells(race.price(Bet::Place, {horse})) : td("&nbsp;", 3)}));
    }
    return table(rows);
}

QString bracketTable(const Race& race)
{
    const QStringList title = {row({th("枠連", 8)})};
    if (!race.sells(Bet::Bracket))
        return table(title + QStringList{row({td("このレースでは発売されていません", 8)})});
    const FoldedTriangle pairs{
        range(1, 8), 2, [](int bracket) { return range(bracket, 8); }, 8,
        [&](int first, int second) {
            return th(number(second)) + oddsCell(race.price(Bet::Bracket, {first, second}));
        }};
    return table(title + pairs.rows());
}

// Columns for the earlier place and rows for the later; where a horse would meet itself there are no odds.
QString orderedPairCells(const Numbers& columns, int later, const std::function<Price(int earlier)>& price)
{
    QString cells;
    for (const int earlier : columns)
        cells += earlier == later ? th("") + th("") : th(number(later)) + oddsCell(price(earlier));
    return cells;
}

QString headings(const Numbers& horses)
{
    QString cells;
    for (const int horse : horses)
        cells += th(number(horse), 2);
    return cells;
}

} // namespace

QString winPlaceBracketTables(const Race& race)
{
    return layoutTable({row({td(winPlaceTable(race)), td("&nbsp;"), td(bracketTable(race))})});
}

QString quinellaTables(const Race& race)
{
    const FoldedTriangle pairs{
        range(1, fullField), 2, laterHorses, race.runners, [&](int first, int second) {
            return th(number(second)) + oddsCell(race.price(Bet::Quinella, {first, second}));
        }};
    return table(pairs.rows()) + table({row({th("馬連票数"), td(grouped(race.runners * 12345) + "票")})});
}

QString exactaTables(const Race& race)
{
    const Numbers horses = range(1, race.runners);
    QString tables;
    for (qsizetype from = 0; from < horses.size(); from += columnsOfABlock) {
        const Numbers winners = horses.mid(from, columnsOfABlock);
        QStringList rows = {row({headings(winners)})};
        for (const int second : horses)
            rows.append(row({orderedPairCells(winners, second, [&](int first) {
                return race.price(Bet::Exacta, {first, second});
            })}));
        tables += table(rows);
    }
    return tables;
}

QString wideTable(const Race& race)
{
    const auto entry = [&](int first, int second) {
        return th(number(second)) + rangeCells(race.price(Bet::Wide, {first, second}));
    };
    return table(FoldedTriangle{range(1, 10), 4, laterHorses, race.runners, entry}.rows() +
                 FoldedTriangle{range(11, 20), 4, laterHorses, race.runners, entry}.rows());
}

QString trioTable(const Race& race, int pivot)
{
    const auto partners = [pivot](int horse) { return range(horse + 1, fullField, pivot); };
    const auto entry = [&](int second, int third) {
        Numbers horses = {pivot, second, third};
        std::ranges::sort(horses);
        return th(number(third)) + oddsCell(race.price(Bet::Trio, horses));
    };
    // The last horse has no partner left, and so no column.
    return table(
        FoldedTriangle{range(1, fullField, pivot).first(16), 2, partners, race.runners, entry}.rows());
}

QString trifectaTable(const Race& race, int pivot)
{
    const Numbers others = range(1, race.runners, pivot);
    QStringList rows;
    for (qsizetype from = 0; from < others.size(); from += columnsOfABlock) {
        const Numbers seconds = others.mid(from, columnsOfABlock);
        const int width = 2 * static_cast<int>(seconds.size());
        if (from > 0)
            rows.append(row({td("&nbsp;", 1 + 2 * columnsOfABlock)}));
        rows.append(row({th("1着"), th(number(pivot) + u' ' + race.runner(pivot).name, width)}));
        rows.append(row({th("2着"), headings(seconds)}));
        QString rowHeading = QString("    <th rowspan=%1>3着</th>\n").arg(others.size());
        for (const int third : others) {
            const auto price = [&](int second) { return race.price(Bet::Trifecta, {pivot, second, third}); };
            rows.append(row({std::exchange(rowHeading, {}), orderedPairCells(seconds, third, price)}));
        }
    }
    return table(rows);
}

QString popularityTable(const Race& race, Bet bet)
{
    QList<Numbers> ranked = race.combinations(bet);
    ranked.removeIf([&](const Numbers& each) { return race.price(bet, each).state != Price::State::OnSale; });
    std::ranges::sort(ranked, {}, [&](const Numbers& each) { return race.price(bet, each).tenths; });

    QStringList rows = {row({th("人気"), th("組番"), th("オッズ")})};
    for (int rank = 0; const Numbers& each : ranked.mid(0, 30))
        rows.append(
            row({th(number(++rank)), td(combinationText(bet, each)), oddsCell(race.price(bet, each))}));
    return table(rows);
}

} // namespace zq::demo::info
