/*
 * Drives the onboarding research page, from reading the list of pieces to saving the user's
 * answers and leaving for the walker. start() opens the session and runs bootstrap(), which turns
 * the server's list and state into rows; unfinished pieces then go through loadSection(), which
 * ends in applyReady(), setError() or another poll. The rows in m_pieces, found by piece id, are
 * the state that loading, user actions and saving share. Work that waits runs in detached
 * coroutines, which compare a generation counter or check that the page is alive before touching
 * it again. continueOnboarding() saves the unlocked pieces first and the chapters shown after
 * them.
 */
#include "features/onboarding/research/onboarding_research_controller.h"

#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/entry/persona_role.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/json.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"
#include "features/onboarding/walker/identity_verify_card.h"
#include "features/composer/voice_services.h"

using ResearchPiece::Load;
using ResearchPiece::Locked;

namespace {

const char* const kResearchModule = "research";

// "Done", "Answered" or "Skipped" for a piece the server already finished; none otherwise.
Locked researchLockedKindOf(const ResearchPieceStatus& status)
{
    // The order of the tests matters: a piece still open is never locked, and a skipped one
    // reports Skipped without the interview being looked at.
    if (!status.isTerminal()) return Locked::None;
    if (status.status == QLatin1String("SKIPPED")) return Locked::Skipped;
    return status.isAnsweredViaInterview() ? Locked::Answered : Locked::Done;
}

} // namespace

OnboardingResearchController::OnboardingResearchController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
    , m_pieces(new ResearchPieceModel(this))
    , m_rows(new OperatesRowsModel(this))
    , m_freeText(new SectionTextHolder(QString(), this))
    , m_identityCard(new IdentityVerifyCardController(services, this))
    , m_flavorStrip(new OnboardingFlavorStripState(services.clock(), &OnboardingFlavorStripState::systemDraw, this))
    , m_substepConfig(Json::object())
{
    // A typed name decides "Looks right" and Continue of the operates chapter.
    connect(m_rows, &OperatesRowsModel::edited, this, &OnboardingResearchController::changed);
}

// Both timers are cancelled first, which also moves their generations on, so a wait that ends
// later does nothing. The voice controller is disconnected before it is destroyed, so its last
// signals cannot reach a half-destroyed page.
OnboardingResearchController::~OnboardingResearchController()
{
    cancelHookTimer();
    cancelPollTimer();
    if (m_voice) disconnect(m_voice.get(), nullptr, this, nullptr);
    m_voice.reset();
    delete m_freeText;
    m_freeText = nullptr;
    m_pieces->releaseHolders();
    m_rows->releaseHolders();
}

// Holders are children of m_pieces, not of the page, so they go with the model at the latest.
SectionTextHolder* OnboardingResearchController::newHolder(const QString& text) { return new SectionTextHolder(text, m_pieces); }

// ---- what the page shows ----

OnboardingResearchController::View OnboardingResearchController::view() const
{
    // The first match wins, so loading hides everything else. A start-up error takes the page over
    // only while there are no rows; after a failed reload with rows present, the body stays up.
    if (m_loading) return View::Loading;
    if (m_startupError && m_pieces->count() == 0) return View::InitError;
    if (m_awaitingIdentity && m_hint) return View::Identity;
    if (m_choiceOffered) return View::Choice;
    return View::Body;
}

QString OnboardingResearchController::summary() const
{
    // Takes the first usable summary in row order. Locked pieces are passed over, and so is a
    // summary that is blank once trimmed.
    for (const ResearchPieceRow& row : m_pieces->rows()) {
        if (row.locked != Locked::None || row.load != Load::Ready || !row.result || !row.result->summary) continue;
        const QString text = row.result->summary->trimmed();
        if (!text.isEmpty()) return text;
    }
    return {};
}

QString OnboardingResearchController::professionType() const
{
    // The role is read from the services, which are left alone once the page is closed; callers
    // then get the same fallback as for a user without a role.
    if (!isOpen()) return QStringLiteral("OTHER");
    const std::optional<PersonaRole> role = personaRoleOf(services());
    return role ? role->professionType : QStringLiteral("OTHER");
}

QStringList OnboardingResearchController::flavorLines() const
{
    if (!isOpen()) return {};
    const std::optional<PersonaRole> role = personaRoleOf(services());
    return role ? role->flavorLines : QStringList();
}

QString OnboardingResearchController::roleId() const
{
    if (!isOpen()) return {};
    const std::optional<PersonaRole> role = personaRoleOf(services());
    return role ? role->id : QString();
}

bool OnboardingResearchController::candidatesCardShown() const
{
    // The operates chapter asks about locations itself, so the card gives way as soon as that
    // chapter is shown, even if the user has not dealt with the card.
    return m_candidatesCard && !m_candidatesHandled && !m_chapters.operatesShown;
}

ResearchMicState::Value OnboardingResearchController::micState() const
{
    // The transcription behind m_voice belongs to the app root, so a run may have been started
    // elsewhere. Such a run shows as Idle here.
    if (!m_voice || !m_voice->ownsRun()) return ResearchMicState::Idle;
    switch (m_voice->state()) {
    case TranscriptionState::recording:
        return ResearchMicState::Recording;
    case TranscriptionState::connecting:
    case TranscriptionState::stopping:
    case TranscriptionState::transcribing:
        return ResearchMicState::Busy;
    default:
        return ResearchMicState::Idle;
    }
}

QString OnboardingResearchController::noticeText() const
{
    // Notices are shown one at a time, oldest first. If the piece has left the list in the
    // meantime, the sentence is built with an empty title.
    if (m_notices.isEmpty()) return {};
    const ResearchPieceRow* row = m_pieces->find(m_notices.first());
    return QStringLiteral("I couldn't find much on ") + (row ? row->entry.title : QString()) + QStringLiteral(". Want to tell me?");
}

QString OnboardingResearchController::operatesDoneLabel() const
{
    return m_singleConfirmed ? QStringLiteral("One location") : QStringLiteral("Looks right");
}

bool OnboardingResearchController::competitorsForcedOpen() const
{
    // A failed save or an outcome that is not clean keeps the chapter open, so the user sees the
    // reason even after the save itself went through.
    if (m_competitorsError) return true;
    for (const CompetitorOutcomeEntry& outcome : m_outcomes)
        if (!outcome.isClean()) return true;
    return false;
}

QVariantList OnboardingResearchController::competitorCards() const
{
    return research_page::competitorCards(m_chapters.proposals, m_selectedCompetitors);
}

QVariantList OnboardingResearchController::outcomeNotices() const
{
    QVariantList out;
    // Clean outcomes give no notice. For the others the identity warning comes after the failure
    // reasons, and a competitor that is tracked all the same is marked muted.
    for (const CompetitorOutcomeEntry& outcome : m_outcomes) {
        if (outcome.isClean()) continue;
        QStringList lines = outcome.failureReasons;
        if (outcome.identityWarning) lines << *outcome.identityWarning;
        out << QVariantMap{{QStringLiteral("headline"), research_page::headlineFor(outcome)},
                           {QStringLiteral("muted"), outcome.status == QLatin1String("tracked")},
                           {QStringLiteral("lines"), lines}};
    }
    return out;
}

QString OnboardingResearchController::continueLabel() const
{
    if (!m_continueBusy) return QStringLiteral("Continue");
    return QStringLiteral("Saving %1 of %2…").arg(m_savedCount.value_or(0)).arg(continueTotal());
}

int OnboardingResearchController::continueTotal() const
{
    // Has to count the same units that continued() saves, or the label would never reach its
    // total. Four unlocked pieces with both chapters shown make 4 + 1 + 1 = 6, and the last save
    // brings the label to 6 of 6.
    return int(committablePieces().size()) + (m_chapters.operatesShown ? 1 : 0) + (m_chapters.competitorsShown ? 1 : 0);
}

// Locked pieces are already finished on the server, so they are neither saved again nor able to
// hold Continue back. A piece reopened by reopenLocked() joins this list.
QList<ResearchSubstepEntry> OnboardingResearchController::committablePieces() const
{
    QList<ResearchSubstepEntry> out;
    for (const ResearchPieceRow& row : m_pieces->rows())
        if (row.locked == Locked::None) out << row.entry;
    return out;
}

// ---- start-up ----

void OnboardingResearchController::start()
{
    // m_started is set only after open() has succeeded, so a call that failed to open can be
    // repeated, while a second call after success does nothing.
    if (m_started || !open()) return;
    m_started = true;
    m_voice = std::make_unique<VoiceDictationController>(this, &rootTranscription(services()));
    connect(m_voice.get(), &VoiceDictationController::changed, this, [this] {
        if (isOpen()) Q_EMIT changed();
    });
    m_ingestion = std::make_unique<IngestionProgressStripState>(api(), services().clock());
    m_ingestion->start();
    bootstrap();
}

void OnboardingResearchController::retryStartup()
{
    // A retry during a running start-up is dropped, so repeated presses do not pile up requests.
    if (!isOpen() || m_loading) return;
    bootstrap();
}

void OnboardingResearchController::bootstrap()
{
    m_loading = true;
    m_startupError.reset();
    Q_EMIT changed();
    // Raising the generation makes an earlier run still waiting for an answer drop out at its next
    // check, so two start-ups cannot both write the rows.
    detach(bootstrapped(++m_bootGeneration), QStringLiteral("[OnboardingResearch] start-up"));
}

// Gathers everything the page needs before it changes anything: list, state, identity hint and
// chapter settings. After each wait it checks that the page is still there and that no newer
// start-up has begun, because either can happen while it is suspended.
QCoro::Task<void> OnboardingResearchController::bootstrapped(int generation)
{
    Self self(this);
    const OnboardingWalkerApi api = this->api();
    try {
        // The list and the state are read side by side.
        auto listing = api.listResearchSubsteps(professionType());
        auto reading = api.getState();
        QList<ResearchSubstepEntry> entries = co_await std::move(listing);
        WalkerState state = co_await std::move(reading);
        if (!alive(self) || generation != self->m_bootGeneration) co_return;
        if (entries.isEmpty()) {
            // Nothing to research for this profession. Sent back, the walker would send the user
            // here again: the research step is done, and the walk goes on.
            if (state.currentSubstep && state.currentSubstep->kind == WalkerSubstepKind::research) {
                // This save has its own handler because its failure calls for a fixed message
                // instead of the raw error. The page stays, and retryStartup() can try the whole
                // start-up again.
                try {
                    auto committing = api.commitSubstep(Json{{"pickedCandidates", Json::array()}},
                                                        state.currentSubstep->moduleId, state.currentSubstep->substepId);
                    co_await std::move(committing);
                } catch (const std::exception& e) {
                    if (!alive(self) || generation != self->m_bootGeneration) co_return;
                    qCDebug(lcOnboarding).noquote()
                        << "[OnboardingResearch] the step with nothing to research was not saved: " + QString::fromUtf8(e.what());
                    self->m_loading = false;
                    self->m_startupError = QString::fromLatin1(kNothingToResearchFailed);
                    Q_EMIT self->changed();
                    co_return;
                }
                if (!alive(self) || generation != self->m_bootGeneration) co_return;
            }
            self->leaveForWalkerAfterFrame();
            co_return;
        }
        // The walk stands at another kind of step and is not complete, so this page is not the
        // place to be. With 3 of 5 steps done the user is sent back; with 5 of 5 the page stays
        // and can be looked through again.
        if (state.currentSubstep && state.currentSubstep->kind != WalkerSubstepKind::research
            && state.progress.completed < state.progress.total) {
            self->leaveForWalkerAfterFrame();
            co_return;
        }
        // Asked for only once it is certain that the page stays.
        auto hinting = api.getIdentityHint();
        std::optional<IdentityHint> hint = co_await std::move(hinting);
        if (!alive(self) || generation != self->m_bootGeneration) co_return;
        const Json config = state.currentSubstep ? state.currentSubstep->config : Json::object();
        // A value of the wrong kind fails the start-up here, before anything changes.
        const ResearchChaptersConfig chapters = ResearchChaptersConfig::fromConfig(config);

        QHash<QString, ResearchPieceStatus> statuses;
        for (const auto& [id, status] : std::as_const(state.researchStatuses)) statuses.insert(id, status);
        QList<ResearchPieceRow> rows;
        for (const ResearchSubstepEntry& entry : std::as_const(entries)) {
            const ResearchPieceRow* before = self->m_pieces->find(entry.id);
            ResearchPieceRow row;
            // A piece that is already loaded keeps its row whole, including text typed into its
            // holder. Otherwise a repeated start-up would wipe the user's edits.
            if (before && before->hasState && before->load == Load::Ready) {
                row = *before;
            } else {
                row.hasState = true;
                row.load = Load::Loading;
                row.holder = self->newHolder();
                if (before) {
                    // The user's choices and the retry count outlive the new state, so starting up
                    // again does not hand out fresh retries beyond kMaxRetries.
                    row.approved = before->approved;
                    row.skipped = before->skipped;
                    row.retries = before->retries;
                    row.retrying = before->retrying;
                }
                // A fresh state: answers to requests made for the old one are dropped.
                ++self->m_pieceGeneration[entry.id];
            }
            row.entry = entry;
            const auto status = statuses.constFind(entry.id);
            // The lock is always taken from the server's state, for kept rows too. A piece without
            // a status is open.
            row.locked = status == statuses.cend() ? Locked::None : researchLockedKindOf(*status);
            rows << row;
        }
        self->m_pieces->replaceAll(std::move(rows));
        self->m_progress = state.progress;
        self->m_loading = false;
        self->m_hint = hint;
        self->m_awaitingIdentity = hint.has_value();
        // The card may not be in use yet. In that case adoptIdentityCard() hands over the walker
        // and the hint later.
        if (self->m_identityCardAdopted) {
            self->m_identityCard->setWalker(self->api());
            self->m_identityCard->setHint(self->m_hint);
        }
        self->m_statuses = std::move(statuses);
        self->m_substepConfig = config;
        self->applyChapters(chapters);
        Q_EMIT self->changed();
        // With a hint present, nothing is generated until confirmIdentity(), so no research runs
        // for a person the user has not confirmed.
        if (!self->m_awaitingIdentity) self->loadAllPending();
    } catch (const std::exception& e) {
        // A failure of an outdated run is dropped too, or it would put an error over the result of
        // the newer one.
        if (!alive(self) || generation != self->m_bootGeneration) co_return;
        qCDebug(lcOnboarding).noquote() << "[OnboardingResearch] start-up failed: " + QString::fromUtf8(e.what());
        self->m_loading = false;
        self->m_startupError = QString::fromUtf8(e.what());
        Q_EMIT self->changed();
    }
}

// The callback can run after the page has closed or been destroyed, so it holds a Self and checks
// it instead of relying on this.
void OnboardingResearchController::leaveForWalkerAfterFrame()
{
    Self self(this);
    services().frames()->addPostFrameCallback([self] {
        if (alive(self)) self->returnToWalkerOnItsOwn();
    });
}

// Puts both chapters back to unanswered. Every proposal starts out selected, so the user deselects
// what does not fit; flags and errors from an earlier start-up are cleared with the rest.
void OnboardingResearchController::applyChapters(const ResearchChaptersConfig& chapters)
{
    m_chapters = chapters;
    m_rows->reset(chapters.locations);
    m_singleMode = chapters.singleMode();
    m_singleConfirmed = false;
    m_operatesApproved = false;
    m_operatesCommitting = false;
    m_operatesError.reset();
    m_selectedCompetitors.clear();
    for (const CompetitorProposalEntry& p : chapters.proposals) m_selectedCompetitors << p.id;
    m_competitorsApproved = false;
    m_competitorsCommitting = false;
    m_competitorsError.reset();
}

void OnboardingResearchController::adoptIdentityCard()
{
    m_identityCardAdopted = true;
    // The adoption is noted even when the page is not open, since bootstrapped() reads that flag
    // to decide whether to fill the card.
    if (!isOpen()) return;
    m_identityCard->setWalker(api());
    // Before start-up ends there is no hint to give yet; it follows once read.
    if (!m_loading) m_identityCard->setHint(m_hint);
}

void OnboardingResearchController::confirmIdentity()
{
    // The flag is cleared before loading starts, which moves view() off the identity card and
    // makes a second confirmation do nothing.
    if (!isOpen() || !m_awaitingIdentity) return;
    m_awaitingIdentity = false;
    Q_EMIT changed();
    loadAllPending();
}

void OnboardingResearchController::startAutoResearch()
{
    if (!isOpen() || !m_choiceOffered) return;
    m_choiceOffered = false;
    Q_EMIT changed();
    loadAllPending();
}

void OnboardingResearchController::tellMyself()
{
    // Unlike answer(), this names the walker as the place to return to, so the interview does not
    // lead back to this page.
    goToInterview(QStringLiteral("personal_background"), QString::fromLatin1(kWalkerRoute));
}

// Used after start-up and again once the user has confirmed or chosen. Pieces that are locked or
// ready are passed over, so repeating the call does not ask for them again. The generation stays
// as it is, because the rows were made for the current one.
void OnboardingResearchController::loadAllPending()
{
    for (const ResearchPieceRow& row : m_pieces->rows()) {
        if (row.locked != Locked::None || (row.hasState && row.load == Load::Ready)) continue;
        startLoad(row.entry.id, false, false);
    }
}

// ---- generation and polling ----

void OnboardingResearchController::startLoad(const QString& id, bool force, bool newGeneration)
{
    const ResearchPieceRow* row = m_pieces->find(id);
    if (!row || !isOpen()) return;
    // A new generation makes answers still under way for this piece count as outdated. Callers ask
    // for it when they have just reset the row.
    if (newGeneration) ++m_pieceGeneration[id];
    detach(loadSection(Self(this), row->entry, force, m_pieceGeneration.value(id)), QStringLiteral("[OnboardingResearch] load"));
}

// Asks once for a piece and deals with the three possible answers; the first load and later polls
// both come through here. The entry is taken by value, because the row it came from may be
// replaced while the request waits.
QCoro::Task<void> OnboardingResearchController::loadSection(Self self, ResearchSubstepEntry entry, bool force, int generation)
{
    const OnboardingWalkerApi api = self->api();
    // An answer counts only if the page is alive and the piece has not been reset since the
    // request. If it was sent under generation 2 and a retry has raised the piece to 3, the answer
    // is dropped without a trace.
    const auto current = [&] { return alive(self) && self->m_pieceGeneration.value(entry.id) == generation; };
    try {
        auto generating = api.generateSubstepAsync(entry.id, force);
        SubstepGenerateAsyncResult answer = co_await std::move(generating);
        if (!current()) co_return;
        if (std::holds_alternative<SubstepGenerateGenerating>(answer)) {
            // The start time is set once and kept by later polls. Overwriting it each time would
            // keep pushing the give-up limit in pollPass() ahead, and it would never be reached.
            if (!self->m_pollStart.contains(entry.id)) self->m_pollStart.insert(entry.id, self->services().clock().now());
            if (!self->m_generating.contains(entry.id)) self->m_generating << entry.id;
            self->ensurePollTimer();
        } else if (const auto* failed = std::get_if<SubstepGenerateFailed>(&answer)) {
            self->stopPolling(entry.id);
            self->setError(entry.id, failed->message);
        } else {
            self->stopPolling(entry.id);
            self->applyReady(entry.id, std::get<SubstepGenerateReady>(std::move(answer)).result);
        }
    } catch (...) {
        const QString message = describeResearchLoadFailure(std::current_exception());
        if (!current()) co_return;
        self->stopPolling(entry.id);
        self->setError(entry.id, message);
    }
}

// A failed piece still counts as having a state and is no longer loading, so it does not block
// Continue; continued() then saves it with an empty list. The old result is removed so that
// summary() and the page do not show it beside the error.
void OnboardingResearchController::setError(const QString& id, const QString& message)
{
    m_pieces->update(id, [&](ResearchPieceRow& row) {
        if (!row.holder) row.holder = newHolder();
        row.hasState = true;
        row.load = Load::Error;
        row.result.reset();
        row.generatedText.reset();
        row.message = message;
    });
    Q_EMIT changed();
}

void OnboardingResearchController::applyReady(const QString& id, SubstepGenerateResult result)
{
    if (!isOpen()) return;
    // What is needed later is copied out here, because result is moved into the row further down.
    const QString text = research_page::candidateLines(result);
    const bool autoSkipped = result.autoSkipped;
    const Json hooks = result.pamperingHooks;
    // Only the first piece that brings location candidates builds the card; candidates from later
    // pieces do not replace it.
    if (!m_foundCandidates && result.operatesCandidates && !result.operatesCandidates->candidates.isEmpty()) {
        m_foundCandidates = *result.operatesCandidates;
        Self self(this);
        // The scope is given as a function, so it is looked up when the card asks for it, and a
        // page that is gone yields null.
        m_candidatesCard = new OperatesCandidatesCardModel(*m_foundCandidates, [self]() -> ScopeContextViewModel* {
            if (!alive(self)) return nullptr;
            return qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(self->services()).scopeContext());
        }, this);
        const auto handled = [this] {
            if (!isOpen()) return;
            m_candidatesHandled = true;
            Q_EMIT changed();
        };
        connect(m_candidatesCard, &OperatesCandidatesCardModel::committed, this, handled);
        connect(m_candidatesCard, &OperatesCandidatesCardModel::dismissed, this, handled);
    }
    m_pieces->update(id, [&](ResearchPieceRow& row) {
        // The generated lines replace whatever was typed into the piece.
        if (row.holder) row.holder->setText(text);
        else row.holder = newHolder(text);
        row.hasState = true;
        row.load = Load::Ready;
        row.message.clear();
        row.generatedText = text;
        row.result = std::move(result);
        // The flag is only ever set here, not cleared, so a piece the user skipped while it was
        // loading stays skipped when its answer arrives.
        if (autoSkipped) row.skipped = true;
    });
    Q_EMIT changed();
    enqueueHooks(hooks);
    // The notice comes up once per piece for the life of the page, even if a retry is
    // automatically skipped again.
    if (autoSkipped && !m_autoSkipPrompted.contains(id)) {
        m_autoSkipPrompted.insert(id);
        showAutoSkipNotice(id);
    }
}

// One loop serves all pieces still being generated, and a second call while it runs does nothing.
// Cancelling does not interrupt the wait: the old loop wakes, finds a different generation and
// ends, so a new loop can start at once beside it.
void OnboardingResearchController::ensurePollTimer()
{
    if (m_pollRunning) return;
    m_pollRunning = true;
    const int generation = ++m_pollTimerGeneration;
    // The lambda takes its values as parameters because those are kept in the coroutine's frame.
    // Captures would be gone with the temporary lambda at the first wait.
    detach(
        [](Self self, int generation) -> QCoro::Task<void> {
            while (true) {
                auto waiting = self->services().clock().delay(std::chrono::milliseconds(kPollMs), self.data());
                co_await std::move(waiting);
                if (!self || self->m_pollTimerGeneration != generation) co_return;
                self->pollTick();
            }
        }(Self(this), generation),
        QStringLiteral("[OnboardingResearch] poll timer"));
}

void OnboardingResearchController::cancelPollTimer()
{
    if (!m_pollRunning) return;
    m_pollRunning = false;
    ++m_pollTimerGeneration;
    Q_EMIT timerCancelled(QStringLiteral("poll"));
}

void OnboardingResearchController::stopPolling(const QString& id)
{
    // Once the last piece is off the list the timer goes too; the next piece that is still
    // generating starts it again through ensurePollTimer().
    m_generating.removeAll(id);
    m_pollStart.remove(id);
    if (m_generating.isEmpty()) cancelPollTimer();
}

void OnboardingResearchController::pollTick()
{
    // A pass waits for its pieces one after another and can outlast the timer's interval. Ticks
    // that fall into a running pass are dropped, so the same piece is not asked for twice at once.
    if (m_pollInFlight || !isOpen() || m_generating.isEmpty()) return;
    m_pollInFlight = true;
    detach(
        [](Self self) -> QCoro::Task<void> {
            try {
                auto pass = pollPass(self);
                co_await std::move(pass);
            } catch (...) {
                // The flag has to come down on the error path as well, or no later tick would ever
                // poll again.
                if (self) self->m_pollInFlight = false;
                throw;
            }
            if (self) self->m_pollInFlight = false;
        }(Self(this)),
        QStringLiteral("[OnboardingResearch] poll"));
}

QCoro::Task<void> OnboardingResearchController::pollPass(Self self)
{
    // Works on a copy of the list, since stopPolling() takes ids out of m_generating during the
    // loop.
    const QStringList ids = self->m_generating;
    for (const QString& id : ids) {
        if (!alive(self)) co_return;
        const ResearchPieceRow* row = self->m_pieces->find(id);
        if (!row) {
            self->stopPolling(id);
            continue;
        }
        const ResearchSubstepEntry entry = row->entry;
        // A piece is asked for again until more than kGiveUpMs has gone by since it was first
        // reported as generating; exactly at the limit it still gets a try. A piece with no start
        // time is asked for as well.
        const auto started = self->m_pollStart.constFind(id);
        if (started == self->m_pollStart.cend()
            || started->msecsTo(self->services().clock().now()) <= kGiveUpMs) {
            auto loading = loadSection(self, entry, false, self->m_pieceGeneration.value(id));
            co_await std::move(loading);
            continue;
        }
        // Taken off the list before the error is set, so the next tick does not ask for it again.
        // The user can still start it anew with retry().
        self->stopPolling(id);
        self->setError(id, QString::fromLatin1(kTimedOut));
    }
}

// ---- hooks ----

void OnboardingResearchController::enqueueHooks(const Json& raw)
{
    if (m_hooksShown >= kMaxHooks || !raw.is_array()) return;
    for (const Json& item : raw) {
        if (!item.is_object()) continue;
        PamperingHook hook;
        try {
            // An item that cannot be read is left out by itself and does not cost the piece its
            // other hooks.
            hook = PamperingHook::fromJson(item);
        } catch (const std::exception&) {
            continue;
        }
        if (hook.text.isEmpty() || hook.confidence < kHookConfidence || m_shownHookTexts.contains(hook.text)) continue;
        // Hooks shown and hooks waiting both count towards the limit. With a limit of 3, two shown
        // and one waiting leave no room for another.
        if (m_hooksShown + m_hookQueue.size() >= kMaxHooks) break;
        m_hookQueue << hook;
    }
    maybeShowNextHook();
}

// There is a single hook timer, so starting one cancels the one before. The running flag is
// cleared before then() is called, which lets then() start the next timer without reporting a
// cancellation. Callers may capture this in then(), because it runs directly after self has been
// checked.
void OnboardingResearchController::startHookTimer(int ms, std::function<void()> then)
{
    cancelHookTimer();
    m_hookTimerRunning = true;
    const int generation = ++m_hookTimerGeneration;
    detach(
        [](Self self, int generation, int ms, std::function<void()> then) -> QCoro::Task<void> {
            auto waiting = self->services().clock().delay(std::chrono::milliseconds(ms), self.data());
            co_await std::move(waiting);
            if (!self || self->m_hookTimerGeneration != generation) co_return;
            self->m_hookTimerRunning = false;
            then();
        }(Self(this), generation, ms, std::move(then)),
        QStringLiteral("[OnboardingResearch] hook timer"));
}

void OnboardingResearchController::cancelHookTimer()
{
    if (!m_hookTimerRunning) return;
    m_hookTimerRunning = false;
    ++m_hookTimerGeneration;
    Q_EMIT timerCancelled(QStringLiteral("hook"));
}

// Shows one hook at a time. The cycle is: shown for kHookMs, fading for kHookFadeMs, then cleared,
// and this method is called again for the next in the queue. A call while a hook is up changes
// nothing.
void OnboardingResearchController::maybeShowNextHook()
{
    if (!isOpen() || m_currentHook || m_hookQueue.isEmpty()) return;
    const PamperingHook hook = m_hookQueue.takeFirst();
    m_shownHookTexts.insert(hook.text);
    ++m_hooksShown;
    m_currentHook = hook;
    m_hookVisible = true;
    Q_EMIT changed();
    startHookTimer(kHookMs, [this] { beginHookFade(); });
}

void OnboardingResearchController::beginHookFade()
{
    if (!isOpen()) return;
    // Only the visibility changes here. m_currentHook stays set until the fade is over, so the
    // text remains while it fades and no other hook can step in.
    m_hookVisible = false;
    Q_EMIT changed();
    startHookTimer(kHookFadeMs, [this] {
        if (!isOpen()) return;
        m_currentHook.reset();
        Q_EMIT changed();
        maybeShowNextHook();
    });
}

// ---- the auto-skip notice and the interview ----

void OnboardingResearchController::showAutoSkipNotice(const QString& id)
{
    if (!isOpen() || m_notices.contains(id)) return;
    m_notices << id;
    Q_EMIT changed();
}

void OnboardingResearchController::dismissNotice()
{
    if (m_notices.isEmpty()) return;
    m_notices.removeFirst();
    Q_EMIT changed();
}

void OnboardingResearchController::answerNotice()
{
    if (m_notices.isEmpty()) return;
    // The notice is taken off the list before the page is left, so it does not come back if the
    // interview cannot be opened.
    const QString id = m_notices.takeFirst();
    Q_EMIT changed();
    answer(id);
}

void OnboardingResearchController::answer(const QString& id)
{
    // An id that is no longer in the list opens nothing.
    if (!m_pieces->find(id)) return;
    goToInterview(id, QString::fromLatin1(kRoute));
}

void OnboardingResearchController::goToInterview(const QString& substepId, const QString& returnTo)
{
    if (!isOpen()) return;
    Router* router = services().held<Router>();
    // Without a router there is nowhere to go, and the page simply stays as it is.
    if (!router) return;
    router->replace(QString::fromLatin1(kInterviewRoute),
                    QVariantMap{{QStringLiteral("stepId"), QStringLiteral("research")},
                                {QStringLiteral("substepId"), substepId},
                                {QStringLiteral("returnTo"), returnTo}});
}

// ---- the user's actions on a piece ----

void OnboardingResearchController::approve(const QString& id)
{
    // The page is told of a change only if update() reports one. unapprove() and unskip() work the
    // same way.
    if (m_pieces->update(id, [](ResearchPieceRow& row) { row.approved = true; })) Q_EMIT changed();
}

void OnboardingResearchController::unapprove(const QString& id)
{
    if (m_pieces->update(id, [](ResearchPieceRow& row) { row.approved = false; })) Q_EMIT changed();
}

void OnboardingResearchController::titleTapped(const QString& id, bool wantsOpen)
{
    const ResearchPieceRow* row = m_pieces->find(id);
    if (!row || !wantsOpen) return;
    // Opening a settled piece by its title takes back one decision at a time, with approval before
    // the skip.
    if (row->approved) unapprove(id);
    else if (row->skipped) unskip(id);
}

void OnboardingResearchController::retry(const QString& id)
{
    const ResearchPieceRow* row = m_pieces->find(id);
    // The retrying flag guards the time of the delay, when the row still shows its old state and
    // could be pressed again.
    if (!row || !isOpen() || row->retries >= kMaxRetries || row->retrying) return;
    const int count = row->retries;
    m_pieces->update(id, [](ResearchPieceRow& r) {
        ++r.retries;
        r.retrying = true;
    });
    Q_EMIT changed();
    // The wait grows with each retry, as count is read before it is raised: the first retry has
    // count 0 and waits 500 ms, the second has count 1 and waits 1000 ms.
    detach(
        [](Self self, QString id, int count) -> QCoro::Task<void> {
            auto waiting = self->services().clock().delay(std::chrono::milliseconds((count + 1) * 500), self.data());
            co_await std::move(waiting);
            if (!alive(self)) co_return;
            // The row is emptied only after the wait. Its approval goes too, since it was given to
            // a result that is about to be replaced.
            self->m_pieces->update(id, [&self](ResearchPieceRow& r) {
                r.retrying = false;
                r.approved = false;
                if (!r.holder) r.holder = self->newHolder();
                r.hasState = true;
                r.load = Load::Loading;
                r.result.reset();
                r.generatedText.reset();
                r.message.clear();
            });
            Q_EMIT self->changed();
            // Forces a new generation on the server and raises the piece's generation, so a late
            // answer to the earlier request cannot fill the emptied row.
            self->startLoad(id, true, true);
        }(Self(this), id, count),
        QStringLiteral("[OnboardingResearch] retry"));
}

// The row changes at once and the server is told afterwards. The coroutine holds the api and not
// the page, so the request does not depend on the page staying open.
void OnboardingResearchController::skip(const QString& id)
{
    if (!isOpen() || !m_pieces->update(id, [](ResearchPieceRow& row) {
            row.skipped = true;
            row.approved = false;
        }))
        return;
    Q_EMIT changed();
    // Sent without waiting; a failure is ignored (Continue sends it again).
    detach(
        [](OnboardingWalkerApi api, QString id) -> QCoro::Task<void> {
            try {
                auto committing = api.commitSubstep(Json{{"pickedCandidates", Json::array()}}, QString::fromLatin1(kResearchModule),
                                                    id, std::nullopt, QStringLiteral("SKIPPED"));
                co_await std::move(committing);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingResearch] skip commit failed: " + QString::fromUtf8(e.what());
            }
        }(api(), id),
        QStringLiteral("[OnboardingResearch] skip"));
}

void OnboardingResearchController::unskip(const QString& id)
{
    if (m_pieces->update(id, [](ResearchPieceRow& row) { row.skipped = false; })) Q_EMIT changed();
}

// Makes a finished piece editable again, after which Continue saves it once more. Saved text is
// put into the row directly, without a request; a piece with none, or only blanks, is loaded like
// a new one.
void OnboardingResearchController::reopenLocked(const QString& id)
{
    const ResearchPieceRow* row = m_pieces->find(id);
    if (!row || row->locked == Locked::None || !isOpen()) return;
    const std::optional<QString> content = m_statuses.value(id).content;
    if (!content || content->trimmed().isEmpty()) {
        m_pieces->update(id, [this](ResearchPieceRow& r) {
            r.locked = Locked::None;
            r.holder = newHolder();
            r.hasState = true;
            r.load = Load::Loading;
            r.result.reset();
            r.generatedText.reset();
            r.message.clear();
        });
        Q_EMIT changed();
        // Not forced, unlike a retry, but with a new generation because the row has just been
        // reset.
        startLoad(id, false, true);
        return;
    }
    const QString text = research_page::asBulletLines(*content);
    SubstepGenerateResult result;
    // Builds a result from the saved lines, so the row has the same shape as a generated one. The
    // lines were already accepted, hence the full confidence of 1.0.
    for (const QString& line : research_page::parseBullets(text)) result.candidates << SubstepCandidate{QString(), line, 1.0};
    result.source = QStringLiteral("preflight");
    m_pieces->update(id, [&](ResearchPieceRow& r) {
        if (r.holder) r.holder->setText(text);
        else r.holder = newHolder(text);
        r.locked = Locked::None;
        r.hasState = true;
        r.load = Load::Ready;
        r.generatedText = text;
        r.result = std::move(result);
        r.message.clear();
    });
    Q_EMIT changed();
}

void OnboardingResearchController::toggleMic()
{
    if (m_voice) m_voice->toggle();
}

// ---- the chapters ----

void OnboardingResearchController::expandOperates()
{
    // What is being saved must not change under the request, so switching to the list of locations
    // waits until the commit is over.
    if (m_operatesCommitting) return;
    m_singleMode = false;
    Q_EMIT changed();
}

void OnboardingResearchController::confirmSingleLocation()
{
    // Confirming a single location also approves the chapter. From then on operatesOutputs() sends
    // the chapter as skipped, whatever the rows hold.
    if (m_operatesCommitting) return;
    m_singleConfirmed = true;
    m_operatesApproved = true;
    Q_EMIT changed();
}

void OnboardingResearchController::addLocation()
{
    // At the limit the call does nothing; the number allowed comes from the chapter's settings.
    if (m_rows->count() >= m_chapters.maxLocations) return;
    m_rows->append();
    Q_EMIT changed();
}

void OnboardingResearchController::removeLocation(int index)
{
    // One row always stays, so the chapter has a field to type into.
    if (m_rows->count() < 2) return;
    m_rows->removeAt(index);
    Q_EMIT changed();
}

void OnboardingResearchController::toggleHeadOffice(int index)
{
    m_rows->toggleHq(index);
    Q_EMIT changed();
}

void OnboardingResearchController::approveOperates()
{
    m_operatesApproved = true;
    Q_EMIT changed();
}

void OnboardingResearchController::reopenOperates()
{
    m_operatesApproved = false;
    // The confirmation is dropped with the approval. In single mode this blocks Continue until the
    // user confirms again or opens the list.
    m_singleConfirmed = false;
    m_operatesError.reset();
    Q_EMIT changed();
}

void OnboardingResearchController::toggleCompetitor(const QString& id)
{
    if (m_competitorsCommitting) return;
    // removeOne() reports whether the id was there, so one call both tests and deselects. An id
    // selected again goes to the end of the list.
    if (!m_selectedCompetitors.removeOne(id)) m_selectedCompetitors << id;
    Q_EMIT changed();
}

void OnboardingResearchController::approveCompetitors()
{
    if (m_competitorsCommitting) return;
    m_competitorsApproved = true;
    Q_EMIT changed();
}

void OnboardingResearchController::reopenCompetitors()
{
    m_competitorsApproved = false;
    m_competitorsError.reset();
    Q_EMIT changed();
}

bool OnboardingResearchController::operatesReadyToContinue() const
{
    // A chapter that is not shown never holds Continue back. In single mode the confirmation is
    // needed; with the list, one named row is enough.
    if (!m_chapters.operatesShown) return true;
    if (m_singleMode) return m_singleConfirmed;
    return m_rows->anyNamed();
}

Json OnboardingResearchController::operatesOutputs() const
{
    // Rows without a name are left out, and isHq is written only where it is true. Berlin as head
    // office, a blank row and Oslo give two locations, with isHq on Berlin alone.
    if (m_singleConfirmed) return Json{{"skipped", true}};
    Json locations = Json::array();
    for (const OperatesRowsModel::Row& row : m_rows->rows()) {
        if (!row.hasName()) continue;
        Json location{{"name", row.holder->text().trimmed().toStdString()}};
        if (row.isHq) location["isHq"] = true;
        locations.push_back(std::move(location));
    }
    return Json{{"locations", std::move(locations)}};
}

// Returns true once the chapter is saved. False means either a failed save or a page that is gone,
// so the caller checks alive() before it reads the result. After a failure the approval is taken
// back, which opens the chapter again with its error.
QCoro::Task<bool> OnboardingResearchController::commitOperates(Self self)
{
    self->m_operatesCommitting = true;
    self->m_operatesError.reset();
    Q_EMIT self->changed();
    try {
        auto committing = self->api().commitSubstep(self->operatesOutputs(), QStringLiteral("footprint"), QStringLiteral("locations"));
        co_await std::move(committing);
        if (!alive(self)) co_return false;
        self->m_operatesCommitting = false;
        self->m_operatesApproved = true;
        Q_EMIT self->changed();
        co_return true;
    } catch (const std::exception& e) {
        if (!alive(self)) co_return false;
        qCDebug(lcOnboarding).noquote() << "[OnboardingResearch] operates commit failed: " + QString::fromUtf8(e.what());
        self->m_operatesCommitting = false;
        self->m_operatesError = QString::fromUtf8(e.what());
        self->m_operatesApproved = false;
        Q_EMIT self->changed();
    }
    co_return false;
}

QCoro::Task<bool> OnboardingResearchController::commitCompetitors(Self self)
{
    self->m_competitorsCommitting = true;
    self->m_competitorsError.reset();
    Q_EMIT self->changed();
    Json outputs;
    // With nothing proposed there is nothing to choose, so the chapter is sent as skipped.
    // Otherwise every proposal ends up on one of the two lists: of a, b and c with b deselected, a
    // and c are confirmed and b is deselected.
    if (self->m_chapters.proposals.isEmpty()) {
        outputs = Json{{"skipped", true}};
    } else {
        Json confirmed = Json::array();
        for (const QString& id : std::as_const(self->m_selectedCompetitors)) confirmed.push_back(id.toStdString());
        Json deselected = Json::array();
        for (const CompetitorProposalEntry& p : std::as_const(self->m_chapters.proposals))
            if (!self->m_selectedCompetitors.contains(p.id)) deselected.push_back(p.id.toStdString());
        outputs = Json{{"confirmed", std::move(confirmed)}, {"deselected", std::move(deselected)}};
    }
    try {
        auto committing = self->api().commitSubstep(std::move(outputs), QStringLiteral("competitors"), QStringLiteral("confirm"));
        const Json reply = co_await std::move(committing);
        if (!alive(self)) co_return false;
        QList<CompetitorOutcomeEntry> outcomes = competitorOutcomesOf(reply);
        // One outcome that is not clean is enough to leave the chapter unapproved. A reply without
        // outcomes counts as clean.
        bool clean = true;
        for (const CompetitorOutcomeEntry& outcome : std::as_const(outcomes)) clean = clean && outcome.isClean();
        self->m_competitorsCommitting = false;
        self->m_outcomes = std::move(outcomes);
        self->m_competitorsApproved = clean;
        Q_EMIT self->changed();
        // Saved is saved: what watching them came to does not take a second press (the
        // competitors step shows it again).
        co_return true;
    } catch (const std::exception& e) {
        if (!alive(self)) co_return false;
        qCDebug(lcOnboarding).noquote() << "[OnboardingResearch] competitors commit failed: " + QString::fromUtf8(e.what());
        self->m_competitorsCommitting = false;
        self->m_competitorsError = QString::fromUtf8(e.what());
        self->m_competitorsApproved = false;
        Q_EMIT self->changed();
    }
    co_return false;
}

// ---- Continue and back ----

QString OnboardingResearchController::continueBlocker() const
{
    for (const ResearchSubstepEntry& entry : committablePieces()) {
        const ResearchPieceRow* row = m_pieces->find(entry.id);
        if (!row || !row->hasState || row->load == Load::Loading)
            return QStringLiteral("I'm still looking into \u201c%1\u201d. Continue works once it's in.").arg(entry.title);
    }
    if (!operatesReadyToContinue()) return QStringLiteral("Answer \u201cWhere you operate\u201d to continue.");
    return {};
}

void OnboardingResearchController::continueOnboarding()
{
    if (!isOpen() || m_continueBusy) return;
    if (!continueBlocker().isEmpty()) {
        // The press is remembered, so the page can show the reason once the user has asked to go
        // on, and not before.
        m_continueAsked = true;
        Q_EMIT changed();
        return;
    }
    m_continueAsked = false;
    m_continueBusy = true;
    m_savedCount = 0;
    m_continueError.clear();
    Q_EMIT changed();
    detach(continued(Self(this)), QStringLiteral("[OnboardingResearch] continue"));
}

// Saves one thing after another and stops at the first failure, leaving what was saved before it
// in place. A later press starts again from the first piece, so pieces already saved are sent a
// second time.
QCoro::Task<void> OnboardingResearchController::continued(Self self)
{
    const QString freeText = self->m_freeText->text().trimmed();
    const QList<ResearchSubstepEntry> pieces = self->committablePieces();
    for (int i = 0; i < pieces.size(); ++i) {
        // Looked up anew for each piece, because the rows may have changed during the last wait.
        const ResearchPieceRow* row = self->m_pieces->find(pieces.at(i).id);
        const bool skipped = row && row->skipped;
        QStringList lines;
        // A skipped or failed piece leaves the list empty but is still saved, so the server hears
        // about each unlocked piece.
        if (row && !skipped && row->load == Load::Ready && row->holder) lines = research_page::parseBullets(row->holder->text());
        Json picked = Json::array();
        for (const QString& line : std::as_const(lines)) picked.push_back(line.toStdString());
        Json outputs{{"pickedCandidates", std::move(picked)}};
        // The free text belongs to no single piece, so it is sent once, along with the first.
        if (i == 0 && !freeText.isEmpty()) outputs["freeText"] = freeText.toStdString();
        std::optional<QString> status;
        if (skipped) status = QStringLiteral("SKIPPED");
        try {
            auto committing = self->api().commitSubstep(std::move(outputs), QString::fromLatin1(kResearchModule), pieces.at(i).id,
                                                        std::nullopt, status);
            co_await std::move(committing);
        } catch (const std::exception& e) {
            if (!alive(self)) co_return;
            qCDebug(lcOnboarding).noquote() << "[OnboardingResearch] piece commit failed: " + QString::fromUtf8(e.what());
            self->m_continueBusy = false;
            self->m_savedCount.reset();
            self->m_continueError = QString::fromLatin1(kCommitFailed);
            Q_EMIT self->changed();
            co_return;
        }
        if (!alive(self)) co_return;
        self->m_savedCount = i + 1;
        Q_EMIT self->changed();
    }
    // Then each chapter shown, one after the other.
    for (const bool operates : {true, false}) {
        if (!(operates ? self->m_chapters.operatesShown : self->m_chapters.competitorsShown)) continue;
        auto committing = operates ? commitOperates(self) : commitCompetitors(self);
        const bool saved = co_await std::move(committing);
        if (!alive(self)) co_return;
        // The chapter's commit has already stored its own error, so only the busy state is lifted
        // here to let the user try again.
        if (!saved) self->m_continueBusy = false;
        else self->m_savedCount = self->m_savedCount.value_or(0) + 1;
        Q_EMIT self->changed();
        if (!saved) co_return;
    }
    // m_continueBusy stays set on the way out, so a second press cannot start the saving over
    // while the page is being left.
    self->replaceLocation(QString::fromLatin1(kWalkerRoute));
}

void OnboardingResearchController::back()
{
    // Blocks a second press while the server steps back. It is lifted only when the step did not
    // happen; after a success the page is already being replaced.
    if (!isOpen() || m_goingBack) return;
    m_goingBack = true;
    detach(
        [](Self self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            bool stepped = false;
            try {
                auto going = api.goBack();
                stepped = co_await std::move(going);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingResearch] back failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (stepped) {
                self->replaceLocation(QString::fromLatin1(kWalkerRoute));
                co_return;
            }
            // A refusal and a failed request end the same way: the page stays and the back button
            // goes, as there is no step to return to from here.
            self->m_goingBack = false;
            self->m_showBack = false;
            Q_EMIT self->changed();
        }(Self(this), api()),
        QStringLiteral("[OnboardingResearch] back"));
}
