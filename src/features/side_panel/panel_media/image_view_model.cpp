#include "features/side_panel/panel_media/image_view_model.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/image_artifact.h"

ImageViewModel::ImageViewModel(QObject* parent)
    : ExpiringPageViewModel(QStringLiteral("image"), QStringLiteral("Couldn't load image"), true, parent)
{
}

void ImageViewModel::onImageFailed()
{
    // Without a status, a failure is taken as the expiry it most often is; the base refreshes
    // once at most and otherwise reports it.
    onReceivedHttpError(410);
}

void ImageViewModel::readArtifact(ArtifactPanelController& panel)
{
    const auto& open = panel.openArtifact();
    const auto* image = open ? qobject_cast<const ImageArtifact*>(open->artifact.data()) : nullptr;
    if (!image) return;
    setArtifact(image->url(), open->backendArtifactId);
}
