#pragma once

#include <QLoggingCategory>

// "morvane.onboarding": the onboarding walker, its clients and its cards, and the step-list
// onboarding's client.
Q_DECLARE_LOGGING_CATEGORY(lcOnboarding)
