#include "platform/browser/origins.h"

#include <QUrl>

namespace zq {

QString Origins::keyOf(const QUrl& address)
{
    if (!address.isValid())
        return {};
    if (address.isLocalFile())
        return address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::NormalizePathSegments)
            .toString(QUrl::FullyEncoded);
    const QString scheme = address.scheme().toLower();
    if (scheme != u"http" && scheme != u"https" && scheme != u"ws" && scheme != u"wss")
        return {};
    // QUrl already writes the host in lower case and its IDN form.
    const QString host = address.host(QUrl::FullyEncoded);
    if (host.isEmpty())
        return {};
    const int port = address.port();
    const bool secure = scheme == u"https" || scheme == u"wss";
    const bool standard = port < 0 || port == (secure ? 443 : 80);
    const QString written = host.contains(u':') ? QStringLiteral("[") + host + QStringLiteral("]") : host;
    // A socket opens with a request to its site, as the browser makes it: "wss://" is "https://".
    return (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + written +
           (standard ? QString() : QStringLiteral(":") + QString::number(port));
}

void Origins::add(const QUrl& address)
{
    const QString key = keyOf(address);
    if (!key.isEmpty() && !m_keys.contains(key))
        m_keys << key;
}

bool Origins::contains(const QUrl& address) const
{
    const QString key = keyOf(address);
    return !key.isEmpty() && m_keys.contains(key);
}

bool Origins::contains(const QString& address) const
{
    return contains(QUrl(address));
}

} // namespace zq
