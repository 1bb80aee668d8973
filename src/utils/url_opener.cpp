/*
 * Filters URLs by scheme before handing them to the stored opener, which does the actual opening.
 * openExternal takes only what isOpenable accepts; openAppLink sends web schemes through it and
 * refuses a few others by name. Without an opener both report false.
 */
#include "utils/url_opener.h"

#include <QDesktopServices>

UrlOpener::UrlOpener(Opener open)
    : m_open(std::move(open))
{
}

UrlOpener::Opener UrlOpener::desktop()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool UrlOpener::isOpenable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool UrlOpener::openExternal(const QUrl& url) const
{
    if (!isOpenable(url)) return false;
    return m_open && m_open(url);
}

bool UrlOpener::openAppLink(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || scheme.isEmpty()) return false;
    // Web links go through openExternal so that the host check applies to them too.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return openExternal(url);
    // Never a file or a script of the system.
    if (scheme == QLatin1String("file") || scheme == QLatin1String("javascript") || scheme == QLatin1String("data")) return false;
    return m_open && m_open(url);
}
