#pragma once

#include <QLoggingCategory>

// "morvane.ads": the ads and social analytics data, their pages and dialogs.
Q_DECLARE_LOGGING_CATEGORY(lcAds)
