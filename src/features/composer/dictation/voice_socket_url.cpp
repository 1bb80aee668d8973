/*
 * Rewrites the scheme, path, query and fragment of the base URL in place.
 */
#include "features/composer/dictation/voice_socket_url.h"

#include "utils/link_classifier.h"

std::optional<QUrl> voiceSocketUrl(const QString& aiBaseUrl, const QString& path, const QString& token)
{
    QUrl url(aiBaseUrl.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        url.setScheme(QStringLiteral("wss"));
    } else if (scheme == QLatin1String("http")) {
        if (!isLoopbackHost(url.host())) return std::nullopt;
        url.setScheme(QStringLiteral("ws"));
    } else {
        return std::nullopt;
    }
    // A base path of "/v1/" and a path of "/voice" give "/v1/voice"; the caller's path must bring
    // its own leading slash.
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/'))) basePath.chop(1);
    url.setPath(basePath + path);
    // Encoding keeps an "&" in the token from starting another query item.
    url.setQuery(QStringLiteral("token=") + QString::fromLatin1(QUrl::toPercentEncoding(token)), QUrl::StrictMode);
    url.setFragment(QString());
    return url;
}
