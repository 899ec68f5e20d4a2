#include "platform/browser/address_scopes.h"

#include <QUrl>

#include <algorithm>

namespace zq {
namespace {

bool isWeb(const QUrl& url)
{
    return (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

// As the engine writes it: no default port, no user, no dot segments.
QUrl normalised(const QUrl& address)
{
    QUrl url = address.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveUserInfo);
    if (url.port() == (url.scheme() == u"https" ? 443 : 80))
        url.setPort(-1);
    return url;
}

} // namespace

void AddressScopes::addUnder(const QUrl& root)
{
    if (isWeb(root) || root.isLocalFile())
        m_prefixes << normalised(root)
                          .adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)
                          .toString(QUrl::FullyEncoded);
}

void AddressScopes::addOrigin(const QUrl& address)
{
    if (isWeb(address))
        addUnder(address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                     .resolved(QUrl("/")));
    else if (address.isLocalFile())
        addUnder(address);
}

bool AddressScopes::contains(const QString& address) const
{
    const QUrl url(address);
    if (!url.isValid() || !(isWeb(url) || url.isLocalFile()))
        return false;
    const QString written = normalised(url).toString(QUrl::FullyEncoded);
    return std::ranges::any_of(m_prefixes, [&](const QString& prefix) {
        return written.startsWith(prefix) && (written.size() == prefix.size() || prefix.endsWith(u'/') ||
                                              QStringView(u"?#").contains(written[prefix.size()]));
    });
}

} // namespace zq
