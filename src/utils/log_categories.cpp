/*
 * Defines the logging categories declared in the header, tying each variable to the name that
 * logging rules match.
 */
#include "utils/log_categories.h"

Q_LOGGING_CATEGORY(lcNet, "morvane.net")
Q_LOGGING_CATEGORY(lcAuth, "morvane.auth")
Q_LOGGING_CATEGORY(lcRouter, "morvane.router")
Q_LOGGING_CATEGORY(lcNotifications, "morvane.notifications")
Q_LOGGING_CATEGORY(lcUpdate, "morvane.update")
Q_LOGGING_CATEGORY(lcUi, "morvane.ui")
Q_LOGGING_CATEGORY(lcChat, "morvane.chat")
