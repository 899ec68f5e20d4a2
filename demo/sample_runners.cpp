/*
 * Makes up race cards whose draws repeat from run to run, because each race seeds its own
 * generator with its key. inventCards passes one horse counter through the races for the names,
 * and inventCard fills each card in a fixed order: runners, popularity, marks and, for a past
 * race, the result. The odds drive most of this, as ranked sorts by odds blurred with luck. A draw
 * that is added or moved changes the later draws of that card.
 */
#include "demo/sample_analysis.h"

#include "platform/runtime/format.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace zq::demo {
namespace {

// No two of any 667 horses in a row get the same name, and none is longer than nine characters.
QString horseName(int serial)
{
    static const QStringList firsts =
        QString("アオゾラ コハク ミナモ ツキヨノ ホシゾラ カゲロウ ユキワリ アカツキ シラナミ "
                "コモレビ ハルカゼ ナギサノ ヤマビコ ミカヅキ アサギリ ユウナギ カザハナ "
                "ルリイロ ワタグモ ソヨカゼ ヒダマリ シグレ トコナツ")
            .split(u' ');
    static const QStringList lasts =
        QString("ロード ステップ ウイング ブリーズ ワルツ アロー リズム ノート ダッシュ ソナタ "
                "クラウン ベル フレーズ ライン ジャンプ メロディ パレード ロンド スパーク "
                "タクト マーチ コンパス ランタン ポルカ リボン カノン セイル シグナル "
                "エコー")
            .split(u' ');
    // The lists hold 23 and 29 words, and 7 and 11 share no factor with them, so a pair comes back
    // only after 23 * 29 = 667 serials. Serial 1 takes firsts[7] and lasts[11], アカツキベル.
    return firsts[serial * 7 % firsts.size()] + lasts[serial * 11 % lasts.size()];
}

// From best to worst by a figure that luck may move by the given factor.
QList<Runner*> ranked(QList<Runner>& runners, QRandomGenerator& luck, double factor)
{
    QList<std::pair<double, Runner*>> figures;
    // The power runs from 1 up to the factor: at 4, odds of 2.0 become 2.0 to 8.0 and may fall
    // behind a 5.0, while at 1 the plain order of the odds remains. The pointers lead into the
    // caller's list, which must not grow while they are in use.
    for (Runner& runner : runners)
        figures.append({runner.odds * std::pow(factor, luck.generateDouble()), &runner});
    std::ranges::stable_sort(figures, {}, &std::pair<double, Runner*>::first);
    QList<Runner*> order;
    for (const auto& figure : figures)
        order.append(figure.second);
    return order;
}

// Needs the popularity to be set already. Each of the first four marks has a ranking of its own,
// so they can disagree about a runner.
void giveMarks(QList<Runner>& runners, QRandomGenerator& luck)
{
    constexpr int expertMarks = 4;
    for (int kind = 0; kind < expertMarks; ++kind) {
        const QList<Runner*> order = ranked(runners, luck, 4);
        for (int place = 0; place < 5 && place < order.size(); ++place)
            order[place]->marks[kind] = QChar(u'1' + place);
    }
    for (Runner& runner : runners)
        if (runner.popularity > 5 && luck.bounded(6) == 0)
            runner.marks[expertMarks] = u'1';
}

void runRace(QList<Runner>& runners, QRandomGenerator& luck)
{
    int finish = 0;
    for (Runner* runner : ranked(runners, luck, 30)) {
        runner->finish = ++finish;
        // Odds of 3.4 pay 34 * 10 = 340 for the win and 100 + 7 * 10 = 170 for a place, as 6.8
        // rounds to 7.
        if (finish == 1)
            runner->winPayout = qRound(runner->odds * 10) * 10;
        if (finish <= 3)
            runner->placePayout = 100 + qRound(runner->odds * 2) * 10;
    }
}

RaceCard inventCard(const Race& race, Period period, int& horses)
{
    QRandomGenerator luck(race.key.toUInt(nullptr, 16));
    const auto tenths = [&](int below) { return static_cast<float>(luck.bounded(below)) / 10; };
    const QStringList styles{"逃げ", "先行", "先行", "差し", "差し", "追込"};

    RaceCard card{race, {}, luck.bounded(2) ? "芝" : "ダート", 1200 + 200 * luck.bounded(7)};
    for (int number = 1; number <= race.runners; ++number) {
        const float odds =
            static_cast<float>(inventOdds(race, "単勝", formatNumber(number, u"00")).base) / 10;
        // Shorter odds rate higher: odds of 10 give 66 - 11.5, rounded to 54, plus 0.0 to 5.9.
        card.runners.append({.number = number,
                             .name = horseName(horses++),
                             .odds = odds,
                             .rating = std::round(66 - 5 * std::log(odds)) + tenths(60),
                             .style = styles[luck.bounded(6)],
                             .oddsIndex = tenths(41),
                             .paddockIndex = tenths(41),
                             .gearChanged = luck.bounded(10) == 0});
    }
    int popularity = 0;
    for (Runner* runner : ranked(card.runners, luck, 1))
        runner->popularity = ++popularity;
    giveMarks(card.runners, luck);
    // Draws last, so a race gets the same marks in either period.
    if (period == Period::Past)
        runRace(card.runners, luck);
    return card;
}

} // namespace

QList<RaceCard> inventCards(const QList<Race>& races, Period period)
{
    QList<RaceCard> cards;
    // Past cards start half way through the 667 names, and so share none with the others while
    // those have at most 333 horses and the past ones at most 334.
    int horses = period == Period::Past ? 333 : 0;
    for (const Race& race : races)
        cards.append(inventCard(race, period, horses));
    return cards;
}

QList<Favourite> inventFavourites()
{
    return {
        {"本命", "総合◎の１番人気", "T競走馬データ.総合印='1' And T競走馬データ.基準人気順位=1", "山田",
         "軸に最適", 0xD8D8FF, 1840, 662, 349, 221, 86.4F, 89.7F},
        {"本命", "騎手と情報が一致", "T競走馬データ.騎手印='1' And T競走馬データ.情報印 In ('1','2')", "山田",
         "陣営の勝負気配", 0, 1215, 318, 226, 160, 92.1F, 88.3F},
        {"本命", "指数上位の先行馬", "T競走馬データ.ＩＤＭ印 In ('1','2') And T競走馬データ.脚質='先行'",
         "佐藤", "", 0, 2034, 388, 341, 270, 101.6F, 90.2F},
        {"穴馬", "激走印の中穴", "T競走馬データ.激走印='1' And T競走馬データ.基準人気順位 Between 6 And 9",
         "佐藤", "複勝で狙う", 0xC0FFFF, 968, 58, 77, 92, 118.5F, 104.8F},
        {"穴馬", "ダート短距離の逃げ",
         "T番組データ.芝ダ='ダート' And T番組データ.距離<=1400 And T競走馬データ.脚質='逃げ'", "鈴木",
         "内枠ならなお良い", 0xFFE8D0, 742, 96, 81, 63, 132.9F, 97.5F},
        {"穴馬", "長距離の差し",
         "T番組データ.距離>=2200 And T競走馬データ.脚質='差し' And T競走馬データ.基準人気順位<=6", "鈴木", "",
         0, 455, 49, 52, 57, 95.2F, 102.3F},
        {"直前", "パドック好気配", "T直前情報データ.直前パドック指数>=3.5 And T競走馬データ.基準人気順位<=5",
         "山田", "馬体重も確認", 0xD8FFD8, 1120, 237, 190, 148, 108.3F, 96.1F},
        {"直前", "馬具変更で一変",
         "T直前情報データ.直前馬具変更情報='1' And T直前情報データ.直前オッズ指数>=2.5", "佐藤",
         "初ブリンカー", 0, 389, 35, 31, 40, 141.7F, 99.4F},
    };
}

} // namespace zq::demo
