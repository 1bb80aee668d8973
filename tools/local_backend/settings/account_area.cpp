// The account calls of the settings pages: the account deletion with its e-mailed code (the code
// is the setting "LOCAL_BACKEND_DELETION_CODE", "123456" when unset; any other is refused), the
// Sign in with Apple revocation, and the automatic-reply preferences (starting at a threshold of
// 4, which none of the page's three levels marks). Each deletion call is counted; the demo
// account stays, so the next sign-in works.

#include "backend_area.h"

namespace {

using Json = BackendArea::Json;

struct AccountAreaStore {
    explicit AccountAreaStore(LocalBackend&) {}
    int deletionRequests = 0;
    int deletionConfirmations = 0;
    int appleRevocations = 0;
    bool autonomyEnabled = true;
    int autonomyThreshold = 4;
};

QString deletionCode()
{
    const QString set = qEnvironmentVariable("LOCAL_BACKEND_DELETION_CODE");
    return set.isEmpty() ? QStringLiteral("123456") : set;
}

Json autonomyPrefs(const AccountAreaStore& store)
{
    return Json{{"prefs", Json{{"enabled", store.autonomyEnabled}, {"threshold", store.autonomyThreshold}}}};
}

void buildAccountArea(BackendArea& area)
{
    area.forService(QStringLiteral("auth"));
    area.post(QStringLiteral("/auth/delete-account/request"), [](const BackendArea::Call& call) {
        ++call.backend.store<AccountAreaStore>().deletionRequests;
        return BackendArea::ok(Json{{"sent", true}});
    });
    area.post(QStringLiteral("/auth/delete-account/confirm"), [](const BackendArea::Call& call) {
        AccountAreaStore& store = call.backend.store<AccountAreaStore>();
        ++store.deletionConfirmations;
        const Json body = call.body();
        const bool good = body.is_object() && body.contains("token") && body["token"].is_string()
            && QString::fromStdString(body["token"].get<std::string>()) == deletionCode();
        if (!good) return BackendArea::error(400, QStringLiteral("Invalid or expired code"));
        return BackendArea::ok(Json{{"deleted", true}});
    });
    area.post(QStringLiteral("/oauth/apple/revoke"), [](const BackendArea::Call& call) {
        ++call.backend.store<AccountAreaStore>().appleRevocations;
        return BackendArea::ok(Json{{"revoked", false}});
    });
    area.forService(QStringLiteral("api"));
    area.get(QStringLiteral("/user/engagement-autonomy-preferences"), [](const BackendArea::Call& call) {
        return BackendArea::ok(autonomyPrefs(call.backend.store<AccountAreaStore>()));
    });
    area.put(QStringLiteral("/user/engagement-autonomy-preferences"), [](const BackendArea::Call& call) {
        AccountAreaStore& store = call.backend.store<AccountAreaStore>();
        const Json body = call.body();
        if (!body.is_object() || !body.contains("enabled") || !body["enabled"].is_boolean() || !body.contains("threshold")
            || !body["threshold"].is_number())
            return BackendArea::error(400, QStringLiteral("enabled and threshold are required"));
        store.autonomyEnabled = body["enabled"].get<bool>();
        store.autonomyThreshold = int(body["threshold"].get<double>());
        return BackendArea::ok(autonomyPrefs(store));
    });
}

} // namespace

LOCAL_BACKEND_AREA(account_settings, 42, buildAccountArea)
