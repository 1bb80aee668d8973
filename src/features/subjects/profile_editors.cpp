/*
 * Edits a text against a saved baseline; the difference between the two decides whether leaving
 * asks first. The instruction editor does no I/O: both ways out pass through one function, and an
 * empty optional means the edit was dropped. The research editor runs its requests as detached
 * coroutines, which check a QPointer after waiting because the page may have deleted the editor
 * meanwhile. A successful load or save moves the baseline, which clears the unsaved state.
 */
#include "features/subjects/profile_editors.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "services/user_service.h"
#include "utils/async.h"
#include "utils/log_categories.h"

void ProfileTextSession::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    Q_EMIT textChanged();
}

InstructionsEditor::InstructionsEditor(QString title, QString initialText, QObject* parent)
    : ProfileTextSession(parent)
    , m_title(std::move(title))
    , m_initial(initialText)
{
    m_text = std::move(initialText);
}

void InstructionsEditor::save() { finish(m_text); }
void InstructionsEditor::discard() { finish(std::nullopt); }

void InstructionsEditor::backPressed()
{
    if (hasUnsavedChanges()) Q_EMIT unsavedChangesAsked();
    else discard();
}

void InstructionsEditor::finish(std::optional<QString> text)
{
    // The first ending wins: a second press of Save, or a discard after it, must not hand the page
    // another result.
    if (m_done) return;
    m_done = true;
    Q_EMIT finished(std::move(text));
}

ResearchContextEditor::ResearchContextEditor(AppServices* services, QString researchContext, QObject* parent)
    : ProfileTextSession(parent)
    , m_services(services)
    , m_saved(researchContext)
{
    m_text = std::move(researchContext);
    // Tests m_saved because researchContext has just been moved from. A given text counts as
    // loaded; an empty one leaves m_loading true until fetch() ends.
    if (!m_saved.isEmpty()) m_loading = false;
    else detach(fetch(), QStringLiteral("research context load"));
}


QCoro::Task<void> ResearchContextEditor::fetch()
{
    QPointer<ResearchContextEditor> self(this);
    QString loaded;
    bool ok = true;
    try {
        if (!m_services) throw std::runtime_error("the app has ended");
        loaded = co_await UserService::fetchResearchContext(m_services->http());
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ResearchContextPage] Error fetching content: ") + QString::fromUtf8(e.what());
        ok = false;
    }
    if (!self) co_return;
    if (ok) {
        self->m_saved = loaded;
        self->m_text = loaded;
        Q_EMIT self->textChanged();
    }
    self->m_loading = false;
    Q_EMIT self->stateChanged();
}

QCoro::Task<bool> ResearchContextEditor::saveContent()
{
    if (m_saving) co_return false;
    QPointer<ResearchContextEditor> self(this);
    QPointer<AppServices> services = m_services;
    // Typing can go on during the request. If "abc" is sent and "abcd" is in the editor when the
    // answer comes, m_saved becomes "abc" and the extra letter still counts as unsaved.
    const QString text = m_text;
    m_saving = true;
    Q_EMIT stateChanged();
    bool ok = true;
    try {
        if (!services) throw std::runtime_error("the app has ended");
        auto request = UserService::updateResearchContext(services->http(), text);
        co_await std::move(request);
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[ResearchContextPage] Error saving content: ") + QString::fromUtf8(e.what());
        ok = false;
    }
    if (!self) co_return ok;
    self->m_saving = false;
    if (ok) self->m_saved = text;
    Q_EMIT self->stateChanged();
    // The text is the same, but hasUnsavedChanges notifies through textChanged and its baseline
    // may have moved.
    Q_EMIT self->textChanged();
    if (services) {
        if (ok) services->toasts().show(QStringLiteral("Research context saved"));
        else services->toasts().show(QStringLiteral("Failed to save"), QStringLiteral("Please try again."), ToastVariant::error);
    }
    co_return ok;
}

void ResearchContextEditor::save()
{
    // The editor is a parameter, not a capture: a coroutine keeps parameters in its own frame,
    // while captures would die with this local lambda.
    auto run = [](QPointer<ResearchContextEditor> self) -> QCoro::Task<void> {
        auto saved = self->saveContent();
        co_await std::move(saved);
    };
    detach(run(this), QStringLiteral("research context save"));
}

void ResearchContextEditor::backPressed()
{
    if (hasUnsavedChanges()) Q_EMIT unsavedChangesAsked();
    else leave();
}

void ResearchContextEditor::saveAndLeave()
{
    if (m_saving) return;
    auto run = [](QPointer<ResearchContextEditor> self) -> QCoro::Task<void> {
        auto saved = self->saveContent();
        const bool ok = co_await std::move(saved);
        // Only a save that went through leaves: after a failure the typed text stays on screen
        // with its toast, so nothing the user wrote is lost.
        if (self && ok) self->leave();
    };
    detach(run(this), QStringLiteral("research context save and leave"));
}

void ResearchContextEditor::leave()
{
    if (m_done) return;
    m_done = true;
    Q_EMIT finished();
}
