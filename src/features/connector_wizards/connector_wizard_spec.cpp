#include "features/connector_wizards/connector_wizard_spec.h"

#include "features/connector_wizards/connector_wizard_texts.h"
#include "utils/json.h"

namespace connector_wizard {

std::optional<QString> errorCode(const Json& failedBody)
{
    if (!failedBody.is_object()) return std::nullopt;
    for (const char* key : {"message", "error"}) {
        const auto it = failedBody.find(key);
        if (it == failedBody.end() || it->is_null()) continue;
        return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::dumpQ(*it);
    }
    return std::nullopt;
}

QString withoutExceptionPrefix(QString text)
{
    const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0) text.remove(at, prefix.size());
    return text;
}

QString sentenceFor(const QList<CodeRule>& rules, const std::optional<QString>& code, const QString& fallback)
{
    if (!code) return fallback;
    for (const CodeRule& rule : rules) {
        for (const QString& c : rule.codes) {
            if (rule.prefix ? code->startsWith(c) : *code == c) return rule.sentence;
        }
    }
    return fallback;
}

namespace {

// A 2xx body counts only as a JSON object; "status" must be exactly "success".
bool succeeded(const Json& reply)
{
    if (!reply.is_object()) return false;
    const auto it = reply.find("status");
    return it != reply.end() && it->is_string() && it->get<std::string>() == "success";
}

QString messageOf(const Json& reply)
{
    if (!reply.is_object()) return {};
    const auto it = reply.find("message");
    if (it == reply.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::dumpQ(*it);
}

} // namespace

ConnectorWizardSpec apiKeyWizard(const ApiKeyConnectorSpec& spec)
{
    ConnectorWizardSpec w;
    w.title = spec.title;
    w.instructionsTitle = spec.instructionsTitle;
    w.instructionsIntro = spec.instructionsIntro;
    w.instructions = spec.steps;
    w.securityNote = spec.securityNote;
    w.entryTitle = spec.enterKeyTitle;
    w.entrySubtitle = spec.enterKeySubtitle;
    WizardFieldSpec key;
    key.key = QStringLiteral("apiKey");
    key.label = spec.keyLabel;
    key.hint = spec.keyHint;
    key.masked = true;
    key.smartPunctuation = false;
    w.fields = {key};
    w.host = MicroserviceHost::api;
    w.path = QStringLiteral("/user-connections");
    w.canSubmit = [](const WizardValues& v) { return !v.value(QStringLiteral("apiKey")).isEmpty(); };
    const QString provider = spec.provider;
    const QString purpose = spec.purpose;
    w.body = [provider, purpose](const WizardValues& v) {
        Json body = Json::object();
        body["provider"] = provider.toStdString();
        body["purpose"] = purpose.toStdString();
        body["authType"] = "API_KEY";
        body["credentials"] = Json{{"apiKey", v.value(QStringLiteral("apiKey")).toStdString()}};
        return body;
    };
    const QString fallback = provider + QStringLiteral("_save_failed");
    w.read = [fallback](const Json& reply, const WizardValues&) {
        if (succeeded(reply)) return WizardReading::success();
        const QString message = messageOf(reply);
        return WizardReading::failure(message.isEmpty() ? fallback : message);
    };
    w.sentence = [](const WizardFailure& f) { return withoutExceptionPrefix(f.text); };
    const QString doneTitle = spec.doneTitle;
    const QString doneMessage = spec.doneMessage;
    w.done = [doneTitle, doneMessage](const QVariantMap&) { return WizardDone{doneTitle, doneMessage}; };
    return w;
}

// ---- the key-setup wizards of the auth service ----

namespace {

WizardFieldSpec plainField(const QString& key, const QString& label, const QString& hint)
{
    WizardFieldSpec f;
    f.key = key;
    f.label = label;
    f.hint = hint;
    return f;
}

WizardFieldSpec secretField(const QString& key, const QString& label, const QString& hint)
{
    WizardFieldSpec f = plainField(key, label, hint);
    f.masked = true;
    f.smartPunctuation = false;
    return f;
}

// The frame of a "Test and save" wizard against the auth service: a 2xx counts only with
// "status" "success"; every failure is read through the connector's code table.
ConnectorWizardSpec keySetup(const QString& title, const QString& path, const QString& vendor, QList<CodeRule> rules,
                             QString fallback)
{
    ConnectorWizardSpec w;
    w.title = title;
    w.host = MicroserviceHost::auth;
    w.path = path;
    w.submitLabel = QStringLiteral("Test and save");
    w.busyLabel = QStringLiteral("Checking…");
    w.savingText = QStringLiteral("Checking with ") + vendor + QStringLiteral("…");
    w.read = [](const Json& reply, const WizardValues&) {
        return succeeded(reply) ? WizardReading::success() : WizardReading::failure();
    };
    w.sentence = [rules = std::move(rules), fallback = std::move(fallback)](const WizardFailure& f) {
        return sentenceFor(rules, f.code, fallback);
    };
    return w;
}

Json textsOf(const WizardValues& v, const QStringList& keys)
{
    Json body = Json::object();
    for (const QString& key : keys) body[key.toStdString()] = v.value(key).toStdString();
    return body;
}

// Only the JSON literal false counts.
bool isFalse(const Json& reply, const char* key)
{
    if (!reply.is_object()) return false;
    const auto it = reply.find(key);
    return it != reply.end() && it->is_boolean() && !it->get<bool>();
}

bool twilioSidValid(const QString& trimmedSid) { return trimmedSid.startsWith(QLatin1String("AC")) && trimmedSid.size() == 34; }

} // namespace

ConnectorWizardSpec twilioWizard()
{
    namespace t = wizard_texts::twilio;
    ConnectorWizardSpec w = keySetup(
        QStringLiteral("Connect Twilio"), QStringLiteral("/oauth/twilio-key-setup"), QStringLiteral("Twilio"),
        {{{QStringLiteral("twilio_invalid_credentials")}, false, t::invalidCredentials},
         {{QStringLiteral("twilio_unreachable"), QStringLiteral("twilio_upstream_error"), QStringLiteral("twilio_unexpected_response")},
          true, t::unreachable},
         {{QStringLiteral("missing_credentials")}, false, t::missing},
         {{QStringLiteral("twilio_persist_failed")}, false, t::persistFailed}},
        t::fallback);
    w.instructionsTitle = t::instructionsTitle;
    w.instructionsIntro = t::instructionsIntro;
    w.instructions = t::instructions();
    w.securityNote = t::securityNote;
    w.entryTitle = t::entryTitle;
    w.entrySubtitle = t::entrySubtitle;
    WizardFieldSpec sid = plainField(QStringLiteral("accountSid"), QStringLiteral("Account SID"), t::sidHint);
    sid.note = t::sidNote;
    sid.warning = [](const QString& value) { return value.isEmpty() || twilioSidValid(value) ? QString() : t::sidWarning; };
    w.fields = {sid, secretField(QStringLiteral("authToken"), QStringLiteral("Auth Token"), QStringLiteral("your twilio auth token"))};
    w.canSubmit = [](const WizardValues& v) {
        return twilioSidValid(v.value(QStringLiteral("accountSid"))) && v.value(QStringLiteral("authToken")).size() == 32;
    };
    w.body = [](const WizardValues& v) { return textsOf(v, {QStringLiteral("accountSid"), QStringLiteral("authToken")}); };
    w.read = [](const Json& reply, const WizardValues&) {
        if (!succeeded(reply)) return WizardReading::failure();
        const auto it = reply.find("webhookUrl");
        if (it == reply.end() || it->is_null()) return WizardReading::success();
        if (!it->is_string()) return WizardReading::failure();
        return WizardReading::success({{QStringLiteral("webhookUrl"), QString::fromStdString(it->get<std::string>())}});
    };
    w.doneAsList = true;
    w.doneSteps = t::whereItGoes();
    w.copiedToast = QStringLiteral("Copied — paste it into Twilio");
    w.done = [](const QVariantMap& result) {
        if (!result.contains(QStringLiteral("webhookUrl")))
            return WizardDone{QStringLiteral("Credentials saved"), t::noWebhook, true, QStringLiteral("noWebhook")};
        return WizardDone{QStringLiteral("Credentials saved"), t::oneMoreStep, false, QStringLiteral("webhook")};
    };
    return w;
}

ConnectorWizardSpec telegramBotWizard()
{
    namespace t = wizard_texts::telegram_bot;
    ConnectorWizardSpec w = keySetup(
        QStringLiteral("Connect Telegram"), QStringLiteral("/oauth/telegram-key-setup"), QStringLiteral("Telegram"),
        {{{QStringLiteral("telegram_invalid_token")}, false, t::invalidToken},
         {{QStringLiteral("telegram_unreachable"), QStringLiteral("telegram_upstream_error"),
           QStringLiteral("telegram_unexpected_response")},
          true, t::unreachable},
         {{QStringLiteral("missing_bot_token")}, false, t::missing},
         {{QStringLiteral("telegram_persist_failed")}, false, t::persistFailed}},
        t::fallback);
    w.instructionsTitle = t::instructionsTitle;
    w.instructionsIntro = t::instructionsIntro;
    w.instructions = t::instructions();
    w.securityNote = t::securityNote;
    w.entryTitle = t::entryTitle;
    w.entrySubtitle = t::entrySubtitle;
    w.fields = {secretField(QStringLiteral("botToken"), QStringLiteral("Bot token"), t::exampleToken)};
    w.canSubmit = [](const WizardValues& v) { return v.value(QStringLiteral("botToken")).contains(QLatin1Char(':')); };
    w.body = [](const WizardValues& v) { return textsOf(v, {QStringLiteral("botToken")}); };
    w.read = [](const Json& reply, const WizardValues&) {
        if (!succeeded(reply)) return WizardReading::failure();
        return WizardReading::success({{QStringLiteral("deliveryFailed"), isFalse(reply, "webhookRegistered")}});
    };
    w.done = [](const QVariantMap& result) {
        if (result.value(QStringLiteral("deliveryFailed")).toBool())
            return WizardDone{QStringLiteral("Bot token saved"), t::deliveryFailed, true, QStringLiteral("deliveryFailed")};
        return WizardDone{QStringLiteral("Telegram connected"), QStringLiteral("I'll start watching your bot's chats.")};
    };
    return w;
}

ConnectorWizardSpec mailgunWizard()
{
    namespace t = wizard_texts::mailgun;
    ConnectorWizardSpec w = keySetup(
        QStringLiteral("Connect Mailgun"), QStringLiteral("/oauth/mailgun-key-setup"), QStringLiteral("Mailgun"),
        {{{QStringLiteral("mailgun_invalid_credentials")}, false, t::invalidCredentials},
         {{QStringLiteral("mailgun_unreachable"), QStringLiteral("mailgun_upstream_error"),
           QStringLiteral("mailgun_unexpected_response")},
          true, t::unreachable},
         {{QStringLiteral("missing_credentials")}, false, t::missing},
         {{QStringLiteral("mailgun_persist_failed")}, false, t::persistFailed}},
        t::fallback);
    w.instructionsTitle = t::instructionsTitle;
    w.instructionsIntro = t::instructionsIntro;
    w.instructions = t::instructions();
    w.securityNote = t::securityNote;
    w.entryTitle = t::entryTitle;
    w.entrySubtitle = t::entrySubtitle;
    WizardFieldSpec region;
    region.key = QStringLiteral("region");
    region.label = QStringLiteral("Region");
    region.kind = WizardFieldSpec::Kind::choice;
    region.initial = QStringLiteral("us");
    region.options = {{QStringLiteral("us"), QStringLiteral("US")}, {QStringLiteral("eu"), QStringLiteral("EU")}};
    w.fields = {plainField(QStringLiteral("domain"), QStringLiteral("Sending domain"), t::exampleDomain), region,
                secretField(QStringLiteral("apiKey"), QStringLiteral("API key"), QStringLiteral("your mailgun api key")),
                secretField(QStringLiteral("webhookSigningKey"), QStringLiteral("Signing key"),
                            QStringLiteral("your mailgun signing key — not the API key"))};
    w.canSubmit = [](const WizardValues& v) {
        return !v.value(QStringLiteral("apiKey")).isEmpty() && v.value(QStringLiteral("domain")).contains(QLatin1Char('.'))
            && !v.value(QStringLiteral("webhookSigningKey")).isEmpty();
    };
    w.body = [](const WizardValues& v) {
        return textsOf(v, {QStringLiteral("apiKey"), QStringLiteral("domain"), QStringLiteral("region"), QStringLiteral("webhookSigningKey")});
    };
    w.read = [](const Json& reply, const WizardValues&) {
        if (!succeeded(reply)) return WizardReading::failure();
        return WizardReading::success({{QStringLiteral("forwardingFailed"), isFalse(reply, "webhookRegistered")}});
    };
    w.done = [](const QVariantMap& result) {
        if (result.value(QStringLiteral("forwardingFailed")).toBool())
            return WizardDone{QStringLiteral("Details saved"), t::forwardingFailed, true, QStringLiteral("forwardingFailed")};
        return WizardDone{QStringLiteral("Mailgun connected"), QStringLiteral("I'll start watching mail sent to your domain.")};
    };
    return w;
}

ConnectorWizardSpec razorpayWizard()
{
    namespace t = wizard_texts::razorpay;
    ConnectorWizardSpec w;
    w.title = QStringLiteral("Connect Razorpay");
    w.host = MicroserviceHost::auth;
    w.path = QStringLiteral("/oauth/razorpay/byok");
    w.submitLabel = QStringLiteral("Test and save");
    w.busyLabel = QStringLiteral("Checking…");
    w.savingText = QStringLiteral("Checking with Razorpay…");
    w.instructionsTitle = t::instructionsTitle;
    w.instructionsIntro = t::instructionsIntro;
    w.instructions = t::instructions();
    w.securityNote = t::securityNote;
    w.entryTitle = QStringLiteral("Paste the keys");
    w.entrySubtitle = QStringLiteral("I'll test them against Razorpay before saving.");
    w.fields = {plainField(QStringLiteral("keyId"), QStringLiteral("Key ID"), t::keyIdHint),
                secretField(QStringLiteral("keySecret"), QStringLiteral("Key Secret"), QStringLiteral("your razorpay key secret"))};
    w.canSubmit = [](const WizardValues& v) {
        return v.value(QStringLiteral("keyId")).startsWith(QLatin1String("rzp_")) && v.value(QStringLiteral("keySecret")).size() >= 16;
    };
    w.body = [](const WizardValues& v) { return textsOf(v, {QStringLiteral("keyId"), QStringLiteral("keySecret")}); };
    w.read = [](const Json& reply, const WizardValues& v) {
        if (succeeded(reply)) return WizardReading::success({{QStringLiteral("keyId"), v.value(QStringLiteral("keyId"))}});
        const QString message = messageOf(reply);
        return WizardReading::failure(message.isEmpty() ? QStringLiteral("razorpay_byok_failed") : message);
    };
    // The codes are searched for in the failure's text, and in the body of a failed reply (whose
    // code the client's failure text does not carry).
    w.sentence = [](const WizardFailure& f) {
        const QString searched = f.code.value_or(f.text);
        static const QList<QPair<QString, QString>> codes{
            {QStringLiteral("razorpay_invalid_keys"), t::invalidKeys},
            {QStringLiteral("razorpay_unreachable"), t::unreachable},
            {QStringLiteral("razorpay_upstream_error"), t::unreachable},
            {QStringLiteral("missing_credentials"), QStringLiteral("Key ID or Key Secret was blank.")}};
        for (const auto& [code, sentence] : codes)
            if (searched.contains(code)) return sentence;
        for (const auto& [code, sentence] : codes)
            if (f.text.contains(code)) return sentence;
        return withoutExceptionPrefix(f.text);
    };
    w.done = [](const QVariantMap& result) {
        const QString keyId = result.value(QStringLiteral("keyId")).toString();
        return WizardDone{QStringLiteral("Razorpay connected"),
                          QStringLiteral("I'll start sweeping payments on cadence. Key ID: ") + (keyId.isEmpty() ? QStringLiteral("-") : keyId)};
    };
    return w;
}

ConnectorWizardSpec azureOpenAiWizard()
{
    ConnectorWizardSpec w = apiKeyWizard(wizard_texts::azureOpenAi());
    w.submitLabel = QStringLiteral("Save credentials");
    WizardFieldSpec endpoint = plainField(QStringLiteral("baseUrl"), QStringLiteral("Resource Endpoint"), wizard_texts::azureOpenAiEndpoint);
    endpoint.keyboard = QStringLiteral("url");
    w.fields << endpoint;
    w.canSubmit = [](const WizardValues& v) {
        return !v.value(QStringLiteral("apiKey")).isEmpty() && !v.value(QStringLiteral("baseUrl")).isEmpty();
    };
    const auto base = w.body;
    w.body = [base](const WizardValues& v) {
        Json body = base(v);
        body["config"] = Json{{"baseUrl", v.value(QStringLiteral("baseUrl")).toStdString()}};
        return body;
    };
    return w;
}

std::optional<ConnectorWizardSpec> specFor(const QString& page)
{
    if (page == QLatin1String("AlohaaStreamingSetupPage")) return apiKeyWizard(wizard_texts::alohaaStreaming());
    if (page == QLatin1String("GnaniSetupPage")) return apiKeyWizard(wizard_texts::gnani());
    if (page == QLatin1String("OpenAiSetupPage")) return apiKeyWizard(wizard_texts::openAi());
    if (page == QLatin1String("AzureOpenAiSetupPage")) return azureOpenAiWizard();
    if (page == QLatin1String("HeygenSetupPage")) return apiKeyWizard(wizard_texts::heygen());
    if (page == QLatin1String("BolnaSetupPage")) return apiKeyWizard(wizard_texts::bolna());
    if (page == QLatin1String("AlohaaSetupPage")) return apiKeyWizard(wizard_texts::alohaa());
    if (page == QLatin1String("TwilioSetupPage")) return twilioWizard();
    if (page == QLatin1String("TelegramSetupPage")) return telegramBotWizard();
    if (page == QLatin1String("MailgunSetupPage")) return mailgunWizard();
    if (page == QLatin1String("RazorpayByokSetupPage")) return razorpayWizard();
    return std::nullopt;
}

QStringList pages()
{
    return {QStringLiteral("AlohaaStreamingSetupPage"), QStringLiteral("GnaniSetupPage"), QStringLiteral("OpenAiSetupPage"),
            QStringLiteral("AzureOpenAiSetupPage"), QStringLiteral("HeygenSetupPage"), QStringLiteral("BolnaSetupPage"),
            QStringLiteral("AlohaaSetupPage"), QStringLiteral("TwilioSetupPage"), QStringLiteral("TelegramSetupPage"),
            QStringLiteral("MailgunSetupPage"), QStringLiteral("RazorpayByokSetupPage")};
}

} // namespace connector_wizard
