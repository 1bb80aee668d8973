/*
 * Carries requests from code outside any page to the window: a brand dialog travels as an object
 * through DialogHost's signal, and navigation goes through AppRootValues, which checks its weak
 * pointers first.
 */
#include "app/app_root_values.h"

#include "utils/log_categories.h"
#include "utils/url_opener.h"

BrandMismatchDialogRequest::BrandMismatchDialogRequest(const QString& brandName, const QString& storeLink, const UrlOpener& urls,
                                                       QObject* parent)
    : QObject(parent)
    , m_name(brandName)
    , m_storeLink(storeLink)
    , m_urls(urls)
{
}

QString BrandMismatchDialogRequest::body() const
{
    return QStringLiteral("Your account is registered on ") + m_name + QStringLiteral(". Please download and use the ")
        + m_name + QStringLiteral(" app to sign in.");
}

void BrandMismatchDialogRequest::close()
{
    Q_EMIT closed();
    // Deletion waits for the event loop, so openStore() can still use its members after calling
    // close().
    deleteLater();
}

void BrandMismatchDialogRequest::openStore()
{
    const QString link = m_storeLink;
    close();
    // Failures are swallowed: the user can still find the app by hand.
    if (!m_urls.openExternal(QUrl(link))) qCDebug(lcNet).noquote() << "[DioClient] Could not open store link " + link;
}

void DialogHost::show(BrandMismatchDialogRequest* request)
{
    // Parented before the signal, so the host owns the request even when nothing listens.
    request->setParent(this);
    Q_EMIT dialogRequested(request);
}

bool AppRootValues::safeNavigate(const QString& location) const
{
    AppNavigator* r = router();
    if (!isContextMounted() || !r) return false;
    r->go(location);
    // True means the router was asked to go, not that the location was reached.
    return true;
}

