/*
 * Downloads an artifact from its signed link and saves it through the panel's dialog. run() holds
 * the saving flag around attempt(), which calls itself at most once more, after the link was
 * refreshed. The Family row supplies the format, the toast texts and the rule for refreshing. The
 * current link is shared state: a refresh replaces it and signals the change, so the retry and the
 * listeners read the new one.
 */
#include "features/side_panel/panel_media/signed_download.h"

#include "app/toast_queue.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "utils/async.h"

// Looks for the words anywhere in the text, in this exact case: "HTTP 403: Forbidden" counts as
// expired, "HTTP 404" does not. The empty text that failureText gives for an unknown exception
// counts as not expired.
bool signed_download::isExpiredError(const QString& text)
{
    return text.contains(QLatin1String("HTTP 410")) || text.contains(QLatin1String("HTTP 403"))
        || text.contains(QLatin1String("HTTP 401"));
}

QString signed_download::failureText(const std::exception_ptr& error)
{
    // Rethrowing is how the type behind the pointer is found. The pointer must not be null, as
    // std::rethrow_exception is undefined for that.
    try {
        std::rethrow_exception(error);
    } catch (const ArtifactFailure& failure) {
        return failure.message();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return {};
    }
}

SignedDownloader::Family SignedDownloader::pdf()
{
    // The last member, failedMessage, is left out here and in the other two families, so it keeps
    // its default, "Please try again."
    return {DocumentFormat::pdf,
            QStringLiteral("PDF saved"),
            true,
            QStringLiteral("This preview timed out"),
            QStringLiteral("Refresh to reload it."),
            QStringLiteral("Couldn't download this PDF")};
}

SignedDownloader::Family SignedDownloader::downloadOnly(DocumentFormat format)
{
    return {format,
            QStringLiteral("Saved"),
            true,
            QStringLiteral("This link timed out"),
            QStringLiteral("Refresh to try again."),
            QStringLiteral("Couldn't download the file")};
}

SignedDownloader::Family SignedDownloader::deck()
{
    // With false, a deck without a backend id may still refresh; attempt() then passes an empty id
    // to the panel.
    return {DocumentFormat::deck,
            QStringLiteral("Saved"),
            false,
            QStringLiteral("This preview timed out"),
            QStringLiteral("Refresh to reload it."),
            QStringLiteral("Couldn't download this presentation")};
}

SignedDownloader::SignedDownloader(Family family, QObject* parent)
    : QObject(parent)
    , m_family(std::move(family))
{
}

void SignedDownloader::setSource(ArtifactPanelController* panel, QString url, std::optional<QString> backendArtifactId, QString title)
{
    m_panel = panel;
    m_currentUrl = std::move(url);
    // attempt() tests only whether the id has a value, so an empty id must count as none.
    if (backendArtifactId && backendArtifactId->isEmpty()) backendArtifactId.reset();
    m_backendArtifactId = std::move(backendArtifactId);
    m_title = std::move(title);
}

void SignedDownloader::download()
{
    detach(run(), QStringLiteral("[ArtifactPanel] download"));
}

QCoro::Task<void> SignedDownloader::run()
{
    if (m_saving) co_return;
    m_saving = true;
    Q_EMIT savingChanged();
    QPointer<SignedDownloader> self(this);
    co_await attempt(false);
    if (!self) co_return;
    m_saving = false;
    Q_EMIT savingChanged();
}

QCoro::Task<void> SignedDownloader::attempt(bool isRetry)
{
    QPointer<SignedDownloader> self(this);
    // co_await is not allowed inside a catch block, so the exception is kept and the refresh
    // happens after the block.
    std::exception_ptr failure;
    try {
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(panelClient(m_panel), m_currentUrl, FetchOptions{.skipAuth = true, .suppressErrorToast = true});
        const QByteArray bytes = co_await std::move(fetching);
        if (!self) co_return;
        SaveFileDialog* dialog = m_panel ? m_panel->saveDialog() : nullptr;
        if (!dialog) co_return;
        QCoro::Task<std::optional<QString>> saving
            = ArtifactIO::saveBytesAs(*dialog, bytes, ArtifactIO::documentFilename(m_title, m_family.format), m_family.format);
        const std::optional<QString> path = co_await std::move(saving);
        if (!self) co_return;
        if (path && m_panel) m_panel->tell(m_family.successTitle, {}, ToastVariant::success);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    const bool expired = signed_download::isExpiredError(signed_download::failureText(failure));
    // For a PDF without a backend id this is !true || false, so false, and an expired link goes
    // straight to the toast. With an id, or for a deck, it is true.
    const bool mayRefresh = !m_family.refreshNeedsBackendId || m_backendArtifactId;
    // isRetry bounds the recursion: a first 410 refreshes and calls attempt(true), and a second
    // 410 skips this branch and shows the expired toast.
    if (expired && !isRetry && mayRefresh && m_panel) {
        QCoro::Task<std::optional<QString>> refreshing = m_panel->refreshSignedUrl(m_backendArtifactId.value_or(QString()));
        const std::optional<QString> fresh = co_await std::move(refreshing);
        if (!self) co_return;
        // A missing or empty new link falls through to the expired toast.
        if (fresh && !fresh->isEmpty()) {
            // The link is stored before the retry because attempt() reads m_currentUrl, not an
            // argument.
            m_currentUrl = *fresh;
            Q_EMIT currentUrlChanged();
            co_await attempt(true);
            co_return;
        }
    }
    if (!m_panel) co_return;
    if (expired) {
        // The toast can outlive this downloader, so its button holds a weak pointer. Retry starts
        // again through download(), with isRetry false, and so may refresh once more.
        QPointer<SignedDownloader> again(this);
        m_panel->tell(m_family.expiredTitle, m_family.expiredMessage, ToastVariant::error,
                      {ToastAction{QStringLiteral("Retry"), [again] {
                                       if (again) again->download();
                                   }}});
    } else {
        m_panel->tell(m_family.failedTitle, m_family.failedMessage, ToastVariant::error);
    }
}
