#pragma once

#include "app/core.h"
#include "features/settings/account/automatic_replies_controller.h"
#include "features/settings/notifications/notification_patch_queue.h"
#include "features/settings/notifications/preference_repositories.h"

// Whom the user works for and the account's settings: the team selector after sign-in, and the
// settings pages. The notification changes' queue lives here, beyond any one page, so a change
// made just before a page closes is still saved.
class SettingsFeature {
public:
    explicit SettingsFeature(Core& core);

    NotificationPatchQueue& notificationQueue() { return m_notificationQueue; }

private:
    NotificationPreferencesRepository m_notificationPreferences;
    VoicePreferencesRepository m_voicePreferences;
    EngagementAutonomyRepository m_engagementAutonomy;
    NotificationPatchQueue m_notificationQueue;
};
