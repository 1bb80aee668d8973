#pragma once

// The studio's top-bar controls and its "About this work" rail.
//
// The toolbar acts on the side panel's open markdown buffer through the panel controller: the
// view toggle, copy, the download menu (the buffer's own bytes, or the server's PDF or Word
// conversion), previous versions, the "More" menu (save a copy as a new document, discard the
// changes while there are some) and, inside a conversation only, convert and publish. Every
// failure ends in a toast; nothing is retried.

#include "features/side_panel/content/publish_action.h"
#include "features/side_panel/grids/convert_action.h"
#include "features/side_panel/panel/panel_header_actions.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class DioClient;

class AppServices;
class ArtifactPanelController;
class MarkdownBuffer;

namespace studio_toolbar {
enum class Control { viewToggle, divider, copy, download, versions, more, convert, publish };
// The controls in their order; convert and publish (behind a divider) only in a conversation.
QList<Control> controls(bool inConversation);
QString controlName(Control control);
} // namespace studio_toolbar

class StudioToolbarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the studio page's controller")
    Q_PROPERTY(QObject* panel READ panelObject NOTIFY changed)
    Q_PROPERTY(QObject* buffer READ bufferObject NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationId NOTIFY changed)
    // "viewToggle", "divider", "copy", ... in order.
    Q_PROPERTY(QStringList controls READ controlNames NOTIFY changed)
    Q_PROPERTY(bool inConversation READ inConversation NOTIFY changed)
    // An export or conversion runs: the download button gives way to the busy indicator.
    Q_PROPERTY(bool exporting READ exporting NOTIFY changed)
    // { target, label } per download format.
    Q_PROPERTY(QVariantList downloadRows READ downloadRows CONSTANT)
    // { action, label, destructive } per "More" item.
    Q_PROPERTY(QVariantList moreRows READ moreRows NOTIFY changed)
    // Convert and publish, through the chat the floating composer is bound to; the view tells
    // them the document, its library id and its conversation.
    Q_PROPERTY(ConvertHeaderAction* convert READ convert CONSTANT)
    Q_PROPERTY(PublishHeaderAction* publish READ publish CONSTANT)
    // The document's earlier versions, over the panel (none before it is given one).
    Q_PROPERTY(PreviousVersionsModel* versions READ versions NOTIFY changed)
public:
    enum class DownloadTarget { Native, Pdf, Docx };
    Q_ENUM(DownloadTarget)
    enum class MoreAction { SaveAsNew, Discard };
    Q_ENUM(MoreAction)

    // services: where its toasts go.
    explicit StudioToolbarModel(AppServices& services, QObject* parent = nullptr);

    QObject* panelObject() const;
    void setPanel(QObject* panel);
    QObject* bufferObject() const;
    void setBuffer(QObject* buffer);
    const QString& conversationId() const { return m_conversationId; }
    void setConversationId(const QString& id);

    QStringList controlNames() const;
    bool inConversation() const { return !m_conversationId.isEmpty(); }
    bool exporting() const;
    QVariantList downloadRows() const;
    QVariantList moreRows() const;
    ConvertHeaderAction* convert() const { return m_convert; }
    PublishHeaderAction* publish() const { return m_publish; }
    PreviousVersionsModel* versions() const { return m_versions; }

    Q_INVOKABLE void copy();
    Q_INVOKABLE void download(DownloadTarget target);
    Q_INVOKABLE void chooseMore(MoreAction action);
    QCoro::Task<void> runDownload(DownloadTarget target);
    QCoro::Task<void> saveAsNew();

Q_SIGNALS:
    void changed();

private:
    void toast(const QString& title, const QString& message, bool error);

    AppServices& m_services;
    QPointer<ArtifactPanelController> m_panel;
    QPointer<MarkdownBuffer> m_buffer;
    QString m_conversationId;
    QMetaObject::Connection m_panelSub;
    QMetaObject::Connection m_bufferSub;
    ConvertHeaderAction* m_convert;
    PublishHeaderAction* m_publish;
    QPointer<PreviousVersionsModel> m_versions;
};

// The "About this work" rail: the project's summary and its context files, loaded once.
class AboutThisWorkModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the studio page's controller")
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QStringList files READ files NOTIFY changed)
    // Neither a summary nor a file (also after a failure): "Nothing here yet.".
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    // The project's context is read through http, the root's client, which outlives the model.
    explicit AboutThisWorkModel(DioClient& http, QObject* parent = nullptr);

    const QString& projectId() const { return m_projectId; }
    void setProjectId(const QString& id);
    bool loading() const { return m_loading; }
    const QString& summary() const { return m_summary; }
    const QStringList& files() const { return m_files; }
    bool empty() const { return !m_loading && m_summary.isEmpty() && m_files.isEmpty(); }
    // Loads the context (once per project id); the rail asks when it is made.
    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetch(QString projectId, quint64 generation);
    DioClient& m_http;
    QString m_projectId;
    bool m_loading = true;
    QString m_summary;
    QStringList m_files;
    quint64 m_generation = 0;
    std::optional<QString> m_loadedFor;
};
