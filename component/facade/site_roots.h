#pragma once

#include "platform/browser/origins.h"

#include <QString>

#include <array>

namespace zq::wagerlink {

// Where the two sites are. Each address ends in "/".
struct SiteRoots {
    QString betting;
    QString information;

    // The settings of the build.
    static SiteRoots builtIn();
};

// The one table of the places to which a credential or a vote may go: the origin (scheme, host and port) of
// either root, or of an address that the host itself chose for the facade. A file has no origin, so only
// that very file counts.
class TrustedSites {
public:
    // The facade's addresses that the host may choose.
    enum class Chosen { Url, BetLoginUrl, InfoLoginUrl };

    explicit TrustedSites(SiteRoots roots = SiteRoots::builtIn()) : m_roots(std::move(roots)) {}

    const SiteRoots& roots() const { return m_roots; }
    // An address that the facade merely navigates to is not chosen, so a page cannot make itself trusted.
    void choose(Chosen which, const QString& address) { m_chosen[static_cast<std::size_t>(which)] = address; }

    Origins origins() const;
    bool trusts(const QString& address) const { return origins().contains(address); }

private:
    SiteRoots m_roots;
    std::array<QString, 3> m_chosen;
};

} // namespace zq::wagerlink
