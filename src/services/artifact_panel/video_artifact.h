#pragma once

// A video played from its URL; its player comes with the media views.

#include "services/artifact_panel/url_artifact.h"

class VideoArtifact final : public UrlArtifact {
    Q_OBJECT
public:
    explicit VideoArtifact(QString url, QObject* parent = nullptr)
        : UrlArtifact(DocumentFormat::video, std::move(url), parent)
    {
    }
};
