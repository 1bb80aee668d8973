/*
 * Builds the client's features over one core and takes them down again in the opposite order. The
 * constructor fills a private struct of owning pointers from top to bottom, handing an earlier
 * feature to a later one where it is needed, and the destructor empties the same pointers from
 * bottom to top. Member list, constructor and destructor therefore describe one order in three
 * places and have to be changed together when a feature is added or moved.
 */
#include "app_features.h"

#include "features/ads/ads_feature.h"
#include "features/auth/auth_feature.h"
#include "features/brand_kits/brand_kits_feature.h"
#include "features/chat/chat_feature.h"
#include "features/chat_cards/chat_cards_feature.h"
#include "features/cameras/cameras_feature.h"
#include "features/connections/connections_feature.h"
#include "features/connector_wizards/connector_wizards_feature.h"
#include "features/contacts/contacts_feature.h"
#include "features/decisions/decisions_feature.h"
#include "features/developer/developer_feature.h"
#include "features/digests/digests_feature.h"
#include "features/follow_up_plans/follow_up_plans_feature.h"
#include "features/goals/goals_feature.h"
#include "features/help/help_feature.h"
#include "features/home/home_feature.h"
#include "features/input_streams/input_streams_feature.h"
#include "features/memory/memory_feature.h"
#include "features/messaging/messaging_feature.h"
#include "features/notes/notes_feature.h"
#include "features/office/office_feature.h"
#include "features/onboarding/onboarding_feature.h"
#include "features/pending_actions/pending_actions_feature.h"
#include "features/reports/reports_feature.h"
#include "features/settings/settings_feature.h"
#include "features/shell/shell_feature.h"
#include "features/side_panel/side_panel_feature.h"
#include "features/social/social_feature.h"
#include "features/subjects/subjects_feature.h"
#include "features/supporters/supporters_feature.h"
#include "features/watch_feed/watch_feed_feature.h"
#include "features/work_items/work_items_feature.h"

// One member per feature. They are made in the order of the constructor below (a feature after
// the features it takes) and go in the reverse order.
struct AppFeatures::Parts {
    // The declaration order matters too. If a feature's constructor throws, ~AppFeatures() does
    // not run and the members made so far are destroyed in reverse order of declaration: were
    // HelpFeature to throw, cameras would go first and chat last.
    std::unique_ptr<ChatFeature> chat;
    std::unique_ptr<ChatCardsFeature> chatCards;
    // Has to stay above memory, which is built from it.
    std::unique_ptr<NotesFeature> notes;
    // Has to stay above help, which is built from it.
    std::unique_ptr<WorkItemsFeature> workItems;
    std::unique_ptr<SupportersFeature> supporters;
    std::unique_ptr<WatchFeedFeature> watchFeed;
    std::unique_ptr<AdsFeature> ads;
    std::unique_ptr<SocialFeature> social;
    std::unique_ptr<ContactsFeature> contacts;
    std::unique_ptr<FollowUpPlansFeature> followUpPlans;
    std::unique_ptr<MessagingFeature> messaging;
    std::unique_ptr<OfficeFeature> office;
    std::unique_ptr<AuthFeature> auth;
    std::unique_ptr<SettingsFeature> settings;
    std::unique_ptr<ConnectionsFeature> connections;
    std::unique_ptr<ConnectorWizardsFeature> connectorWizards;
    std::unique_ptr<BrandKitsFeature> brandKits;
    std::unique_ptr<DigestsFeature> digests;
    std::unique_ptr<InputStreamsFeature> inputStreams;
    std::unique_ptr<SubjectsFeature> subjects;
    std::unique_ptr<OnboardingFeature> onboarding;
    std::unique_ptr<SidePanelFeature> sidePanel;
    std::unique_ptr<CamerasFeature> cameras;
    std::unique_ptr<HelpFeature> help;
    std::unique_ptr<DeveloperFeature> developer;
    std::unique_ptr<HomeFeature> home;
    std::unique_ptr<MemoryFeature> memory;
    std::unique_ptr<GoalsFeature> goals;
    std::unique_ptr<ReportsFeature> reports;
    std::unique_ptr<DecisionsFeature> decisions;
    std::unique_ptr<PendingActionsFeature> pendingActions;
    std::unique_ptr<ShellFeature> shell;
};

// Parts starts with null pointers, so a feature can be used here only below the line that makes
// it. The same core goes into each constructor; a feature that keeps the reference needs the core
// to outlive this object.
AppFeatures::AppFeatures(Core& core)
    : m(std::make_unique<Parts>())
{
    m->chat = std::make_unique<ChatFeature>(core);
    m->chatCards = std::make_unique<ChatCardsFeature>(core);
    m->notes = std::make_unique<NotesFeature>(core);
    m->workItems = std::make_unique<WorkItemsFeature>(core);
    m->supporters = std::make_unique<SupportersFeature>(core);
    m->watchFeed = std::make_unique<WatchFeedFeature>(core);
    m->ads = std::make_unique<AdsFeature>(core);
    m->social = std::make_unique<SocialFeature>(core);
    m->contacts = std::make_unique<ContactsFeature>(core);
    m->followUpPlans = std::make_unique<FollowUpPlansFeature>(core);
    m->messaging = std::make_unique<MessagingFeature>(core);
    m->office = std::make_unique<OfficeFeature>(core);
    m->auth = std::make_unique<AuthFeature>(core);
    m->settings = std::make_unique<SettingsFeature>(core);
    m->connections = std::make_unique<ConnectionsFeature>(core);
    m->connectorWizards = std::make_unique<ConnectorWizardsFeature>(core);
    m->brandKits = std::make_unique<BrandKitsFeature>(core);
    m->digests = std::make_unique<DigestsFeature>(core);
    m->inputStreams = std::make_unique<InputStreamsFeature>(core);
    m->subjects = std::make_unique<SubjectsFeature>(core);
    m->onboarding = std::make_unique<OnboardingFeature>(core);
    m->sidePanel = std::make_unique<SidePanelFeature>(core);
    m->cameras = std::make_unique<CamerasFeature>(core);
    // Dereferences workItems, which must already be made; moved above that line, this would
    // dereference a null pointer.
    m->help = std::make_unique<HelpFeature>(core, *m->workItems);
    m->developer = std::make_unique<DeveloperFeature>(core);
    m->home = std::make_unique<HomeFeature>(core);
    // The second feature that takes another one: notes must exist by now, for the same reason as
    // workItems above.
    m->memory = std::make_unique<MemoryFeature>(core, *m->notes);
    m->goals = std::make_unique<GoalsFeature>(core);
    m->reports = std::make_unique<ReportsFeature>(core);
    m->decisions = std::make_unique<DecisionsFeature>(core);
    m->pendingActions = std::make_unique<PendingActionsFeature>(core);
    // Made last and therefore the first to go, so the other features still exist while it is being
    // destroyed.
    m->shell = std::make_unique<ShellFeature>(core);
}

// Defined in this source file because deleting Parts needs its full definition, which the header
// only declares. The resets spell out the teardown order instead of leaving it to the member
// order, so a new feature needs its line here at the mirrored place.
AppFeatures::~AppFeatures()
{
    // The reverse of the order they were made in.
    m->shell.reset();
    m->pendingActions.reset();
    m->decisions.reset();
    m->reports.reset();
    m->goals.reset();
    // Goes while notes is still alive, so a reference to it that memory may have kept stays valid
    // throughout its destructor.
    m->memory.reset();
    m->home.reset();
    m->developer.reset();
    // Likewise ahead of workItems, which this feature was given when it was made.
    m->help.reset();
    m->cameras.reset();
    m->sidePanel.reset();
    m->onboarding.reset();
    m->subjects.reset();
    m->inputStreams.reset();
    m->digests.reset();
    m->brandKits.reset();
    m->connectorWizards.reset();
    m->connections.reset();
    m->settings.reset();
    m->auth.reset();
    m->office.reset();
    m->messaging.reset();
    m->followUpPlans.reset();
    m->contacts.reset();
    m->social.reset();
    m->ads.reset();
    m->watchFeed.reset();
    m->supporters.reset();
    // Help, which took this feature, is already gone, so nothing made here from workItems is left.
    m->workItems.reset();
    // Can go now that memory has been destroyed; resetting it earlier could leave memory with a
    // dangling reference.
    m->notes.reset();
    m->chatCards.reset();
    // The first one made is the last to go. After this Parts holds only null pointers, and its own
    // destruction through m has no feature left to delete.
    m->chat.reset();
}
