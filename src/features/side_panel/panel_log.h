#pragma once

// "morvane.panel": the side panel's notifications and frame builds, several lines for each
// keystroke in its editor. Unlike the categories of log_categories.h, its debug lines are off
// unless the category is enabled, in every build ("QT_LOGGING_RULES=morvane.panel.debug=true"
// turns them on).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPanel)
