#pragma once

// Behind the outcomes page ("/onboarding/achievement-proposal", walker module
// "achievement-proposal", substep "pick"): the outcomes the assistant offers to work on, all
// ticked after a load with "Do it all for me" on. "Continue" commits the distinct non-empty
// types of the ticked outcomes in tick order; with nothing proposed the page commits the skip by
// itself. Both return to the walker. A current substep of another module sends the page to the
// walker without committing anything, as its sibling pages do.

#include "features/onboarding/proposals/proposal_page_controller.h"
#include "features/onboarding/proposals/proposal_page_rules.h"

#include <QQmlEngine>
#include <QVariantList>

class OnboardingAchievementController : public ProposalPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    // One map per outcome: title, rationale, dot (a Dot), ticked.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool doItAll READ doItAll NOTIFY changed)
    Q_PROPERTY(QString doItAllLine READ doItAllLine NOTIFY changed)
    // The line above "Do it all for me"; empty from four outcomes on.
    Q_PROPERTY(QString openingLine READ openingLine NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    // "Pick at least one to continue." shows.
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY changed)
    // The last commit or skip failed; cleared when the next one starts.
    Q_PROPERTY(bool commitFailed READ commitFailed NOTIFY changed)
public:
    enum class View { Skeleton, Error, Empty, List };
    Q_ENUM(View)
    enum class Dot { None, Sure, Unsure };
    Q_ENUM(Dot)

    static constexpr const char* kModule = "achievement-proposal";
    explicit OnboardingAchievementController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingAchievementController() override;

    View view() const;
    QVariantList rows() const;
    bool doItAll() const { return m_doItAll; }
    QString doItAllLine() const { return achievement_page::doItAllLine(int(m_proposals.size())); }
    QString openingLine() const { return achievement_page::openingLine(int(m_proposals.size())); }
    bool canContinue() const { return !loading() && !busy() && !m_ticked.isEmpty(); }
    bool hintShown() const { return !canContinue() && !busy(); }
    bool commitFailed() const { return m_commitFailed; }
    QList<int> ticked() const { return m_ticked; }

    Q_INVOKABLE void toggleProposal(int position, bool ticked);
    Q_INVOKABLE void toggleDoItAll(bool on);
    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void skip();

protected:
    void apply(const WalkerState& state) override;
    void loaded() override;

private:
    void failed();

    QList<AchievementProposalEntry> m_proposals;
    QList<int> m_ticked; // positions, insertion order
    bool m_doItAll = true;
    bool m_commitFailed = false;
};
