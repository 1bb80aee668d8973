#pragma once

// The image's buttons in the panel header: open the image editor (only for an image the server
// knows, with an ImageEditorPageArgs as the route's extra), and download it. The image's link
// is fetched as it is, without a refresh: a link that ran out is reported.

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/content/image_editor_page_args.h"

class ImageHeaderActions : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("features/side_panel/controller/artifact_panel_controller.h")
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool editEnabled READ editEnabled NOTIFY panelChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString downloadLabel READ downloadLabel NOTIFY savingChanged)
public:
    using RoutePusher = std::function<void(const QString& location, const QVariant& extra)>;

    explicit ImageHeaderActions(QObject* parent = nullptr);

    ArtifactPanelController* panel() const { return m_panel; }
    // Reads the open image: its link, backend id, title, and the conversation it came from,
    // else the panel's active one.
    void setPanel(ArtifactPanelController* panel);
    void setRoutePusher(RoutePusher push) { m_push = std::move(push); }
    bool editEnabled() const { return m_backendArtifactId.has_value(); }
    bool saving() const { return m_saving; }
    QString downloadLabel() const { return m_saving ? QStringLiteral("Saving…") : QStringLiteral("Download"); }

    Q_INVOKABLE void openEditor();
    Q_INVOKABLE void download();
    QCoro::Task<void> runDownload();

Q_SIGNALS:
    void panelChanged();
    void savingChanged();

private:
    QPointer<ArtifactPanelController> m_panel;
    QString m_url;
    QString m_title;
    std::optional<QString> m_backendArtifactId;
    std::optional<QString> m_conversationId;
    RoutePusher m_push;
    bool m_saving = false;
};
