#include "demo/info_site/tables.h"

namespace zq::demo::info {
namespace {

QString horseCells(const Race& race, int horse)
{
    const Runner runner = race.runner(horse);
    return td(QString::number(runner.bracket)) + td(QString::number(horse)) + td(runner.name);
}

QString payoutCell(const Race& race, Bet bet)
{
    QStringList rows;
    for (const auto& [numbers, yen] : race.payouts(bet))
        rows.append(row({td(combinationText(bet, numbers)), td(grouped(yen) + "円")}));
    return td(layoutTable(rows.isEmpty() ? QStringList{row({td("発売なし")})} : rows));
}

QString refundCell(const Race& race)
{
    QStringList rows;
    for (const int horse : race.scratched)
        rows.append(row({td(QString("馬番%1").arg(horse))}));
    return td(layoutTable(rows.isEmpty() ? QStringList{row({td("返還なし")})} : rows));
}

QStringList payoutRows(const Race& race, const QString& leadingCell = {})
{
    using enum Bet;
    const auto paid = [&](Bet bet) { return payoutCell(race, bet); };
    return {
        row({leadingCell, th("単勝"), th("複勝"), th("枠連"), th("ワイド"), th("返還")}),
        row({paid(Win), paid(Place), paid(Bracket), paid(Wide), refundCell(race)}),
        row({th("馬連"), th("馬単"), th("３連複"), th("３連単")}),
        row({paid(Quinella), paid(Exacta), paid(Trio), paid(Trifecta)}),
    };
}

QString placingsTable(const Race& race)
{
    static const QStringList margins = {"&nbsp;", "クビ", "1 1/2", "ハナ"};
    QStringList rows = {row({th("着順"), th("枠番"), th("馬番"), th("馬名"), th("着差")})};
    for (int index = 0; index < race.finish.size(); ++index) {
        const bool level = race.deadHeat && index == 1;
        rows.append(row({td(QString::number(level ? 1 : index + 1)), horseCells(race, race.finish[index]),
                         td(level ? "同着" : margins.value(index, "大差"))}));
    }
    return table(rows);
}

QString titled(const QString& title, const QString& content)
{
    return td(layoutTable({row({th(title)}), row({td(content)})}));
}

} // namespace

QString raceCardTable(const Race& race)
{
    QStringList rows = {row({th("枠番"), th("馬番"), th("馬名"), th("性齢"), th("馬体重"), th("増減"),
                             th("騎手"), th("負担重量"), th("調教師名"), th("備考")})};
    for (int horse = 1; horse <= race.runners; ++horse) {
        const Runner runner = race.runner(horse);
        const bool scratched = race.scratched.contains(horse);
        const QString weights =
            race.weighed && !scratched
                ? td(QString("%1kg").arg(runner.kilograms)) +
                      td(QString::asprintf(runner.change ? "%+dkg" : "%dkg", runner.change))
                : td("&nbsp;") + td("&nbsp;");
        rows.append(row({horseCells(race, horse), td(runner.sexAndAge), weights, td(runner.jockey),
                         td(QString::number(runner.carried, 'f', 1) + "kg"), td(runner.trainer),
                         td(scratched ? "取消" : "&nbsp;")}));
    }
    return table(rows);
}

QString resultTables(const Race& race)
{
    return layoutTable({row(
        {titled("着順", placingsTable(race)), td("&nbsp;"), titled("払戻情報", table(payoutRows(race)))})});
}

QString payoutTable(const Meeting& meeting)
{
    QStringList rows;
    for (const Race& race : meeting.races)
        if (!race.finish.isEmpty())
            rows += payoutRows(race, QString("    <th rowspan=4>%1R</th>\n").arg(race.number));
    return rows.isEmpty() ? "<p>確定したレースはまだありません。</p>\n"
                          : layoutTable({row({td(table(rows))})});
}

} // namespace zq::demo::info
