#pragma once

#include <QList>
#include <QString>

#include <initializer_list>

namespace zq {

// A record of named texts that carries one bet or one table row. Keys compare exactly and keep the order
// in which they were first set.
class OwArgvBag {
public:
    struct Entry {
        QString key;
        QString value;

        bool operator==(const Entry&) const = default;
    };

    OwArgvBag() = default;
    OwArgvBag(std::initializer_list<Entry> entries);

    // The empty text for a key that was never set.
    QString Item(QStringView key) const;
    void setItem(const QString& key, const QString& value);

    // The index runs from 1 to Count; any other fails with error 9.
    QString Key(int index) const;
    int Count() const { return static_cast<int>(m_entries.size()); }
    void Clear() { m_entries.clear(); }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    QList<Entry> m_entries; // a dozen at most, so a search beats a hash
};

} // namespace zq
