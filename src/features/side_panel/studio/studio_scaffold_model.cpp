/*
 * Drives the frame around a full-page editor from a cached copy of the session's dirty flag, the
 * saving flag and one open question. Back, or the router's guard, lets a clean page go and raises
 * a question on a dirty one; the answer then starts a detached coroutine that saves or discards
 * and leaves the page. These coroutines hold the model weakly and check it before touching it
 * again, since the page may close while they wait. After a save that met a newer stored version,
 * saving stays set until the stale question is answered or the reload ends.
 */
#include "features/side_panel/studio/studio_scaffold_model.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "routing/router.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/request_failure.h"
#include "features/side_panel/studio/editor_session.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"


StudioScaffoldModel::StudioScaffoldModel(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

StudioScaffoldModel::~StudioScaffoldModel()
{
    QObject::disconnect(m_dirtySub);
    if (Router* router = m_services.held<Router>()) router->clearLeaveGuard(this);
}

void StudioScaffoldModel::setTitle(const QString& title)
{
    if (title == m_title) return;
    m_title = title;
    Q_EMIT changed();
}

void StudioScaffoldModel::setSession(EditorSessionContract* session)
{
    if (session == m_session) return;
    // Cut first, so that the replaced session can no longer move the flag of the new one.
    QObject::disconnect(m_dirtySub);
    m_session = session;
    m_dirty = session && session->isDirty();
    if (session) m_dirtySub = connect(session, &EditorSessionContract::dirtySignal, this, &StudioScaffoldModel::onDirty);
    Q_EMIT changed();
}

void StudioScaffoldModel::onDirty(bool dirty)
{
    if (dirty == m_dirty) return;
    m_dirty = dirty;
    Q_EMIT changed();
}

void StudioScaffoldModel::guardLocation(const QString& location)
{
    Router* router = m_services.held<Router>();
    if (!router || location.isEmpty()) return;
    QPointer<StudioScaffoldModel> self(this);
    // The router may ask after the model has gone; the guard then lets the route go.
    router->setLeaveGuard(this, location, [self] { return !self || self->mayLeave(); });
}

bool StudioScaffoldModel::mayLeave()
{
    // m_leaving marks a pop the frame started itself; asking again there would block the exit the
    // user has just chosen.
    if (m_leaving || !m_dirty) return true;
    back();
    return false;
}

void StudioScaffoldModel::setSaving(bool saving)
{
    if (saving == m_saving) return;
    m_saving = saving;
    Q_EMIT changed();
}

void StudioScaffoldModel::ask(Question question, QString body)
{
    m_question = question;
    m_questionBody = std::move(body);
    Q_EMIT questionChanged();
}

bool StudioScaffoldModel::leavePage()
{
    // The frame leaves by its own choice: the guard lets this pop through.
    m_leaving = true;
    bool left = false;
    if (m_leave) {
        left = m_leave();
    } else if (Router* router = m_services.held<Router>()) {
        left = router->pop();
    }
    m_leaving = false;
    return left;
}

void StudioScaffoldModel::back()
{
    if (m_question != Question::None) return;
    if (!m_dirty) {
        leavePage();
        return;
    }
    ask(Question::UnsavedChanges,
        QStringLiteral("Save your changes to \"") + m_title + QStringLiteral("\" before leaving?"));
}

void StudioScaffoldModel::answerUnsaved(int choice)
{
    if (m_question != Question::UnsavedChanges) return;
    // Closed before the task starts: a QCoro task runs at once up to its first wait, so closing
    // afterwards could wipe a question performSave() has just raised.
    ask(Question::None, {});
    if (choice == UnsavedChangesChoice::Save) {
        detach(saveThenLeave(), QStringLiteral("[StudioScaffold] save and leave"));
    } else if (choice == UnsavedChangesChoice::Discard) {
        detach(discardThenLeave(), QStringLiteral("[StudioScaffold] discard and leave"));
    }
}

QCoro::Task<void> StudioScaffoldModel::saveThenLeave()
{
    QPointer self(this);
    const bool saved = co_await performSave();
    if (self && saved) leavePage();
}

// A discard that throws ends the task before leavePage(), so the page stays open.
QCoro::Task<void> StudioScaffoldModel::discardThenLeave()
{
    QPointer self(this);
    QPointer<EditorSessionContract> session = m_session;
    // The buffer goes back to its saved text before the route pops, so a panel that still holds
    // it shows what is stored.
    if (session) co_await session->discard();
    if (self) leavePage();
}

void StudioScaffoldModel::save()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures die with the temporary lambda at the end of this statement.
    detach(
        [](QPointer<StudioScaffoldModel> self) -> QCoro::Task<void> {
            if (self) co_await self->performSave();
        }(QPointer<StudioScaffoldModel>(this)),
        QStringLiteral("[StudioScaffold] save"));
}

QCoro::Task<bool> StudioScaffoldModel::performSave()
{
    // False keeps saveThenLeave() on the page while an earlier save still runs.
    if (m_saving) co_return false;
    if (!m_dirty) co_return true;
    QPointer<EditorSessionContract> session = m_session;
    if (!session) co_return false;
    QPointer self(this);
    setSaving(true);
    try {
        co_await session->save();
    } catch (const StaleDocumentException& stale) {
        if (!self) co_return false;
        // The save stays shown as running until the question is answered.
        ask(Question::StaleDocument, stale.message());
        co_return false;
    } catch (...) {
        if (!self) co_return false;
        m_services.toasts().show(QStringLiteral("Could not save"), friendlyFailureText(std::current_exception()),
                                 ToastVariant::error);
        // m_dirty is left to the session's signal, so Save is offered again while the edits
        // remain.
        setSaving(false);
        co_return false;
    }
    if (!self) co_return true;
    m_services.toasts().show(QStringLiteral("Saved"), {}, ToastVariant::success);
    setSaving(false);
    co_return true;
}

void StudioScaffoldModel::answerStale(int answer)
{
    if (m_question != Question::StaleDocument) return;
    ask(Question::None, {});
    if (answer == 1 && m_reload) {
        detach(reloadAfterStale(), QStringLiteral("[StudioScaffold] reload"));
        return;
    }
    // "Not now" keeps the edits and the dirty state.
    setSaving(false);
}

QCoro::Task<void> StudioScaffoldModel::reloadAfterStale()
{
    QPointer self(this);
    // Its destructor runs at scope exit, also when reload() throws, so Save does not stay on
    // "Saving".
    struct ClearSaving {
        QPointer<StudioScaffoldModel> model;
        ~ClearSaving()
        {
            if (model) model->setSaving(false);
        }
    } clear{self};
    // A copy, because setReload() may replace the member during the wait, and a lambda coroutine
    // reads its captures from the function object that started it.
    const Reload reload = m_reload;
    auto task = reload();
    co_await task;
}
