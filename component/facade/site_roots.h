#pragma once

#include <QString>
#include <QStringList>

namespace zq::wagerlink {

// Where the two sites are. Each address ends in "/".
struct SiteRoots {
    QString betting;
    QString information;

    // The settings of the build.
    static SiteRoots builtIn();

    // Whether a page may be sent a credential unasked: it lies under a root, or shares its origin with one
    // of the addresses that the host chose. A file has no origin, so only that very file counts.
    bool trusts(const QString& pageAddress, const QStringList& chosenAddresses) const;
};

} // namespace zq::wagerlink
