#pragma once

// What the panel has open: the artifact shown, where its content came from, and the names the
// panel shows and saves it under.

#include "models/document_format.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <variant>

class Artifact;

// Content downloaded from a URL; an in-place save writes to saveUrl when there is one.
struct UrlSource {
    QString url;
    std::optional<QString> saveUrl{};
};

// Content that exists only in the panel (bytes handed in by the caller, a live grid).
struct InlineSource {};
inline constexpr InlineSource kInlineSource{};

using ArtifactSource = std::variant<UrlSource, InlineSource>;

namespace open_artifact {
// A new random (version 4) UUID without braces.
QString newId();
} // namespace open_artifact

struct OpenArtifact {
    QString title;
    std::optional<QString> summary;
    ArtifactSource source;
    std::optional<DocumentFormat> format; // none for the live review grid
    // Owned by the panel controller.
    QPointer<Artifact> artifact;
    std::optional<QString> backendArtifactId{};
    std::optional<QString> openedFromConversationId{};
    // New at each open; keep it (copy the record) when the same document's content is rebuilt
    // in place.
    QString id = open_artifact::newId();

    // The artifact is editable and the source is a URL with a save path.
    bool canSaveToSource() const;
    // The URL the content came from; empty for inline content.
    QString url() const;
};
