/*
 * Defines the panel's log category, enabled from info level upwards by default.
 */
#include "features/side_panel/panel_log.h"

Q_LOGGING_CATEGORY(lcPanel, "morvane.panel", QtInfoMsg)
