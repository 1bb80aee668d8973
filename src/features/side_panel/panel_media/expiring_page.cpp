/*
 * Tracks the loading of a web page behind a signed link and swaps the link once when it expires.
 * The web view's events set a few flags, from which viewState() and messageText() are worked out
 * on each read. A refresh or a retry raises the reload counter, which changes viewKey(). State is
 * changed first and signalled last, so readers of stateChanged see the finished result.
 */
#include "features/side_panel/panel_media/expiring_page.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "utils/async.h"

ExpiringPageViewModel::ExpiringPageViewModel(QString keyPrefix, QString failedText, bool refreshNeedsBackendId, QObject* parent)
    : QObject(parent)
    , m_keyPrefix(std::move(keyPrefix))
    , m_failedText(std::move(failedText))
    , m_refreshNeedsBackendId(refreshNeedsBackendId)
{
}

void ExpiringPageViewModel::setPanel(ArtifactPanelController* panel)
{
    if (m_panel == panel) return;
    m_panel = panel;
    if (panel) readArtifact(*panel);
    Q_EMIT panelChanged();
    Q_EMIT stateChanged();
}

void ExpiringPageViewModel::setArtifact(QString url, std::optional<QString> backendArtifactId)
{
    m_artifactUrl = std::move(url);
    // An empty id counts as none, so handleExpiry() need only test whether there is one.
    if (backendArtifactId && backendArtifactId->isEmpty()) backendArtifactId.reset();
    m_backendArtifactId = std::move(backendArtifactId);
}

void ExpiringPageViewModel::setUrlOverride(const QString& url)
{
    m_urlOverride = url;
}

ExpiringPageViewModel::ViewState ExpiringPageViewModel::viewState() const
{
    // Expiry outranks a load error, and both outrank loading; messageText() keeps the same order.
    // A load stop after an error therefore still shows Failed.
    if (m_expired) return ViewState::TimedOut;
    if (m_loadError) return ViewState::Failed;
    return m_loading ? ViewState::Loading : ViewState::Ready;
}

QString ExpiringPageViewModel::viewKey() const
{
    // The prefix "deck", a link and counter 1 give "deck-<link>-1", so a reload changes the key
    // even when the link is the same.
    return m_keyPrefix + QLatin1Char('-') + currentUrl() + QLatin1Char('-') + QString::number(m_reloadCounter);
}

QString ExpiringPageViewModel::messageText() const
{
    if (m_expired) return QStringLiteral("This preview timed out. Refresh to reload it.");
    if (m_loadError) return m_failedText;
    return {};
}

void ExpiringPageViewModel::onLoadStop()
{
    m_loading = false;
    loadStopped();
    Q_EMIT stateChanged();
}

void ExpiringPageViewModel::onReceivedError(bool notForMainFrame)
{
    if (notForMainFrame) return;
    m_loading = false;
    m_loadError = true;
    Q_EMIT stateChanged();
}

void ExpiringPageViewModel::onReceivedHttpError(int status, bool notForMainFrame)
{
    if (notForMainFrame) return;
    // An expired or refused signed link.
    if (status == 401 || status == 403 || status == 410) {
        detach(handleExpiry(), QStringLiteral("[ArtifactPanel] page link refresh"));
        return;
    }
    // Other statuses, 0 included, count as a plain load failure.
    onReceivedError(false);
}

void ExpiringPageViewModel::retry()
{
    m_loading = true;
    m_loadError = false;
    m_expired = false;
    // Allows one more refresh. The link from an earlier refresh is kept, so the retry loads that
    // one.
    m_expiryRefreshTried = false;
    retried();
    ++m_reloadCounter;
    Q_EMIT stateChanged();
}

QCoro::Task<void> ExpiringPageViewModel::handleExpiry()
{
    // A model that needs a backend id and has none times out at once; one that does not need it
    // asks with an empty id.
    const bool mayRefresh = !m_expiryRefreshTried && m_panel && (m_backendArtifactId || !m_refreshNeedsBackendId);
    if (!mayRefresh) {
        m_loading = false;
        m_expired = true;
        Q_EMIT stateChanged();
        co_return;
    }
    // Set before the wait, so a second expiry in the same attempt starts no further lookup.
    m_expiryRefreshTried = true;
    QPointer<ExpiringPageViewModel> self(this);
    QCoro::Task<std::optional<QString>> refreshing = m_panel->refreshSignedUrl(m_backendArtifactId.value_or(QString()));
    const std::optional<QString> fresh = co_await std::move(refreshing);
    if (!self) co_return;
    if (!fresh || fresh->isEmpty()) {
        m_loading = false;
        m_expired = true;
    } else {
        // The fresh link and the raised counter both go into viewKey(), and both are set before
        // the subclass hook and the signal.
        m_urlOverride = *fresh;
        m_loading = true;
        ++m_reloadCounter;
        linkRefreshed(*fresh);
    }
    Q_EMIT stateChanged();
}
