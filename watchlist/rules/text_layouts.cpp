/*
 * Writes a list as text through a sink, from its current row to its end. Each format is a table of
 * pieces handed to line writers, which refer to the function's own list, so one moveNext takes
 * them all to the next row. The grouped formats use GroupBreak to compare two columns with the row
 * before; equal values must therefore stand together, or a group is begun again each time it
 * returns.
 */
#include "watchlist/rules/text_layouts.h"

#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "watchlist/rules/line_writer.h"

#include <QStringList>

namespace zq::watchlist {
namespace {

using enum Piece::Form;

constexpr Piece text(QStringView column, QStringView after = {})
{
    return {{}, column, after};
}

constexpr Piece bracketed(QStringView column)
{
    return {u"[", column, u"]"};
}

constexpr Piece horseName(QStringView after)
{
    return {{}, u"馬名", after, HorseName};
}

constexpr Piece number(QStringView column, int width, QStringView pattern, QStringView after)
{
    return {{}, column, after, Number, width, pattern};
}

// Win, top two, top three, win return and place return; the first few of them.
Line rates(int count, QStringView after)
{
    Line line;
    for (const QStringView column : {u"勝率", u"連対率", u"複勝率", u"単回収率", u"複回収率"})
        line += number(column, 5, u"#0.0", after);
    // The count must not exceed the five pieces; 4 leaves out 複回収率.
    return line.first(count);
}

// A heading, and the lines that each row of the list becomes.
struct Layout {
    QString heading;
    // Each entry becomes one line of text for every row, so two entries give two lines.
    QList<Line> lines;
    QString indent; // of a row's second line
};

Layout layoutOf(TextLayout layout)
{
    const Line runner{text(u"開催場所"), text(u"R", u" "), text(u"馬番", u" "), horseName(u" ")};
    const Line marks{text(u"騎手印"), text(u"情報印"), text(u"IDM印"), text(u"総合印"), text(u"激走印")};
    // The fixed texts of the two pieces close up into one group: odds of 3.4 and rank 2 give two
    // blanks, 3.4, then the rank in brackets, filled to two places.
    const Line odds{number(u"基準オッズ", 5, u"##0.0", u"("), number(u"基準人気順位", 2, u"#0", u") ")};
    const Line favourite{bracketed(u"グループ名"), bracketed(u"名称")};
    // Used for the heading and for the rows alike, so that the favourite stands below its title.
    const QString mailIndent(29, u' ');

    switch (layout) {
    case TextLayout::Full:
        return {"レース No     馬名           騎情Ｉ総激  基準      勝率 連対率 複勝率 単回収 複回収  "
                "お気に入り名称",
                {runner + marks + odds + rates(5, u"% ") + favourite}};
    case TextLayout::Mail:
        return {"レース No     馬名           基準      勝率 連対率 複勝率 単回 複回\r\n" + mailIndent +
                    "[お気に入り名称]",
                {runner + odds + rates(5, u"% "), favourite},
                mailIndent};
    case TextLayout::Simple:
        return {" 場　R　馬 馬名               お気に入り名称　  　　　　　　   勝率  連率  複率  単回",
                {Line{text(u"開催場所", u" "),
                      text(u"R", u" "),
                      text(u"馬番", u" "),
                      horseName(u" "),
                      {u"[", u"名称", u"]", Fitted, 30}} +
                 rates(4, u" ")}};
    // TextLayout::Comment comes here. Its patterns fill with zeros, so 3.4 is written as 003.4,
    // and コメント gets a line of its own.
    default:
        return {"レース　馬番　馬名　　　　　　　　基準　　　勝率　　連対率　複勝率",
                {{text(u"開催場所"), text(u"R", u"　"), text(u"馬番", u"　"), horseName(u"　　"),
                  number(u"基準オッズ", 5, u"000.0", u"("), number(u"基準人気順位", 2, u"00", u")　"),
                  number(u"勝率", 5, u"000.0", u"%　"), number(u"連対率", 5, u"000.0", u"%　"),
                  number(u"複勝率", 5, u"000.0", u"%")},
                 {text(u"コメント")}},
                "　コメント："};
    }
}

// Notices where the values of two columns change from one row to the next.
class GroupBreak {
public:
    // The key writer keeps the default OnFault::Fail, so a list that lacks either column fails at
    // the first row and is not grouped wrongly.
    GroupBreak(const db::RecordSet& list, QStringView first, QStringView second)
        : m_key(list, {text(first), text(second)})
    {
    }

    // Each call makes the current row the one to compare with, so it has to be called exactly once
    // for every row.
    bool reached()
    {
        QStringList key = m_key.pieces();
        m_previous.swap(key);
        // After the swap, key holds the values of the row before and m_previous those of the
        // current row.
        return key != m_previous;
    }

private:
    LineWriter m_key;
    // Two empty texts make the first row count as a change, unless both of its values are empty
    // too.
    QStringList m_previous{QString(), QString()};
};

} // namespace

void fixedWidthText(db::RecordSet list, TextLayout layout, const TextSink& write)
{
    const auto [heading, lines, indent] = layoutOf(layout);
    // The writers refer to the parameter list itself, which is why the loop below has to move that
    // same object.
    std::vector<LineWriter> writers;
    for (const Line& line : lines)
        writers.emplace_back(list, line);

    write(heading + "\r\n");
    for (; !list.atEnd(); list.moveNext())
        for (const LineWriter& writer : writers)
            write((&writer == &writers.front() ? QString() : indent) + writer.write() + "\r\n");
}

void csvText(db::RecordSet list, const QString& date, const TextSink& write)
{
    GroupBreak nextHorse(list, u"レースキー", u"馬番");
    const LineWriter horse(list, {{u",", u"馬番", u","}});
    // A hidden column or an empty rate is simply left out here, whereas the horse number above is
    // required and fails when its column is missing.
    const LineWriter favourite(
        list, Line{bracketed(u"グループ名"), bracketed(u"名称")} + rates(5, u"% ") + Line{text(u"コメント")},
        OnFault::LeaveOut);

    // A horse's line is whole when the next horse begins.
    QString line;
    for (bool first = true; !list.atEnd(); list.moveNext(), first = false) {
        // reached comes first so that it also runs on the first row. If first were tested before
        // it, that row would not be remembered, and a second hit of the same horse would begin a
        // new line.
        if (nextHorse.reached() || first) {
            if (!first)
                write(line + "\r\n");
            line = funRaceID(list.value("レースキー").textOrEmpty(), date) + horse.write();
        } else {
            line += u'|';
        }
        // A horse with two favourites gets its race ID and number once, then the first favourite,
        // a | and the second.
        line += favourite.write();
    }
    // The loop writes a horse only when the next one begins, so the last is written here. A list
    // without rows gives one empty line.
    write(line + "\r\n");
}

QString funRaceID(const QString& raceKey, const QString& date)
{
    try {
        // Meeting and day are one hexadecimal digit each and need two decimal places, as B is 11.
        // Key 05241B12 with date 20240106 gives 2024010605011112.
        const auto decimal = [&](int position) {
            return formatNumber(fromHex(raceKey.mid(position, 1)), u"00");
        };
        return date + raceKey.left(2) + decimal(4) + decimal(5) + raceKey.mid(6, 2);
    } catch (const Error& error) {
        throw Error(error.number(), "レースキー「" + raceKey + "」の回・日を読み取れません。");
    }
}

void reportByRace(db::RecordSet list, const TextSink& write)
{
    GroupBreak nextRace(list, u"開催場所", u"R");
    const LineWriter race(list, {{u"【", u"開催場所", {}}, text(u"R", u"Ｒ】")});
    const LineWriter row(list, Line{text(u"馬番", u" "), horseName(u" "), {u"[", u"名称", u"]", Fitted, 24}} +
                                   rates(4, u" "));

    // The title has no line end of its own; the CR LF that opens the first race's heading supplies
    // it.
    write("馬 馬名               お気に入り名称　  　　　　 勝率  連率  複率  単回");
    for (; !list.atEnd(); list.moveNext()) {
        if (nextRace.reached())
            write("\r\n" + race.write() + "\r\n");
        write(row.write() + "\r\n");
    }
}

void reportByFavourite(db::RecordSet list, const TextSink& write)
{
    GroupBreak nextFavourite(list, u"グループ名", u"名称");
    const LineWriter group(list, {{u"【", u"グループ名", u"】", FittedWithAround, 44}});
    // Group and favourite are both fitted to 44 bytes, brackets included, so the rates start below
    // the titles written after the group.
    const LineWriter favourite(list, Line{{u"[", u"名称", u"]", FittedWithAround, 44}} + rates(4, u" "));
    const LineWriter row(list, {text(u"開催場所"), text(u"R", u"R "), text(u"馬番", u" "), horseName(u" ")});

    for (; !list.atEnd(); list.moveNext()) {
        // The list stands on the first row of the new group here, and the rates shown for the
        // favourite are those of that row.
        if (nextFavourite.reached())
            write("\r\n" + group.write() + " 勝率  連率  複率  単回\r\n" + favourite.write() + "\r\n");
        write(row.write() + "\r\n");
    }
}

} // namespace zq::watchlist
