#pragma once

// Behind the goals page ("/onboarding/goals", walker module "goal-proposal", substep "pick"):
// the goals the server proposes, grouped by the subject they concern plus a "For you" group,
// the confident ones ticked in advance, the user's own goals in plain words, and "Continue".
//
// While the server still drafts personalised proposals the page refetches them (every 5 s for
// 45 s from the start of generation, then every 30 s, at most 20 times per load), showing the
// crafting view only within that budget. Proposals that arrive after the user touched a choice
// wait behind "Refresh". A commit that times out is followed on the walker every 3 s (at most
// 20 ticks) instead of being sent again. Every wait runs on the root's Clock.
//
// Selection keys: proposal j of group i is keyed "<subjectId>:j"; a group whose subject id is
// empty or repeats an earlier group's is keyed by its position instead ("#i:j"), so that two
// such groups never share a key (one tick would otherwise tick both, and the commit would send
// goals the user never picked). Ungrouped proposal i is "__ungrouped:i". A group's collapse flag
// uses the same prefix.

#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "view_models/loaded.h"

#include <QDateTime>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace goals_page {

// One proposed goal. A present key of the wrong kind fails the read (json::TypeError).
struct GoalProposalItem {
    QString title;
    QString nlIntent;
    std::optional<QString> metric;
    std::optional<QString> targetKind;
    std::optional<QString> horizonKind;
    std::optional<double> confidence;
    std::optional<QString> rationale; // trimmed
    std::optional<QString> anchorSubjectId;
    std::optional<QString> catalogType;

    static GoalProposalItem fromJson(const Json& json);
    // "title" and "nl_intent" always, every other key only when present.
    Json toJson() const;
};

struct GoalGroup {
    QString subjectId;
    QString subjectLabel = QStringLiteral("Other");
    QList<GoalProposalItem> proposals; // those with a title
    static GoalGroup fromJson(const Json& json);
};

// The object items of config "goalGroups" as groups; groups left without proposals dropped.
QList<GoalGroup> parseGroups(const Json& config);
// The object items of config "ungrouped" with a title.
QList<GoalProposalItem> parseUngrouped(const Json& config);

// The key prefix of every group, by the rule above.
QStringList groupPrefixes(const QList<GoalGroup>& groups);
QString proposalKey(const QString& groupPrefix, int index);
QString ungroupedKey(int index);
// The keys of every proposal whose confidence is at least 0.7 (none counts as 0).
QSet<QString> defaultSelection(const QList<GoalGroup>& groups, const QList<GoalProposalItem>& ungrouped);
// toJson of every selected proposal: the groups in order, then the ungrouped ones.
Json selectedPicks(const QList<GoalGroup>& groups, const QList<GoalProposalItem>& ungrouped, const QSet<QString>& selection);
// {"picks", "custom" only when not empty}.
Json commitOutputs(Json picks, const QStringList& custom);
// Whether the trimmed text, in any letter case, is already a custom goal or a proposal's title.
bool isDuplicateGoal(const QString& trimmed, const QList<GoalGroup>& groups, const QList<GoalProposalItem>& ungrouped,
                     const QStringList& custom);
// The snack for a commit reply's warnings; empty for none.
QString warningsMessage(int count);

// What the footer says and its button shows.
enum class FooterState { NeedPick, Ready, Committing, Slow };
FooterState footerState(bool canContinue, bool committing, bool slow);

} // namespace goals_page

class OnboardingGoalsController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One map per group: prefix, label, count, expanded, cards (maps: key, title, metric,
    // rationale, selected, striped).
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // The "For you" cards, as a group's cards.
    Q_PROPERTY(QVariantList ungrouped READ ungrouped NOTIFY changed)
    Q_PROPERTY(bool ungroupedCollapsed READ ungroupedCollapsed NOTIFY changed)
    Q_PROPERTY(QStringList customGoals READ customGoals NOTIFY changed)
    Q_PROPERTY(bool allowCustom READ allowCustom NOTIFY changed)
    Q_PROPERTY(QString customText READ customText WRITE setCustomText NOTIFY customTextChanged)
    Q_PROPERTY(bool personalizingBanner READ personalizingBanner NOTIFY changed)
    Q_PROPERTY(bool freshAvailable READ freshAvailable NOTIFY changed)
    Q_PROPERTY(bool emptyNote READ emptyNote NOTIFY changed)
    Q_PROPERTY(bool softCapNote READ softCapNote NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool committing READ committing NOTIFY changed)
    Q_PROPERTY(bool commitSlow READ commitSlow NOTIFY changed)
    Q_PROPERTY(Footer footer READ footer NOTIFY changed)
    Q_PROPERTY(QString footerText READ footerText NOTIFY changed)
    Q_PROPERTY(bool showBack READ showBack NOTIFY changed)
public:
    enum class View { Skeleton, Crafting, Error, List };
    Q_ENUM(View)
    enum class Footer { NeedPick, Ready, Committing, Slow };
    Q_ENUM(Footer)

    static constexpr const char* kModule = "goal-proposal";
    static constexpr const char* kSubstep = "pick";
    static constexpr const char* kDefaultTitle = "What should we aim for?";
    static constexpr const char* kDuplicate = "You already have that one.";
    static constexpr const char* kCommitFailed = "Couldn't save your goals. Please try again.";
    static constexpr const char* kStillWorking = "Still working on it. Tap Continue again when you're ready.";
    static constexpr int kBudgetMs = 45000;
    static constexpr int kFastMs = 5000;
    static constexpr int kSlowMs = 30000;
    static constexpr int kMaxAttempts = 20;
    static constexpr int kPollMs = 3000;
    static constexpr int kMaxPollTicks = 20;
    static constexpr int kSoftCap = 5;
    explicit OnboardingGoalsController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingGoalsController() override;

    View view() const;
    QString title() const { return m_title; }
    QString errorText() const { return m_loadError.value_or(QString()); }
    QVariantList groups() const;
    QVariantList ungrouped() const;
    bool ungroupedCollapsed() const { return m_ungroupedCollapsed; }
    QStringList customGoals() const { return m_custom; }
    bool allowCustom() const { return m_allowCustom; }
    QString customText() const { return m_customText; }
    void setCustomText(const QString& text);
    bool personalizingBanner() const { return m_banner; }
    bool freshAvailable() const { return m_freshAvailable; }
    bool emptyNote() const { return m_groups.isEmpty() && m_ungrouped.isEmpty(); }
    int totalSelected() const { return int(m_selection.size()) + int(m_custom.size()); }
    bool softCapNote() const { return totalSelected() > kSoftCap; }
    bool canContinue() const { return !m_committing && !m_loading && totalSelected() >= 1; }
    bool committing() const { return m_committing; }
    bool commitSlow() const { return m_commitSlow; }
    Footer footer() const;
    QString footerText() const;
    bool showBack() const { return m_showBack; }

    // What the tests read.
    QSet<QString> selection() const { return m_selection; }
    int personalizeAttempts() const { return m_personalizeAttempts; }
    bool userInteracted() const { return m_userInteracted; }
    bool personalizeTimerArmed() const { return m_personalizeArmed; }
    bool commitPollRunning() const { return m_pollRunning; }
    // The commit's time-outs (30 s to send, 90 s to receive); tests shorten them.
    void setCommitTimeouts(std::chrono::milliseconds send, std::chrono::milliseconds receive);

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { bootstrap(); }
    Q_INVOKABLE void toggleKey(const QString& key);
    Q_INVOKABLE void toggleGroup(const QString& prefix);
    Q_INVOKABLE void toggleUngrouped();
    Q_INVOKABLE void applyFreshSuggestions();
    Q_INVOKABLE void addCustomItem();
    Q_INVOKABLE void removeCustomItem(int index);
    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void customTextChanged();

private:
    void bootstrap();
    // Each change of the state's read: a load began, failed, or brought the state.
    void stateRead();
    bool withinBudget() const;
    void scheduleNextPersonalize();
    void cancelPersonalize();
    void refetchPersonalized();
    void markInteracted();
    void startCommitPolling();
    void cancelCommitPolling();
    void pollTick(int generation);
    void replaceProposals(QList<goals_page::GoalGroup> groups, QList<goals_page::GoalProposalItem> ungrouped);
    QVariantList cardsOf(const QList<goals_page::GoalProposalItem>& items, const QString& prefix, bool ungrouped) const;

    bool m_loading = true;
    std::optional<QString> m_loadError;
    QString m_title = QString::fromLatin1(kDefaultTitle);
    QList<goals_page::GoalGroup> m_groups;
    QStringList m_prefixes;
    QList<goals_page::GoalProposalItem> m_ungrouped;
    bool m_allowCustom = true;
    QSet<QString> m_selection;
    QStringList m_custom;
    QString m_customText;
    bool m_showBack = true;
    bool m_goingBack = false;
    bool m_committing = false;
    bool m_commitSlow = false;
    int m_personalizeAttempts = 0;
    std::optional<QDateTime> m_personalizeStartedAt;
    std::optional<QDateTime> m_generationStartedAt;
    bool m_banner = false;
    bool m_userInteracted = false;
    bool m_personalizing = false;
    bool m_freshAvailable = false;
    std::optional<QList<goals_page::GoalGroup>> m_freshGroups;
    std::optional<QList<goals_page::GoalProposalItem>> m_freshUngrouped;
    QSet<QString> m_collapsed;
    bool m_ungroupedCollapsed = false;
    // The walker's state; a read a newer one overtook is dropped.
    Loaded<WalkerState> m_state{this, QStringLiteral("OnboardingGoals"), [this] { stateRead(); }};
    int m_personalizeGeneration = 0;
    bool m_personalizeArmed = false;
    int m_pollGeneration = 0;
    bool m_pollRunning = false;
    int m_pollTicks = 0;
    std::chrono::milliseconds m_sendTimeout{30000};
    std::chrono::milliseconds m_receiveTimeout{90000};
};
