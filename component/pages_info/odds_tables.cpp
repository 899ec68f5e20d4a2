/*
 * Turns the tables of the odds pages into colOdds entries by counting cells: the row and column of
 * a figure give the horses of its key. Except on the win, place and bracket page, readAfterTimeRow
 * walks the table bodies, stores the time and hands later bodies to the reader for the bet type.
 * Some tables fold further columns into the lower half, counting down, so a reader tracks the
 * direction along a row, and WideTable and TrioTable also carry state between rows. Rows must
 * therefore be read from top to bottom and cells from left to right.
 */
#include "component/pages_info/odds_tables.h"

#include "platform/runtime/numbers.h"

namespace zq::wagerlink {
namespace {

// ---- What the pages share ----

NodeList bodiesOf(const Node& table)
{
    // Direct children only, so a table nested in a cell does not contribute its bodies.
    return table.childNodes().where([](const Node& child) { return child.is(u"TBODY"); });
}

Node firstCellOf(const Node& table, int row = 0)
{
    return table.rows()[row].cells()[0];
}

bool beginsWithDigit(const QString& text)
{
    // Only ASCII digits pass; a full-width digit does not.
    return !text.isEmpty() && text.front() >= u'0' && text.front() <= u'9';
}

// The time row reads like "2月14日 15:20現在".
bool isTimeRow(const QString& text)
{
    return text.contains(u'月');
}

bool isStrictTimeRow(const QString& text)
{
    return isTimeRow(text) && (text.contains(u"確定") || text.contains(u"現在"));
}

QString oddsTimeIn(const QString& text)
{
    // "2月14日 15:20現在" leaves "15:20現在". Without 日, indexOf gives -1 and the whole text is kept,
    // trimmed.
    return trim(text.mid(text.indexOf(u'日') + 1));
}

struct Search {
    bool (*isTime)(const QString& text) = isTimeRow;
    bool oneBodyOfEachTable = false;
};

// Notes the odds time, and hands each table body after it to the reader, which tells whether it took it.
bool readAfterTimeRow(const Document& page, colOdds& odds, const Search& search,
                      const std::function<bool(const Node&)>& read)
{
    // Stays set from one table to the next, so the odds may stand in a later table than the time.
    bool timeSeen = false;
    bool found = false;
    for (const Node& table : page.body().childNodes()) {
        for (const Node& body : bodiesOf(table)) {
            if (const QString text = body.innerText(); search.isTime(text)) {
                odds.strOddsTime = oddsTimeIn(text);
                timeSeen = true;
            } else if (timeSeen) {
                // With |= the reader runs even after an earlier body has succeeded, and one
                // success is enough for the result.
                found |= read(body);
                // The remaining bodies of this table are skipped whether or not the reader took
                // this one.
                if (search.oneBodyOfEachTable)
                    break;
            }
        }
    }
    return found;
}

// Rows and columns leave the pivot out.
int horseAt(int position, int pivot)
{
    // With pivot 5, position 4 is horse 4 and position 5 is horse 6.
    return position < pivot ? position : position + 1;
}

// ---- Win, place and brackets ----

void readWinAndPlace(const Node& table, colOdds& win, colOdds& place)
{
    const NodeList rows = table.rows();
    // Row 0 is passed over, so the index of a row doubles as the horse's number.
    for (int horse = 1; horse < rows.length(); ++horse) {
        const NodeList cells = rows[horse].cells();
        win.addCell(horseKey(horse), cells[3].innerText());
        // A shorter row has no place figures. The empty texts below still add an entry, marked as
        // not on sale, so both lists cover the same horses.
        if (cells.length() >= 7)
            place.addCells(horseKey(horse), cells[4].innerText(), cells[6].innerText());
        else
            place.addCells(horseKey(horse), {}, {});
    }
}

// Brackets 1 to 4 hang from the top left, under two heading rows; 8 to 5 stand on the bottom right.
bool readBrackets(const Node& holder, colOdds& odds)
{
    const Node table = holder.firstChild();
    if (table.cells()[0].innerText() != u"枠連" || holder.innerText().contains(u"発売されていません"))
        return false;

    const NodeList rows = table.rows();
    const auto add = [&](int first, int second, const Node& cell) {
        odds.addCell(QString::number(first * 10 + second), cell.innerText());
    };
    // Row distance + 2 holds the pairs whose brackets differ by distance, each as a label and a
    // figure. Distance 3 with first 2 reads cell 3 of row 5 for the key "25".
    for (int distance = 0; distance < 8; ++distance)
        for (int first = 1; first <= 4 && first + distance <= 8; ++first)
            add(first, first + distance, rows[distance + 2].cells()[2 * first - 1]);
    // These are counted from the right end, so the number of cells to their left does not matter.
    // The pair 6-8 is the third cell from the end of row 12.
    for (int second = 8; second >= 5; --second) {
        const NodeList cells = rows[second + 4].cells();
        for (int first = second; first >= 5; --first)
            add(first, second, cells[cells.length() - 1 - 2 * (first - 5)]);
    }
    return true;
}

bool readOddsWPBTable(const Node& body, colOdds& win, colOdds& place, colOdds& brackets)
{
    const NodeList holders = body.firstChild().cells();
    if (const Node table = holders[0].firstChild())
        readWinAndPlace(table, win, place);
    return readBrackets(holders[2], brackets);
}

// ---- Quinella and exacta: each column is a label and a TD with the odds ----

// After a blank filler, a row is in the folded half, whose columns count down from horse 18.
void readQuinellaRow(const Node& row, int index, colOdds& odds)
{
    int position = 0;
    bool folded = false;
    for (const Node& cell : row.cells()) {
        if (cell.colSpan() == 2) {
            // A wide cell that is no TD only moves the position on and leaves the direction alone.
            folded |= cell.is(u"TD");
            position += 2;
            continue;
        }
        if (cell.is(u"TD")) {
            // Position 5 in row 3 is column 2, so horses 3 and 6 and the key "0306". In the folded
            // half, position 17 in row 15 is column 8, so horses 18 - 8 = 10 and 15 - 1 = 14 and
            // the key "1014".
            const double column = (position - 1) / 2.0;
            odds.addCell(folded ? horseKey(18 - column) + horseKey(index - 1)
                                : horseKey(column + 1) + horseKey(column + 1 + index),
                         cell.innerText());
        }
        ++position;
    }
}

bool readExactaTable(const Node& table, colOdds& odds)
{
    const QString heading = firstCellOf(table).innerText();
    // The text is both the test for an odds table and the number of its first column's horse.
    // Under "10", position 5 of row 4 gives horses 12 and 4, key "1204".
    if (heading != u"1" && heading != u"10")
        return false;
    const NodeList rows = table.rows();
    for (int second = 1; second < rows.length(); ++second) {
        const NodeList cells = rows[second].cells();
        for (int position = 0; position < cells.length(); ++position)
            if (cells[position].is(u"TD"))
                odds.addCell(horseKey(heading.toInt() + (position - 1) / 2.0) + horseKey(second),
                             cells[position].innerText());
    }
    return true;
}

// ---- Wide: each column is four cells, the partner, the low figure, "-" and the high figure ----

// The horses come in blocks of ten, each folded in the middle.
class WideTable {
public:
    // One object serves one table body, because the block and direction that a heading sets hold
    // for the rows below it.
    explicit WideTable(colOdds& odds) : m_odds(odds) {}

    void readRow(const Node& row)
    {
        const NodeList cells = row.cells();
        // Done before the walk over the cells, since a heading settles how the columns of this
        // very row are numbered.
        if (cells[0].colSpan() == groupWidth)
            noteHeading(cells[0].innerText());

        int position = 0;
        // Starts with the direction of the block and may turn at a filler. That turn lasts only to
        // the end of the row.
        bool folded = m_descending;
        for (const Node& cell : cells) {
            const QString text = cell.innerText();
            const bool headingOrFiller = cell.colSpan() == groupWidth;
            if (headingOrFiller || text.isEmpty()) {
                folded |= headingOrFiller && text.isEmpty();
                m_afterDash = false;
            } else {
                const int column = position / groupWidth;
                // Column 2 is horse 3 in the first block and 13 in the second; folded, it is 8 and
                // 18.
                readCell(text, position % groupWidth, m_base + (folded ? 9 - column : column));
            }
            // Empty cells count as well, or the columns after them would shift.
            position += headingOrFiller ? groupWidth : 1;
        }
    }

private:
    static constexpr int groupWidth = 4;

    void noteHeading(const QString& horse)
    {
        // "11" opens the second block, counting up again. "10" makes the columns count down from 1
        // + 9 - 0 = 10. Other headings change nothing.
        if (horse == u"11") {
            m_base = 11;
            m_descending = false;
        } else if (horse == u"10") {
            m_descending = true;
        }
    }

    void readCell(const QString& text, int place, int columnHorse)
    {
        // The range is stored at its high figure, and only right after the dash, so a group
        // without one adds nothing. "2", "3.4", "-", "5.6" in the column of horse 1 become the key
        // "0102" with 3.4 to 5.6.
        if (place == 0 && beginsWithDigit(text))
            m_partner = horseKey(toLong(text));
        else if (place == 1)
            m_low = text;
        else if (place == 3 && m_afterDash)
            m_odds.addCells(horseKey(columnHorse) + m_partner, m_low, text);
        // Set anew on each call, so a dash counts for the next cell alone.
        m_afterDash = place == 2 && text == u"-";
    }

    colOdds& m_odds;
    int m_base = 1;
    bool m_descending = false;
    QString m_partner;
    QString m_low;
    bool m_afterDash = false;
};

bool readOddsWideTable(const Node& body, colOdds& odds)
{
    WideTable table(odds);
    for (const Node& row : body.rows())
        table.readRow(row);
    // The body is not tested, so whatever follows the time row counts as found.
    return true;
}

// ---- Trio: each column is two cells, the partner and the odds ----

QString sortKaime3(QStringList horses)
{
    // With two digits a horse, the order of the texts is that of the numbers: 12, 3 and 7 give
    // "030712".
    horses.sort();
    return horses.join(QString());
}

// The folded half begins after a blank filler, or for good at a row that horse 16 or 17 heads.
class TrioTable {
public:
    TrioTable(int pivot, colOdds& odds) : m_pivot(pivot), m_odds(odds) {}

    void readRow(const Node& row)
    {
        const NodeList cells = row.cells();
        if (const QString heading = cells[0].innerText(); cells[0].colSpan() == 2 && beginsWithDigit(heading))
            m_folded |= toDouble(heading) > 15;

        int position = 0;
        bool folded = m_folded;
        for (const Node& cell : cells) {
            const QString text = cell.innerText();
            if (cell.colSpan() == 2) {
                folded |= trim(text).isEmpty();
                position += 2;
            } else if (cell.colSpan() == 1) {
                // Position 9 is column 4. With pivot 5 that is the fifth of the other horses,
                // number 6; folded, it is the 16 - 4 = 12th, number 13.
                if (position % 2 == 1)
                    addOdds(text, horseAt(folded ? 16 - position / 2 : position / 2 + 1, m_pivot));
                else if (beginsWithDigit(text))
                    m_partner = horseKey(toDouble(text));
                ++position;
            }
        }
    }

private:
    void addOdds(const QString& text, int columnHorse)
    {
        // An empty partner also ends here, so odds with no horse number before them are passed
        // over.
        if (m_partner < u"01" || m_partner > u"18")
            return;
        m_odds.addCell(sortKaime3({horseKey(columnHorse), m_partner, horseKey(m_pivot)}), text);
        // A partner serves one figure, so a later column without a number of its own cannot borrow
        // it.
        m_partner.clear();
    }

    int m_pivot;
    colOdds& m_odds;
    bool m_folded = false;
    QString m_partner;
};

bool readOddsTrioTable(const Node& body, int pivot, colOdds& odds)
{
    TrioTable table(pivot, odds);
    for (const Node& row : body.rows())
        table.readRow(row);
    return true;
}

// ---- Trifecta: columns for the second horse, rows for the third ----

// A second block for the columns from the tenth on follows a row that holds one blank.
bool readOddsTrifTable(const Node& table, int pivot, colOdds& odds)
{
    constexpr int headingRows = 2;
    if (firstCellOf(table).innerText() != u"1着")
        return false;

    const NodeList rows = table.rows();
    int firstColumn = 1;
    for (int index = headingRows, third = 1; index < rows.length(); ++index, ++third) {
        if (rows[index].cells()[0].innerText() == u" ") {
            // Steps over the blank row and the two heading rows of the next block: a blank in row
            // 19 leads on to row 22, where the third horse starts over.
            index += 1 + headingRows;
            third = 1;
            firstColumn = 10;
        }
        const NodeList cells = rows[index].cells();
        // The heading of the rows stands in a block's first row and spans the others.
        int position = cells[0].innerText() == u"3着" ? 0 : 1;
        for (const Node& cell : cells) {
            if (cell.is(u"TD")) {
                // Odds stand at even positions from 2 on. Position 6 is column 3 in the first
                // block and 12 in the second. With pivot 2, column 3 is horse 4 and third 5 is
                // horse 6, which makes the key "020406".
                const int second = toLong((position - 2) / 2.0 + firstColumn);
                odds.addCell(horseKey(pivot) + horseKey(horseAt(second, pivot)) +
                                 horseKey(horseAt(third, pivot)),
                             cell.innerText());
            }
            ++position;
        }
    }
    return true;
}

} // namespace

std::vector<Node> tableBodies(const Document& page)
{
    std::vector<Node> bodies;
    for (const Node& table : page.body().childNodes())
        std::ranges::copy(bodiesOf(table), std::back_inserter(bodies));
    return bodies;
}

bool readOddsTables(const Document& page, colOdds& win, colOdds& place, colOdds& brackets)
{
    bool complete = false;
    for (const Node& body : tableBodies(page)) {
        if (const QString text = body.innerText(); isTimeRow(text)) {
            // One time serves all three lists. Unlike in readAfterTimeRow, the odds need not come
            // after it.
            win.strOddsTime = place.strOddsTime = brackets.strOddsTime = oddsTimeIn(text);
        } else if (text.startsWith(u"枠番馬番馬名")) {
            // A plain assignment: with several such bodies the last one decides the result.
            complete = readOddsWPBTable(body, win, place, brackets);
        }
    }
    return complete;
}

bool readOddsUmaRen(const Document& page, colOdds& odds)
{
    return readAfterTimeRow(page, odds, {}, [&](const Node& body) {
        // The table of vote counts is turned away here, or its cells would be added as odds.
        if (body.innerText().startsWith(u"馬連票数"))
            return false;
        // Counts from 0, so that in the unfolded half the index is the difference between the two
        // horses of a pair.
        int index = 0;
        for (const Node& row : body.rows())
            readQuinellaRow(row, index++, odds);
        return true;
    });
}

bool readOddsUmaTan(const Document& page, colOdds& odds)
{
    return readAfterTimeRow(page, odds, {}, [&](const Node& body) { return readExactaTable(body, odds); });
}

bool readOddsWide(const Document& page, colOdds& odds)
{
    return readAfterTimeRow(page, odds, {}, [&](const Node& body) { return readOddsWideTable(body, odds); });
}

bool readOddsTrio(const Document& page, int pivot, colOdds& odds)
{
    return readAfterTimeRow(page, odds, {.oneBodyOfEachTable = true},
                            [&](const Node& body) { return readOddsTrioTable(body, pivot, odds); });
}

bool readOddsTrif(const Document& page, int pivot, colOdds& odds)
{
    return readAfterTimeRow(page, odds, {.isTime = isStrictTimeRow, .oneBodyOfEachTable = true},
                            [&](const Node& body) { return readOddsTrifTable(body, pivot, odds); });
}

} // namespace zq::wagerlink
