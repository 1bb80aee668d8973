#pragma once

// The demo user's social accounts of the social pages (the demo Facebook Page and Instagram
// account with their posts, and the accounts the activity page groups by platform), which the
// one "/sm-accounts" answer lists beside the inbox's accounts.

#include <nlohmann/json.hpp>

#include <QString>

nlohmann::ordered_json socialDemoAccounts(const QString& category);
