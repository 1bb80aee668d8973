/*
 * Defines the logging category under which the dashboard's code writes.
 */
#include "features/dashboard/data/dashboard_log.h"

Q_LOGGING_CATEGORY(lcDashboard, "morvane.dashboard")
