/*
 * Makes the state objects of shared components, each with the asking view as its QObject parent.
 * Whether they work over a root's services or alone depends on m_services, which of() sets.
 */
#include "kit/kit_parts.h"

#include "app/app_services.h"
#include "state/page_chrome_registry.h"
#include "storage/preference_store.h"
#include "theme/ui/calendar_month_model.h"
#include "theme/ui/page_intro_state.h"
#include "theme/ui/question_card_state.h"
#include "theme/view_services.h"
#include "utils/clock.h"
#include "widgets/shell/page_chrome_publisher.h"
#include "widgets/shell/team_switcher_model.h"

KitParts::KitParts() = default;
KitParts::~KitParts() = default;

KitParts& KitParts::of(AppServices& services)
{
    KitParts& parts = services.made<RootMade<KitParts>>().object;
    // The constructor takes no services, so this is what ties the parts to their root; until then
    // the pointer is null and the makers use their rootless forms.
    parts.m_services = &services;
    return parts;
}

KitParts* KitParts::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<KitParts>(engine); }

PageIntroState* KitParts::pageIntro(QObject* owner)
{
    if (!m_services) return keptByOwner(new PageIntroState(nullptr, owner));
    // Made once and passed to each later intro, so they share one set of bands.
    if (!m_introBands) m_introBands = std::make_unique<PageIntroBands>(&m_services->preferences());
    return keptByOwner(new PageIntroState(m_introBands.get(), owner));
}

CalendarMonthModel* KitParts::calendar(QObject* owner) const
{
    return keptByOwner(new CalendarMonthModel(m_services ? &m_services->clock() : nullptr, owner));
}

PageChromePublisher* KitParts::pageChrome(QObject* owner) const
{
    return keptByOwner(new PageChromePublisher(m_services ? &m_services->pageChrome() : nullptr, owner));
}

TeamSwitcherModel* KitParts::teamSwitcher(QObject* owner) const
{
    return keptByOwner(m_services ? new TeamSwitcherModel(*m_services, owner) : new TeamSwitcherModel(owner));
}

// Needs nothing from the root, hence no check of m_services.
QuestionCardState* KitParts::questionCard(QObject* owner, int kind) const
{
    return keptByOwner(new QuestionCardState(kind, owner));
}
