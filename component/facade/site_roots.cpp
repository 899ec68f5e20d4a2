/*
 * Supplies the build's two roots and gathers the trusted origins afresh at each call, so a newly
 * chosen address counts from the next one.
 */
#include "component/facade/site_roots.h"

#include <QUrl>

namespace zq::wagerlink {

SiteRoots SiteRoots::builtIn()
{
    return {ZQ_BET_SITE_ROOT, ZQ_INFO_SITE_ROOT};
}

Origins TrustedSites::origins() const
{
    Origins origins;
    origins.add(QUrl(m_roots.betting));
    origins.add(QUrl(m_roots.information));
    for (const QString& address : m_chosen)
        if (!address.isEmpty())
            origins.add(QUrl::fromUserInput(address));
    return origins;
}

} // namespace zq::wagerlink
