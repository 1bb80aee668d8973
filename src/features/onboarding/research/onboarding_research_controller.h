#pragma once

// Behind the research page ("/onboarding/research"): what the service found out about the user,
// one piece per research substep the server lists for the user's profession type, each
// generated on the server and filled in as it arrives; the two chapters the research substep
// may carry (where the user operates, who they compete with); the identity gate that holds
// research until the user confirms who is being researched; and "Continue", which commits every
// piece and then each chapter and returns to the walker.
//
// Generation: every unlocked piece that is not ready is asked for at once. A piece the server
// is still generating (202) is asked again by the poll, every 4 s on the clock, one pass at a
// time and one piece after the other, and gives up 300 s after its first 202. Each piece's
// requests carry its generation: a retry starts a new one, and an answer to an older request
// is dropped, so a late poll never overwrites a newer answer. A slow or failing piece never
// holds up the others.
//
// Short remarks the research turns up (hooks) show one at a time in the progress strip: at most
// 6 a visit, each 3200 ms and then 320 ms of fade, on the clock.
//
// What the user edits or approves is exactly what is committed: a piece commits the lines of its
// text as it stands. Nothing is stored on the device; a new visit starts afresh.

#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "features/onboarding/research/operates_rows_model.h"
#include "features/onboarding/research/research_piece_model.h"
#include "features/composer/dictation/voice_dictation_controller.h"
#include "features/onboarding/research/research_records.h"
#include "features/onboarding/walker/identity_verify_card.h"
#include "features/onboarding/walker/onboarding_strips.h"
#include "features/onboarding/walker/ingestion_progress_strip.h"
#include "features/onboarding/walker/onboarding_strips.h"
#include "features/onboarding/research/operates_candidates_card_model.h"
#include "features/onboarding/walker/substeps/research_confirm_card.h"

#include <QDateTime>
#include <QHash>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

#include <memory>
#include <optional>

class OnboardingResearchController : public OnboardingWalkerPageController, public DictationTextTarget {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    // The identity gate's card.
    Q_PROPERTY(IdentityVerifyCardController* identityCard READ identityCard CONSTANT)
    Q_PROPERTY(QString initErrorText READ initErrorText NOTIFY changed)
    Q_PROPERTY(ResearchPieceModel* pieces READ pieces CONSTANT)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QStringList flavorLines READ flavorLines NOTIFY changed)
    Q_PROPERTY(OnboardingFlavorStripState* flavorStrip READ flavorStrip CONSTANT)
    Q_PROPERTY(QString roleId READ roleId NOTIFY changed)
    // The walker's progress once start-up read it.
    Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY changed)
    Q_PROPERTY(int progressCompleted READ progressCompleted NOTIFY changed)
    Q_PROPERTY(int progressTotal READ progressTotal NOTIFY changed)
    // The hook the strip shows, while it is visible; empty otherwise.
    Q_PROPERTY(QString hookText READ hookText NOTIFY changed)
    Q_PROPERTY(OperatesCandidatesCardModel* candidatesCard READ candidatesCard NOTIFY changed)
    Q_PROPERTY(bool candidatesCardShown READ candidatesCardShown NOTIFY changed)
    Q_PROPERTY(bool showBack READ showBack NOTIFY changed)
    Q_PROPERTY(bool continueBusy READ continueBusy NOTIFY changed)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY changed)
    Q_PROPERTY(QString continueError READ continueError NOTIFY changed)
    // Why the last Continue could not go, naming what is still open, while it still holds; empty
    // otherwise.
    Q_PROPERTY(QString continueHint READ continueHint NOTIFY changed)
    Q_PROPERTY(SectionTextHolder* freeText READ freeText CONSTANT)
    Q_PROPERTY(ResearchMicState::Value micState READ micState NOTIFY changed)
    // The auto-skip notice on screen: "I couldn't find much on <title>. Want to tell me?".
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY changed)
    // The ingestion strip the page hands to the onboarding frame, over this page's walker client;
    // none until the page has started.
    Q_PROPERTY(IngestionProgressStripState* ingestion READ ingestion NOTIFY changed)
    // "Where you operate".
    Q_PROPERTY(bool operatesShown READ operatesShown NOTIFY changed)
    Q_PROPERTY(bool operatesSingleMode READ operatesSingleMode NOTIFY changed)
    Q_PROPERTY(OperatesRowsModel* operatesRows READ operatesRows CONSTANT)
    Q_PROPERTY(int operatesMax READ operatesMax NOTIFY changed)
    Q_PROPERTY(QString operatesDescription READ operatesDescription NOTIFY changed)
    Q_PROPERTY(bool operatesDone READ operatesDone NOTIFY changed)
    Q_PROPERTY(bool operatesForcedOpen READ operatesForcedOpen NOTIFY changed)
    Q_PROPERTY(QString operatesDoneLabel READ operatesDoneLabel NOTIFY changed)
    Q_PROPERTY(bool operatesCommitting READ operatesCommitting NOTIFY changed)
    Q_PROPERTY(bool operatesFailed READ operatesFailed NOTIFY changed)
    Q_PROPERTY(bool operatesNamed READ operatesNamed NOTIFY changed)
    // "Who you compete with".
    Q_PROPERTY(bool competitorsShown READ competitorsShown NOTIFY changed)
    // One map per proposal: id, name, angle, chips (labels), website (shown form, empty for
    // none), ticked, striped.
    Q_PROPERTY(QVariantList competitorCards READ competitorCards NOTIFY changed)
    Q_PROPERTY(bool competitorsDone READ competitorsDone NOTIFY changed)
    Q_PROPERTY(bool competitorsForcedOpen READ competitorsForcedOpen NOTIFY changed)
    Q_PROPERTY(bool competitorsCommitting READ competitorsCommitting NOTIFY changed)
    Q_PROPERTY(bool competitorsFailed READ competitorsFailed NOTIFY changed)
    // One map per outcome that is not clean: headline, muted (a tracked one with a warning only),
    // lines (reasons, then the warning).
    Q_PROPERTY(QVariantList outcomeNotices READ outcomeNotices NOTIFY changed)
public:
    enum class View { Loading, InitError, Identity, Choice, Body };
    Q_ENUM(View)

    static constexpr const char* kRoute = "/onboarding/research";
    static constexpr const char* kInterviewRoute = "/onboarding/research/interview";
    static constexpr const char* kTimedOut = "This one is taking much longer than it should.";
    static constexpr const char* kCommitFailed = "I couldn't save that. Please try again.";
    static constexpr const char* kNothingToResearchFailed =
        "There is nothing for me to research here, but I couldn't move you on. Please try again.";
    static constexpr int kPollMs = 4000;
    static constexpr qint64 kGiveUpMs = 300000;
    static constexpr int kHookMs = 3200;
    static constexpr int kHookFadeMs = 320;
    static constexpr int kMaxHooks = 6;
    static constexpr double kHookConfidence = 0.6;
    static constexpr int kMaxRetries = 2;
    explicit OnboardingResearchController(AppServices& services, QObject* parent = nullptr);
    // Releases in order: the hook timer, the poll timer, the dictation, the free text, every
    // piece's text in row order, every location row's name in row order.
    ~OnboardingResearchController() override;

    View view() const;
    QString initErrorText() const { return m_startupError.value_or(QString()); }
    ResearchPieceModel* pieces() const { return m_pieces; }
    QString summary() const;
    QStringList flavorLines() const;
    QString roleId() const;
    bool progressKnown() const { return m_progress.has_value(); }
    int progressCompleted() const { return m_progress ? m_progress->completed : 0; }
    int progressTotal() const { return m_progress ? m_progress->total : 0; }
    QString hookText() const { return m_hookVisible && m_currentHook ? m_currentHook->text : QString(); }
    bool hookShowing() const { return m_currentHook.has_value(); }
    OperatesCandidatesCardModel* candidatesCard() const { return m_candidatesCard; }
    bool candidatesCardShown() const;
    bool showBack() const { return m_showBack; }
    bool continueBusy() const { return m_continueBusy; }
    QString continueLabel() const;
    QString continueError() const { return m_continueError; }
    QString continueHint() const { return m_continueAsked ? continueBlocker() : QString(); }
    SectionTextHolder* freeText() const { return m_freeText; }
    ResearchMicState::Value micState() const;
    QString noticeText() const;
    IngestionProgressStripState* ingestion() const { return m_ingestion.get(); }
    QString noticePieceId() const { return m_notices.isEmpty() ? QString() : m_notices.first(); }

    bool operatesShown() const { return m_chapters.operatesShown; }
    bool operatesSingleMode() const { return m_singleMode; }
    OperatesRowsModel* operatesRows() const { return m_rows; }
    int operatesMax() const { return m_chapters.maxLocations; }
    QString operatesDescription() const { return m_chapters.description; }
    bool operatesDone() const { return m_operatesApproved && !m_operatesError; }
    bool operatesForcedOpen() const { return m_operatesError.has_value(); }
    QString operatesDoneLabel() const;
    bool operatesCommitting() const { return m_operatesCommitting; }
    bool operatesFailed() const { return m_operatesError.has_value(); }
    bool operatesNamed() const { return m_rows->anyNamed(); }
    bool singleConfirmed() const { return m_singleConfirmed; }

    bool competitorsShown() const { return m_chapters.competitorsShown; }
    QVariantList competitorCards() const;
    QStringList selectedCompetitors() const { return m_selectedCompetitors; }
    bool competitorsDone() const { return m_competitorsApproved && !m_competitorsError; }
    bool competitorsForcedOpen() const;
    bool competitorsCommitting() const { return m_competitorsCommitting; }
    bool competitorsFailed() const { return m_competitorsError.has_value(); }
    QVariantList outcomeNotices() const;

    // What the page holds of its timers.
    bool polling() const { return m_pollRunning; }
    bool pollInFlight() const { return m_pollInFlight; }
    QStringList generatingIds() const { return m_generating; }
    bool awaitingIdentity() const { return m_awaitingIdentity; }

    // Opens the page: the walker client and the start-up.
    Q_INVOKABLE void start();
    // The start-up error view's "Retry".
    Q_INVOKABLE void retryStartup();
    IdentityVerifyCardController* identityCard() const { return m_identityCard; }
    OnboardingFlavorStripState* flavorStrip() const { return m_flavorStrip; }
    // Once the identity card shows: it is given the page's walker client and hint.
    Q_INVOKABLE void adoptIdentityCard();
    // The identity card's confirmation: research starts.
    Q_INVOKABLE void confirmIdentity();
    // The background choice: automatic research (the card goes and every piece that is neither
    // locked nor ready starts), or the interview for the personal background, back to the walker.
    Q_INVOKABLE void startAutoResearch();
    Q_INVOKABLE void tellMyself();

    Q_INVOKABLE void approve(const QString& id);
    Q_INVOKABLE void unapprove(const QString& id);
    // "Answer" and the notice's "Tell me": the interview for the piece.
    Q_INVOKABLE void answer(const QString& id);
    Q_INVOKABLE void retry(const QString& id);
    Q_INVOKABLE void skip(const QString& id);
    Q_INVOKABLE void unskip(const QString& id);
    // A locked row's tap.
    Q_INVOKABLE void reopenLocked(const QString& id);
    // A title tap on a card: reopens an approved card, else unskips a skipped one; an open card
    // stays as it is.
    Q_INVOKABLE void titleTapped(const QString& id, bool wantsOpen);
    Q_INVOKABLE void dismissNotice();
    Q_INVOKABLE void answerNotice();
    Q_INVOKABLE void toggleMic();

    Q_INVOKABLE void expandOperates();
    Q_INVOKABLE void confirmSingleLocation();
    Q_INVOKABLE void addLocation();
    Q_INVOKABLE void removeLocation(int index);
    Q_INVOKABLE void toggleHeadOffice(int index);
    Q_INVOKABLE void approveOperates();
    Q_INVOKABLE void reopenOperates();
    Q_INVOKABLE void toggleCompetitor(const QString& id);
    Q_INVOKABLE void approveCompetitors();
    Q_INVOKABLE void reopenCompetitors();

    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void back();

    // DictationTextTarget: the free text.
    QString dictationText() const override { return m_freeText ? m_freeText->text() : QString(); }
    void setDictationText(const QString& text) override
    {
        if (m_freeText) m_freeText->setText(text);
    }

Q_SIGNALS:
    // The hook timer or the poll timer was cancelled.
    void timerCancelled(const QString& which);

private:
    using Self = QPointer<OnboardingResearchController>;

    QString professionType() const;
    void bootstrap();
    QCoro::Task<void> bootstrapped(int generation);
    void loadAllPending();
    void startLoad(const QString& id, bool force, bool newGeneration);
    static QCoro::Task<void> loadSection(Self self, ResearchSubstepEntry entry, bool force, int generation);
    void applyReady(const QString& id, SubstepGenerateResult result);
    void setError(const QString& id, const QString& message);
    void ensurePollTimer();
    void stopPolling(const QString& id);
    void cancelPollTimer();
    void pollTick();
    static QCoro::Task<void> pollPass(Self self);
    void enqueueHooks(const Json& raw);
    void maybeShowNextHook();
    void beginHookFade();
    void cancelHookTimer();
    void startHookTimer(int ms, std::function<void()> then);
    void showAutoSkipNotice(const QString& id);
    void goToInterview(const QString& substepId, const QString& returnTo);
    void leaveForWalkerAfterFrame();
    void applyChapters(const ResearchChaptersConfig& chapters);
    Json operatesOutputs() const;
    bool operatesReadyToContinue() const;
    // What keeps Continue from starting, named for the user; empty when it can start.
    QString continueBlocker() const;
    QList<ResearchSubstepEntry> committablePieces() const;
    int continueTotal() const;
    static QCoro::Task<bool> commitOperates(Self self);
    static QCoro::Task<bool> commitCompetitors(Self self);
    static QCoro::Task<void> continued(Self self);
    SectionTextHolder* newHolder(const QString& text = {});

    ResearchPieceModel* m_pieces = nullptr;
    OperatesRowsModel* m_rows = nullptr;
    SectionTextHolder* m_freeText = nullptr;
    std::unique_ptr<VoiceDictationController> m_voice;
    std::unique_ptr<IngestionProgressStripState> m_ingestion;

    bool m_started = false;
    bool m_loading = true;
    int m_bootGeneration = 0;
    std::optional<QString> m_startupError;
    std::optional<WalkerProgress> m_progress;
    bool m_awaitingIdentity = false;
    // Nothing offers the background choice yet: the card stays built for when the server asks.
    bool m_choiceOffered = false;
    std::optional<IdentityHint> m_hint;
    IdentityVerifyCardController* m_identityCard;
    bool m_identityCardAdopted = false;
    OnboardingFlavorStripState* m_flavorStrip;
    QHash<QString, ResearchPieceStatus> m_statuses;
    Json m_substepConfig;

    // Generation per piece: a retry or a fresh start-up state makes a new one.
    QHash<QString, int> m_pieceGeneration;
    // In the order they were added.
    QStringList m_generating;
    QHash<QString, QDateTime> m_pollStart;
    bool m_pollRunning = false;
    int m_pollTimerGeneration = 0;
    bool m_pollInFlight = false;

    std::optional<OperatesCandidates> m_foundCandidates;
    OperatesCandidatesCardModel* m_candidatesCard = nullptr;
    bool m_candidatesHandled = false;

    QSet<QString> m_autoSkipPrompted;
    QStringList m_notices;

    QList<PamperingHook> m_hookQueue;
    std::optional<PamperingHook> m_currentHook;
    bool m_hookVisible = false;
    bool m_hookTimerRunning = false;
    int m_hookTimerGeneration = 0;
    int m_hooksShown = 0;
    QSet<QString> m_shownHookTexts;

    bool m_showBack = true;
    bool m_goingBack = false;
    bool m_continueBusy = false;
    // Continue was pressed while something was still open.
    bool m_continueAsked = false;
    std::optional<int> m_savedCount;
    QString m_continueError;

    ResearchChaptersConfig m_chapters;
    bool m_singleMode = false;
    bool m_singleConfirmed = false;
    bool m_operatesApproved = false;
    bool m_operatesCommitting = false;
    std::optional<QString> m_operatesError;
    QStringList m_selectedCompetitors;
    bool m_competitorsApproved = false;
    bool m_competitorsCommitting = false;
    QList<CompetitorOutcomeEntry> m_outcomes;
    std::optional<QString> m_competitorsError;
};
