/*
 * Runs the onboarding hub: it fetches the walker state, picks what the page shows for the current
 * substep, and sends answers and steps back to the server. load(), commit(),
 * completeIntroduction() and back() open with beginWork() and then run a detached coroutine, which
 * compares its generation number with the controller's before it touches the page. A fetched state
 * goes through show(), which builds the body and then stays on the hub, schedules a move to
 * another page or completes onboarding. An answer is followed by a fresh load, at once or after
 * its category reviews, so the server decides the next substep.
 */
#include "features/onboarding/walker/onboarding_walker_controller.h"

#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/entry/persona_role.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "utils/json_read.h"
#include "features/composer/voice_services.h"

namespace {

// The steps that have a page of their own, by module id.
constexpr std::pair<const char*, const char*> kOffload[] = {
    {"module-picker", "/onboarding/module-picker"},
    {"team-invites", "/onboarding/team-invites"},
    {"connect", "/onboarding/connect"},
    {"achievement-proposal", "/onboarding/achievement-proposal"},
    {"conditional-connect", "/onboarding/conditional-connect"},
    {"footprint", "/onboarding/footprint"},
    {"subjects", "/onboarding/subjects"},
    {"competitors", "/onboarding/competitors"},
    {"important-dates", "/onboarding/important-dates"},
    {"goal-proposal", "/onboarding/goals"},
    {"strategize", "/onboarding/strategize"},
    {"connection-plan", "/onboarding/connection-plan"},
    {"watch-plan", "/onboarding/watch-plan"},
    {"plan-sheets", "/onboarding/plan-sheets"},
    {"review-plan", "/onboarding/review-plan"},
    {"rules-plan", "/onboarding/rules-plan"},
    {"brand-kit", "/onboarding/brand-kit"},
    {"tracking-plan", "/onboarding/tracking-plan"},
    {"decisions-plan", "/onboarding/decisions-plan"},
};

// Where a substep leads when it is not shown on the hub.
std::optional<QString> offloadRoute(const WalkerCurrentSubstep& substep)
{
    // Tested ahead of the table, so a research substep leaves for the research page whatever its
    // module id is.
    if (substep.kind == WalkerSubstepKind::research) return QStringLiteral("/onboarding/research");
    // The table applies to meta substeps alone: one of another kind stays on the hub even if its
    // module id is listed.
    if (substep.kind != WalkerSubstepKind::meta) return std::nullopt;
    for (const auto& [module, route] : kOffload) {
        if (substep.moduleId == QLatin1String(module)) return QString::fromLatin1(route);
    }
    // A meta module without an entry has no page of its own; buildBody() shows it as the
    // introduction.
    return std::nullopt;
}

// Takes the request failure's message when there is one with text, else falls back to what(). The
// result becomes the text of the error view, so an empty message must not win.
QString messageOf(const std::exception& error)
{
    if (const auto failure = requestFailureOf(error); failure && !failure->message.isEmpty()) return failure->message;
    return QString::fromUtf8(error.what());
}

} // namespace

// The ingestion strip is made from *m_api, so m_api has to stay declared before m_ingestion in the
// class: members are initialised in declaration order, not in the order of this list.
OnboardingWalkerController::OnboardingWalkerController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_rootStays(&services)
    , m_api(std::make_unique<OnboardingWalkerApi>(services))
    , m_ingestion(std::make_unique<IngestionProgressStripState>(*m_api, services.clock()))
    , m_flavorStrip(new OnboardingFlavorStripState(services.clock(), &OnboardingFlavorStripState::systemDraw, this))
    , m_researchFlavorStrip(new OnboardingFlavorStripState(services.clock(), &OnboardingFlavorStripState::systemDraw, this))
{
    m_progressStrip = new OnboardingProgressStripController(services, this);
    m_skipOptions = new OnboardingSkipController(services, this);
    // Read once, which fits the CONSTANT property: a role that changes later does not reach this
    // page.
    if (const auto role = personaRoleOf(m_services)) m_flavorLines = role->flavorLines;
}

OnboardingWalkerController::~OnboardingWalkerController()
{
    // m_services is a plain reference and cannot tell whether its object still exists, so the
    // QPointer is asked before the reference is used.
    if (!m_rootStays) return;
    if (Router* router = m_services.held<Router>()) router->clearLeaveGuard(this);
}

OnboardingWalkerController::View OnboardingWalkerController::view() const
{
    // The error comes first because m_state survives a failed reload: without this order the old
    // substep would show instead of the message.
    if (m_error) return View::Error;
    // While work runs the old substep is hidden behind the loading view. A state without a substep
    // also stays on Loading, which covers the wait for complete().
    if (m_state && !m_busy && m_state->currentSubstep) return View::Substep;
    return View::Loading;
}

QString OnboardingWalkerController::introTitle() const
{
    return m_state && m_state->currentSubstep ? m_state->currentSubstep->title.value_or(QStringLiteral("Introduction"))
                                              : QString();
}

QStringList OnboardingWalkerController::pendingReviewCategories() const
{
    QStringList out;
    for (const auto& review : m_pendingReviews) out << review.category;
    return out;
}

void OnboardingWalkerController::start()
{
    if (!m_api) return;
    if (Router* router = m_services.held<Router>()) {
        QPointer<OnboardingWalkerController> self(this);
        // The guard refuses the pop in every case and turns it into back(), which does nothing
        // while other work runs. It holds a QPointer, so a call after the page is gone does no
        // harm; the destructor takes the guard off again.
        router->setLeaveGuard(this, QString::fromLatin1(kRoute), [self] {
            if (self) self->back();
            return false;
        });
    }
    m_ingestion->start();
    load();
}

int OnboardingWalkerController::beginWork()
{
    // The new number makes all earlier work stale, including a move still waiting for its frame.
    // For example, a load runs as generation 4 and a newer one starts as 5: when the reply to 4
    // arrives, 4 is compared with 5 and the reply is dropped.
    const int generation = ++m_generation;
    m_busy = true;
    // m_stuck is left as it was. stuck() reads false without an error, and back() needs the old
    // flag to restore the stopped view.
    m_error.reset();
    Q_EMIT changed();
    return generation;
}

bool OnboardingWalkerController::isCurrent(const QPointer<OnboardingWalkerController>& self, int generation)
{
    // The pointer is tested before the generation is read, since a destroyed controller has none
    // to read.
    return self && self->m_generation == generation;
}

// Unlike commit() and back(), this does not look at m_busy: a newer load replaces whatever is
// running. The coroutine gets its data as parameters, because a lambda's captures end with the
// lambda object while parameters live in the coroutine's frame. Its copy of the client shares the
// engine and so stays usable after the page closes.
void OnboardingWalkerController::load()
{
    if (!m_api) return;
    const int generation = beginWork();
    detach(
        [](QPointer<OnboardingWalkerController> self, int generation, OnboardingWalkerApi api) -> QCoro::Task<void> {
            try {
                // show() is inside the try as well, so an exception from reading the substep's
                // config ends in the error view too.
                WalkerState state = co_await api.getState();
                if (!isCurrent(self, generation)) co_return;
                self->show(std::move(state));
            } catch (const std::exception& e) {
                if (!isCurrent(self, generation)) co_return;
                self->fail(messageOf(e));
            }
        }(QPointer<OnboardingWalkerController>(this), generation, *m_api),
        QStringLiteral("[OnboardingWalker] load"));
}

void OnboardingWalkerController::fail(QString message)
{
    m_busy = false;
    // Cleared so that an ordinary failure after a stopped walk gets the ordinary title. m_state is
    // kept, and the progress numbers with it.
    m_stuck = false;
    m_error = std::move(message);
    Q_EMIT changed();
}

// Reached from the callback of moveAfterFrame() when the move is refused. It differs from fail()
// in the flag, which also changes the title of the error view.
void OnboardingWalkerController::showStuck()
{
    m_busy = false;
    m_stuck = true;
    m_error = QString::fromLatin1(OnboardingWalkMoves::kStuck);
    Q_EMIT changed();
}

OnboardingWalkMoves* OnboardingWalkerController::moves() const
{
    return &m_services.made<OnboardingWalkMoves>();
}

void OnboardingWalkerController::retry()
{
    // Forgotten before the load: the fetched state may ask for the very move that was just
    // refused.
    if (OnboardingWalkMoves* walk = moves()) walk->forget();
    load();
}

// m_state is set before buildBody(), which reads it unchecked, and changed() goes out before the
// moves, so the page has a body to draw for the frame that precedes them.
void OnboardingWalkerController::show(WalkerState state)
{
    m_state = std::move(state);
    m_busy = false;
    m_stuck = false;
    // back() switches the control off when there is nothing to go back to; each fresh state
    // switches it on again.
    m_backEnabled = true;
    buildBody();
    Q_EMIT changed();

    const auto& substep = m_state->currentSubstep;
    // No current substep means the walk is finished. This is tested first, so a finished walk
    // completes even when no persona is set.
    if (!substep) {
        complete();
        return;
    }
    // A missing persona goes ahead of the substep's own page: with both due, the persona pick is
    // opened.
    if (!m_state->personaSet) {
        moveAfterFrame(QStringLiteral("/onboarding/persona-pick"));
        return;
    }
    if (const auto route = offloadRoute(*substep)) moveAfterFrame(*route);
}

// Picks the body from m_state. The order of the tests matters: an open review beats every substep,
// research and meta substeps are settled next, and what remains is read as a card with an answer
// type.
void OnboardingWalkerController::buildBody()
{
    const auto& substep = m_state->currentSubstep;
    m_title = substep ? substep->title.value_or(QString()) : QString();
    m_description = substep ? substep->description.value_or(QString()) : QString();
    if (!substep) {
        m_body = Body::None;
        m_card = {};
        return;
    }
    // reviewsDone() empties both the panel and the list before it reloads, and so the next state
    // gets past this test.
    if (m_review && !m_pendingReviews.isEmpty()) {
        // The reviews stay until the panel ends, whatever the state says meanwhile.
        m_body = Body::Review;
        return;
    }
    if (substep->kind == WalkerSubstepKind::research) {
        // Shown for the frame before the move to the research page.
        m_body = Body::Research;
        m_card = {};
        buildResearchCard(*substep);
        return;
    }
    // Off a research substep its card is dropped, so coming back to the same substep builds a new
    // one.
    m_research.reset();
    if (substep->kind == WalkerSubstepKind::meta && offloadRoute(*substep)) {
        // The skeleton holds the place for the one frame before the move.
        m_body = Body::Skeleton;
        m_card = {};
        return;
    }
    if (substep->kind == WalkerSubstepKind::meta) {
        m_body = Body::Introduction;
        m_card = {};
        return;
    }

    // A config that carries its own "config" is the card's; a non-empty "answerType" in it wins.
    Json config = substep->config;
    // For example, "a" on the substep and "b" in the inner config gives "b", while an empty or
    // absent inner value leaves "a".
    QString answerType = substep->answerType;
    if (const Json* inner = json::exact::objectIf(config, "config")) {
        // inner points into config, so its value is copied out before config is overwritten below.
        const Json innerConfig = *inner;
        if (const auto innerType = json::exact::textIf(innerConfig, "answerType"); innerType && !innerType->isEmpty())
            answerType = *innerType;
        config = innerConfig;
    }
    SubstepDescriptor descriptor;
    descriptor.moduleId = substep->moduleId;
    descriptor.substepId = substep->substepId;
    descriptor.config = std::move(config);
    // An unknown type is an expected case: it ends in a banner whose skip lets the user move on,
    // not in the error view.
    try {
        descriptor.answerType = SubstepAnswerType::fromWire(answerType);
    } catch (const std::invalid_argument&) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral(
                                               "[OnboardingWalker] Unknown answerType \"%1\" (module=%2, substep=%3). "
                                               "Add it to SubstepAnswerType + SubstepRendererRegistry.")
                                               .arg(answerType, substep->moduleId, substep->substepId);
        m_body = Body::UnknownType;
        m_card = {};
        return;
    }
    m_body = Body::Card;
    // A text card is kept for its substep: a reload of the same substep keeps what was typed.
    if (auto* text = qobject_cast<TextEditCardState*>(m_card.state.get());
        text && descriptor.answerType == SubstepAnswerType::Text && text->descriptor().substepId == descriptor.substepId
        && text->descriptor().moduleId == descriptor.moduleId) {
        // The heading has already been refreshed above, but the kept card goes on with the
        // descriptor it was built from.
        return;
    }
    // The card's callbacks hold the controller weakly, so one that fires after the page is gone
    // does nothing.
    QPointer<OnboardingWalkerController> self(this);
    const auto push = [self](const QString& location) {
        if (!self) return;
        if (Router* router = self->m_services.held<Router>()) router->push(location);
    };
    SubstepRenderer card = SubstepRendererRegistry::build({m_services.clock(), push, &m_services}, std::move(descriptor),
                                                          [self](SubstepResult result) {
                                                              if (self) self->commit(std::move(result));
                                                          });
    // The old card goes once QML has let go of it.
    if (m_card.state) m_card.state.release()->deleteLater();
    m_card = std::move(card);
}

// Takes the current generation without starting a new one: a load, commit or step back that begins
// before the frame ends cancels the move.
void OnboardingWalkerController::moveAfterFrame(QString location, QVariant extra)
{
    QPointer<OnboardingWalkerController> self(this);
    const int generation = m_generation;
    m_services.frames()->addPostFrameCallback([self, generation, location, extra] {
        if (!isCurrent(self, generation)) return;
        Router* router = self->m_services.held<Router>();
        if (!router) return;
        // Asked inside the callback, so a move that was cancelled is not put to the walk's count.
        if (!self->moves()->allow(*router, QString::fromLatin1(kRoute), location)) {
            self->showStuck();
            return;
        }
        router->replace(location, extra);
    });
}

void OnboardingWalkerController::complete()
{
    // No beginWork() here: the view is already Loading for want of a substep, and the number is
    // needed just to notice newer work.
    const int generation = m_generation;
    detach(
        [](QPointer<OnboardingWalkerController> self, int generation, OnboardingWalkerApi api) -> QCoro::Task<void> {
            // Stays an invalid QVariant when the request fails. The completion page is opened all
            // the same, so a failure here does not hold the user on the hub.
            QVariant completion;
            try {
                completion = QVariant::fromValue(co_await api.complete());
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote()
                    << "[OnboardingWalker] completion failed: " + QString::fromUtf8(e.what());
            }
            if (!isCurrent(self, generation)) co_return;
            if (Router* router = self->m_services.held<Router>())
                router->replace(QStringLiteral("/onboarding/complete"), completion);
        }(QPointer<OnboardingWalkerController>(this), generation, *m_api),
        QStringLiteral("[OnboardingWalker] complete"));
}

// The ids come from the last state and not from the card, so an answer needs a loaded substep. The
// busy test keeps a double tap from sending two commits.
void OnboardingWalkerController::commit(SubstepResult result)
{
    if (!m_api || m_busy || !m_state || !m_state->currentSubstep) return;
    const WalkerCurrentSubstep substep = *m_state->currentSubstep;
    // An answer is the user's: the walk's own moves count afresh after it.
    if (OnboardingWalkMoves* walk = moves()) walk->forget();
    const int generation = beginWork();
    detach(
        [](QPointer<OnboardingWalkerController> self, int generation, OnboardingWalkerApi api, Json outputs,
           QString moduleId, QString substepId) -> QCoro::Task<void> {
            Json reply;
            // Kept apart from the try around the reviews: a failure here means the answer was not
            // saved and is shown, while one there comes after the save and must not be reported as
            // a lost answer.
            try {
                reply = co_await api.commitSubstep(std::move(outputs), moduleId, substepId);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingWalker] commit failed: " + QString::fromUtf8(e.what());
                if (!isCurrent(self, generation)) co_return;
                self->fail(QString::fromLatin1(kCommitFailed));
                co_return;
            }
            if (!isCurrent(self, generation)) co_return;
            QList<PendingCategoryReview> reviews;
            try {
                reviews = pendingCategoryReviews(reply);
            } catch (const std::exception& e) {
                // The answer is saved; a review that cannot be read is left for the server to ask again.
                qCDebug(lcOnboarding).noquote()
                    << "[OnboardingWalker] category inferences unreadable: " + QString::fromUtf8(e.what());
            }
            // Unreadable reviews land here too, as the list is still empty after the exception.
            if (reviews.isEmpty()) {
                // A list left over from an earlier review would make buildBody() hold on to the
                // review body.
                self->m_pendingReviews.clear();
                self->load();
                co_return;
            }
            // The reviews show under the committed substep's heading, which stays.
            self->showReviews(std::move(reviews));
        }(QPointer<OnboardingWalkerController>(this), generation, *m_api, std::move(result.editedOutputs),
                                                substep.moduleId, substep.substepId),
        QStringLiteral("[OnboardingWalker] commit"));
}

// Takes the place of the reload after a commit: m_state stays that of the answered substep until
// reviewsDone() fetches the next one.
void OnboardingWalkerController::showReviews(QList<PendingCategoryReview> reviews)
{
    m_pendingReviews = std::move(reviews);
    QPointer<OnboardingWalkerController> self(this);
    m_review.reset(new CategoryReviewPanelState(m_services.http(), m_services.clock(), m_pendingReviews, [self] {
        if (self) self->reviewsDone();
    }));
    if (m_card.state) m_card.state.release()->deleteLater();
    m_card = {};
    m_body = Body::Review;
    // No load follows to end the work begun by commit(), so the flag is dropped here; otherwise
    // view() would stay on Loading and hide the panel.
    m_busy = false;
    Q_EMIT changed();
}

void OnboardingWalkerController::reviewsDone()
{
    if (OnboardingWalkMoves* walk = moves()) walk->forget();
    m_pendingReviews.clear();
    // This runs inside the panel's own callback. The pointer's deleter is deleteLater(), so the
    // panel outlives the call it is still in.
    m_review.reset();
    load();
}

void OnboardingWalkerController::buildResearchCard(const WalkerCurrentSubstep& substep)
{
    // One card per substep: a reload of the same one keeps it.
    const QString key = QStringLiteral("research-") + substep.moduleId + QLatin1Char('-') + substep.substepId;
    // The key alone is not enough: buildBody() drops the card without clearing the key.
    if (m_research && m_researchKey == key) return;
    m_researchKey = key;
    ResearchConfirmCardState::Inputs inputs;
    inputs.moduleId = substep.moduleId;
    inputs.substepId = substep.substepId;
    inputs.title = substep.title.value_or(QStringLiteral("Tell us about you"));
    inputs.description = substep.description;
    inputs.flavorLines = m_flavorLines;
    QPointer<OnboardingWalkerController> self(this);
    m_research.reset(new ResearchConfirmCardState(
        *m_api, std::move(inputs),
        [self] {
            // Once the card reports back, the state is fetched again, which decides where the walk
            // goes next.
            if (self) self->load();
        },
        m_services.toasts(), &rootTranscription(m_services)));
    // A substep the research page answers is only passed through here: asking for its candidates
    // would be a wasted request whose failure the user would be told about on the next page.
    if (!offloadRoute(substep)) m_research->load();
}

void OnboardingWalkerController::completeIntroduction()
{
    if (!m_api || m_busy) return;
    if (OnboardingWalkMoves* walk = moves()) walk->forget();
    const int generation = beginWork();
    detach(
        [](QPointer<OnboardingWalkerController> self, int generation, OnboardingWalkerApi api) -> QCoro::Task<void> {
            try {
                // A failure is logged and not shown. The state is reloaded either way, and the
                // server's answer decides whether the introduction appears again.
                co_await api.markIntroComplete();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote()
                    << "[OnboardingWalker] introduction not marked: " + QString::fromUtf8(e.what());
            }
            if (!isCurrent(self, generation)) co_return;
            self->load();
        }(QPointer<OnboardingWalkerController>(this), generation, *m_api),
        QStringLiteral("[OnboardingWalker] introduction"));
}

void OnboardingWalkerController::skipUnknown()
{
    // Keeps a stray call from skipping a substep that does have a card or a page.
    if (m_body != Body::UnknownType) return;
    commit(SubstepResult{Json{{"skipped", true}}});
}

// Three outcomes: a step back reloads the state, a failed request reloads it too, and a plain "no"
// leaves the page where it is with the control switched off.
void OnboardingWalkerController::back()
{
    if (!m_api || m_busy) return;
    if (OnboardingWalkMoves* walk = moves()) walk->forget();
    const int generation = beginWork();
    detach(
        [](QPointer<OnboardingWalkerController> self, int generation, OnboardingWalkerApi api) -> QCoro::Task<void> {
            bool steppedBack = false;
            bool failed = false;
            try {
                steppedBack = co_await api.goBack();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingWalker] back failed: " + QString::fromUtf8(e.what());
                failed = true;
            }
            if (!isCurrent(self, generation)) co_return;
            // After a failure it is unknown whether the server moved, so the state is fetched to
            // show where the walk really stands.
            if (steppedBack || failed) {
                self->load();
                co_return;
            }
            // Without a reload nothing else ends this work. Dropping the flag brings the substep
            // already held in m_state back into view.
            self->m_busy = false;
            self->m_backEnabled = false;
            // Nothing to go back to: a stopped walk stays on its error view.
            if (self->m_stuck) self->m_error = QString::fromLatin1(OnboardingWalkMoves::kStuck);
            Q_EMIT self->changed();
        }(QPointer<OnboardingWalkerController>(this), generation, *m_api),
        QStringLiteral("[OnboardingWalker] back"));
}
