#pragma once

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>

class DioClient;

// The user's connected social accounts: the lower-case platforms of the active ones and the
// display name of each account by its platform user id.
struct SocialAccountsResult {
    QSet<QString> platforms;
    QHash<QString, QString> accountNames;

    static SocialAccountsResult empty() { return {}; }
};

// The connected-accounts resource of the main API ("/user/social-media-accounts"), which the
// command centre and the analytics pages read. It keeps nothing but the shared HTTP client.
class ConnectedAccountsClient {
public:
    explicit ConnectedAccountsClient(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/user/social-media-accounts?category=SOCIAL". Only a "success" envelope counts, and
    // only accounts whose "accountStatus" is active in any case. Never throws: a failure is
    // logged and gives the empty result.
    QCoro::Task<SocialAccountsResult> getConnectedAccounts();
    // The platforms of getConnectedAccounts(); never throws.
    QCoro::Task<QSet<QString>> getConnectedPlatforms();

private:
    DioClient& m_http;
};
