#pragma once

// Behind the onboarding hub ("/onboarding/walker"): reads the walker state and either shows the
// current substep here (a card from the substep renderer registry, the introduction, a banner
// for an answer type this build does not know), moves to the page of a step, to the persona
// pick, or completes onboarding. Every move runs after the frame and replaces the location. The
// page's route is never popped: a step back asks the walker to go back instead.
//
// One load or commit at a time (the busy flag): a second commit, or a step back while one runs,
// does nothing. A late answer for a closed page or an older load is dropped.

#include "features/onboarding/walker/onboarding_walk_moves.h"
#include "features/onboarding/walker/chrome/onboarding_progress_strip_controller.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "app/app_services.h"
#include "features/onboarding/plans/category_review_panel.h"
#include "features/onboarding/walker/ingestion_progress_strip.h"
#include "features/onboarding/walker/onboarding_strips.h"
#include "features/onboarding/walker/substeps/research_confirm_card.h"
#include "features/onboarding/walker/substeps/substep_renderer_registry.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class OnboardingWalkerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The setup progress strip under the frame's top bar.
    Q_PROPERTY(OnboardingProgressStripController* progressStrip READ progressStrip CONSTANT)
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    // The error view is the stop of a walk that kept moving between two routes.
    Q_PROPERTY(bool stuck READ stuck NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(int progressCompleted READ progressCompleted NOTIFY changed)
    Q_PROPERTY(int progressTotal READ progressTotal NOTIFY changed)
    Q_PROPERTY(QString introTitle READ introTitle NOTIFY changed)
    Q_PROPERTY(QUrl cardUrl READ cardUrl NOTIFY changed)
    Q_PROPERTY(SubstepCardState* cardState READ cardState NOTIFY changed)
    // The lines of the flavour strip under the loading view; empty when the persona role is unknown.
    Q_PROPERTY(QStringList flavorLines READ flavorLines CONSTANT)
    // The rotation of the flavour strip while the walker loads, and of the one in the research card.
    Q_PROPERTY(OnboardingFlavorStripState* flavorStrip READ flavorStrip CONSTANT)
    Q_PROPERTY(OnboardingFlavorStripState* researchFlavorStrip READ researchFlavorStrip CONSTANT)
    // The categories of the reviews the last commit asked for, in reply order.
    Q_PROPERTY(QStringList pendingReviewCategories READ pendingReviewCategories NOTIFY changed)
    // The research substep's card (Body::Research) and the category review (Body::Review).
    Q_PROPERTY(ResearchConfirmCardState* researchCard READ researchCard NOTIFY changed)
    Q_PROPERTY(CategoryReviewPanelState* reviewPanel READ reviewPanel NOTIFY changed)
    // The ingestion strip the page hands to the onboarding frame, over this page's walker client.
    Q_PROPERTY(IngestionProgressStripState* ingestion READ ingestion CONSTANT)
public:
    // What the page shows.
    enum class View { Loading, Substep, Error };
    Q_ENUM(View)
    // Under the substep's heading.
    enum class Body { None, Card, UnknownType, Introduction, Skeleton, Research, Review };
    Q_ENUM(Body)

    static constexpr const char* kRoute = "/onboarding/walker";
    static constexpr const char* kCommitFailed = "Could not save your changes. Tap Retry to try again.";

    // Made by its route over the root.
    explicit OnboardingWalkerController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingWalkerController() override;


    View view() const;
    Body body() const { return m_body; }
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    QString errorMessage() const { return m_error.value_or(QString()); }
    bool stuck() const { return m_error && m_stuck; }
    QString errorTitle() const
    {
        return QString::fromUtf8(stuck() ? OnboardingWalkMoves::kStuckTitle : "Something stalled.");
    }
    bool backEnabled() const { return m_backEnabled; }
    bool hasProgress() const { return m_state.has_value(); }
    int progressCompleted() const { return m_state ? m_state->progress.completed : 0; }
    int progressTotal() const { return m_state ? m_state->progress.total : 0; }
    QString introTitle() const;
    QUrl cardUrl() const { return m_card.component; }
    SubstepCardState* cardState() const { return m_card.state.get(); }
    QStringList flavorLines() const { return m_flavorLines; }
    OnboardingFlavorStripState* flavorStrip() const { return m_flavorStrip; }
    OnboardingFlavorStripState* researchFlavorStrip() const { return m_researchFlavorStrip; }
    QStringList pendingReviewCategories() const;
    bool busy() const { return m_busy; }
    ResearchConfirmCardState* researchCard() const { return m_research.get(); }
    CategoryReviewPanelState* reviewPanel() const { return m_review.get(); }
    IngestionProgressStripState* ingestion() const { return m_ingestion.get(); }

    // The first load; registers the page's leave guard.
    Q_INVOKABLE void start();
    // The error view's Retry: reloads the state (a failed answer is not sent again); the walk
    // may move on its own again.
    Q_INVOKABLE void retry();
    // The back control and every refused pop.
    Q_INVOKABLE void back();
    // The introduction's "Let's go".
    Q_INVOKABLE void completeIntroduction();
    // The unknown answer type's "Skip for now": commits {"skipped": true}.
    Q_INVOKABLE void skipUnknown();
    // What every card hands back.
    void commit(SubstepResult result);

Q_SIGNALS:
    void changed();

private:
    static void deleteLaterObject(QObject* object) { object->deleteLater(); }
    // Sets the busy flag and clears the error for a load, commit or step back: its generation.
    int beginWork();
    // Whether the page is still shown and no newer work has started.
    static bool isCurrent(const QPointer<OnboardingWalkerController>& self, int generation);
    void load();
    void complete();
    void show(WalkerState state);
    void buildBody();
    void moveAfterFrame(QString location, QVariant extra = {});
    void fail(QString message);
    // Instead of a move the walk has made too often on its own.
    void showStuck();
    // What counts the walk's own moves, shared by its pages.
    OnboardingWalkMoves* moves() const;
    void showReviews(QList<PendingCategoryReview> reviews);
    void reviewsDone();
    void buildResearchCard(const WalkerCurrentSubstep& substep);

    AppServices& m_services;
    // The route deletes the controller on a later turn of the event loop, which may come after
    // the root went (a test's root): the destructor leaves the root alone then.
    QPointer<AppServices> m_rootStays;
    std::unique_ptr<OnboardingWalkerApi> m_api;
    std::optional<WalkerState> m_state;
    std::optional<QString> m_error;
    bool m_stuck = false;
    bool m_busy = false;
    bool m_backEnabled = true;
    QList<PendingCategoryReview> m_pendingReviews;
    Body m_body = Body::None;
    QString m_title;
    QString m_description;
    SubstepRenderer m_card;
    // Owned here, deleted once QML has let go of them.
    std::unique_ptr<ResearchConfirmCardState, void (*)(QObject*)> m_research{nullptr, &deleteLaterObject};
    std::unique_ptr<CategoryReviewPanelState, void (*)(QObject*)> m_review{nullptr, &deleteLaterObject};
    QStringList m_flavorLines;
    std::unique_ptr<IngestionProgressStripState> m_ingestion;
    // "research-" + module id + "-" + substep id of the research card shown.
    QString m_researchKey;
    int m_generation = 0;
    OnboardingFlavorStripState* m_flavorStrip;
    OnboardingFlavorStripState* m_researchFlavorStrip;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }
    OnboardingProgressStripController* progressStrip() const { return m_progressStrip; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
    OnboardingProgressStripController* m_progressStrip = nullptr;
};
