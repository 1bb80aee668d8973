/*
 * Keeps the viewer's list and position, and runs its save and share actions as coroutines. An
 * action passes through begin(), which claims the single action slot and copies the current asset,
 * then downloads, hands the bytes to the sink and frees the slot in finish(). The controller may
 * be closed or deleted while an action waits, so after each wait the coroutines reach it only
 * through a weak pointer and the mounted flag. MediaViewers creates the controllers for a root and
 * keeps the newest one.
 */
#include "widgets/media/media_viewer_controller.h"

#include "app/media_share_sink.h"
#include "app/save_file_request.h"
#include "app/toast_queue.h"
#include "services/artifact_panel/artifact_io.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QPointer>

MediaViewerController::MediaViewerController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_sink(std::make_shared<DesktopMediaShareSink>(HostSaveFileDialog::ofRoot(&services)))
{
}

MediaViewerController::~MediaViewerController() = default;

QVariantList MediaViewerController::assets() const
{
    QVariantList list;
    for (const MediaAsset& asset : m_assets) list.append(asset.toVariant());
    return list;
}

void MediaViewerController::setAssets(const QVariantList& assets)
{
    // A new list does not keep the page being viewed; reposition() goes back to the opening index.
    m_assets.clear();
    for (const QVariant& value : assets) m_assets.append(MediaAsset::fromVariant(value));
    reposition();
}

void MediaViewerController::setInitialIndex(int index)
{
    m_initialIndex = index;
    reposition();
}

void MediaViewerController::reposition()
{
    // The requested index is stored unlimited and limited again here, so index and assets may be
    // set in either order: 3 on an empty list gives 0, then 3 once five assets arrive. Both
    // signals follow the update, and currentChanged is sent even for an unchanged position because
    // the title also depends on the count.
    m_current = media_viewer::clampedIndex(m_initialIndex, count());
    Q_EMIT assetsChanged();
    Q_EMIT currentChanged();
}

QVariantList MediaViewerController::pages() const
{
    QVariantList list;
    for (int i = 0; i < count(); ++i) {
        const MediaAsset& asset = m_assets.at(i);
        list.append(QVariantMap{{QStringLiteral("key"), media_viewer::pageKey(asset, i)},
                                {QStringLiteral("video"), asset.isVideo()},
                                {QStringLiteral("url"), asset.url},
                                {QStringLiteral("pictureUrl"), asset.pictureUrl()},
                                {QStringLiteral("label"), asset.accessibilityLabel()}});
    }
    return list;
}

void MediaViewerController::setCurrentIndex(int index)
{
    // Ignoring the present index also stops a pager bound both ways from echoing the change back.
    if (index < 0 || index >= count() || index == m_current) return;
    m_current = index;
    Q_EMIT currentChanged();
}

bool MediaViewerController::showsImageActions() const
{
    // An empty list has position 0 and count 0, so the first test keeps at() from reading past the
    // end.
    return m_current < count() && !m_assets.at(m_current).isVideo();
}

void MediaViewerController::close()
{
    // Cleared before the signal, so handlers already see the viewer as closed. Nothing sets it
    // again: closing is final for this controller, and begin() refuses from then on.
    m_mounted = false;
    Q_EMIT closeRequested();
}

std::optional<MediaAsset> MediaViewerController::begin(Action action)
{
    // The test and the claim below run without a suspension between them, so a second click finds
    // the slot taken. The asset is returned by value, which lets the list change or the page turn
    // during the download.
    if (m_action != Action::None || !m_mounted || !showsImageActions()) return std::nullopt;
    m_action = action;
    Q_EMIT actionChanged();
    return m_assets.at(m_current);
}

void MediaViewerController::finish()
{
    m_action = Action::None;
    Q_EMIT actionChanged();
}

void MediaViewerController::saveCurrent()
{
    detach(runSave(), QStringLiteral("[MediaViewer] save"));
}

void MediaViewerController::shareCurrent()
{
    detach(runShare(), QStringLiteral("[MediaViewer] share"));
}

QCoro::Task<void> MediaViewerController::runSave()
{
    const std::optional<MediaAsset> asset = begin(Action::Save);
    if (!asset) co_return;
    // These locals live in the coroutine frame and outlast the controller. After the first
    // co_await, members may be reached only through self, and only once live() has said yes; the
    // sink is held here so that it survives too.
    QPointer<MediaViewerController> self(this);
    const std::shared_ptr<MediaShareSink> sink = m_sink;
    const auto live = [&self] { return self && self->m_mounted; };
    try {
        // The fetch's own error toast is suppressed, so a failure shows just the one chosen below.
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_services.http(), asset->url, FetchOptions{.suppressErrorToast = true});
        const QByteArray bytes = co_await std::move(fetching);
        // Closed during the download: nothing is written, and the slot is left taken since no
        // further action can start.
        if (!live()) co_return;
        QCoro::Task<void> saving = sink->saveToPhotos(bytes, media_viewer::filenameFor(asset->url));
        co_await std::move(saving);
        if (live()) self->toast(QString::fromLatin1(kSaved), ToastVariant::success);
    } catch (const PhotoAccessDeniedError&) {
        // This handler has to stand before the catch-all, which would otherwise report refused
        // access as a general failure.
        if (live()) self->toast(QString::fromLatin1(kAccessDenied), ToastVariant::error);
    } catch (...) {
        // The query is cut from the logged url because it can carry access tokens.
        qCDebug(lcUi).noquote() << QStringLiteral("[MediaViewer] save failed for ") + ArtifactIO::withoutQuery(asset->url);
        if (live()) self->toast(QString::fromLatin1(kSaveFailed), ToastVariant::error);
    }
    // Reached after success and failure alike, so a failed save does not leave the actions busy.
    if (live()) self->finish();
}

QCoro::Task<void> MediaViewerController::runShare()
{
    const std::optional<MediaAsset> asset = begin(Action::Share);
    if (!asset) co_return;
    QPointer<MediaViewerController> self(this);
    const std::shared_ptr<MediaShareSink> sink = m_sink;
    const auto live = [&self] { return self && self->m_mounted; };
    try {
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_services.http(), asset->url, FetchOptions{.suppressErrorToast = true});
        const QByteArray bytes = co_await std::move(fetching);
        if (!live()) co_return;
        const QString name = media_viewer::filenameFor(asset->url);
        // One name serves both arguments, so the type follows the file name: "cat.webp" is shared
        // as image/webp.
        QCoro::Task<ShareOutcome> sharing = sink->share(bytes, name, media_viewer::mimeTypeFor(name));
        // The returned outcome is not examined; a share that does not throw ends without a toast.
        co_await std::move(sharing);
    } catch (...) {
        qCDebug(lcUi).noquote() << QStringLiteral("[MediaViewer] share failed for ") + ArtifactIO::withoutQuery(asset->url);
        if (live()) self->toast(QString::fromLatin1(kShareFailed), ToastVariant::error);
    }
    if (live()) self->finish();
}

void MediaViewerController::toast(const QString& title, ToastVariant variant) const
{
    if (m_services) m_services->toasts().show(title, {}, variant);
}

MediaViewers& MediaViewers::of(AppServices& services)
{
    MediaViewers& viewers = services.made<RootMade<MediaViewers>>().object;
    // Set on each lookup; until the first one, open() returns null.
    viewers.m_services = &services;
    return viewers;
}

MediaViewers* MediaViewers::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<MediaViewers>(engine); }

MediaViewerController* MediaViewers::open(const QVariantList& assets, int index)
{
    if (!m_services) return nullptr;
    // Deferred deletion lets a page still bound to the old controller finish its turn, while
    // m_current moves to the new one at once.
    if (m_current) m_current->deleteLater();
    m_current = new MediaViewerController(*m_services, this);
    QJSEngine::setObjectOwnership(m_current.data(), QJSEngine::CppOwnership);
    m_current->setAssets(assets);
    m_current->setInitialIndex(index);
    return m_current.data();
}
