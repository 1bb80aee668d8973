/*
 * Runs the page of one rule: loads it, keeps it in m_rule and sends changes to the server. start()
 * loads the rule, and its executions follow once it is there. Status and condition changes go
 * straight to the repository and come back through takeReply(); priority, scope and response
 * options go through the save sequencer and come back through onSettled(). Priority and options
 * are shown before they are stored, the others after. Each coroutine takes a QPointer to the page
 * before it waits and checks it afterwards, since the page may be gone by then.
 */
#include "features/decisions/decision_detail_controller.h"

#include "app/toast_queue.h"
#include "features/decisions/decision_display.h"
#include "routing/permission_utils.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"
#include "view_models/team_context_view_model.h"
#include "theme/screen_environment.h"

#include <QVariantMap>

#include <algorithm>

namespace {

const QString kRulesRoute = QStringLiteral("/decisions");

// Without leading zeros: 5 March 2024 gives "5/3/2024".
QString ruleDayMonthYear(const QDate& date)
{
    return QString::number(date.day()) + QLatin1Char('/') + QString::number(date.month()) + QLatin1Char('/') + QString::number(date.year());
}

} // namespace

DecisionDetailController::DecisionDetailController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_repository(services.http(), services.clock())
    , m_editor(new DecisionActionEditor(this))
{
    // The save function captures the HTTP client and the clock instead of the page, and makes its
    // own repository, so a save does not reach into page members. The settle callback does use the
    // page.
    m_saves = std::make_unique<DecisionSaveSequencer>(
        [&http = services.http(), clock = &services.clock()](QString ruleId, DecisionEdit edit) -> QCoro::Task<std::optional<Decision>> {
            DecisionRepository repository(http, *clock);
            if (edit.kind == DecisionEdit::Kind::actions) {
                auto task = repository.updateDecisionActions(std::move(edit.actions), std::move(ruleId));
                co_return co_await std::move(task);
            }
            // An edit carries one kind of change. The part that does not belong to it stays
            // nullopt in the call below.
            std::optional<QStringList> boundTo;
            std::optional<DecisionPriority> priority;
            if (edit.kind == DecisionEdit::Kind::boundTo) boundTo = std::move(edit.boundTo);
            else priority = edit.priority;
            auto task = repository.updateDecision(std::move(ruleId), std::nullopt, std::move(boundTo), std::nullopt, priority);
            co_return co_await std::move(task);
        },
        [this](const QString&, const DecisionSaveSequencer::Outcome& outcome) { onSettled(outcome); });
    connect(m_editor, &DecisionActionEditor::submitted, this, &DecisionDetailController::onActionSubmitted);
}

DecisionDetailController::~DecisionDetailController()
{
    // The snapshot builder goes before the rest of the page.
    m_screenContext.reset();
    // Its settle callback calls into this page, so it is dropped here, while the other members
    // still exist.
    m_saves.reset();
}

QDateTime DecisionDetailController::now() const { return m_services ? m_services->clock().now() : QDateTime::currentDateTimeUtc(); }

// Stores the id without loading anything; the rule is fetched by start() or retry().
void DecisionDetailController::setRuleId(const QString& id)
{
    if (m_id == id) return;
    m_id = id;
    Q_EMIT ruleIdChanged();
}

// The order of the checks decides what shows. Loading hides a rule still held from an earlier
// load, and a load that ended without an error but also without a rule is Missing rather than
// Error.
DecisionDetailController::Body DecisionDetailController::body() const
{
    if (m_loading) return Body::Loading;
    if (m_rule) return Body::Content;
    return m_failed ? Body::Error : Body::Missing;
}

bool DecisionDetailController::canEdit() const
{
    return m_services && PermissionUtils::hasPermission(m_services->teamContext(), QStringLiteral("mandates_management"));
}

QString DecisionDetailController::statusLabel() const
{
    if (!m_rule) return {};
    // Indexed by the numeric value of the status, so the order must follow that enum, and a new
    // status needs its label at the matching place.
    static const char* labels[] = {"Active", "Paused", "Completed", "Archived"};
    return QString::fromLatin1(labels[static_cast<int>(m_rule->status.value())]);
}

void DecisionDetailController::setConditionDraft(const QString& text)
{
    if (m_conditionDraft == text) return;
    m_conditionDraft = text;
    Q_EMIT conditionDraftChanged();
}

QStringList DecisionDetailController::scopeChips() const { return decisionScopeChipLabels(m_rule ? m_rule->boundTo : QStringList()); }

QVariantList DecisionDetailController::actions() const
{
    QVariantList out;
    if (!m_rule) return out;
    for (const DecisionAction& a : m_rule->actions)
        out.append(QVariantMap{{QStringLiteral("prose"), a.prose}, {QStringLiteral("relevance"), a.relevanceScore}});
    return out;
}

QVariantList DecisionDetailController::executions() const
{
    QVariantList out;
    // Taken once, so that all rows are measured against the same moment.
    const QDateTime at = now();
    for (const DecisionExecution& e : m_executions) {
        const QString when = relativeTime(at, e.createdAt, m_zone);
        // A row with status "done" from five minutes ago has the meta text "done · 5m ago";
        // without a status it is just "5m ago".
        out.append(QVariantMap{{QStringLiteral("summary"), e.summary.isEmpty() ? QStringLiteral("Something happened") : e.summary},
                               {QStringLiteral("meta"), e.status.isEmpty() ? when : e.status + QStringLiteral(" · ") + when},
                               {QStringLiteral("draft"), e.type.value() == DecisionExecutionType::draft}});
    }
    return out;
}

QString DecisionDetailController::originLine() const
{
    if (!m_rule) return {};
    switch (m_rule->origin.value()) {
    case DecisionOrigin::relevancePrompt: return QStringLiteral("Set up during onboarding");
    case DecisionOrigin::tolviAuthoring: return QStringLiteral("I suggested it");
    case DecisionOrigin::manual: return QStringLiteral("You asked me for this in chat");
    case DecisionOrigin::migration: return QStringLiteral("Carried over");
    }
    return {};
}

QString DecisionDetailController::timesLine() const
{
    if (!m_rule) return {};
    const QDateTime at = now();
    return QStringLiteral("Added ") + formatDateTime(at, m_rule->createdAt, m_zone) + QStringLiteral(" · Updated ")
        + formatDateTime(at, m_rule->updatedAt, m_zone);
}

// Units are cut off, not rounded: 3599 seconds gives "59m ago", and 3600 gives "1h ago". From
// seven full days on it is a date in the given zone. A time in the future gives negative seconds
// and so reads "just now".
QString DecisionDetailController::relativeTime(const QDateTime& now, const QDateTime& then, const QTimeZone& zone)
{
    const qint64 seconds = then.secsTo(now);
    if (seconds < 60) return QStringLiteral("just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 7 * 86400) return QString::number(seconds / 86400) + QStringLiteral("d ago");
    return ruleDayMonthYear(then.toTimeZone(zone).date());
}

// Counts calendar days in the zone, not spans of 24 hours: 23:50 seen at 00:10 is already
// "yesterday at 23:50". A later day than today gives a negative count and falls through to the
// plain date.
QString DecisionDetailController::formatDateTime(const QDateTime& now, const QDateTime& then, const QTimeZone& zone)
{
    const QDateTime local = then.toTimeZone(zone);
    const qint64 days = local.date().daysTo(now.toTimeZone(zone).date());
    const QString time = local.time().toString(QStringLiteral("HH:mm"));
    if (days == 0) return QStringLiteral("today at ") + time;
    if (days == 1) return QStringLiteral("yesterday at ") + time;
    if (days >= 2 && days <= 6) return QString::number(days) + QStringLiteral(" days ago");
    return ruleDayMonthYear(local.date());
}

// Makes sortOrder equal to the position in the list. After the middle one of 0, 1, 2 is removed,
// the remaining 0, 2 become 0, 1.
QList<DecisionAction> DecisionDetailController::resequence(const QList<DecisionAction>& actions)
{
    QList<DecisionAction> out = actions;
    for (qsizetype i = 0; i < out.size(); ++i) out[i].sortOrder = static_cast<int>(i);
    return out;
}

// One past the highest order, not the length of the list, because the orders may have gaps: 0 and
// 4 give 5, where the length would give 2 and sort the new option between them.
int DecisionDetailController::nextSortOrder(const QList<DecisionAction>& actions)
{
    if (actions.isEmpty()) return 0;
    int highest = actions.first().sortOrder;
    for (const DecisionAction& a : actions) highest = std::max(highest, a.sortOrder);
    return highest + 1;
}

std::optional<Json> DecisionDetailController::serializeRule() const
{
    if (!m_rule) return std::nullopt;
    Json tokens = Json::array();
    for (const QString& t : m_rule->boundTo) tokens.push_back(json::toStd(t));
    return Json{{"id", json::toStd(m_rule->id)},
                {"condition", json::toStd(m_rule->condition)},
                {"status", json::toStd(m_rule->status.wire())},
                {"priority", json::toStd(m_rule->priority.sent())},
                {"boundTo", std::move(tokens)}};
}

// Empty until start() has made the screen context.
std::optional<ScreenSnapshot> DecisionDetailController::buildSnapshot() const
{
    return m_screenContext ? m_screenContext->buildSnapshot() : std::nullopt;
}

// Has to come before start(), which reads the environment once; a later one would not reach the
// screen context already made.
void DecisionDetailController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

void DecisionDetailController::start()
{
    // A second call does nothing, so the screen context and the team connection are set up once.
    // Loading again goes through retry().
    if (m_started) return;
    m_started = true;
    if (!m_screenEnvironmentSet && m_services) {
        m_screenEnvironment = routedScreenEnvironment(*m_services);
    }
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("decisions.detail");
    // Captures the bare page pointer, which is why the destructor resets the screen context first.
    host.serializeLoaded = [this] { return serializeRule(); };
    m_screenContext = std::make_unique<SingleEntityScreenContext>(m_screenEnvironment, std::move(host));
    m_screenContext->start();
    followTeamContext();
    detach(loadRule(), QStringLiteral("[DecisionDetailPage] load"));
}

void DecisionDetailController::followTeamContext()
{
    // A team switch while the page is up changes what the user may edit.
    if (!m_services) return;
    // The changed signal belongs to this concrete type. With any other team context the edit
    // permission is announced again just by a load.
    if (auto* team = dynamic_cast<TeamContextViewModel*>(m_services->teamContext()))
        connect(team, &TeamContextViewModel::changed, this, &DecisionDetailController::permissionChanged);
}

void DecisionDetailController::retry()
{
    if (m_loading) return;
    detach(loadRule(), QStringLiteral("[DecisionDetailPage] load"));
}

void DecisionDetailController::setRule(std::optional<Decision> rule)
{
    m_rule = std::move(rule);
    Q_EMIT ruleChanged();
}

// Takes the answer to a status or condition change. With no save under way the reply replaces the
// whole rule. Otherwise a priority picked while a pause is being sent stays on screen, although
// the reply still carries the old one.
void DecisionDetailController::takeReply(Decision reply)
{
    // An importance, scope or option edit still on its way keeps what the screen shows: this
    // reply was written before it was stored, and the sequencer settles those parts itself.
    if (m_rule && m_saves->isSaving(m_id)) {
        reply.priority = m_rule->priority;
        reply.boundTo = m_rule->boundTo;
        reply.actions = m_rule->actions;
    }
    setRule(std::move(reply));
}

QCoro::Task<void> DecisionDetailController::loadRule()
{
    QPointer<DecisionDetailController> self(this);
    // Numbers this load so that a late answer can be told apart: if load 2 starts while load 1
    // waits, load 1 resumes with 1 against 2 and drops its result.
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_failed = false;
    Q_EMIT stateChanged();
    Q_EMIT permissionChanged();
    std::optional<Decision> rule;
    bool failed = false;
    try {
        auto task = m_repository.fetchDecision(m_id);
        rule = co_await std::move(task);
    } catch (const std::exception& error) {
        qCDebug(lcUi).noquote() << QStringLiteral("[DecisionDetailPage] Error loading decision: ") + record_fetch::describe(error);
        failed = true;
    }
    // The page is checked first, because reading m_loadGeneration needs it to exist.
    if (!self || generation != m_loadGeneration) co_return;
    m_failed = failed;
    // Set while m_loading is still true, so body() goes from Loading straight to its final state
    // without passing through Missing. After a failed load this clears the former rule, and body()
    // gives Error instead of old content.
    setRule(std::move(rule));
    m_loading = false;
    Q_EMIT stateChanged();
    Q_EMIT permissionChanged();
    if (m_rule) detach(loadExecutions(), QStringLiteral("[DecisionDetailPage] executions"));
}

// Has a loading flag of its own, so the rule is shown without waiting for its history. The former
// list stays until the new one arrives.
QCoro::Task<void> DecisionDetailController::loadExecutions()
{
    QPointer<DecisionDetailController> self(this);
    m_executionsLoading = true;
    Q_EMIT executionsChanged();
    auto task = m_repository.getDecisionExecutions(m_id);
    QList<DecisionExecution> executions = co_await std::move(task);
    if (!self) co_return;
    m_executions = std::move(executions);
    m_executionsLoading = false;
    Q_EMIT executionsChanged();
}

void DecisionDetailController::toggleStatus()
{
    if (!m_rule || m_statusBusy || !canEdit()) return;
    // Set before the request starts, so a second click is ignored until the answer is in.
    m_statusBusy = true;
    Q_EMIT stateChanged();
    detach(runToggleStatus(), QStringLiteral("[DecisionDetailPage] status"));
}

QCoro::Task<void> DecisionDetailController::runToggleStatus()
{
    QPointer<DecisionDetailController> self(this);
    // Read before the wait: afterwards m_rule may hold the new status, and the message must tell
    // what was asked for. A rule that is not active, for whatever reason, is turned on.
    const bool pausing = active();
    const DecisionStatus wanted = pausing ? DecisionStatus::PAUSED : DecisionStatus::ACTIVE;
    auto task = m_repository.toggleDecisionStatus(m_id, wanted);
    std::optional<Decision> reply = co_await std::move(task);
    if (!self) co_return;
    m_statusBusy = false;
    const bool stored = reply.has_value();
    if (stored) takeReply(std::move(*reply));
    Q_EMIT stateChanged();
    if (!stored) toast(QStringLiteral("Couldn't update this rule"), {}, ToastVariant::error);
    else if (pausing) toast(QStringLiteral("Rule paused"), {}, ToastVariant::warning);
    else toast(QStringLiteral("Rule turned on"), {}, ToastVariant::success);
}

void DecisionDetailController::startEditingCondition()
{
    if (!m_rule || !canEdit() || m_editingCondition) return;
    // The draft is filled before the editing state is announced, so the field opens with the
    // current text.
    setConditionDraft(m_rule->condition);
    m_editingCondition = true;
    Q_EMIT stateChanged();
}

void DecisionDetailController::cancelEditingCondition()
{
    // Cancelling is refused during a save, because runSaveCondition() reads m_editingCondition at
    // its end to tell failure from success. Clearing it midway would report a failed save as
    // "Saved".
    if (!m_editingCondition || m_savingCondition) return;
    m_editingCondition = false;
    Q_EMIT stateChanged();
}

void DecisionDetailController::saveCondition()
{
    if (!m_rule || m_savingCondition) return;
    const QString text = m_conditionDraft.trimmed();
    // A blank or unchanged draft just closes the field: no request is sent, and the rule keeps its
    // condition.
    if (text.isEmpty() || text == m_rule->condition) {
        m_editingCondition = false;
        Q_EMIT stateChanged();
        return;
    }
    m_savingCondition = true;
    Q_EMIT stateChanged();
    detach(runSaveCondition(text), QStringLiteral("[DecisionDetailPage] condition"));
}

// The text is taken by value, so the coroutine owns its copy for as long as it waits.
QCoro::Task<void> DecisionDetailController::runSaveCondition(QString text)
{
    QPointer<DecisionDetailController> self(this);
    auto task = m_repository.updateDecision(m_id, text);
    std::optional<Decision> reply = co_await std::move(task);
    if (!self) co_return;
    m_savingCondition = false;
    // Without a reply the field stays open with the draft in it, so the user can try again. The
    // flag left set also selects the error message below.
    if (reply) {
        takeReply(std::move(*reply));
        m_editingCondition = false;
    }
    Q_EMIT stateChanged();
    if (m_editingCondition) toast(QStringLiteral("Couldn't save"), QStringLiteral("Please try again."), ToastVariant::error);
    else toast(QStringLiteral("Saved"), {}, ToastVariant::success);
}

void DecisionDetailController::setPriority(int priority)
{
    // The range is checked on the plain number, before the cast to the enum.
    if (!m_rule || !canEdit() || priority < DecisionPriority::LOW || priority > DecisionPriority::CRITICAL) return;
    const DecisionPriority wanted = static_cast<DecisionPriority::Value>(priority);
    if (wanted.value() == m_rule->priority.value()) return;
    // Copied before setRule() shows the new priority. Taken after it, the copy would hold the
    // unconfirmed value as the confirmed one.
    const Decision confirmed = *m_rule;
    setRule(m_rule->copyWith(std::nullopt, wanted));
    m_saves->want(m_id, DecisionEdit::ofPriority(wanted), confirmed);
}

void DecisionDetailController::openScopePicker()
{
    // One picker at a time, and none while an earlier scope choice is still being saved.
    if (!m_rule || !canEdit() || m_scopeSaving || m_picker) return;
    m_picker = new DecisionScopePicker(m_rule->boundTo, DecisionScopePicker::subjectsOf(m_services->http()), this);
    connect(m_picker, &DecisionScopePicker::finished, this, &DecisionDetailController::onPickerFinished);
    Q_EMIT scopePickerChanged();
}

void DecisionDetailController::onPickerFinished()
{
    DecisionScopePicker* picker = m_picker;
    if (!picker) return;
    // Read before the picker is given up. No value means that there is no choice to save.
    const std::optional<QStringList> tokens = picker->result();
    m_picker = nullptr;
    // This runs inside the picker's own finished signal, so deleting it directly would destroy the
    // sender while it is still emitting.
    picker->deleteLater();
    Q_EMIT scopePickerChanged();
    if (tokens) saveBoundTo(*tokens);
}

// Unlike setPriority(), this leaves m_rule as it is until the save settles, so the rule can be
// passed on as the confirmed state without a copy made first.
void DecisionDetailController::saveBoundTo(QStringList tokens)
{
    if (!m_rule) return;
    m_scopeSaving = true;
    Q_EMIT stateChanged();
    QPointer<DecisionDetailController> self(this);
    m_saves->want(m_id, DecisionEdit::ofBoundTo(std::move(tokens)), *m_rule, [self](bool stored) {
        if (!self) return;
        self->m_scopeSaving = false;
        Q_EMIT self->stateChanged();
        if (stored) self->toast(QStringLiteral("Saved"), {}, ToastVariant::success);
        else self->toast(QStringLiteral("Couldn't save"), QStringLiteral("Please try again."), ToastVariant::error);
    });
}

// A reply replaces the whole rule. Without one, priority, scope and options go back to the
// confirmed values, while condition and status stay as shown, since they are not saved through the
// sequencer.
void DecisionDetailController::onSettled(const DecisionSaveSequencer::Outcome& outcome)
{
    if (!m_rule) return;
    if (outcome.reply) {
        setRule(*outcome.reply);
    } else {
        // Back to what the server holds for the parts the sequencer stores.
        Decision shown = *m_rule;
        shown.priority = outcome.confirmed.priority;
        shown.boundTo = outcome.confirmed.boundTo;
        shown.actions = outcome.confirmed.actions;
        setRule(std::move(shown));
    }
    // The scope section reports its own save.
    const bool refusedChoice = outcome.refused.contains(DecisionEdit::Kind::priority) || outcome.refused.contains(DecisionEdit::Kind::actions);
    // A refused priority or option edit is reported even when a reply came for another one. A
    // stored priority gets no message, as the screen already shows it.
    if (refusedChoice) toast(QStringLiteral("Couldn't save"), QStringLiteral("Please try again."), ToastVariant::error);
    else if (outcome.reply && outcome.lastKind == DecisionEdit::Kind::actions) toast(QStringLiteral("Saved"), {}, ToastVariant::success);
}

// The "value" texts are the ones chooseActionMenu() compares with, so a change to one needs the
// same change there.
QVariantList DecisionDetailController::actionMenu(int index) const
{
    QVariantList out;
    if (!m_rule || index < 0 || index >= m_rule->actions.size()) return out;
    const auto row = [&out](const char* value, const char* label, const char* icon, bool destructive) {
        out.append(QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                               {QStringLiteral("label"), QString::fromLatin1(label)},
                               {QStringLiteral("icon"), QString::fromLatin1(icon)},
                               {QStringLiteral("destructive"), destructive}});
    };
    row("edit", "Edit", "pencil", false);
    // The first option cannot move up and the last cannot move down, so a single option gets just
    // "Edit" and "Remove".
    if (index > 0) row("moveUp", "Move up", "chevronUp", false);
    if (index < m_rule->actions.size() - 1) row("moveDown", "Move down", "chevronDown", false);
    row("remove", "Remove", "trash", true);
    return out;
}

// An unknown value does nothing. The methods called here check the rule, the permission and the
// upper bound of the index themselves.
void DecisionDetailController::chooseActionMenu(int index, const QString& value)
{
    if (value == QLatin1String("edit")) openActionEditor(index);
    else if (value == QLatin1String("moveUp")) moveAction(index, index - 1);
    else if (value == QLatin1String("moveDown")) moveAction(index, index + 1);
    else if (value == QLatin1String("remove")) removeAction(index);
}

void DecisionDetailController::openActionEditor(int index)
{
    if (!m_rule || !canEdit() || m_editor->isOpen() || index >= m_rule->actions.size()) return;
    // A negative index asks for a new option: blank prose with the starting relevance.
    if (index < 0) {
        m_editor->open(-1, QString(), DecisionActionEditor::kNewRelevance);
        return;
    }
    const DecisionAction& a = m_rule->actions.at(index);
    m_editor->open(index, a.prose, a.relevanceScore);
}

void DecisionDetailController::onActionSubmitted(int index, const QString& prose, int relevance)
{
    // Checked again on submit, because the list may have changed while the form was open: index 2
    // is refused once two options are left.
    if (!m_rule || index >= m_rule->actions.size()) return;
    QList<DecisionAction> list = m_rule->actions;
    if (index < 0) {
        // Appended without resequencing, so the other options keep the orders they have.
        list.append(DecisionAction{std::nullopt, prose, relevance, nextSortOrder(list)});
    } else {
        DecisionAction& edited = list[index];
        edited.prose = prose;
        edited.relevanceScore = relevance;
    }
    persistActions(std::move(list));
}

void DecisionDetailController::moveAction(int from, int to)
{
    if (!m_rule || !canEdit()) return;
    const qsizetype count = m_rule->actions.size();
    if (from == to || from < 0 || from >= count || to < 0 || to >= count) return;
    QList<DecisionAction> list = m_rule->actions;
    // As QList::move, without its std::rotate over optional texts, which GCC 12 warns of when
    // optimising.
    DecisionAction moved = list.takeAt(from);
    // The target is the position after the move, with the option already taken out: moving 0 to 2
    // in A, B, C gives B, C, A.
    list.insert(to, std::move(moved));
    persistActions(resequence(list));
}

void DecisionDetailController::removeAction(int index)
{
    if (!m_rule || !canEdit() || index < 0 || index >= m_rule->actions.size()) return;
    QList<DecisionAction> list = m_rule->actions;
    list.removeAt(index);
    persistActions(resequence(list));
}

// Callers must have checked that there is a rule, as it is read here without a test. The list is
// shown first and moved into the edit last, because the move leaves it unusable.
void DecisionDetailController::persistActions(QList<DecisionAction> actions)
{
    const Decision confirmed = *m_rule;
    setRule(m_rule->copyWith(actions));
    m_saves->want(m_id, DecisionEdit::ofActions(std::move(actions)), confirmed);
}

// Just asks the question. Nothing is deleted until answerDelete() is called with true.
void DecisionDetailController::deleteRule()
{
    if (!m_rule || !canEdit()) return;
    Q_EMIT deleteQuestionRequested();
}

void DecisionDetailController::answerDelete(bool confirmed)
{
    if (!confirmed || !m_rule) return;
    detach(runDelete(), QStringLiteral("[DecisionDetailPage] delete"));
}

QCoro::Task<void> DecisionDetailController::runDelete()
{
    QPointer<DecisionDetailController> self(this);
    auto task = m_repository.deleteDecision(m_id);
    const bool deleted = co_await std::move(task);
    if (!self) co_return;
    // On failure the page stays open with the rule still shown; only a confirmed delete leads back
    // to the list.
    if (!deleted) {
        toast(QStringLiteral("Couldn't delete this rule"), {}, ToastVariant::error);
        co_return;
    }
    toast(QStringLiteral("Rule deleted"), {}, ToastVariant::success);
    goTo(kRulesRoute);
}

void DecisionDetailController::backToRules() { goTo(kRulesRoute); }

void DecisionDetailController::toast(const QString& title, const QString& message, ToastVariant variant) const
{
    // Without services the message is dropped silently.
    if (m_services) m_services->toasts().show(title, message, variant);
}

void DecisionDetailController::goTo(const QString& location)
{
    if (!m_services) return;
    // With no router held, the page stays where it is.
    if (Router* r = m_services->held<Router>()) r->go(location);
}
