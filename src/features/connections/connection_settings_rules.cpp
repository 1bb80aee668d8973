#include "features/connections/connection_settings_rules.h"

ConnectionSettingsCards decideConnectionSettingsCards(const ConnectionSettingsFacts& f)
{
    ConnectionSettingsCards c;
    if (!f.connected) {
        c.notConnected = true;
        c.rules = f.hasRules;
        return c;
    }
    c.welcome = f.firstTime;
    c.header = true;
    c.health = !f.firstTime && f.hasId;
    c.watch = f.hasSurfaces;
    if (f.messaging) {
        c.messaging = true;
        c.rules = true;
    } else {
        c.whenTellYou = f.webhookKind;
        c.checkIn = f.pollKind;
    }
    // A messaging channel's handling is fixed: outside a first-time setup there is nothing to save.
    c.saveRow = f.hasId && !(f.messaging && !f.firstTime);
    return c;
}
