#pragma once

// Which component the panel shows for each kind of artifact, and which header actions of its
// own the kind adds to the header row. A new view is one row in the tables of the source file.
//
// Every body component takes three properties: `panel` (the ArtifactPanelController),
// `artifact` (the open Artifact) and `frame` (the ArtifactPanelFrame: title, backend id,
// view mode). Every header action takes the same three. A row whose view acts through a model
// of its own names its maker: the frame makes that model for each view it loads (and deletes it
// with the view) and hands it over as the fourth, `viewModel`.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <vector>

class ArtifactPanelController;
struct PanelViewDeps;

namespace artifact_panel_views {
// The body of the kind word; the download-only stand-in for the formats whose view has not
// landed; an empty URL (an empty body) for a kind the panel does not know.
QUrl bodyFor(const QString& kind);
// The kind's own header actions, in the order they stand after the glyph.
QStringList headerActionsFor(const QString& kind);

// What a view's model is made over: the panel and what it has open.
struct ViewContext {
    const PanelViewDeps& deps;
    ArtifactPanelController& panel;
    QObject* artifact = nullptr;
    QString openId;
};
// The model of the kind's body (the stand-in's for a format without a view); none: the body
// takes none.
std::unique_ptr<QObject> bodyModelFor(const QString& kind, const ViewContext& context);
// The model of each of the kind's own header actions, in the order of headerActionsFor.
std::vector<std::unique_ptr<QObject>> headerActionModelsFor(const QString& kind, const ViewContext& context);
} // namespace artifact_panel_views
