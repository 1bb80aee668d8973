#pragma once

// The image shown in the panel. Its link is signed and may have run out by the time the panel
// shows it (a chat turn's picture, opened later). The image loader tells no HTTP status, so a
// failed load of an image the server knows is read as a link that may have expired: the link is
// refreshed once through the panel controller and the picture loaded again; a failure after that,
// or of an image without a backend id, shows the error pane.

#include "features/side_panel/panel_media/expiring_page.h"

class ImageViewModel : public ExpiringPageViewModel {
    Q_OBJECT
public:
    explicit ImageViewModel(QObject* parent = nullptr);

    // The picture loaded / failed to load from the current link.
    Q_INVOKABLE void onImageReady() { onLoadStop(); }
    Q_INVOKABLE void onImageFailed();

protected:
    void readArtifact(ArtifactPanelController& panel) override;
};
