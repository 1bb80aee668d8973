#pragma once

// The deck's buttons in the panel header: open the deck editor, export (PowerPoint, PDF, or a
// zip of one PNG per slide at a chosen scale), download the deck file with the one refresh of
// an expired link, and open the version history. The export menu and the scale dialog are the
// view's; the choice comes back through exportAs / exportPng.

#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/panel_media/signed_download.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

#include "features/side_panel/controller/artifact_panel_controller.h"


class DeckHeaderActions : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("features/side_panel/controller/artifact_panel_controller.h")
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString title READ title NOTIFY panelChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY busyChanged)
    Q_PROPERTY(QString exportLabel READ exportLabel NOTIFY busyChanged)
    Q_PROPERTY(QString downloadLabel READ downloadLabel NOTIFY busyChanged)
    // The export menu rows in order: maps of "value" (ExportTarget) and "label".
    Q_PROPERTY(QVariantList exportTargets READ exportTargets CONSTANT)
public:
    enum class ExportTarget { Pptx, Pdf, Png };
    Q_ENUM(ExportTarget)
    using RoutePusher = std::function<void(const QString& location, const QVariant& extra)>;

    explicit DeckHeaderActions(QObject* parent = nullptr);

    ArtifactPanelController* panel() const { return m_panel; }
    void setPanel(ArtifactPanelController* panel);
    void setRoutePusher(RoutePusher push) { m_push = std::move(push); }
    QString title() const { return m_title; }
    DeckArtifact* deck() const { return m_deck; }
    bool saving() const { return m_download.saving(); }
    bool exporting() const { return m_exporting; }
    QString exportLabel() const;
    QString downloadLabel() const;
    static QVariantList exportTargets();
    // How a target reads in logs and diagnostics: "_DeckExportTarget.pptx", ".pdf", ".png".
    static QString textForm(ExportTarget target);

    // "/documents/deck/<id>/editor" with the deck itself as the route's extra.
    Q_INVOKABLE void openEditor();
    Q_INVOKABLE void download() { m_download.download(); }
    // A menu row chose pptx or pdf; png asks the view for a scale (pngScaleRequested).
    Q_INVOKABLE void choose(ExportTarget target);
    Q_INVOKABLE void exportPng(int scale);
    QCoro::Task<void> runExport(QString format, std::optional<int> scale);
    // The file name a PNG export offers when the server named none.
    static QString pngZipName(const QString& title, std::optional<int> scale);

Q_SIGNALS:
    void panelChanged();
    void busyChanged();
    void pngScaleRequested();

private:
    QPointer<ArtifactPanelController> m_panel;
    QPointer<DeckArtifact> m_deck;
    QString m_title;
    RoutePusher m_push;
    SignedDownloader m_download;
    bool m_exporting = false;
};
