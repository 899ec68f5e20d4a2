/*
 * Gathers conditions as text and joins them with AND into a WHERE clause. The adding methods
 * return the object itself so that calls can be chained. Nothing is put in parentheses, so a
 * condition containing OR must arrive enclosed.
 */
#pragma once

#include "platform/database/sql.h"

#include <QStringList>

namespace zq::watchlist {

// The conditions of a WHERE clause, all of which must hold.
class Conditions {
public:
    Conditions& add(const QString& condition)
    {
        m_all += condition;
        return *this;
    }

    Conditions& equal(const QString& expression, const QString& text)
    {
        return add(expression + u'=' + db::quotedText(text));
    }

    Conditions& equalIfGiven(const QString& expression, const QString& text)
    {
        return text.isEmpty() ? *this : equal(expression, text);
    }

    bool isEmpty() const { return m_all.isEmpty(); }
    // Starts with a blank so that it can directly follow a statement.
    QString clause() const { return isEmpty() ? QString() : " WHERE " + m_all.join(" AND "); }

private:
    QStringList m_all;
};

} // namespace zq::watchlist
