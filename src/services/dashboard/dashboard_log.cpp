/*
 * Defines the logging category that the dashboard modules write to.
 */
#include "services/dashboard/dashboard_log.h"

Q_LOGGING_CATEGORY(lcDashboard, "morvane.dashboard")
