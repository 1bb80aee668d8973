/*
 * Holds the single definition of the logging category that the header declares.
 */
#include "features/onboarding/onboarding_log.h"

Q_LOGGING_CATEGORY(lcOnboarding, "morvane.onboarding")
