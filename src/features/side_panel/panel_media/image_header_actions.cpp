/*
 * Copies the open image's link, title and ids out of the panel when the panel is set, and serves
 * the header's two actions from those copies. The editor action turns them into a route and its
 * arguments. The download action runs as a detached coroutine that fetches the bytes, asks where
 * to save them and reports through the panel. The image should already be open when setPanel runs,
 * since that is when the fields are read.
 */
#include "features/side_panel/panel_media/image_header_actions.h"

#include "app/toast_queue.h"
#include "net/error_translator.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/image_artifact.h"
#include "utils/async.h"

#include <QUrl>

ImageHeaderActions::ImageHeaderActions(QObject* parent)
    : QObject(parent)
{
}

void ImageHeaderActions::setPanel(ArtifactPanelController* panel)
{
    if (m_panel == panel) return;
    m_panel = panel;
    const auto* open = panel && panel->openArtifact() ? &*panel->openArtifact() : nullptr;
    const auto* image = open ? qobject_cast<const ImageArtifact*>(open->artifact.data()) : nullptr;
    if (image) {
        m_url = image->url();
        m_title = open->title;
        m_backendArtifactId = open->backendArtifactId;
        // editEnabled and openEditor test only whether the id has a value, so an empty one must
        // become none; otherwise the route would be "/documents/image//editor".
        if (m_backendArtifactId && m_backendArtifactId->isEmpty()) m_backendArtifactId.reset();
        m_conversationId = open->openedFromConversationId ? open->openedFromConversationId : panel->activeConversationId();
    }
    Q_EMIT panelChanged();
}

void ImageHeaderActions::openEditor()
{
    if (!m_backendArtifactId || !m_push) return;
    const ImageEditorPageArgs args{*m_backendArtifactId, m_url, m_title, m_conversationId.value_or(QString())};
    // Encoding keeps the id within one path segment: "a/b" gives "/documents/image/a%2Fb/editor".
    m_push(QStringLiteral("/documents/image/") + QString::fromLatin1(QUrl::toPercentEncoding(*m_backendArtifactId)) + QStringLiteral("/editor"),
           QVariant::fromValue(args));
}

void ImageHeaderActions::download()
{
    detach(runDownload(), QStringLiteral("[ArtifactPanel] image download"));
}

QCoro::Task<void> ImageHeaderActions::runDownload()
{
    // The flag is set before the first co_await, so a second click during the fetch or the dialog
    // ends here.
    if (m_saving) co_return;
    m_saving = true;
    Q_EMIT savingChanged();
    // This object can be destroyed while the coroutine is suspended, so self is checked after each
    // wait before a member is touched.
    QPointer<ImageHeaderActions> self(this);
    try {
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(panelClient(m_panel), m_url, FetchOptions{.suppressErrorToast = true});
        const QByteArray bytes = co_await std::move(fetching);
        if (!self) co_return;
        SaveFileDialog* dialog = m_panel ? m_panel->saveDialog() : nullptr;
        std::optional<QString> path;
        if (dialog) {
            path = co_await ArtifactIO::saveBytesAs(*dialog, bytes, ArtifactIO::documentFilename(m_title, DocumentFormat::image),
                                                    DocumentFormat::image);
        }
        if (!self) co_return;
        // No path means no toast, but the flag is still cleared below.
        if (path && m_panel) m_panel->tell(QStringLiteral("Saved"), {}, ToastVariant::success);
    } catch (...) {
        if (self && m_panel) m_panel->tell(QStringLiteral("Couldn't download this image"), friendlyErrorMessage(std::current_exception()), ToastVariant::error);
    }
    if (!self) co_return;
    m_saving = false;
    Q_EMIT savingChanged();
}
