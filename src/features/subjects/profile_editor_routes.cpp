/*
 * Drives two full-page text editors, one for a single instruction prompt and one for the research
 * context. The first holds its text and baseline itself, while the second creates an editor object
 * and forwards to it. Both install a leave guard on the router that can ask about unsaved changes,
 * and both leave by releasing that guard first and moving the router only if the guard did not
 * take over. Loading happens once, from start().
 */
#include "features/subjects/profile_editor_routes.h"

#include "app/toast_queue.h"
#include "features/subjects/profile_page_controller.h"
#include "routing/router.h"
#include "services/user_service.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"

#include <QDebug>

namespace {
// With no page beneath, popping has nowhere to go, so the user is sent to "/profile" instead. A
// null router makes this a no-op.
void leaveEditorPage(Router* router)
{
    if (!router) return;
    if (router->canPop()) {
        router->closeTop(QVariant());
    } else {
        router->go(QStringLiteral("/profile"));
    }
}
} // namespace

InstructionsRouteController::InstructionsRouteController(QString key, DioClient& http, std::shared_ptr<PreferenceStore> cache, const Clock& clock,
                                                         Router* router,
                                                         ToastQueue& toasts, QString location, QObject* parent)
    : ProfileTextSession(parent)
    , m_http(http)
    , m_cache(std::move(cache))
    , m_clock(clock)
    , m_key(std::move(key))
    , m_router(router)
    , m_toasts(toasts)
{
    // Reads m_key because the key parameter was already moved from in the initialiser list.
    if (location.isEmpty()) location = QStringLiteral("/profile/instructions/") + pathSegment(m_key);
    SteeringLeaveGuard::Hooks hooks;
    hooks.unsaved = [this] { return hasUnsavedChanges(); };
    hooks.ask = [this] { Q_EMIT unsavedChangesAsked(); };
    m_guard.install(router, this, location, std::move(hooks));
    // The question can come from the guard's own hook or from backPressed(). Listening to the
    // signal tells the guard in both cases.
    connect(this, &ProfileTextSession::unsavedChangesAsked, this, [this] { m_guard.questionAsked(); });
}

// A key that promptKeys() does not list is shown as its own title.
QString InstructionsRouteController::titleOf(const QString& key)
{
    for (const auto& [known, title] : personalize_rules::promptKeys()) {
        if (known == key) return title;
    }
    return key;
}

void InstructionsRouteController::start()
{
    if (m_started) return;
    m_started = true;
    runLoad();
}

// A missing key, a null value, a reply that is not an object and a failed request all end with
// empty text. Baseline and text are set to the same value, so the page starts without a difference
// between them.
QCoro::Task<void> InstructionsRouteController::runLoad()
{
    QPointer<InstructionsRouteController> self(this);
    QString loaded;
    try {
        auto read = UserService::fetchPrompts(m_http, m_cache, m_clock.now());
        // value points into prompts, so prompts has to stay alive until the text has been copied
        // out.
        const Json prompts = co_await std::move(read);
        const Json* value = prompts.is_object() ? json::findExact(prompts, m_key.toStdString()) : nullptr;
        if (value && !value->is_null()) loaded = json::toText(*value);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[InstructionsRoute] Load failed for ") + m_key + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    m_baseline = loaded;
    m_text = loaded;
    m_loading = false;
    Q_EMIT textChanged();
    Q_EMIT stateChanged();
}

void InstructionsRouteController::save()
{
    if (m_saving) return;
    runSave();
}

// Returns whether the save went through, which runSaveAndLeave() relies on. The flag is raised
// before the first wait, so save() and saveAndLeave() both refuse to start a second request.
QCoro::Task<bool> InstructionsRouteController::runSave()
{
    QPointer<InstructionsRouteController> self(this);
    // The baseline later becomes this copy, not the live text. If "A" is sent and the user types
    // "AB" meanwhile, the baseline becomes "A" and the extra letter still counts as a difference.
    const QString text = m_text;
    m_saving = true;
    Q_EMIT stateChanged();
    bool ok = false;
    try {
        auto request = UserService::updatePrompt(m_http, m_cache, m_key, text);
        co_await std::move(request);
        ok = true;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[InstructionsRoute] Save failed for ") + m_key + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    if (!self) co_return ok;
    m_saving = false;
    if (ok) {
        m_baseline = text;
        m_toasts.show(QStringLiteral("Saved"), {}, ToastVariant::success);
    } else {
        m_toasts.show(QStringLiteral("Failed to save"), QStringLiteral("Please try again."), ToastVariant::error);
    }
    Q_EMIT stateChanged();
    Q_EMIT textChanged();
    co_return ok;
}

void InstructionsRouteController::backPressed()
{
    if (hasUnsavedChanges()) Q_EMIT unsavedChangesAsked();
    else leave();
}

void InstructionsRouteController::saveAndLeave()
{
    if (m_saving) return;
    runSaveAndLeave();
}

// Leaves only after a successful save. On failure the page stays open with the text intact, and
// runSave() has already shown the toast.
QCoro::Task<void> InstructionsRouteController::runSaveAndLeave()
{
    QPointer<InstructionsRouteController> self(this);
    const bool ok = co_await runSave();
    if (self && ok) self->leave();
}

void InstructionsRouteController::leave()
{
    if (!m_guard.release()) leaveEditorPage(m_router);
}

ResearchContextRouteController::ResearchContextRouteController(AppServices* services, Router* router, bool loadFirst,
                                                               QString location, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_router(router)
    , m_loadFirst(loadFirst)
{
    SteeringLeaveGuard::Hooks hooks;
    // Until the editor exists there is nothing to lose, so the guard is told there are no unsaved
    // changes.
    hooks.unsaved = [this] { return m_editor && m_editor->hasUnsavedChanges(); };
    hooks.ask = [this] {
        if (m_editor) m_editor->backPressed();
    };
    m_guard.install(router, this, location.isEmpty() ? QStringLiteral("/profile/research-context") : location, std::move(hooks));
}

void ResearchContextRouteController::start()
{
    if (m_started) return;
    m_started = true;
    if (m_loadFirst) {
        runLoad();
    } else {
        openEditor(QString());
    }
}

// A failed load is logged and still opens the editor with empty text, the same state start() gives
// when loadFirst is off.
QCoro::Task<void> ResearchContextRouteController::runLoad()
{
    QPointer<ResearchContextRouteController> self(this);
    QString text;
    try {
        if (!m_services) co_return;
        auto read = UserService::fetchResearchContext(m_services->http());
        text = co_await std::move(read);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[ResearchContextRoute] Load failed: ") + QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    // An empty text: the editor loads it itself.
    openEditor(text);
}

// The signals are connected before changed is emitted, so the view never sees an editor whose
// finish or question would go unheard. The editor is a child of this controller and is destroyed
// with it.
void ResearchContextRouteController::openEditor(const QString& text)
{
    m_editor = new ResearchContextEditor(m_services.data(), text, this);
    connect(m_editor, &ResearchContextEditor::finished, this, &ResearchContextRouteController::leave);
    connect(m_editor, &ProfileTextSession::unsavedChangesAsked, this, [this] { m_guard.questionAsked(); });
    m_loading = false;
    Q_EMIT changed();
}

void ResearchContextRouteController::leave()
{
    if (!m_guard.release()) leaveEditorPage(m_router);
}
