#pragma once
// The cards under an assistant message for the artifacts it made or changed: what each card
// shows (title, second line, kind glyph), whether its artifact is the one open in the side
// panel, and the tap that opens it there, fetching a fresh link first when it has none.
#include "models/bound_artifact.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AbstractArtifactPanel;
class AppServices;

namespace artifact_cards {
// "report_v2-final.md" -> "Report V2 Final"; a name of only separators and an extension
// ("__.md") stays as it is.
QString prettifyFileName(const QString& fileName);
// The trimmed summary, else the tidied file name.
QString primaryTitle(const BoundArtifact& artifact);
// The kind's glyph of the outline icon font, by the kind in lower case.
char32_t kindGlyph(const QString& kind);
// A PDF, DOCX or PPTX (exact lower-case kinds) whose download link is signed and expiring.
bool showsTemporaryLinkNotice(const BoundArtifact& artifact);
// The message's "artifacts" metadata, parsed in order; elements of the wrong shape are skipped.
QList<BoundArtifact> artifactsOfMetadata(const QString& metadataJson);
} // namespace artifact_cards

// Made for each card stack by the root's row parts (ChatRowParts).
class ArtifactCardActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ChatRowParts")
    Q_PROPERTY(QObject* panel READ panelObject WRITE setPanelObject NOTIFY panelChanged)
    // Moves on whenever the panel notifies, so that "open" marks are re-read.
    Q_PROPERTY(int panelRevision READ panelRevision NOTIFY panelRevisionChanged)
public:
    // Made in QML: a link that could not be refreshed is told on its engine's root's toasts.
    explicit ArtifactCardActions(QObject* parent = nullptr);
    // Over a root: told on its toasts.
    explicit ArtifactCardActions(AppServices& root, QObject* parent = nullptr);

    QObject* panelObject() const;
    void setPanelObject(QObject* panel);
    int panelRevision() const { return m_panelRevision; }

    // One map per artifact: "artifactId", "kind", "fileName", "title", "secondLine", "glyph",
    // "artifact" (the record's JSON text, given back to open()).
    Q_INVOKABLE QVariantList cards(const QString& metadataJson) const;
    // The panel is shown and holds the artifact with this (non-empty) id.
    Q_INVOKABLE bool isOpenInPanel(const QString& artifactId) const;
    // The card's tap.
    Q_INVOKABLE void open(const QString& artifactJson);
    QCoro::Task<void> openArtifact(BoundArtifact artifact);

    static QString glyph(char32_t codePoint);

Q_SIGNALS:
    void panelChanged();
    void panelRevisionChanged();

private:
    QPointer<AbstractArtifactPanel> m_panel;
    QPointer<AppServices> m_root;
    QMetaObject::Connection m_panelConnection;
    int m_panelRevision = 0;
};
