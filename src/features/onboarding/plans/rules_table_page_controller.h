#pragma once

// What the decisions plan page and the rules plan page share: tables of rules the server
// generates from the user's goals, ratified row by row and locked in once.
//
// The page waits on its placeholder while the first read (or a reload) is out and while the
// server says it is still generating, re-reading every 4 s on the root's Clock. Polls never
// overlap and never go back: the next read is armed only once the last one answered, a reply to
// an older read is dropped, and a late "generating" after the plan showed changes nothing. A
// failed poll is silent (the next one reads again); a failed first read or reload shows the load
// error card. Then the plan, the judge text (rewritten through the row editor), the commit with
// its one-sentence error, and the done card with its locked-in line; after a commit of this page
// (or a 409 that says it was committed before) the walker follows 600 ms later, inside
// onboarding only.
//
// A page supplies its read, its commit and its texts; the rest lives here.

#include "features/onboarding/plans/plan_page_controller.h"
#include "features/onboarding/plans/row_edit/row_patcher.h"
#include "features/onboarding/plans/rules_table_rules.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

class RulesTablePageController : public PlanPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The decisions and rules plan pages make their own")
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(bool degraded READ degraded NOTIFY changed)
    Q_PROPERTY(bool committing READ committing NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(QString commitError READ commitError NOTIFY changed)
    // The done card's sentence.
    Q_PROPERTY(QString doneLine READ doneLine NOTIFY changed)
    Q_PROPERTY(QString judgeText READ judgeText NOTIFY changed)
    Q_PROPERTY(bool floorExpanded READ floorExpanded NOTIFY changed)
    Q_PROPERTY(bool floorCanOpen READ floorCanOpen NOTIFY changed)
    // The row patch client the page lends its row editors, on the page's engine; null before
    // the page opens.
    Q_PROPERTY(RowPatcher* rowPatcher READ rowPatcher NOTIFY changed)
public:
    enum class Body { Placeholder, NoGoals, LoadError, Plan };
    Q_ENUM(Body)

    static constexpr int kPollMs = 4000;
    static constexpr int kSweepMs = 1600;
    static constexpr const char* kCommitFailed = "Something went wrong. Please try again.";
    static constexpr const char* kAlreadyLockedIn = "Already locked in from an earlier pass.";

    ~RulesTablePageController() override;

    Body body() const;
    bool generating() const { return m_generating; }
    bool degraded() const { return m_degraded; }
    bool committing() const { return isBusy(Commit); }
    bool done() const { return m_done; }
    bool alreadyCommitted() const { return m_alreadyCommitted; }
    QString commitError() const { return m_commitError; }
    QString doneLine() const;
    QString judgeText() const { return m_judgeText; }
    bool floorExpanded() const { return m_floorExpanded && floorCanOpen(); }
    bool floorCanOpen() const { return hasFloorEntries(); }
    std::optional<QString> committedAt() const { return m_committedAt; }
    RowPatcher* rowPatcher() const { return m_patcher; }
    // Whether a poll is armed.
    bool polling() const { return m_pollArmed; }

    // Opens the page: the engine, its clients and the first read.
    Q_INVOKABLE void start();
    // "Try again", the cards' reload and every row editor's conflict.
    Q_INVOKABLE void reload() { bootstrap(); }
    Q_INVOKABLE void commit();
    Q_INVOKABLE void toggleFloor();
    // The judge editor's change (its RowPatchResult): "text", when it is text, becomes the judge text.
    Q_INVOKABLE void applyJudgePatch(const QVariant& result);

protected:
    RulesTablePageController(AppServices& services, QObject* parent);

    enum class ReadKind { Failed, Generating, Ready, NoGoals };
    struct PlanRead {
        ReadKind kind = ReadKind::Failed;
        // Ready: takes the plan into the page (called only while the page is open and the read
        // is the newest).
        std::function<void()> take;
    };
    enum class CommitKind { Refused, Saved, AlreadyCommitted };
    struct CommitEnd {
        CommitKind kind = CommitKind::Refused;
        QString committedAt;
        // Refused: the sentence above the button.
        QString error = QString::fromLatin1(kCommitFailed);
    };

    // The page's plan client, made once the engine is chosen.
    virtual void makeClients() = 0;
    // One read. A failure may be thrown or given as Failed.
    virtual QCoro::Task<PlanRead> readPlan() = 0;
    // Whether the commit may start (besides: not committing, not done).
    virtual bool canCommit() const = 0;
    // The commit of what the page holds. A failure may be thrown (it reads kCommitFailed).
    virtual QCoro::Task<CommitEnd> sendCommit() = 0;
    virtual bool hasFloorEntries() const = 0;
    // The locked-in line without and with a readable time.
    virtual QString lockedInPlain() const = 0;
    virtual QString lockedInDated() const = 0;
    // Called with every change of the page, before the view hears of it.
    virtual void sync() { }
    // A reload begins (before the placeholder shows).
    virtual void reloading() { }
    virtual const char* tag() const = 0;

    // What every plan read sets besides its rows.
    void takeCommon(const QString& judgeText, const std::optional<QString>& committedAt, bool degraded);
    void touch();

private:
    enum Op { Commit };

    void bootstrap();
    void fetch(bool isPoll);
    void apply(PlanRead read, bool isPoll);
    void armPoll();
    void stopPoll();

    bool m_loading = true;
    bool m_generating = false;
    bool m_noGoals = false;
    bool m_loadFailed = false;
    bool m_planHeld = false;
    bool m_degraded = false;
    bool m_done = false;
    bool m_alreadyCommitted = false;
    QString m_commitError;
    QString m_judgeText;
    std::optional<QString> m_committedAt;
    bool m_floorExpanded = false;
    int m_pollToken = 0;
    bool m_pollArmed = false;
    RowPatcher* m_patcher = nullptr;
};
