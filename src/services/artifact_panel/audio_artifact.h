#pragma once

// An audio file played from its URL; its player comes with the media views.

#include "services/artifact_panel/url_artifact.h"

class AudioArtifact final : public UrlArtifact {
    Q_OBJECT
public:
    explicit AudioArtifact(QString url, QObject* parent = nullptr)
        : UrlArtifact(DocumentFormat::audio, std::move(url), parent)
    {
    }
};
