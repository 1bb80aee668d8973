#pragma once

// The behaviour of the panel header's controls, one object per control, made by the panel's
// frame over its panel and handed to the control's view: the identity glyph (copies the source link), the save
// button, the download button with its format menu, the "More" menu, the previous versions,
// the open-studio manuscript stamp and the publish sheet's connected accounts.
//
// Each control acts on the artifact it was made for (openId, the open record's id): when the
// panel has moved on to another artifact, a press does nothing. After every awaited step the
// control checks that it still exists before it changes anything or shows a toast. Results are
// reported in the app's toasts. The frame tells each control which open record it now stands
// for (setOpenId and the like) after each of its rebuilds.

#include "features/side_panel/panel/panel_view_deps.h"
#include "app/toast_queue.h"
#include "models/bound_artifact.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class ArtifactPanelController;
class MarkdownBuffer;
struct OpenArtifact;

// What every header control holds: the root it reports through, the panel and the open record
// it was made for.
class PanelHeaderControl : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* panel READ panelObject CONSTANT)
    Q_PROPERTY(QString openId READ openId NOTIFY openIdChanged)
public:
    QObject* panelObject() const;
    ArtifactPanelController* panel() const { return m_panel; }
    const QString& openId() const { return m_openId; }
    // The open record the control acts on from now on ("": whatever the panel shows).
    void setOpenId(const QString& id);

Q_SIGNALS:
    void openIdChanged();

protected:
    PanelHeaderControl(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent);
    // The open record this control was made for; none when the panel shows another (or none).
    const OpenArtifact* open() const;
    virtual void refresh() {}
    void toast(const QString& title, const QString& message, ToastVariant variant, std::vector<ToastAction> actions = {}) const;
    PanelViewDeps m_deps;
    QPointer<ArtifactPanelController> m_panel;
    QString m_openId;
};

// The format glyph at the start of the header: a tap copies the source URL of a URL-backed
// artifact; "Link copied" shows for 1600 ms after each copy (a new copy restarts the time,
// another artifact ends it).
class PanelGlyphIdentity : public PanelHeaderControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
    Q_PROPERTY(bool copyable READ copyable NOTIFY stateChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
public:
    static constexpr int kCopiedMs = 1600;
    PanelGlyphIdentity(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent = nullptr);

    bool copyable() const;
    bool copied() const { return m_copied; }
    QString title() const;
    Q_INVOKABLE void copy();

Q_SIGNALS:
    void stateChanged();

protected:
    void refresh() override;

private:
    QCoro::Task<void> resetAfterDelay(quint64 generation);
    bool m_copied = false;
    quint64 m_generation = 0;
    QString m_copiedFor;
};

// The save button: saves in place; a stale document's message goes to the snack bar, any
// other failure to the toast "Could not save".
class PanelSaveAction : public PanelHeaderControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
public:
    PanelSaveAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent = nullptr);
    Q_INVOKABLE void save();

Q_SIGNALS:
    void snack(const QString& message);

private:
    QCoro::Task<void> run();
};

// The download button. Markdown and CSV open a menu of formats; every other editable buffer
// is exported in its own format; an artifact shown from a URL is fetched and saved (an
// expired link of a library document is refreshed once).
class PanelDownloadAction : public PanelHeaderControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
    Q_PROPERTY(bool hasMenu READ hasMenu NOTIFY rowsChanged)
    // {target, label} per row.
    Q_PROPERTY(QVariantList menuRows READ menuRows NOTIFY rowsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    enum class Target { Native, Markdown, Pdf, Docx };
    Q_ENUM(Target)
    PanelDownloadAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent = nullptr);

    bool hasMenu() const;
    QVariantList menuRows() const;
    bool busy() const { return m_busy; }
    // A press without a menu: the native download.
    Q_INVOKABLE void download();
    Q_INVOKABLE void choose(Target target);

Q_SIGNALS:
    void rowsChanged();
    void busyChanged();

protected:
    void refresh() override { Q_EMIT rowsChanged(); }

private:
    QCoro::Task<void> exportNative();
    QCoro::Task<void> exportMarkdown();
    QCoro::Task<void> downloadConverted(QString target);
    QCoro::Task<void> downloadFromUrl(bool isRetry, QString url);
    void setBusy(bool busy);
    bool m_busy = false;
};

// The "More" menu: add to the conversation on screen (a snapshot is saved to the library
// first for an artifact that has none, after the user confirms), save as a new document,
// export the active sheet as CSV, discard changes.
class PanelKebabAction : public PanelHeaderControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
    // {action, label, destructive} per row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The snapshot question is waiting for an answer (answerSnapshot).
    Q_PROPERTY(bool confirmingSnapshot READ confirmingSnapshot NOTIFY busyChanged)
public:
    enum class Action { AddToConversation, SaveAsNew, ExportSheetAsCsv, Discard };
    Q_ENUM(Action)
    PanelKebabAction(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent = nullptr);

    QVariantList rows() const;
    bool busy() const { return m_busy; }
    bool confirmingSnapshot() const { return m_confirming; }
    Q_INVOKABLE void choose(Action action);
    // "Save snapshot" (true) or "Cancel"/dismissed (false).
    Q_INVOKABLE void answerSnapshot(bool save);

    // Where snapshots are written before their upload (a private folder made per upload when
    // empty); for tests.
    void setSnapshotFolder(QString folder) { m_snapshotFolder = std::move(folder); }

Q_SIGNALS:
    void rowsChanged();
    void busyChanged();

protected:
    void refresh() override { Q_EMIT rowsChanged(); }

private:
    QCoro::Task<void> addToConversation();
    QCoro::Task<void> saveAsNew();
    QCoro::Task<QString> uploadSnapshot(OpenArtifact open);
    void exportSheet();
    void setBusy(bool busy);
    bool m_busy = false;
    bool m_confirming = false;
    QString m_snapshotFolder;
};

// The previous versions of a library document: loaded when made and when given another
// backend id; shown with more than one.
class PreviousVersionsModel : public PanelHeaderControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
    // The panel's frame sets them for its header; the studio's toolbar binds them to its page.
    Q_PROPERTY(QString backendArtifactId READ backendArtifactId WRITE setBackendArtifactId NOTIFY versionsChanged)
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY versionsChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY versionsChanged)
    // {index, label, current} per row, the newest first.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY versionsChanged)
    Q_PROPERTY(int requests READ requests NOTIFY versionsChanged)
public:
    PreviousVersionsModel(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent = nullptr);

    const QString& backendArtifactId() const { return m_backendId; }
    void setBackendArtifactId(const QString& id);
    const QString& conversationId() const { return m_conversationId; }
    void setConversationId(const QString& id);
    bool shown() const { return m_versions.size() > 1; }
    QVariantList rows() const;
    const QList<BoundArtifact>& versions() const { return m_versions; }
    int requests() const { return m_requests; }
    // Opens the version at that index of the server's list.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void versionsChanged();

private:
    void load();
    QCoro::Task<void> fetch(QString id, quint64 generation);
    QString m_backendId;
    QString m_conversationId;
    QList<BoundArtifact> m_versions;
    quint64 m_generation = 0;
    int m_requests = 0;
    bool m_loadedOnce = false;
};

// Whether the open markdown document is a manuscript: looked up in the library once per
// document id, and only while the buffer does not know yet. "Open studio" shows for one. A
// look-up that could not read the record (only a 404 is "none") leaves the buffer unknown, and
// the next open (a new open id, panel or buffer) asks again.
class OpenStudioStamp : public PanelHeaderControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame")
    Q_PROPERTY(QObject* buffer READ bufferObject NOTIFY stampChanged)
    Q_PROPERTY(QString documentId READ documentId NOTIFY stampChanged)
    Q_PROPERTY(bool isManuscript READ isManuscript NOTIFY stampChanged)
public:
    OpenStudioStamp(const PanelViewDeps& deps, ArtifactPanelController& panel, QObject* parent = nullptr);

    QObject* bufferObject() const;
    void setBuffer(QObject* buffer);
    const QString& documentId() const { return m_documentId; }
    void setDocumentId(const QString& id);
    // The open record, its buffer (none but a markdown one) and its library id at once: looked
    // up (when it must be) once for the three.
    void follow(const QString& openId, QObject* buffer, const QString& documentId);
    bool isManuscript() const;
    int lookups() const { return m_lookups; }
    // A look-up is on its way.
    bool lookingUp() const { return m_running > 0; }
    // Opens the manuscript studio of the document.
    Q_INVOKABLE void openStudio();

Q_SIGNALS:
    void stampChanged();

private:
    void refresh() override { consider(); }
    void consider();
    QCoro::Task<void> lookUp(QString id);
    QPointer<MarkdownBuffer> m_buffer;
    QMetaObject::Connection m_bufferConnection;
    QString m_documentId;
    std::optional<QString> m_lastLookedUp;
    int m_lookups = 0;
    int m_running = 0;
};

// The publish sheet's connected accounts: fetched once on load(), as a map of the provider name in
// lower case to whether it is connected (a later account of a provider wins).
class PublishConnections : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariantMap connected READ connected NOTIFY changed)
public:
    // The accounts are read through root's client.
    explicit PublishConnections(OAuthRoot root, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantMap connected() const { return m_connected; }
    Q_INVOKABLE bool isConnected(const QString& provider) const { return m_connected.value(provider.toLower()).toBool(); }
    void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetch();
    OAuthRoot m_root;
    bool m_loading = true;
    bool m_started = false;
    QVariantMap m_connected;
};
