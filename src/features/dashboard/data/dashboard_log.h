#pragma once

#include <QLoggingCategory>

// "morvane.dashboard": the dashboard's stream, cache, orchestrator, arrangement and badges.
Q_DECLARE_LOGGING_CATEGORY(lcDashboard)
