#pragma once

// Behind the deck editor page: the deck's editing page in a web view (its style, the clipboard
// adapter and its handlers), a change check every 2 s after each load, Save with the hash the
// deck was loaded with (a 409 asks whether to reload), export of the stored deck as PowerPoint
// or PDF through the save dialog, the failure panel for main-frame failures, and the question
// before leaving with unsaved changes. After every wait it checks that it still exists before
// it changes state or shows a toast; each long action ignores a second press while it runs.

#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/bridges/web_view_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

class DioClient;

class Clock;
class DeckEditorKeyForwarder;
class Router;
class SaveFileDialog;
class ToastQueue;

namespace deck_editor {
// The style text the editor injects: the splash, logo, split control and share button hidden,
// the page's 16-pixel stroked icons drawn at 20 by 20.
QString chromeCss();
} // namespace deck_editor

class DeckEditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_MOC_INCLUDE("features/side_panel/buffers/deck_artifact.h")
    // "artifact": the DeckArtifact the route carries; routeLocation: where the page stands.
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments NOTIFY deckChanged)
    Q_PROPERTY(QString routeLocation READ routeLocation CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY deckChanged)
    Q_PROPERTY(QString pageUrl READ pageUrl NOTIFY deckChanged)
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY deckChanged)
    Q_PROPERTY(QVariantList userScripts READ userScripts CONSTANT)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY stateChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY stateChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY stateChanged)
    // One of the page's own dialogs or menus is open: keys stay with it.
    Q_PROPERTY(bool dialogOpen READ dialogOpen WRITE setDialogOpen NOTIFY stateChanged)
    // The export menu's rows: maps of "value" (ExportTarget), "label" and "icon".
    Q_PROPERTY(QVariantList exportTargets READ exportTargets CONSTANT)
public:
    enum class ViewState { Loading, Ready, Failed };
    Q_ENUM(ViewState)
    enum class ExportTarget { Pptx, Pdf };
    Q_ENUM(ExportTarget)

    static constexpr const char* kLeaveMessage = "Save your changes to this presentation before leaving?";
    static constexpr const char* kUnreadable = "Couldn't read this presentation's content. Try again.";
    // The conflict question again when the reload could not read the stored deck.
    static constexpr const char* kLatestUnreadable
        = "I couldn't load the latest version of this presentation. Your changes are still here. Reload to try again.";
    static constexpr std::chrono::milliseconds kCheckEvery{2000};

    // clock: the change check's ticks; router: where the page stands (none in a test without
    // one: leaving only reports left()); saveDialog: where exports are offered; location: the
    // page's route, guarded against a step back with unsaved changes.
    // The deck is read, saved and exported through http, the root's client, which outlives the
    // editor.
    DeckEditorController(DioClient& http, Clock& clock, ToastQueue& toasts, Router* router, std::shared_ptr<SaveFileDialog> saveDialog, QString location = {},
                         QObject* parent = nullptr);
    ~DeckEditorController() override;

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap& arguments);
    QString routeLocation() const { return m_location; }
    void setDeck(DeckArtifact* deck);
    DeckArtifact* deck() const { return m_deck; }

    QString title() const;
    // The link the web view opened with: a save's new link must not navigate the page being
    // edited (that drops the save's last step in the page). A retry opens the deck's link anew.
    QString pageUrl() const { return m_pageUrl; }
    QString viewKey() const { return m_deck ? QStringLiteral("deck-editor-") + m_deck->backendArtifactId() : QString(); }
    static QVariantList userScripts();
    ViewState viewState() const;
    bool loading() const { return m_loading; }
    bool dirty() const { return m_dirty; }
    bool saving() const { return m_saving; }
    bool exporting() const { return m_exporting; }
    bool saveEnabled() const { return m_dirty && !m_saving; }
    bool dialogOpen() const { return m_dialogOpen; }
    void setDialogOpen(bool open);
    static QVariantList exportTargets();
    WebViewController* page() const;

    // The web view made a page (a QObject that is a WebViewController): handlers go on it.
    Q_INVOKABLE void viewCreated(QObject* page);
    Q_INVOKABLE void loadStopped();
    // A main-frame failure (the web view reports no others).
    Q_INVOKABLE void loadFailed(int httpStatus);
    Q_INVOKABLE void retryLoad();
    Q_INVOKABLE void save();
    Q_INVOKABLE void exportAs(ExportTarget target);
    // The back button and a refused pop: leaves at once without unsaved changes, else asks
    // (leaveAsked).
    Q_INVOKABLE void back();
    // The leave question's answer, an UnsavedChangesChoice (anything else stays).
    Q_INVOKABLE void answerLeave(const QVariant& choice);
    // The conflict question's answer: true reloads the deck from the server. A reload that
    // cannot read the stored deck's record keeps the edits and the loaded hash (the next save is
    // still checked) and asks again.
    Q_INVOKABLE void answerConflict(const QVariant& reload);

    QCoro::Task<void> runSave();
    QCoro::Task<void> runExport(QString format);
    QCoro::Task<void> checkDirtyOnce();

Q_SIGNALS:
    void deckChanged();
    void stateChanged();
    void leaveAsked(const QString& message);
    void conflictAsked(const QString& title, const QString& message);
    // The page left its route (for the view's tests; the router moved already).
    void left();

private:
    QCoro::Task<void> afterLoad(int generation);
    QCoro::Task<void> saveThenLeave();
    QCoro::Task<void> reloadFromServer();
    void leave();
    void setSaving(bool on);
    DioClient& m_http;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    QVariantMap m_arguments;
    QString m_location;
    QPointer<DeckArtifact> m_deck;
    QString m_pageUrl;
    QPointer<QObject> m_pageObject;
    std::shared_ptr<SaveFileDialog> m_saveDialog;
    std::unique_ptr<DeckEditorKeyForwarder> m_keys;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_saving = false;
    bool m_exporting = false;
    bool m_dirty = false;
    bool m_dialogOpen = false;
    // Every load (and reload) starts a new generation: a check or poll of an older page ends.
    int m_loadGeneration = 0;
};
