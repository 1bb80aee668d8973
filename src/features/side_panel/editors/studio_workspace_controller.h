#pragma once

// The full-page studio of one markdown document. It never keeps a copy of the text: it edits
// the buffer the side panel holds as its open artifact, so the panel and the studio show the
// same text and a save is the panel's save in place. When the panel already holds the document
// (the route's payload names the very open artifact) the studio adopts it (warm start);
// otherwise it opens the document into the panel itself (cold start, after asking about the
// panel's own unsaved edits) and, on leaving, closes it again after the frame when that same
// artifact is still open. A panel that switches to another markdown document is followed; one
// that drops it, or shows something else, leaves the studio on its "isn't available" page.
//
// Only a document the library does not have (or has no file for yet) reads as still processing;
// a read that failed says so and can be tried again (retry).
//
// Every step after a wait checks that the page is still there; a reply for an older start is
// dropped (the start generation).

#include "services/artifact_panel/manuscript_open_payload.h"
#include "features/side_panel/studio/ask_trevik_dock.h"
#include "features/side_panel/studio/studio_scaffold_model.h"
#include "features/side_panel/studio/studio_toolbar.h"
#include "features/side_panel/grids/chapter_rail_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppServices;
class ArtifactPanelController;
class ManuscriptEditorSession;
class MarkdownBuffer;

class StudioWorkspaceController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString routeLocation READ routeLocation CONSTANT)
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The error came from a read that failed: the page offers "Try again".
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool manuscript READ manuscript NOTIFY changed)
    Q_PROPERTY(bool editMode READ editMode NOTIFY changed)
    Q_PROPERTY(QObject* buffer READ bufferObject NOTIFY changed)
    Q_PROPERTY(QObject* panel READ panelObject NOTIFY changed)
    Q_PROPERTY(QString backendArtifactId READ backendArtifactId NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationId NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(StudioScaffoldModel* scaffold READ scaffold CONSTANT)
    // The toolbar, the "About this work" rail and the assistant dock, following the document
    // the studio shows.
    Q_PROPERTY(StudioToolbarModel* toolbar READ toolbar CONSTANT)
    Q_PROPERTY(AboutThisWorkModel* about READ about CONSTANT)
    Q_PROPERTY(AskTrevikDockModel* dock READ dock CONSTANT)
    // The chapter rail beside the document, on the root's clock.
    Q_PROPERTY(ChapterRailModel* chapterRail READ chapterRail CONSTANT)
    // The panel holds another document with unsaved edits: the question before replacing it.
    Q_PROPERTY(bool askingAboutPanelEdits READ askingAboutPanelEdits NOTIFY changed)
    Q_PROPERTY(QString panelEditsQuestion READ panelEditsQuestion NOTIFY changed)
public:
    enum class View { Loading, Workspace, Error };
    Q_ENUM(View)
    enum class Body { ChapterRail, Editor, Preview };
    Q_ENUM(Body)

    static constexpr const char* kProcessing = "This document is still processing. Try again in a moment.";
    static constexpr const char* kLoadFailed = "I couldn't load this document. Please check your connection and try again.";
    static constexpr const char* kNotAStudioDocument = "This isn't a document Studio can open.";
    static constexpr const char* kGone =
        "What you had open here isn't available anymore. Go back and reopen it if you still need it.";

    // services: the router (through the frame), the frame scheduler, the toasts and the floating
    // composer; panel: the panel whose buffer it edits; location: the page's route, guarded
    // against a step back with unsaved changes. Started by start() (the route's builder does).
    StudioWorkspaceController(AppServices& services, ArtifactPanelController* panel, QString fileId, ManuscriptOpenPayload payload,
                              QString location = {}, QObject* parent = nullptr);
    ~StudioWorkspaceController() override;

    QString routeLocation() const { return m_location; }

    View view() const;
    Body body() const;
    QString errorText() const { return m_error.value_or(QString()); }
    bool canRetry() const { return m_error && m_canRetry; }
    QString title() const { return m_title; }
    bool manuscript() const { return m_manuscript; }
    bool editMode() const { return m_editMode; }
    MarkdownBuffer* buffer() const;
    QObject* bufferObject() const;
    QObject* panelObject() const;
    ArtifactPanelController* panel() const { return m_panel.data(); }
    QString backendArtifactId() const;
    // The artifact's conversation of origin, else the panel's active one.
    QString conversationId() const;
    QString projectId() const { return m_payload.projectId.value_or(QString()); }
    StudioScaffoldModel* scaffold() const { return m_scaffold; }
    StudioToolbarModel* toolbar() const { return m_toolbar; }
    AboutThisWorkModel* about() const { return m_about; }
    AskTrevikDockModel* dock() const { return m_dock; }
    ChapterRailModel* chapterRail() const { return m_chapterRail; }
    ManuscriptEditorSession* session() const { return m_session.get(); }
    bool openedHere() const { return m_openedHere; }
    bool askingAboutPanelEdits() const { return m_askingPanelEdits; }
    QString panelEditsQuestion() const { return m_panelEditsQuestion; }

    // The start, run once.
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggleEditMode();
    // The error page's "Try again" after a failed read: opens the document again.
    Q_INVOKABLE void retry();
    // The back of the loading and error pages: a pop of the studio route.
    Q_INVOKABLE void leave() { requestPop(); }
    // An UnsavedChangesChoice, or -1 for a tap outside.
    Q_INVOKABLE void answerPanelEdits(int choice);
    // The reload after a stale save: the stored version replaces the panel's buffer, unasked.
    QCoro::Task<void> reload();

Q_SIGNALS:
    void changed();

private:
    void bootstrap();
    bool warmStart();
    QCoro::Task<void> coldStart(quint64 generation);
    QCoro::Task<void> saveThenColdStart(quint64 generation);
    void finishBootstrap();
    void checkManuscriptStamp(const QString& backendId);
    QCoro::Task<void> fetchStamp(QString backendId);
    void onPanelChanged();
    void resyncSession();
    void adopt(MarkdownBuffer* buffer);
    void dropSession();
    void fail(const QString& text);
    void requestPop();
    void afterFrame(std::function<void()> work) const;
    const OpenArtifact* open() const;
    // The toolbar and the dock follow the document shown.
    void syncParts();

    AppServices& m_services;
    QPointer<ArtifactPanelController> m_panel;
    QString m_location;
    QString m_fileId;
    ManuscriptOpenPayload m_payload;
    StudioScaffoldModel* m_scaffold;
    StudioToolbarModel* m_toolbar;
    AboutThisWorkModel* m_about;
    AskTrevikDockModel* m_dock;
    ChapterRailModel* m_chapterRail;
    std::unique_ptr<ManuscriptEditorSession> m_session;
    bool m_editMode = true;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_canRetry = false; // the error is a failed read
    QString m_title = QStringLiteral("Document");
    bool m_manuscript = false;
    bool m_openedHere = false;
    QString m_openedRecordId;
    bool m_started = false;
    bool m_resyncQueued = false;
    bool m_askingPanelEdits = false;
    QString m_panelEditsQuestion;
    quint64 m_generation = 0;
    QMetaObject::Connection m_panelSub;
};
