#include "component/facade/site_roots.h"

#include <QUrl>

#include <algorithm>

namespace zq::wagerlink {
namespace {

int portOf(const QUrl& url)
{
    return url.port(url.scheme() == u"https" ? 443 : 80);
}

QString pathOf(const QUrl& url)
{
    return url.adjusted(QUrl::NormalizePathSegments).path();
}

bool onSameServer(const QUrl& page, const QUrl& other)
{
    return (page.isLocalFile() || !page.host().isEmpty()) && page.scheme() == other.scheme() &&
           page.host() == other.host() && portOf(page) == portOf(other);
}

} // namespace

SiteRoots SiteRoots::builtIn()
{
    return {ZQ_BET_SITE_ROOT, ZQ_INFO_SITE_ROOT};
}

bool SiteRoots::trusts(const QString& pageAddress, const QStringList& chosenAddresses) const
{
    const QUrl page(pageAddress);
    const auto liesUnder = [&](const QUrl& root) {
        return onSameServer(page, root) && pathOf(page).startsWith(pathOf(root));
    };
    const auto sharesOrigin = [&](const QString& address) {
        const QUrl chosen = QUrl::fromUserInput(address);
        return onSameServer(page, chosen) && (!page.isLocalFile() || pathOf(page) == pathOf(chosen));
    };
    return liesUnder(betting) || liesUnder(information) || std::ranges::any_of(chosenAddresses, sharesOrigin);
}

} // namespace zq::wagerlink
