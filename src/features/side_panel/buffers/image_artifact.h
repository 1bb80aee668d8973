#pragma once

// An image shown from its URL; the image editor opens it for changes.

#include "features/side_panel/buffers/url_artifact.h"

class ImageArtifact final : public UrlArtifact {
    Q_OBJECT
public:
    explicit ImageArtifact(QString url, QObject* parent = nullptr)
        : UrlArtifact(DocumentFormat::image, std::move(url), parent)
    {
    }
};
