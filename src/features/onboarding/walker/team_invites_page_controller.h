#pragma once

// Behind the team invites page ("/onboarding/team-invites"): holds the invites card over its own
// invites client and returns to the walker once the card saved (first warning, in a toast, of
// any address the server could not e-mail: the invites are stored, but those people got
// nothing). The back arrow asks the walker to step back; with nothing to go back to (or a
// failure) the arrow goes for the rest of the page's life.

#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "features/onboarding/walker/substeps/team_invites_card.h"

#include <memory>

class TeamInvitesPageController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(TeamInvitesCardState* card READ card NOTIFY changed)
    Q_PROPERTY(bool backShown READ backShown NOTIFY changed)
public:
    static constexpr const char* kDispatchFailedTitle = "Some invites didn't go out";
    explicit TeamInvitesPageController(AppServices& services, QObject* parent = nullptr);
    ~TeamInvitesPageController() override;

    TeamInvitesCardState* card() const { return m_card.get(); }
    bool backShown() const { return m_backShown; }

    // Opens the page (once); the view calls it when it is shown.
    Q_INVOKABLE void start();
    Q_INVOKABLE void goBack();

    // "I couldn't e-mail <addresses, comma-joined>. ..." for the toast.
    static QString dispatchFailedMessage(const QStringList& addresses);

private:
    enum Busy { GoingBack };
    void saved(const TeamInvitesSaveResult& result);

    std::unique_ptr<TeamInvitesCardState> m_card;
    bool m_backShown = true;
};
