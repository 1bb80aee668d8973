#pragma once

#include <QLoggingCategory>

// "morvane.onboarding": the onboarding walker, its clients and its cards.
Q_DECLARE_LOGGING_CATEGORY(lcOnboarding)
