#pragma once

// Which component the panel shows for each kind of artifact, and which header actions of its
// own the kind adds to the header row. A new view is one row in the tables of the source file.
//
// Every body component takes three properties: `panel` (the ArtifactPanelController),
// `artifact` (the open Artifact) and `frame` (the ArtifactPanelFrame: title, backend id,
// view mode). Every header action takes the same three.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace artifact_panel_views {
// The body of the kind word; the download-only stand-in for the formats whose view has not
// landed; an empty URL (an empty body) for a kind the panel does not know.
QUrl bodyFor(const QString& kind);
// The kind's own header actions, in the order they stand after the glyph.
QStringList headerActionsFor(const QString& kind);
} // namespace artifact_panel_views
