#include "utils/url_opener.h"

#include <QDesktopServices>

namespace {
UrlOpener::Opener& opener()
{
    static UrlOpener::Opener value;
    return value;
}
} // namespace

bool UrlOpener::isOpenable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool UrlOpener::openExternal(const QUrl& url)
{
    if (!isOpenable(url)) return false;
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

bool UrlOpener::openAppLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || scheme.isEmpty()) return false;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return openExternal(url);
    // Never a file or a script of the system.
    if (scheme == QLatin1String("file") || scheme == QLatin1String("javascript") || scheme == QLatin1String("data")) return false;
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setOpenerForTests(Opener value) { opener() = std::move(value); }
