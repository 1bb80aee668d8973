#include "features/side_panel/controller/artifact_panel_install.h"

#include "app/app_root.h"
#include "app/app_services.h"
#include "app/save_file_request.h"
#include "state/shell_chrome_state.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/av/panel_media_player.h"
#include "features/side_panel/controller/panel_media_start.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "services/document_service.h"
#include "features/side_panel/video/video_tools.h"

#include <QPointer>

void installArtifactPanel(AppProviders& providers, AppServices& root)
{
    const QPointer<AppServices> services(&root);
    providers.setFactory(AppProviders::Slot::ArtifactPanel, [services]() -> std::unique_ptr<QObject> {
        // Exports are saved through the save dialog of the root's window.
        std::shared_ptr<SaveFileDialog> dialog = HostSaveFileDialog::ofRoot(services.data());
        // Audio and video get their players as they open; the players' libraries load then.
        auto opened = [services](Artifact& artifact) {
            if (services) panel_media::start(artifact, services->made<PanelMediaPlayers>());
        };
        if (!services) return nullptr;
        // The frame's views report through the root's toasts and composer and open the root's pages.
        // The root's shell gives its conversation column to the panel while something is open.
        auto collapse = [services](bool collapsed) {
            if (services) services->shellChrome().setMiddleColumnCollapsed(collapsed);
        };
        auto panel = std::make_unique<ArtifactPanelController>(services->preferences(), services->clock(), services->frameSource(), ArtifactPanelOptions{
            .urls = &services->urls(),
            .toasts = &services->toasts(),
            .saveDialog = std::move(dialog), .collapseMiddleColumn = collapse, .opened = opened, .videoTools = &VideoTools::of(*services),
            .frame = ArtifactPanelFrame::maker(services->frameSource(), PanelViewDeps::ofRoot(*services)), .http = &services->http()});
        // A bound document without a download link is looked up in the library.
        panel->setDocumentLookup([http = &services->http()](QString documentId) -> QCoro::Task<std::optional<ArtifactPanelController::LibraryDocument>> {
            DocumentService library(*http);
            const std::optional<Document> document = co_await library.getDocumentById(documentId);
            if (!document || !document->documentUrl) co_return std::nullopt;
            co_return ArtifactPanelController::LibraryDocument{document->fileName, *document->documentUrl};
        });
        // A copy saved as a new library document goes up through the root's uploader.
        panel->setUploader([services](Attachment attachment) -> QCoro::Task<Attachment> {
            if (!services || !services->uploader()) {
                attachment.uploadStatus = UploadStatus::error;
                attachment.errorMessage = QStringLiteral("Upload failed");
                co_return attachment;
            }
            const AttachmentUploader uploader = services->uploader();
            co_return co_await uploader(std::move(attachment), {});
        });
        return panel;
    });
}
