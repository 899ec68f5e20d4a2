#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace zq {

// Parts of the web, each an address with all that continues it after "/", "?" or "#". They are written as
// the engine writes addresses, so that a page's script can tell them as surely as we can.
class AddressScopes {
public:
    // The root and everything under it.
    void addUnder(const QUrl& root);
    // The address's whole server. A file has none, so it stands for itself alone.
    void addOrigin(const QUrl& address);

    bool contains(const QString& address) const;
    const QStringList& prefixes() const { return m_prefixes; }

private:
    QStringList m_prefixes;
};

} // namespace zq
