#pragma once

// The two steering editors as pages of their own: "/profile/instructions/:key" edits one
// instruction and saves it in place (the page stays), and "/profile/research-context" (also
// "/profile/relevance") edits what the assistant knows about the leader. Leaving pops when the
// router can, else goes to "/profile". Both guard their location with the router, so that every
// way of leaving (the back control, the system's back, a navigation elsewhere) asks about
// unsaved changes first.

#include "features/subjects/steering_leave_guard.h"
#include "features/subjects/profile_editors.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppServices;
class Clock;
class DioClient;
class PreferenceStore;
class Router;
class ToastQueue;

class InstructionsRouteController : public ProfileTextSession {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
public:
    // cache: the store whose data cache holds the prompts, read at the time of `clock` (which
    // outlives the page); http: what they are read and saved through; location: the page's own
    // (empty: "/profile/instructions/<key>").
    InstructionsRouteController(QString key, DioClient& http, std::shared_ptr<PreferenceStore> cache, const Clock& clock, Router* router,
                                ToastQueue& toasts,
                                QString location = {}, QObject* parent = nullptr);

    // The instruction's title; an unknown key is its own title.
    static QString titleOf(const QString& key);

    QString key() const { return m_key; }
    QString title() const { return titleOf(m_key); }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool hasUnsavedChanges() const override { return m_text != m_baseline; }

    Q_INVOKABLE void start();
    // "Save": PUT the one key; the page stays.
    void save() override;
    void backPressed() override;
    // "Save" in the unsaved-changes question: leaves once the save went through.
    Q_INVOKABLE void saveAndLeave();
    // "Discard", or nothing to save: carries out the navigation the question held back, else
    // steps back.
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void stateChanged();

private:
    DioClient& m_http;
    std::shared_ptr<PreferenceStore> m_cache;
    const Clock& m_clock;
    QCoro::Task<void> runLoad();
    QCoro::Task<bool> runSave();
    QCoro::Task<void> runSaveAndLeave();

    QString m_key;
    QPointer<Router> m_router;
    ToastQueue& m_toasts;
    SteeringLeaveGuard m_guard;
    QString m_baseline;
    bool m_loading = true;
    bool m_saving = false;
    bool m_started = false;
};

// The research-context page: reads "/user/profile" afresh when it has no text, then edits it.
class ResearchContextRouteController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(ResearchContextEditor* editor READ editor NOTIFY changed)
public:
    // loadFirst: read the profile before the editor opens (the route); otherwise the editor
    // opens at once and loads the text itself.
    // location: the page's own (empty: "/profile/research-context").
    ResearchContextRouteController(AppServices* services, Router* router, bool loadFirst, QString location = {},
                                   QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    ResearchContextEditor* editor() const { return m_editor; }
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runLoad();
    void openEditor(const QString& text);
    void leave();

    QPointer<AppServices> m_services;
    QPointer<Router> m_router;
    QPointer<ResearchContextEditor> m_editor;
    SteeringLeaveGuard m_guard;
    bool m_loadFirst = true;
    bool m_loading = true;
    bool m_started = false;
};
