#pragma once

// The push chain as this machine sees it, and the server's two push checks. Every operation
// ends in a map and never throws: the diagnostics page writes whatever comes back into its log.
//
// The diagnostics map on a platform without push (the desktop) has exactly "timestamp" (local
// ISO-8601), "platform" ("desktop") and "firebase" ("not_supported"): no token, no build mode.
// Where a push service exists it has "timestamp", "platform" and "fcmToken" (null until the
// platform issued one).
//
// The server checks answer {"success": true, "serverResponse": the reply body, "diagnostics"} or
// {"success": false, "error": the failure's text, "diagnostics": read again after the failure}.
// A reply whose envelope reports anything but success ("status" other than "success" or "ok", or
// "success": false) is a failure too, so a check the server refused never reads as passed.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class Clock;
class DioClient;
class PushTokenSource;

class FCMDiagnostics {
public:
    static constexpr const char* kSendTestPath = "/push-notification/send-test";
    static constexpr const char* kVerifyPath = "/push-notification/verify-credentials";

    // tokens: the push token source in use when asked (the notification service's).
    FCMDiagnostics(DioClient& http, std::function<std::shared_ptr<PushTokenSource>()> tokens, Clock& clock);

    QCoro::Task<Json> getTokenDiagnostics();
    // POSTs {"deviceToken": the diagnostics' "fcmToken", "platform": "ANDROID", "environment":
    // the diagnostics' "apnsEnvironment"} (the absent ones as null).
    QCoro::Task<Json> sendTestNotification();
    // POSTs the diagnostics unchanged.
    QCoro::Task<Json> verifyServerCredentials();

private:
    using TokenSource = std::function<std::shared_ptr<PushTokenSource>()>;
    // Static, so that a call whose answer comes late reads nothing of an object that has gone
    // (the client and the clock are the core's, which outlives every feature).
    static QCoro::Task<Json> readDiagnostics(TokenSource tokens, Clock& clock);
    static QCoro::Task<Json> check(DioClient& http, TokenSource tokens, Clock& clock, QString path, bool sendTest);

    DioClient& m_http;
    TokenSource m_tokens;
    Clock& m_clock;
};
