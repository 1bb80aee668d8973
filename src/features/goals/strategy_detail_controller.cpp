/*
 * Drives the page of a single strategy: load() fetches the record, show() installs it, and the
 * read methods derive texts, rows and flags from it on demand, with changed() telling the views to
 * read them again. A user's action enters through choose(), which either runs it or asks first and
 * waits for answerConfirmation(). run() then starts runTransition() or runDelete(), and m_busy
 * lets one of them through at a time. A transition hands the returned record to show(), while a
 * successful delete closes the page. The route arguments must be set before start(), which
 * publishes the snapshot, follows the team context and begins the first load.
 */
#include "features/goals/strategy_detail_controller.h"

#include "app/toast_queue.h"
#include "routing/permission_utils.h"
#include "routing/router.h"
#include "services/request_failure.h"
#include "services/strategy_service.h"
#include "theme/screen_environment.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "view_models/team_context_view_model.h"
#include "features/goals/strategies/restrategize_flow.h"
#include "features/goals/strategies/strategy_display.h"
#include "features/goals/strategies/strategy_proposal_card_controller.h"

#include <QUrlQuery>

namespace {

using DetailAction = StrategyDetailController::Action;

const QString kStrategyManagePermission = QStringLiteral("strategies_management");

// Toast titles for one action. Both point at string literals, so the struct can be copied and kept
// across an await.
struct StrategyActionTexts {
    const char* failure;
    const char* success;
};

StrategyActionTexts strategyActionTexts(DetailAction action)
{
    switch (action) {
    case DetailAction::Activate: return {"Could not start this strategy", "Strategy running"};
    case DetailAction::Pause: return {"Could not pause this strategy", "Paused"};
    case DetailAction::Resume: return {"Could not resume this strategy", "Strategy resumed"};
    case DetailAction::MarkAchieved: return {"Could not mark this strategy as reached", "Marked as reached"};
    case DetailAction::Abandon: return {"Could not stop this strategy", "Stopped"};
    case DetailAction::Delete: return {"Could not delete this strategy", "Deleted"};
    }
    // Reached only by a value outside the enum; empty literals keep both pointers valid for the
    // toast code.
    return {"", ""};
}

// The status as the assistant reads it: the member's name, not the wire form.
QString strategyStatusName(StrategyStatus status)
{
    // Indexed by the status's numeric value, so the order here must follow the enum's, and a new
    // status needs its name at the matching position.
    static const char* names[] = {"pending", "active", "paused", "achieved", "abandoned", "superseded"};
    return QLatin1String(names[status.value()]);
}

Json strategyIdList(const QStringList& ids)
{
    Json out = Json::array();
    for (const QString& id : ids) out.push_back(json::toStd(id));
    return out;
}

// Wording of one accordion: its heading, the line for a count of zero, and the two noun forms
// handed to countOf().
struct StrategyScopeTexts {
    const char* title;
    const char* empty;
    const char* singular;
    const char* plural;
};

StrategyScopeTexts strategyScopeTexts(StrategyDetailController::Scope scope)
{
    switch (scope) {
    case StrategyDetailController::Goals: return {"Goals", "No goals linked yet", "goal", "goals"};
    case StrategyDetailController::Subjects: return {"Subjects", "No subjects in scope", "subject", "subjects"};
    // Leaves the switch for the shared return below, so a value outside the enum also gets a
    // complete set of texts.
    case StrategyDetailController::Playbooks: break;
    }
    return {"Playbooks", "No playbooks yet — proposal is anchored on your profile alone", "playbook", "playbooks"};
}

} // namespace

StrategyDetailController::StrategyDetailController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

// The snapshot callback holds a raw this and reads m_strategy. Members are destroyed in reverse
// order of declaration, so without this reset m_strategy would be gone while the context still
// existed.
StrategyDetailController::~StrategyDetailController()
{
    // The snapshot builder goes before the rest of the page.
    m_screenContext.reset();
}


// Null without services or when they hold no router; callers check before they navigate.
Router* StrategyDetailController::router() const { return m_services ? m_services->held<Router>() : nullptr; }

QDateTime StrategyDetailController::now() const
{
    // Takes the services' clock when there is one, so ages follow the same time source as the rest
    // of the app, and the system clock otherwise.
    return m_services ? m_services->clock().now() : QDateTime::currentDateTime();
}

// Stores the id but starts no load; load() reads m_id when it runs. Arguments without an "id"
// leave it empty.
void StrategyDetailController::setRouteArguments(const QVariantMap& arguments)
{
    m_routeArguments = arguments;
    m_id = arguments.value(QStringLiteral("id")).toString();
    Q_EMIT routeChanged();
}

// The order of the checks matters. load() keeps the previous record while it runs, so loading must
// win over it, and after a failed reload the error must win too. Missing therefore means that a
// load ended without a record.
StrategyDetailController::ViewState StrategyDetailController::viewState() const
{
    if (m_loading) return ViewState::Loading;
    if (m_error) return ViewState::Error;
    if (!m_strategy) return ViewState::Missing;
    return m_strategy->isProposal() ? ViewState::Proposal : ViewState::Content;
}

QString StrategyDetailController::title() const
{
    return m_strategy && !m_strategy->name.isEmpty() ? m_strategy->name : QStringLiteral("Strategy");
}

// Asked afresh on each call and never cached, so a changed team context counts as soon as
// changed() makes the views read again.
bool StrategyDetailController::canManage() const
{
    return m_services && PermissionUtils::hasPermission(m_services->teamContext(), kStrategyManagePermission);
}

// The order of each list is the order of the menu rows. Statuses other than active and paused can
// only be deleted from here; Activate is not offered, as it comes from pressControl() or the
// proposal card.
QList<StrategyDetailController::Action> StrategyDetailController::menuActions(StrategyStatus status)
{
    switch (status.value()) {
    case StrategyStatus::active: return {Action::Pause, Action::MarkAchieved, Action::Abandon, Action::Delete};
    case StrategyStatus::paused: return {Action::Resume, Action::MarkAchieved, Action::Abandon, Action::Delete};
    default: return {Action::Delete};
    }
}

QVariantList StrategyDetailController::menuItems() const
{
    QVariantList out;
    if (!m_strategy) return out;
    for (Action action : menuActions(m_strategy->status)) {
        QString label;
        QString icon;
        switch (action) {
        case Action::Pause: label = QStringLiteral("Pause"), icon = QStringLiteral("pause"); break;
        case Action::Resume: label = QStringLiteral("Resume"), icon = QStringLiteral("play"); break;
        case Action::MarkAchieved: label = QStringLiteral("Mark reached"), icon = QStringLiteral("flag"); break;
        case Action::Abandon: label = QStringLiteral("Stop"), icon = QStringLiteral("circleStop"); break;
        case Action::Delete: label = QStringLiteral("Delete"), icon = QStringLiteral("trash"); break;
        // menuActions() never returns Activate; the case just keeps the switch complete.
        case Action::Activate: break;
        }
        const bool destructive = action == Action::Abandon || action == Action::Delete;
        // The value is the enum's integer, which choose() accepts back when the row is tapped.
        out.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(action)},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("icon"), icon},
                               {QStringLiteral("destructive"), destructive}});
    }
    return out;
}

QString StrategyDetailController::headline() const
{
    if (!m_strategy) return {};
    return m_strategy->name.isEmpty() ? QStringLiteral("(Untitled strategy)") : m_strategy->name;
}

int StrategyDetailController::statusTone() const
{
    // With no strategy the tone of a superseded one stands in, so the property has a valid value
    // in every view state.
    return m_strategy ? strategy_display::statusTone(m_strategy->status) : strategy_display::statusTone(StrategyStatus::superseded);
}

QString StrategyDetailController::narrativeText() const
{
    if (!m_strategy) return {};
    return m_strategy->narrative.isEmpty() ? QStringLiteral("Narrative coming soon.") : m_strategy->narrative;
}

// None and an empty list mean different things: none says the references were not expanded, an
// empty list says they were and there are none. scopes() falls back to the bare ids in the first
// case only.
std::optional<QList<StrategyReference>> StrategyDetailController::referencesOf(Scope scope) const
{
    if (!m_strategy) return std::nullopt;
    switch (scope) {
    case Goals: return m_strategy->goalRefs;
    case Subjects: return m_strategy->subjectRefs;
    case Playbooks: return m_strategy->playbookRefs;
    }
    return std::nullopt;
}

QStringList StrategyDetailController::idsOf(Scope scope) const
{
    if (!m_strategy) return {};
    switch (scope) {
    case Goals: return m_strategy->goalIds;
    case Subjects: return m_strategy->subjectIds;
    case Playbooks: return m_strategy->playbookIds;
    }
    return {};
}

// Bare ids are not enough to open an accordion, since its rows are built from references.
bool StrategyDetailController::scopeCanOpen(Scope scope) const
{
    const auto refs = referencesOf(scope);
    return refs && !refs->isEmpty();
}

// With three goal ids and no expanded references the summary counts 3, but canOpen is false and
// rows is empty. With an expanded but empty list the count is 0 and the "empty" text shows,
// whatever the ids say.
QVariantList StrategyDetailController::scopes() const
{
    QVariantList out;
    if (!m_strategy) return out;
    // The position in this list equals the Scope value, which toggleScope() and openScopeRow()
    // take and which indexes m_open.
    for (Scope scope : {Goals, Subjects, Playbooks}) {
        const StrategyScopeTexts texts = strategyScopeTexts(scope);
        const auto refs = referencesOf(scope);
        // The references count when the server expanded them; the bare ids otherwise.
        const qsizetype count = refs ? refs->size() : idsOf(scope).size();
        // The empty texts go through fromUtf8 because one holds a dash outside Latin-1; the nouns
        // are plain ASCII.
        const QString summary = count == 0 ? QString::fromUtf8(texts.empty)
                                           : strategy_display::countOf(count, QLatin1String(texts.singular),
                                                                       QLatin1String(texts.plural));
        QVariantList rows;
        // An unnamed reference still gets a row. Skipping it would shift the row numbers away from
        // the list that openScopeRow() indexes.
        if (refs) {
            for (const StrategyReference& ref : *refs)
                rows.append(QVariantMap{{QStringLiteral("label"), ref.name.isEmpty() ? QStringLiteral("(unnamed)") : ref.name}});
        }
        const bool canOpen = scopeCanOpen(scope);
        out.append(QVariantMap{{QStringLiteral("title"), QLatin1String(texts.title)},
                               {QStringLiteral("summary"), summary},
                               {QStringLiteral("canOpen"), canOpen},
                               {QStringLiteral("open"), canOpen && m_open[scope]},
                               {QStringLiteral("rows"), rows}});
    }
    return out;
}

bool StrategyDetailController::hasCadence() const { return m_strategy && strategy_display::hasCadence(*m_strategy); }

QVariantList StrategyDetailController::cadenceLines() const
{
    QVariantList out;
    if (!m_strategy) return out;
    for (const strategy_display::CadenceLine& line : strategy_display::cadenceLines(*m_strategy, QStringLiteral("Review schedule: ")))
        out.append(QVariantMap{{QStringLiteral("text"), line.text}, {QStringLiteral("tooltip"), line.tooltip}});
    return out;
}

// Whole-number division rounds down: 90 seconds gives "1m ago", 86399 gives "23h ago" and 604799
// gives "6d ago"; from 604800, seven full days, the date is shown. A t later than now gives a
// negative number and so reads "Just now".
QString StrategyDetailController::when(const QDateTime& t, const QDateTime& now)
{
    const qint64 seconds = t.secsTo(now);
    if (seconds < 60) return QStringLiteral("Just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 7 * 86400) return QString::number(seconds / 86400) + QStringLiteral("d ago");
    // The user's calendar day, not the zone the server wrote the time in.
    const QDate day = t.toLocalTime().date();
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QStringList StrategyDetailController::historyLines() const
{
    QStringList out;
    if (!m_strategy) return out;
    // Read once, so that all lines are measured from the same moment.
    const QDateTime at = now();
    if (m_strategy->activatedAt) out << QStringLiteral("Started ") + when(*m_strategy->activatedAt, at);
    // A strategy started two hours ago and never reviewed yields "Started 2h ago" and the promise
    // of a first check. One that was never started gets no such promise.
    if (m_strategy->lastReviewedAt) out << QStringLiteral("Last reviewed ") + when(*m_strategy->lastReviewedAt, at);
    else if (m_strategy->activatedAt) out << QStringLiteral("No reviews yet — I'll do the first check on schedule.");
    if (!m_strategy->activatedAt && m_strategy->status == StrategyStatus::pending)
        out << QStringLiteral("Not running yet. Accept the draft to start.");
    return out;
}

// These three statuses must stay in step with the cases in controlLabel() and pressControl(); a
// status added here alone would show a button with no label and no effect.
bool StrategyDetailController::showsControls() const
{
    if (!m_strategy || !canManage()) return false;
    const StrategyStatus status = m_strategy->status;
    return status == StrategyStatus::pending || status == StrategyStatus::active || status == StrategyStatus::paused;
}

QString StrategyDetailController::controlLabel() const
{
    if (!m_strategy) return {};
    switch (m_strategy->status.value()) {
    case StrategyStatus::pending: return m_busy ? QStringLiteral("Starting…") : QStringLiteral("Accept and run this");
    case StrategyStatus::active: return m_busy ? QStringLiteral("Pausing…") : QStringLiteral("Pause");
    case StrategyStatus::paused: return m_busy ? QStringLiteral("Resuming…") : QStringLiteral("Resume");
    default: return {};
    }
}

// For three goals with references named "Run", "" and "Sleep" the result is "Run, Sleep". If only
// "Run" had a name there would be no note, since one name cannot show that the plan is shared.
std::optional<QString> StrategyDetailController::sharedGoalsNote() const
{
    if (!m_strategy || m_strategy->goalIds.size() < 2 || !m_strategy->goalRefs) return std::nullopt;
    QStringList names;
    for (const StrategyReference& ref : *m_strategy->goalRefs)
        if (!ref.name.isEmpty()) names << ref.name;
    if (names.size() < 2) return std::nullopt;
    return names.join(QStringLiteral(", "));
}

// Activate and Resume go at once, Pause asks only when other goals are affected, and the remaining
// three always ask. With the goals "Run" and "Sleep", the body for Pause is "This plan also
// serves: Run, Sleep — pausing stops work on those too."
std::optional<StrategyDetailController::Confirmation> StrategyDetailController::confirmationFor(Action action) const
{
    const std::optional<QString> note = sharedGoalsNote();
    const QString serves = note ? QStringLiteral("This plan also serves: ") + *note : QString();
    switch (action) {
    case Action::Activate:
    case Action::Resume: return std::nullopt;
    case Action::Pause:
        if (!note) return std::nullopt;
        return Confirmation{QStringLiteral("Pause this strategy?"), serves + QStringLiteral(" — pausing stops work on those too."),
                            QStringLiteral("Pause"), false};
    case Action::MarkAchieved:
        return Confirmation{QStringLiteral("Mark this as reached?"),
                            note ? QStringLiteral("I'll close it out and stop drafting more actions. ") + serves
                                    + QStringLiteral(" — marking it reached closes it out for those too. Each goal's progress stays as-is.")
                                 : QStringLiteral("I'll close it out and stop drafting more actions. The goal's progress stays as-is."),
                            QStringLiteral("Mark reached"), false};
    case Action::Abandon:
        return Confirmation{QStringLiteral("Stop this strategy?"),
                            note ? QStringLiteral("I'll stop drafting actions for this one. ") + serves
                                    + QStringLiteral(" — stopping affects those too. You can pick a new direction later.")
                                 : QStringLiteral("I'll stop drafting actions for this one. You can pick a new direction later."),
                            QStringLiteral("Stop"), true};
    case Action::Delete:
        return Confirmation{QStringLiteral("Delete this strategy?"),
                            note ? QStringLiteral("I'll archive it. ") + serves
                                    + QStringLiteral(" — deleting removes it for those too. The Goals it served are untouched.")
                                 : QStringLiteral("I'll archive it. The Goal it served is untouched."),
                            QStringLiteral("Delete"), true};
    }
    return std::nullopt;
}

// The id, name and status are always written; the narrative and the id lists are left out when
// empty. A narrative of spaces alone counts as empty, but any other is sent untrimmed.
std::optional<Json> StrategyDetailController::serializeStrategy() const
{
    if (!m_strategy) return std::nullopt;
    Json out = Json::object();
    json::put(out, "id", m_strategy->id);
    json::put(out, "name", m_strategy->name);
    json::put(out, "status", strategyStatusName(m_strategy->status));
    if (!m_strategy->narrative.trimmed().isEmpty()) json::put(out, "narrative", m_strategy->narrative);
    if (!m_strategy->goalIds.isEmpty()) out["goalIds"] = strategyIdList(m_strategy->goalIds);
    if (!m_strategy->subjectIds.isEmpty()) out["subjectIds"] = strategyIdList(m_strategy->subjectIds);
    return out;
}

std::optional<ScreenSnapshot> StrategyDetailController::buildSnapshot() const
{
    // There is no context before start(), and so no snapshot.
    return m_screenContext ? m_screenContext->buildSnapshot() : std::nullopt;
}

// Call this before start(), which hands the environment to the context once. The flag stops
// start() from replacing it with the routed one.
void StrategyDetailController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

void StrategyDetailController::start()
{
    // A second call must not build a second context or start another load.
    if (m_started) return;
    m_started = true;
    if (!m_screenEnvironmentSet && m_services) m_screenEnvironment = routedScreenEnvironment(*m_services);
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("strategies.detail");
    // The raw this is valid for as long as the context lives, because the destructor drops the
    // context first.
    host.serializeLoaded = [this] { return serializeStrategy(); };
    // "strategies" would lose only its "s"; the page says what it shows.
    host.contextTitle = QStringLiteral("This strategy");
    if (m_services) host.now = rootNow(*m_services);
    m_screenContext = std::make_unique<SingleEntityScreenContext>(m_screenEnvironment, std::move(host));
    m_screenContext->start();
    followTeamContext();
    detach(load(), QStringLiteral("[StrategyDetailPage] load"));
}

// Does nothing when the services' team context is of another type or is already followed, so a
// repeated call adds no second connection.
void StrategyDetailController::followTeamContext()
{
    auto* team = m_services ? dynamic_cast<TeamContextViewModel*>(m_services->teamContext()) : nullptr;
    if (!team || m_team.data() == team) return;
    m_team = team;
    connect(team, &TeamContextViewModel::changed, this, [this] {
        // The card receives the permission as a value and does not ask this controller for it, so
        // a change has to be passed on.
        if (m_proposal) m_proposal->setCanManage(canManage());
        Q_EMIT changed();
    });
}

void StrategyDetailController::retry() { detach(load(), QStringLiteral("[StrategyDetailPage] load")); }

QCoro::Task<void> StrategyDetailController::load()
{
    QPointer<StrategyDetailController> self(this);
    // Numbers each load so that only the latest may write its result. If a retry raises the number
    // to 2 while load 1 is waiting, the answer to load 1 finds 1 != 2 and is dropped, and
    // m_loading stays set for load 2.
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    try {
        StrategyService service(m_services.http());
        auto read = service.fetchStrategy(m_id);
        std::optional<Strategy> strategy = co_await std::move(read);
        // self must be tested first: the generation is a member and cannot be read once the
        // controller is gone.
        if (!self || generation != m_loadGeneration) co_return;
        // Cleared before show(), whose changed() makes the views read viewState() at once.
        m_loading = false;
        show(std::move(strategy));
    } catch (const std::exception&) {
        // A superseded load that fails must not put its error over the newer one.
        if (!self || generation != m_loadGeneration) co_return;
        m_error = friendlyFailureText(std::current_exception());
        m_loading = false;
        Q_EMIT changed();
    }
}

// Takes the record from a load or a transition. Accordions that can no longer open are closed,
// while the others keep their state. An existing proposal card is updated in place, so the view
// keeps the same object.
void StrategyDetailController::show(std::optional<Strategy> strategy)
{
    m_strategy = std::move(strategy);
    for (Scope scope : {Goals, Subjects, Playbooks})
        if (!scopeCanOpen(scope)) m_open[scope] = false;
    if (m_strategy && m_strategy->isProposal()) {
        if (m_proposal) {
            m_proposal->setStrategy(*m_strategy);
        } else {
            // The card keeps these callbacks, so they hold a guarded pointer and check it on each
            // call.
            QPointer<StrategyDetailController> self(this);
            m_proposal = new StrategyProposalCardController(
                *m_strategy, [self]() -> QCoro::Task<void> {
                    // The lambda is no coroutine itself: it returns a task, here one that finishes
                    // at once, so the card has something to await even without a controller.
                    if (!self) return []() -> QCoro::Task<void> { co_return; }();
                    return self->runTransition(Action::Activate);
                },
                [self] {
                    if (self) self->close();
                },
                canManage(), this);
        }
    } else if (m_proposal) {
        // The card goes with the proposal; the full detail takes its place.
        m_proposal->deleteLater();
        // Deletion is deferred because this can run inside the card's own accept callback, by way
        // of runTransition(). Clearing the pointer now makes proposal() null before the changed()
        // below.
        m_proposal = nullptr;
    }
    Q_EMIT changed();
}

void StrategyDetailController::close()
{
    Router* r = router();
    if (!r) return;
    // When pop() returns false the page goes to the strategy list instead.
    if (!r->pop()) r->go(QStringLiteral("/strategies"));
}

void StrategyDetailController::choose(int action)
{
    // The view passes a plain integer. The range check relies on Pause being the first enumerator
    // and Activate the last, so 0 to 5 pass; an action added after Activate would be turned away
    // here.
    if (!m_strategy || action < 0 || action > static_cast<int>(Action::Activate)) return;
    const auto chosen = static_cast<Action>(action);
    if (const std::optional<Confirmation> ask = confirmationFor(chosen)) {
        // Stored before the signal, since a view may answer while the signal is still being
        // delivered.
        m_asking = chosen;
        Q_EMIT confirmationRequested(ask->title, ask->body, ask->confirmLabel, ask->destructive);
        return;
    }
    run(chosen);
}

// showsControls() also guarantees a loaded strategy for the switch. Going through choose() keeps
// the question for pausing a shared plan.
void StrategyDetailController::pressControl()
{
    if (!showsControls() || m_busy) return;
    switch (m_strategy->status.value()) {
    case StrategyStatus::pending: choose(static_cast<int>(Action::Activate)); break;
    case StrategyStatus::active: choose(static_cast<int>(Action::Pause)); break;
    case StrategyStatus::paused: choose(static_cast<int>(Action::Resume)); break;
    default: break;
    }
}

void StrategyDetailController::answerConfirmation(const QVariant& result)
{
    // Taking the action out before the checks means a question is answered at most once: a cancel
    // discards it, and a second answer finds nothing to run.
    const std::optional<Action> asked = std::exchange(m_asking, std::nullopt);
    // Only the confirm button goes on: cancel and a tap outside both end here.
    if (!asked || result.typeId() != QMetaType::Bool || !result.toBool()) return;
    run(*asked);
}

void StrategyDetailController::run(Action action)
{
    // Both tasks repeat this check, because they are public and the proposal card calls
    // runTransition() directly.
    if (m_busy) return;
    if (action == Action::Delete) detach(runDelete(), QStringLiteral("[StrategyDetailPage] delete"));
    else detach(runTransition(action), QStringLiteral("[StrategyDetailPage] transition"));
}

QCoro::Task<void> StrategyDetailController::runTransition(Action action)
{
    // Delete must be refused here, or the default case below would abandon the strategy instead.
    if (m_busy || !m_strategy || action == Action::Delete) co_return;
    QPointer<StrategyDetailController> self(this);
    // Nothing suspends between the check and this line, so two calls cannot both get through.
    m_busy = true;
    Q_EMIT changed();
    // A copy, because a reload may replace m_strategy while the request is waiting.
    const QString id = m_strategy->id;
    const StrategyActionTexts texts = strategyActionTexts(action);
    try {
        StrategyService service(m_services.http());
        QCoro::Task<std::optional<Strategy>> call = [&]() {
            switch (action) {
            case Action::Activate: return service.activateStrategy(id);
            case Action::Pause: return service.pauseStrategy(id);
            case Action::Resume: return service.resumeStrategy(id);
            case Action::MarkAchieved: return service.markAchieved(id);
            // Stands for Abandon, the one action left after the cases above and the refusal of
            // Delete.
            default: return service.abandonStrategy(id);
            }
        }();
        std::optional<Strategy> changedTo = co_await std::move(call);
        // The page may have closed during the wait; from here on each step touches members.
        if (!self) co_return;
        if (changedTo) {
            // The new record is installed while m_busy is still set, so the controls unlock only
            // with the last changed().
            show(std::move(changedTo));
            m_services->toasts().show(QString::fromUtf8(texts.success), {}, ToastVariant::success);
        } else {
            // A reply without a record counts as a failure, and the strategy on screen stays as it
            // was.
            m_services->toasts().show(QString::fromUtf8(texts.failure), {}, ToastVariant::error);
        }
    } catch (const std::exception&) {
        if (self) m_services->toasts().show(QString::fromUtf8(texts.failure), friendlyFailureText(std::current_exception()), ToastVariant::error);
    }
    if (!self) co_return;
    // Success and failure both arrive here, so a failed request does not leave the controls
    // locked.
    m_busy = false;
    Q_EMIT changed();
}

QCoro::Task<void> StrategyDetailController::runDelete()
{
    if (m_busy || !m_strategy) co_return;
    QPointer<StrategyDetailController> self(this);
    m_busy = true;
    Q_EMIT changed();
    const StrategyActionTexts texts = strategyActionTexts(Action::Delete);
    // Kept outside the try block so that the busy state is cleared first and the page closes as
    // the last step.
    bool deleted = false;
    try {
        StrategyService service(m_services.http());
        auto call = service.deleteStrategy(m_strategy->id);
        deleted = co_await std::move(call);
        if (!self) co_return;
        if (!deleted) m_services->toasts().show(QString::fromUtf8(texts.failure), {}, ToastVariant::error);
    } catch (const std::exception&) {
        if (self) m_services->toasts().show(QString::fromUtf8(texts.failure), friendlyFailureText(std::current_exception()), ToastVariant::error);
    }
    if (!self) co_return;
    m_busy = false;
    Q_EMIT changed();
    if (deleted) {
        m_services->toasts().show(QString::fromUtf8(texts.success), {}, ToastVariant::success);
        // Comes last because leaving the route may end this controller; nothing after it uses a
        // member.
        close();
    }
}

void StrategyDetailController::restrategize()
{
    // showsRestrategize() ensures a loaded strategy with at least one goal, which makes first()
    // below valid.
    if (!showsRestrategize() || !m_services) return;
    // The callback guards the services and not this page, so the flow can still navigate after the
    // page has closed.
    const QPointer<AppServices> services(m_services.get());
    RestrategizeFlow flow(m_services->http(), &m_services->toasts(), [services](const QString& location) {
        if (Router* r = services ? services->held<Router>() : nullptr) r->push(location);
    });
    auto opening = flow.start(this, m_strategy->goalIds.first(), m_strategy->id, m_strategy->name);
    // The wrapper awaits the flow and drops its result, which gives detach() a task without a
    // value. The task is passed in by value, so it lives in the wrapper's own frame.
    detach([](QCoro::Task<std::optional<QString>> task) -> QCoro::Task<void> { (void)co_await std::move(task); }(std::move(opening)),
           QStringLiteral("[StrategyDetailPage] restrategize"));
}

void StrategyDetailController::toggleScope(int scope)
{
    // The range is checked before the cast, as the number also indexes the three slots of m_open.
    if (scope < Goals || scope > Playbooks || !scopeCanOpen(static_cast<Scope>(scope))) return;
    m_open[scope] = !m_open[scope];
    Q_EMIT changed();
}

// Playbooks carry the id as a path segment, the other two as a query item. The id is
// percent-encoded first because QUrlQuery leaves a plus sign as it is, which a reader may take for
// a space: the goal id "a+b" becomes "/goals?id=a%2Bb".
QString StrategyDetailController::scopeRoute(Scope scope, const QString& id)
{
    if (scope == Playbooks) return QStringLiteral("/notes/") + pathSegment(id);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(id)));
    return (scope == Goals ? QStringLiteral("/goals?") : QStringLiteral("/subjects?")) + query.query(QUrl::FullyEncoded);
}

QString StrategyDetailController::approvalsRoute(const QString& strategyId)
{
    QUrlQuery query;
    // Encoded beforehand for the same reason as in scopeRoute().
    query.addQueryItem(QStringLiteral("strategyId"), QString::fromLatin1(QUrl::toPercentEncoding(strategyId)));
    return QStringLiteral("/approvals?") + query.query(QUrl::FullyEncoded);
}

QString StrategyDetailController::strategyRoute(const QString& strategyId)
{
    return QStringLiteral("/strategies/") + pathSegment(strategyId);
}

void StrategyDetailController::push(const QString& location)
{
    // Without a router the tap has no effect.
    if (Router* r = router()) r->push(location);
}

void StrategyDetailController::openScopeRow(int scope, int row)
{
    if (scope < Goals || scope > Playbooks) return;
    // Read again at the time of the tap, since the record may have changed after the rows were
    // drawn; a row past the end of the list is ignored.
    const auto refs = referencesOf(static_cast<Scope>(scope));
    if (!refs || row < 0 || row >= refs->size()) return;
    push(scopeRoute(static_cast<Scope>(scope), refs->at(row).id));
}

void StrategyDetailController::openApprovals()
{
    if (m_strategy) push(approvalsRoute(m_strategy->id));
}

void StrategyDetailController::openParent()
{
    // The same condition as showsSupersession(), checked again because the view can call this at
    // any time.
    if (m_strategy && m_strategy->parentStrategyId) push(strategyRoute(*m_strategy->parentStrategyId));
}
