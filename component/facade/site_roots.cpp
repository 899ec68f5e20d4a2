#include "component/facade/site_roots.h"

#include <QUrl>

namespace zq::wagerlink {

SiteRoots SiteRoots::builtIn()
{
    return {ZQ_BET_SITE_ROOT, ZQ_INFO_SITE_ROOT};
}

AddressScopes TrustedSites::scopes() const
{
    AddressScopes scopes;
    scopes.addUnder(QUrl(m_roots.betting));
    scopes.addUnder(QUrl(m_roots.information));
    for (const QString& address : m_chosen)
        if (!address.isEmpty())
            scopes.addOrigin(QUrl::fromUserInput(address));
    return scopes;
}

} // namespace zq::wagerlink
