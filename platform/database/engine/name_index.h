#pragma once

#include "platform/runtime/text.h"

#include <QHash>

#include <optional>

namespace zq::db {

// Finds the position of a table, column or field by its name in any case and character width. The exact
// spelling wins, then the name that was added first.
class NameIndex {
public:
    void add(const QString& name)
    {
        if (!m_exact.contains(name))
            m_exact.insert(name, m_count);
        if (const QString folded = foldText(name); !m_folded.contains(folded))
            m_folded.insert(folded, m_count);
        ++m_count;
        m_answers.clear();
    }

    std::optional<int> find(const QString& name) const
    {
        auto answer = m_answers.constFind(name);
        if (answer == m_answers.cend())
            answer = m_answers.insert(name, m_exact.value(name, m_folded.value(foldText(name), -1)));
        return *answer < 0 ? std::nullopt : std::optional(*answer);
    }

private:
    int m_count = 0;
    QHash<QString, int> m_exact;
    QHash<QString, int> m_folded;
    mutable QHash<QString, int> m_answers; // misses too: the same names are asked for row after row
};

} // namespace zq::db
