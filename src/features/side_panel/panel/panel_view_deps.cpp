/*
 * Binds a root's long-lived objects by reference, so the root must outlive the result, while the
 * upload and route callbacks watch the root through a QPointer and do their lookups when called.
 */
#include "features/side_panel/panel/panel_view_deps.h"

#include "routing/router.h"

#include <QPointer>

PanelViewDeps PanelViewDeps::ofRoot(AppServices& root)
{
    const QPointer<AppServices> services(&root);
    return PanelViewDeps{
        .toasts = root.toasts(),
        .clock = root.clock(),
        .composer = root.composerSession(),
        .entities = root.entityRefresh(),
        .decisions = root.interruptDecisions(),
        .http = root.http(),
        .frames = root.frameSource(),
        .upload = [services](Attachment attachment, std::function<void(int)> progress) -> QCoro::Task<Attachment> {
            // The uploader is a local of the coroutine, so it lasts across the await. With no root
            // or no uploader, the attachment comes back marked as failed instead of an exception
            // being thrown.
            const AttachmentUploader uploader = services ? services->uploader() : AttachmentUploader{};
            if (!uploader) {
                attachment.uploadStatus = UploadStatus::error;
                attachment.errorMessage = QStringLiteral("Upload failed");
                co_return attachment;
            }
            co_return co_await uploader(std::move(attachment), std::move(progress));
        },
        .pushRoute = [services](const QString& location, const QVariant& extra) {
            if (Router* router = services ? services->held<Router>() : nullptr) router->push(location, extra);
        },
        .oauth = OAuthRoot::of(root)};
}
