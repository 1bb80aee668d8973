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

void UrlOpener::setOpenerForTests(Opener value) { opener() = std::move(value); }
