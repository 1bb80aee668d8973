#pragma once

// One logging category per area of the client, so that a run can turn an area's debug lines on
// or off ("QT_LOGGING_RULES=morvane.net.debug=false"). Every category is on by default.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNet)           // "morvane.net": the HTTP client and its error side
Q_DECLARE_LOGGING_CATEGORY(lcAuth)          // "morvane.auth": sign-in, session, account
Q_DECLARE_LOGGING_CATEGORY(lcRouter)        // "morvane.router"
Q_DECLARE_LOGGING_CATEGORY(lcNotifications) // "morvane.notifications"
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)        // "morvane.update": version check and update notice
Q_DECLARE_LOGGING_CATEGORY(lcUi)            // "morvane.ui": views, dialogs, theme
Q_DECLARE_LOGGING_CATEGORY(lcChat)          // "morvane.chat"
