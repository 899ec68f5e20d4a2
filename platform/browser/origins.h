#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace zq {

// A set of places on the web, each a whole origin: scheme, host and port, as the engine tells them apart. A
// file has no origin, so it stands for itself alone. A socket's address stands for the site whose request
// opens it.
class Origins {
public:
    // The origin of the address; nothing for one that has none, such as "data:" or "about:blank".
    void add(const QUrl& address);

    bool contains(const QUrl& address) const;
    bool contains(const QString& address) const;
    bool empty() const { return m_keys.isEmpty(); }
    // Each written as the engine writes an origin ("https://bet.example:8443"), or as the file's address.
    const QStringList& keys() const { return m_keys; }

    // What stands for the address in the set, or the empty text.
    static QString keyOf(const QUrl& address);

private:
    QStringList m_keys;
};

} // namespace zq
