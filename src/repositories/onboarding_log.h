#pragma once

#include <QLoggingCategory>

// "morvane.onboarding": the onboarding walker, its clients and its cards, and the step-list
// client beside this header (which the command centre's restart still reads from the core).
Q_DECLARE_LOGGING_CATEGORY(lcOnboarding)
