// The connector wizards' endpoints: the API keys saved on "/user-connections" and the key
// set-ups of the auth service, each answering success for one scripted set of values and the
// backend's own refusals for others, so every sentence of the wizards can be tried by hand.
//   "/user-connections": a key beginning "good" is saved, "revoked" is refused with a message,
//     any other key without one.
//   Twilio: the token "wrongwrongwrongwrongwrongwrong00" is refused; the SID of 32 zeros after
//     "AC" saves without a webhook address.
//   Telegram bot: a token beginning "000000000:" saves without delivery; one holding "bad" is
//     refused.
//   Mailgun: a domain ending ".eu" lives in the EU, any other in the US; the other region is
//     refused; a domain beginning "noforward." saves without forwarding.
//   Razorpay: an "rzp_test_" Key ID is accepted, any other refused.
//   Telegram account: any phone gets a login token; the code "12345" signs in, "22222" asks for
//     the two-step password "hunter2"; every other code or password is refused.
//   App Store Connect: any key validates with three apps, except the Key ID "REVOKED1"; Google
//     Play: "com.denied.app" is refused with 403 and "com.broken.app" answers "ok" false.
//   AWS: the key ID "AKIAGOODKEY00000" is accepted; "AKIASTSDENIED000" is refused with only an
//     "error"; the region "xx-nowhere-1" is not a region; any other key does not authenticate.
//   Azure: the secret "good-secret" is accepted, "throttled!" is throttled (both "message" and
//     "error"), any other refused.
//   Google Cloud: a key naming "discover" finds its table, "notable" saves without one, a given
//     table is read as given, "denied" cannot read it; any other key is refused.
//   Jira: the token "good-token" is accepted; a site holding "timeout" times out upstream, one
//     holding "mystery" answers a code the page does not know; any other token is refused.

#include "backend_area.h"
#include "connector_wizards/wizard_connections.h"

namespace {

using Json = BackendArea::Json;

QString textOf(const Json& body, const char* key)
{
    if (!body.is_object()) return {};
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

loopback::Reply wizardSuccess(Json extra = Json::object())
{
    Json body = {{"status", "success"}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return BackendArea::json(body);
}

loopback::Reply refusedWith(const char* code, int status = 400) { return BackendArea::json(Json{{"message", code}}, status); }

WizardConnectionStore& wizardStore(const BackendArea::Call& call) { return call.backend.store<WizardConnectionStore>(); }

void buildConnectorWizards(BackendArea& area)
{
    area.post("/user-connections", [](const BackendArea::Call& call) {
        const Json body = call.body();
        const QString provider = textOf(body, "provider");
        const QString key = body.is_object() && body.contains("credentials") ? textOf(body["credentials"], "apiKey") : QString();
        if (key.startsWith(QLatin1String("good"))) {
            wizardStore(call).connect(provider);
            return BackendArea::json(Json{{"status", "success"}, {"data", {{"provider", provider.toStdString()}}}});
        }
        if (key.startsWith(QLatin1String("revoked"))) return BackendArea::json(Json{{"status", "error"}, {"message", "That key was revoked."}});
        return BackendArea::json(Json{{"status", "error"}});
    });

    area.forService(QStringLiteral("auth"));
    area.post("/oauth/twilio-key-setup", [](const BackendArea::Call& call) {
        const Json body = call.body();
        const QString sid = textOf(body, "accountSid");
        const QString token = textOf(body, "authToken");
        if (sid.isEmpty() || token.isEmpty()) return refusedWith("missing_credentials");
        if (token == QLatin1String("wrongwrongwrongwrongwrongwrong00")) return refusedWith("twilio_invalid_credentials");
        wizardStore(call).connect(QStringLiteral("twilio"), {}, true);
        if (sid == QStringLiteral("AC") + QString(32, QLatin1Char('0'))) return wizardSuccess();
        return wizardSuccess({{"webhookUrl", "https://hooks.localhost/twilio/inbound/" + sid.toStdString()}});
    });
    area.post("/oauth/telegram-key-setup", [](const BackendArea::Call& call) {
        const QString token = textOf(call.body(), "botToken");
        if (token.isEmpty()) return refusedWith("missing_bot_token");
        if (token.contains(QLatin1String("bad"))) return refusedWith("telegram_invalid_token");
        wizardStore(call).connect(QStringLiteral("telegram"), {}, true);
        return wizardSuccess({{"webhookRegistered", !token.startsWith(QLatin1String("000000000:"))}});
    });
    area.post("/oauth/mailgun-key-setup", [](const BackendArea::Call& call) {
        const Json body = call.body();
        const QString domain = textOf(body, "domain");
        if (domain.isEmpty() || textOf(body, "apiKey").isEmpty() || textOf(body, "webhookSigningKey").isEmpty())
            return refusedWith("missing_credentials");
        const QString home = domain.endsWith(QLatin1String(".eu")) ? QStringLiteral("eu") : QStringLiteral("us");
        if (textOf(body, "region") != home) return refusedWith("mailgun_invalid_credentials");
        wizardStore(call).connect(QStringLiteral("mailgun"), {}, true);
        return wizardSuccess({{"webhookRegistered", !domain.startsWith(QLatin1String("noforward."))}});
    });
    area.post("/oauth/razorpay/byok", [](const BackendArea::Call& call) {
        const Json body = call.body();
        if (textOf(body, "keyId").isEmpty() || textOf(body, "keySecret").isEmpty()) return refusedWith("missing_credentials");
        if (!textOf(body, "keyId").startsWith(QLatin1String("rzp_test_"))) return refusedWith("razorpay_invalid_keys");
        wizardStore(call).connect(QStringLiteral("razorpay"), {}, true);
        return wizardSuccess();
    });

    area.post("/oauth/telegram-user/send-code", [](const BackendArea::Call& call) {
        const QString phone = textOf(call.body(), "phone");
        if (phone.isEmpty()) return refusedWith("missing_phone");
        if (!phone.startsWith(QLatin1Char('+'))) return refusedWith("telegram_user_phone_invalid");
        return wizardSuccess({{"loginToken", "login-" + std::to_string(++wizardStore(call).logins)}});
    });
    area.post("/oauth/telegram-user/sign-in", [](const BackendArea::Call& call) {
        const Json body = call.body();
        if (!textOf(body, "loginToken").startsWith(QLatin1String("login-"))) return refusedWith("invalid_login_token");
        const QString code = textOf(body, "code");
        if (code == QLatin1String("12345")) {
            wizardStore(call).connect(QStringLiteral("telegram_user"));
            return wizardSuccess();
        }
        if (code == QLatin1String("22222")) return BackendArea::json(Json{{"status", "password_needed"}});
        return refusedWith("telegram_user_code_invalid");
    });
    area.post("/oauth/telegram-user/verify-password", [](const BackendArea::Call& call) {
        const Json body = call.body();
        if (!textOf(body, "loginToken").startsWith(QLatin1String("login-"))) return refusedWith("invalid_login_token");
        if (textOf(body, "password") != QLatin1String("hunter2")) return refusedWith("telegram_user_password_invalid");
        wizardStore(call).connect(QStringLiteral("telegram_user"));
        return wizardSuccess();
    });

    area.post("/oauth/asc-key-setup", [](const BackendArea::Call& call) {
        const Json body = call.body();
        if (textOf(body, "keyId") == QLatin1String("REVOKED1"))
            return BackendArea::json(Json{{"ok", false}, {"error", "That key was revoked in App Store Connect."}});
        return BackendArea::json(Json{{"ok", true},
                                      {"connectionId", "asc-conn-1"},
                                      {"apps", Json::array({Json{{"id", "a1"}, {"name", "Acme Notes"}, {"bundleId", "com.acme.notes"}},
                                                            Json{{"id", "a2"}},
                                                            Json{{"id", 1234567}, {"name", "Acme Budget"}, {"bundleId", "com.acme.budget"}}})}});
    });
    area.post("/oauth/asc-provision", [](const BackendArea::Call& call) {
        wizardStore(call).connect(QStringLiteral("apple"), QStringLiteral("app_store_connect"));
        return BackendArea::json(Json{{"ok", true}});
    });
    area.post("/oauth/play-key-setup", [](const BackendArea::Call& call) {
        const QString package = textOf(call.body(), "packageName");
        if (package == QLatin1String("com.denied.app")) return BackendArea::json(Json{{"ok", false}, {"error", "forbidden"}}, 403);
        if (package == QLatin1String("com.broken.app"))
            return BackendArea::json(Json{{"ok", false}, {"error", "The Play Developer API is not enabled on this project."}});
        return BackendArea::json(Json{{"ok", true}, {"connectionId", "play-conn-1"}, {"app", {{"name", "Acme for Android"}}}});
    });
    area.post("/oauth/play-provision", [](const BackendArea::Call& call) {
        wizardStore(call).connect(QStringLiteral("google"), QStringLiteral("google_play_console"));
        return BackendArea::json(Json{{"ok", true}});
    });

    area.post("/oauth/aws-key-setup", [](const BackendArea::Call& call) {
        const Json body = call.body();
        const QString keyId = textOf(body, "accessKeyId");
        if (keyId.isEmpty() || textOf(body, "secretAccessKey").isEmpty() || textOf(body, "region").isEmpty())
            return refusedWith("missing_credentials");
        if (textOf(body, "region") == QLatin1String("xx-nowhere-1")) return refusedWith("aws_invalid_region");
        if (keyId == QLatin1String("AKIASTSDENIED000")) return BackendArea::json(Json{{"error", "aws_sts_denied"}}, 403);
        if (keyId != QLatin1String("AKIAGOODKEY00000")) return refusedWith("aws_invalid_credentials");
        wizardStore(call).connect(QStringLiteral("aws"), QStringLiteral("aws_cost"));
        return wizardSuccess();
    });
    area.post("/oauth/azure-key-setup", [](const BackendArea::Call& call) {
        const QString secret = textOf(call.body(), "clientSecret");
        if (secret == QLatin1String("throttled!")) return BackendArea::json(Json{{"message", "azure_throttled"}, {"error", "x"}}, 429);
        if (secret != QLatin1String("good-secret")) return refusedWith("azure_invalid_client_secret");
        wizardStore(call).connect(QStringLiteral("azure"), QStringLiteral("azure_cost"));
        return wizardSuccess();
    });
    area.post("/oauth/gcp-key-setup", [](const BackendArea::Call& call) {
        const Json body = call.body();
        const QString key = textOf(body, "jsonKey");
        const QString table = textOf(body, "billingExportTable");
        if (key.contains(QLatin1String("denied"))) return refusedWith("gcp_bigquery_denied", 403);
        Json extra = Json::object();
        if (!table.isEmpty()) {
            extra = {{"billingExportTable", table.toStdString()}, {"billingExportTableDiscovered", false}};
        } else if (key.contains(QLatin1String("discover"))) {
            extra = {{"billingExportTable", "acme-prod.billing.gcp_billing_export_v1_01A2B3_C4D5E6_F7A8B9"},
                     {"billingExportTableDiscovered", true}};
        } else if (!key.contains(QLatin1String("notable"))) {
            return refusedWith("gcp_token_mint_failed");
        }
        wizardStore(call).connect(QStringLiteral("gcp"), QStringLiteral("gcp_cost"));
        return wizardSuccess(extra);
    });
    area.post("/oauth/jira-key-setup", [](const BackendArea::Call& call) {
        const Json body = call.body();
        const QString site = textOf(body, "siteUrl");
        if (site.contains(QLatin1String("timeout"))) return refusedWith("jira_upstream_error_timeout", 502);
        if (site.contains(QLatin1String("mystery"))) return refusedWith("jira_mystery_code");
        if (textOf(body, "apiToken") != QLatin1String("good-token")) return refusedWith("jira_invalid_credentials", 401);
        wizardStore(call).connect(QStringLiteral("jira"), QStringLiteral("jira"));
        return wizardSuccess();
    });
}

} // namespace

LOCAL_BACKEND_AREA(connector_wizards, 115, buildConnectorWizards)
