/*
 * Turns the current row of a record set into text, piece by piece. The constructor looks up the
 * column of each piece once; writing then fetches the values by field number, brings them into the
 * form of the piece and joins them. Number and fitted pieces go through a cache of their own, so a
 * repeated value is formatted once. The writer only refers to the list: the list has to outlive
 * it, and the caller moves it from row to row.
 */
#include "watchlist/rules/line_writer.h"

#include "platform/database/errors.h"
#include "platform/runtime/cp932.h"
#include "platform/runtime/format.h"

#include <QStringBuilder>
#include <QStringList>

#include <bit>

namespace zq::watchlist {
namespace {

constexpr int longestHorseName = 9;

bool isEmpty(const db::Value& value)
{
    return value.isNull() || value == db::Value("");
}

QString formed(const Piece& piece, const db::Value& value)
{
    const auto enclosed = [&](const QString& text) -> QString {
        if (piece.before.isEmpty() && piece.after.isEmpty())
            return text; // shared, not copied
        return piece.before % text % piece.after;
    };
    switch (piece.form) {
    case Piece::Form::HorseName:
        // leftJustified only pads, so a name longer than nine characters stays whole.
        return enclosed(value.textOrEmpty().leftJustified(longestHorseName, u'　'));
    case Piece::Form::Number:
        return enclosed(funNumFormat(value, piece.width, piece.pattern));
    case Piece::Form::Fitted:
        return enclosed(funByteFit(value.textOrEmpty(), piece.width));
    // Fitted puts the fixed texts around a value already fitted, so a width of 24 with two
    // brackets takes 26 bytes. Here the brackets count within the width, and a long value pushes
    // the closing one out.
    case Piece::Form::FittedWithAround:
        return funByteFit(enclosed(value.textOrEmpty()), piece.width);
    default:
        return enclosed(value.textOrEmpty());
    }
}

} // namespace

QString funNumFormat(const db::Value& value, int width, QStringView pattern)
{
    QString text;
    // Widened to a double, the single 0.35 would read 0.3499… and round down.
    if (value.type() == db::Value::Type::Single)
        text = formatNumber(value.toSingle(), pattern);
    else if (!isEmpty(value))
        text = formatNumber(value.toDouble(), pattern);
    return text.rightJustified(width);
}

QString funByteFit(QStringView text, int bytes)
{
    qsizetype kept = 0;
    qsizetype room = bytes;
    while (kept < text.size()) {
        // A character stored as a surrogate pair is measured and kept as a whole, never split.
        const QStringView character = text.mid(kept, text[kept].isHighSurrogate() ? 2 : 1);
        const qsizetype width = cp932::width(character);
        // Stops at the first character that does not fit, even if a narrower one follows. Three
        // full-width characters in 5 bytes: two are kept, 1 byte of room is left, and one blank
        // fills it.
        if (width > room)
            break;
        room -= width;
        kept += character.size();
    }
    return text.left(kept).toString() + QString(room, u' ');
}

namespace {

// The same value gives the same text, so a text once made serves again. Nothing else is worth the lookup.
std::optional<std::pair<int, quint64>> numberKey(const db::Value& value)
{
    // The leading number keeps the types apart, since equal bits mean different values in a Single
    // and a Double. Other types get no key and are formatted each time.
    switch (value.type()) {
    case db::Value::Type::Whole:
        return std::pair(1, static_cast<quint64>(value.toInt64()));
    case db::Value::Type::Single:
        return std::pair(2, static_cast<quint64>(std::bit_cast<quint32>(value.toSingle())));
    case db::Value::Type::Double:
        return std::pair(3, std::bit_cast<quint64>(value.toDouble()));
    default:
        return std::nullopt;
    }
}

} // namespace

// The caches take their sizes from m_line because line has been moved from by then; this relies on
// m_line being declared before them.
LineWriter::LineWriter(const db::RecordSet& list, Line line, OnFault onFault)
    : m_list(list), m_line(std::move(line)), m_onFault(onFault), m_numbers(m_line.size()),
      m_texts(m_line.size())
{
    // A column that the list lacks is noted as no field and does not fail here. The fault shows
    // when its piece is written, so a list without rows does not raise it.
    for (const Piece& piece : std::as_const(m_line))
        m_fields.push_back(list.findField(piece.column.toString()));
}

QString LineWriter::write() const
{
    QString line;
    line.reserve(160); // longer than the lines of every layout
    for (qsizetype i = 0; i < m_line.size(); ++i)
        line += write(i);
    return line;
}

QStringList LineWriter::pieces() const
{
    QStringList texts;
    for (qsizetype i = 0; i < m_line.size(); ++i)
        texts += write(i);
    return texts;
}

QString LineWriter::inForm(qsizetype index, const db::Value& value) const
{
    const Piece& piece = m_line[index];
    if (piece.form == Piece::Form::Number) {
        const auto key = numberKey(value);
        if (!key)
            return formed(piece, value);
        auto known = m_numbers[index].constFind(*key);
        // If formed throws, nothing is stored, and the same value fails again next time.
        if (known == m_numbers[index].cend())
            known = m_numbers[index].insert(*key, formed(piece, value));
        return *known;
    }
    if (piece.form == Piece::Form::Fitted || piece.form == Piece::Form::FittedWithAround) {
        // formed also reads these forms through textOrEmpty, so values with the same text can
        // share an entry.
        const QString text = value.textOrEmpty();
        auto known = m_texts[index].constFind(text);
        if (known == m_texts[index].cend())
            known = m_texts[index].insert(text, formed(piece, value));
        return *known;
    }
    return formed(piece, value);
}

QString LineWriter::write(qsizetype index) const
{
    const Piece& piece = m_line[index];
    const std::optional<int> field = m_fields[index];
    const bool leaveOut = m_onFault == OnFault::LeaveOut;
    if (!field && leaveOut)
        return {};
    if (!field)
        throw Error(errors::NoSuchField,
                    QString("項目「%1」が表示されていません。表示設定で追加して下さい。").arg(piece.column));

    const db::Value value = m_list.value(*field);
    // An empty number is dropped together with its fixed texts, so no lone percent sign remains.
    // Under OnFault::Fail the blanks are written instead and keep the columns in line.
    if (leaveOut && piece.form == Piece::Form::Number && isEmpty(value))
        return {};
    try {
        return inForm(index, value);
    } catch (const Error& error) {
        if (leaveOut)
            return {};
        throw Error(error.number(), QString("項目「%1」: %2").arg(piece.column, error.description()));
    }
}

} // namespace zq::watchlist
