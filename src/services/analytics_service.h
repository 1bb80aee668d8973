#pragma once

#include <QCoroTask>
#include <QSet>
#include <QString>

// The analytics resource of the main API, as far as the command centre reads it.
class AnalyticsService {
public:
    // GET "/user/social-media-accounts?category=SOCIAL": the lower-case platforms of the active
    // accounts. Never throws: a failure, or a reply that is no success envelope, gives none.
    QCoro::Task<QSet<QString>> getConnectedPlatforms();
};
