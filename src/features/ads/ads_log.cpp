/*
 * Defines the logging category behind the ads code's debug lines.
 */
#include "features/ads/ads_log.h"

Q_LOGGING_CATEGORY(lcAds, "morvane.ads")
