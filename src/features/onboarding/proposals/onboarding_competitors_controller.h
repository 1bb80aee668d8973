#pragma once

// Behind the competitors page ("/onboarding/competitors", walker module "competitors", substep
// "confirm"): the competitors research proposed, all ticked after a load. "Continue" commits the
// ticked ids in tick order and the unticked ones; the skip (the footer's, or the empty view's
// "Continue") commits {"skipped": true}. Both return to the walker.

#include "features/onboarding/proposals/proposal_page_controller.h"
#include "features/onboarding/proposals/proposal_page_rules.h"

#include <QQmlEngine>
#include <QVariantList>

class OnboardingCompetitorsController : public ProposalPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // One map per card: id, name, angle, chips (labels), website (shown form; empty for none),
    // ticked, striped.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
public:
    enum class View { Skeleton, Error, Empty, List };
    Q_ENUM(View)

    static constexpr const char* kModule = "competitors";
    static constexpr const char* kSubstep = "confirm";
    static constexpr const char* kCommitFailed = "Couldn't save your picks. Try again.";
    static constexpr const char* kSkipFailed = "Couldn't skip. Try again.";
    explicit OnboardingCompetitorsController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingCompetitorsController() override;

    View view() const;
    QString title() const { return m_config.title; }
    QVariantList cards() const;
    bool canContinue() const { return !busy() && !loading(); }
    QStringList ticked() const { return m_ticked; }

    Q_INVOKABLE void toggleProposal(const QString& id);
    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void skip();

protected:
    void apply(const WalkerState& state) override;

private:
    competitors_page::Config m_config;
    QStringList m_ticked; // insertion order
};
