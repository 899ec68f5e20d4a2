#pragma once

#include "platform/database/record_set.h"

#include <QHash>
#include <QList>

// The one writer behind the exports and reports: a line is a table of pieces.
namespace zq::watchlist {

// Right-aligned and never cut. An empty value gives blanks; one that is no number fails with error 13.
QString funNumFormat(const db::Value& value, int width, QStringView pattern);

// Exactly that many bytes of code page 932: cut between characters, and filled up with blanks.
QString funByteFit(QStringView text, int bytes);

// A column of the list in some form, with the fixed texts on either side of it.
struct Piece {
    enum class Form {
        Stored,
        HorseName,        // filled up to nine characters with full-width blanks
        Number,           // see funNumFormat
        Fitted,           // see funByteFit
        FittedWithAround, // the same, but the fixed texts count towards the width
    };

    QStringView before;
    QStringView column;
    QStringView after;
    Form form = Form::Stored;
    int width = 0;
    QStringView pattern;
};

using Line = QList<Piece>;

// What becomes of a piece whose column is hidden or whose value has no such form.
enum class OnFault { Fail, LeaveOut };

// Writes the current row of a list. The error for a column that the list lacks names the hidden item.
class LineWriter {
public:
    LineWriter(const db::RecordSet& list, Line line, OnFault onFault = OnFault::Fail);

    QString write() const;
    // The pieces one by one, to tell rows apart.
    QStringList pieces() const;

private:
    QString write(qsizetype index) const;
    QString inForm(qsizetype index, const db::Value& value) const;

    const db::RecordSet& m_list;
    Line m_line;
    OnFault m_onFault;
    std::vector<std::optional<int>> m_fields;
    // What each fitted piece has made of a value before: a list repeats the favourites' rates and names over
    // hundreds of thousands of rows.
    mutable std::vector<QHash<std::pair<int, quint64>, QString>> m_numbers;
    mutable std::vector<QHash<QString, QString>> m_texts;
};

} // namespace zq::watchlist
