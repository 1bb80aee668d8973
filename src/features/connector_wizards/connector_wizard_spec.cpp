/*
 * Builds the ConnectorWizardSpec behind a wizard page: its texts, its entry fields, and the
 * functions that check the input, form the request, read the reply and word the outcome. specFor
 * picks a builder by page name, and the builders stack: azureOpenAiWizard extends apiKeyWizard,
 * cloudKeySetup extends keySetup, and razorpayWizard fills its spec on its own. Data runs from the
 * typed values through canSubmit and body into the request, then from the reply through read into
 * either done, with a result map, or sentence, with a failure. These steps are tied together by
 * string keys alone, so a field key must match in fields, canSubmit and body, and a result key
 * must match in read and done.
 */
#include "features/connector_wizards/connector_wizard_spec.h"

#include "features/connector_wizards/cloud_wizard_texts.h"
#include "features/connector_wizards/connector_wizard_texts.h"
#include "utils/json.h"

#include <QRegularExpression>

namespace connector_wizard {

// Pulls the code that sentenceFor matches out of a failed reply's body. A body that is not an
// object, or that has neither key with a non-null value, gives nullopt, which sentenceFor turns
// into the connector's fallback sentence.
std::optional<QString> errorCode(const Json& failedBody)
{
    if (!failedBody.is_object()) return std::nullopt;
    // The order decides: "message" wins when both keys are set. A null "message" does not end the
    // search, so {"message": null, "error": "twilio_unreachable"} still gives twilio_unreachable.
    for (const char* key : {"message", "error"}) {
        const auto it = failedBody.find(key);
        if (it == failedBody.end() || it->is_null()) continue;
        // get<std::string> throws on a value of another type, so a number or an object is turned
        // into its JSON text instead: a "message" of 42 gives the code "42".
        return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::dumpQ(*it);
    }
    return std::nullopt;
}

// Takes out the first "Exception: " wherever it stands, not just at the start, and leaves later
// ones in place: "Exception: key refused" becomes "key refused". Text without the marker comes
// back unchanged. The parameter is a copy, so the caller's text is not altered.
QString withoutExceptionPrefix(QString text)
{
    const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0) text.remove(at, prefix.size());
    return text;
}

// Walks the rules in their listed order and returns the first match, so when two rules could match
// one code, the earlier one wins. Matching is case-sensitive. A missing code and an unknown code
// both end at the fallback.
QString sentenceFor(const QList<CodeRule>& rules, const std::optional<QString>& code, const QString& fallback)
{
    if (!code) return fallback;
    for (const CodeRule& rule : rules) {
        for (const QString& c : rule.codes) {
            // A prefix rule covers codes with a tail: "twilio_upstream_error_503" starts with
            // "twilio_upstream_error" and gets its sentence. An exact rule refuses the same tail,
            // so "twilio_persist_failed_2" falls through to the fallback.
            if (rule.prefix ? code->startsWith(c) : *code == c) return rule.sentence;
        }
    }
    return fallback;
}

namespace {

// A 2xx body counts only as a JSON object; "status" must be exactly "success".
bool succeeded(const Json& reply)
{
    // A true result also proves to the callers that the reply is an object, which is why the read
    // functions can call find on it straight after this check.
    if (!reply.is_object()) return false;
    const auto it = reply.find("status");
    return it != reply.end() && it->is_string() && it->get<std::string>() == "success";
}

// Gives an empty string when the reply is no object or its "message" is absent or null, and
// callers answer that with their own fallback code. Unlike errorCode it does not look at "error".
// A non-string message comes back as its JSON text.
QString messageOf(const Json& reply)
{
    if (!reply.is_object()) return {};
    const auto it = reply.find("message");
    if (it == reply.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::dumpQ(*it);
}

} // namespace

// Turns the plain texts of an API-key connector into a full wizard with one masked field. The step
// count and button labels are not touched here, so they keep the defaults of ConnectorWizardSpec
// unless a caller such as azureOpenAiWizard sets them afterwards.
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
    // This key is the name under which canSubmit and body below look the value up, and
    // azureOpenAiWizard relies on it too. Renaming it in one place would make the lookups find
    // nothing.
    key.key = QStringLiteral("apiKey");
    key.label = spec.keyLabel;
    key.hint = spec.keyHint;
    key.masked = true;
    key.smartPunctuation = false;
    w.fields = {key};
    w.host = MicroserviceHost::api;
    w.path = QStringLiteral("/user-connections");
    w.canSubmit = [](const WizardValues& v) { return !v.value(QStringLiteral("apiKey")).isEmpty(); };
    // Copied out because the lambdas live on in the returned spec, while the argument may be a
    // temporary that is gone once this call ends. Capturing the reference would leave them reading
    // a dead object.
    const QString provider = spec.provider;
    const QString purpose = spec.purpose;
    w.body = [provider, purpose](const WizardValues& v) {
        Json body = Json::object();
        body["provider"] = provider.toStdString();
        body["purpose"] = purpose.toStdString();
        body["authType"] = "API_KEY";
        // The double braces matter: a list holding one pair whose first item is a string becomes a
        // JSON object, so the credential is sent nested as "credentials": {"apiKey": "..."} and
        // not at the top level of the body.
        body["credentials"] = Json{{"apiKey", v.value(QStringLiteral("apiKey")).toStdString()}};
        return body;
    };
    // Stands in when a reply is not a success and carries no message. A provider called "demo"
    // would give "demo_save_failed".
    const QString fallback = provider + QStringLiteral("_save_failed");
    // Returns the backend's own message as the failure when there is one. No code table is
    // involved here, in contrast to the wizards made by keySetup.
    w.read = [fallback](const Json& reply, const WizardValues&) {
        if (succeeded(reply)) return WizardReading::success();
        const QString message = messageOf(reply);
        return WizardReading::failure(message.isEmpty() ? fallback : message);
    };
    // Looks at the failure's text and ignores its code, so a user sees the message itself with the
    // exception marker cut out.
    w.sentence = [](const WizardFailure& f) { return withoutExceptionPrefix(f.text); };
    const QString doneTitle = spec.doneTitle;
    const QString doneMessage = spec.doneMessage;
    // The result map is ignored, since read above returns success without any entries. The fields
    // of WizardDone left out here keep their defaults, so no alert, variant or detail is chosen by
    // this builder.
    w.done = [doneTitle, doneMessage](const QVariantMap&) { return WizardDone{doneTitle, doneMessage}; };
    return w;
}

// ---- the key-setup wizards of the auth service ----

namespace {

// Sets the three texts a field needs and leaves the kind, the masking, the keyboard and the
// initial value at the defaults of WizardFieldSpec. Callers adjust the returned copy when they
// need more, as the Twilio SID does with its note and warning.
WizardFieldSpec plainField(const QString& key, const QString& label, const QString& hint)
{
    WizardFieldSpec f;
    f.key = key;
    f.label = label;
    f.hint = hint;
    return f;
}

// Masking does more than hide the text: masked fields are the ones WizardFieldModel::clearSecrets
// empties, so a credential made with plainField would stay in the form after saving. Smart
// punctuation is off because a keyboard that swaps quotes or dashes would change the credential.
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
    // The caller still has to supply the instruction and entry texts, the fields, canSubmit, body
    // and done. It may also replace read, as the wizards with extra reply data do.
    ConnectorWizardSpec w;
    w.title = title;
    w.host = MicroserviceHost::auth;
    w.path = path;
    w.submitLabel = QStringLiteral("Test and save");
    w.busyLabel = QStringLiteral("Checking…");
    w.savingText = QStringLiteral("Checking with ") + vendor + QStringLiteral("…");
    // Drops whatever message a reply without success carries and returns a bare failure, and puts
    // nothing in the result on success. A connector whose done step needs data from the reply has
    // to set its own read.
    w.read = [](const Json& reply, const WizardValues&) {
        return succeeded(reply) ? WizardReading::success() : WizardReading::failure();
    };
    // The rules and the fallback are moved into the lambda, which then owns them for as long as
    // the spec or a copy of it lives. A failure without a code, such as one with no readable body,
    // gets the fallback sentence.
    w.sentence = [rules = std::move(rules), fallback = std::move(fallback)](const WizardFailure& f) {
        return sentenceFor(rules, f.code, fallback);
    };
    return w;
}

// Builds a flat body of strings in which the field keys double as the JSON property names.
// Renaming a field therefore changes the request the backend sees, and not just the form. The
// order of the keys does not have to follow the order of the fields.
Json textsOf(const WizardValues& v, const QStringList& keys)
{
    Json body = Json::object();
    for (const QString& key : keys) body[key.toStdString()] = v.value(key).toStdString();
    return body;
}

// Only the JSON literal false counts.
bool isFalse(const Json& reply, const char* key)
{
    // An absent key, null, 0 and the string "false" all give false here. Telegram and Mailgun use
    // this so that a reply which says nothing about its webhook counts as working, and the alert
    // appears on an explicit denial alone.
    if (!reply.is_object()) return false;
    const auto it = reply.find(key);
    return it != reply.end() && it->is_boolean() && !it->get<bool>();
}

// Checks the shape and not the characters: "AC" plus 32 more makes 34. It counts on trimmed input,
// because one trailing space would make 35 and refuse a good SID. Both the field's warning and
// canSubmit use it, so they cannot disagree.
bool twilioSidValid(const QString& trimmedSid) { return trimmedSid.startsWith(QLatin1String("AC")) && trimmedSid.size() == 34; }

} // namespace

// Adds to the keySetup frame a SID check with a live warning and a done step with two variants,
// chosen by whether the reply brought a webhook address.
ConnectorWizardSpec twilioWizard()
{
    namespace t = wizard_texts::twilio;
    // Each rule reads as codes, prefix flag, sentence. The second rule is a prefix rule, so three
    // families of codes, with or without a tail, share the one "unreachable" sentence. The others
    // need an exact match.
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
    // An empty field gives no warning, so the page does not complain before the user has typed.
    // "AC12" is neither empty nor 34 long and does warn. The empty case still blocks the save,
    // because canSubmit calls twilioSidValid without this exception.
    sid.warning = [](const QString& value) { return value.isEmpty() || twilioSidValid(value) ? QString() : t::sidWarning; };
    w.fields = {sid, secretField(QStringLiteral("authToken"), QStringLiteral("Auth Token"), QStringLiteral("your twilio auth token"))};
    // The token must be exactly 32 characters, not at least 32, so a paste that lost or gained a
    // character keeps the button off.
    w.canSubmit = [](const WizardValues& v) {
        return twilioSidValid(v.value(QStringLiteral("accountSid"))) && v.value(QStringLiteral("authToken")).size() == 32;
    };
    w.body = [](const WizardValues& v) { return textsOf(v, {QStringLiteral("accountSid"), QStringLiteral("authToken")}); };
    // Replaces the read from keySetup in order to carry the webhook address into the result.
    w.read = [](const Json& reply, const WizardValues&) {
        if (!succeeded(reply)) return WizardReading::failure();
        const auto it = reply.find("webhookUrl");
        // The credentials were saved even without an address, so absent or null is still a
        // success, only with an empty result. The next line treats an address of another type as a
        // failure, which also keeps get<std::string> from throwing.
        if (it == reply.end() || it->is_null()) return WizardReading::success();
        if (!it->is_string()) return WizardReading::failure();
        return WizardReading::success({{QStringLiteral("webhookUrl"), QString::fromStdString(it->get<std::string>())}});
    };
    w.doneAsList = true;
    w.doneSteps = t::whereItGoes();
    w.copiedToast = QStringLiteral("Copied — paste it into Twilio");
    // The missing key is the signal: read inserts "webhookUrl" only when the reply had a string
    // there. With no key the step becomes an alert with the variant "noWebhook", otherwise the
    // address travels on as the detail text.
    w.done = [](const QVariantMap& result) {
        if (!result.contains(QStringLiteral("webhookUrl")))
            return WizardDone{QStringLiteral("Credentials saved"), t::noWebhook, true, QStringLiteral("noWebhook")};
        return WizardDone{QStringLiteral("Credentials saved"), t::oneMoreStep, false, QStringLiteral("webhook"),
                          result.value(QStringLiteral("webhookUrl")).toString()};
    };
    return w;
}

// Needs one secret, and tells apart a bot that is fully connected from one whose token was saved
// while its webhook was not registered.
ConnectorWizardSpec telegramBotWizard()
{
    namespace t = wizard_texts::telegram_bot;
    // The blank-field code here is "missing_bot_token", while the other rule tables in this group
    // use "missing_credentials". With exact matching, the wrong one would drop to the fallback
    // sentence.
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
    // A light check that stops a paste without the colon that Telegram bot tokens contain. Whether
    // the token works is left to the backend, which answers "telegram_invalid_token" if it does
    // not.
    w.canSubmit = [](const WizardValues& v) { return v.value(QStringLiteral("botToken")).contains(QLatin1Char(':')); };
    w.body = [](const WizardValues& v) { return textsOf(v, {QStringLiteral("botToken")}); };
    w.read = [](const Json& reply, const WizardValues&) {
        if (!succeeded(reply)) return WizardReading::failure();
        // The flag is put into the result on every success: a "webhookRegistered" of false gives
        // true, and a reply without that key gives false. done reads it under the same name.
        return WizardReading::success({{QStringLiteral("deliveryFailed"), isFalse(reply, "webhookRegistered")}});
    };
    // A failed delivery is still a success of the save, so it is told on the done step as an alert
    // and not as an error on the entry step. Going back to type the token again is not asked for.
    w.done = [](const QVariantMap& result) {
        if (result.value(QStringLiteral("deliveryFailed")).toBool())
            return WizardDone{QStringLiteral("Bot token saved"), t::deliveryFailed, true, QStringLiteral("deliveryFailed")};
        return WizardDone{QStringLiteral("Telegram connected"), QStringLiteral("I'll start watching your bot's chats.")};
    };
    return w;
}

// Asks for two secrets, a domain and a region, and follows the Telegram wizard in reporting a
// saved key whose webhook was not registered as an alert on the done step.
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
    // A choice field built by hand, since plainField sets neither kind nor options. Each option
    // pairs the held value with its label: the user picks "EU" and the request carries "eu". The
    // initial value has to be one of the held values.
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
    // The region is not checked because it is a choice that starts at "us". The domain needs just
    // a dot, so "mg.example" passes and "example" does not.
    w.canSubmit = [](const WizardValues& v) {
        return !v.value(QStringLiteral("apiKey")).isEmpty() && v.value(QStringLiteral("domain")).contains(QLatin1Char('.'))
            && !v.value(QStringLiteral("webhookSigningKey")).isEmpty();
    };
    w.body = [](const WizardValues& v) {
        return textsOf(v, {QStringLiteral("apiKey"), QStringLiteral("domain"), QStringLiteral("region"), QStringLiteral("webhookSigningKey")});
    };
    // Same reading as for Telegram, but under the name "forwardingFailed", which done below looks
    // up and also uses as the variant.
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

// Sets the same labels as keySetup by itself, because its failures are read in another way: read
// keeps the backend's message, and sentence looks for known codes anywhere inside a text instead
// of comparing whole codes. A change to the frame in keySetup does not reach this page.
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
    // The ID must begin with "rzp_" and the secret must have 16 characters or more. Both are lower
    // bounds on the shape; the backend tests the pair itself.
    w.canSubmit = [](const WizardValues& v) {
        return v.value(QStringLiteral("keyId")).startsWith(QLatin1String("rzp_")) && v.value(QStringLiteral("keySecret")).size() >= 16;
    };
    w.body = [](const WizardValues& v) { return textsOf(v, {QStringLiteral("keyId"), QStringLiteral("keySecret")}); };
    // The key ID in the result is the one typed, not one from the reply, so the done step can show
    // which key was connected. The secret is left out of the result.
    w.read = [](const Json& reply, const WizardValues& v) {
        if (succeeded(reply)) return WizardReading::success({{QStringLiteral("keyId"), v.value(QStringLiteral("keyId"))}});
        const QString message = messageOf(reply);
        // A reply without a message gives "razorpay_byok_failed", which is in no row of the table
        // below, so sentence hands it on as plain text.
        return WizardReading::failure(message.isEmpty() ? QStringLiteral("razorpay_byok_failed") : message);
    };
    // The codes are searched for in the failure's text, and in the body of a failed reply (whose
    // code the client's failure text does not carry).
    w.sentence = [](const WizardFailure& f) {
        // Takes the code when the failure has one, otherwise its text, so one search covers both
        // sources.
        const QString searched = f.code.value_or(f.text);
        // Static, so the list is built on the first failure and shared by later ones. The order
        // counts: when a text contains two of the codes, the row listed first gives the sentence.
        static const QList<QPair<QString, QString>> codes{
            {QStringLiteral("razorpay_invalid_keys"), t::invalidKeys},
            {QStringLiteral("razorpay_unreachable"), t::unreachable},
            {QStringLiteral("razorpay_upstream_error"), t::unreachable},
            {QStringLiteral("missing_credentials"), QStringLiteral("Key ID or Key Secret was blank.")}};
        // Uses contains and not equality, so a code wrapped in other words is found: "Exception:
        // razorpay_unreachable" gives the unreachable sentence.
        for (const auto& [code, sentence] : codes)
            if (searched.contains(code)) return sentence;
        // Matters when a code was present but held no known entry: the failure's text gets a
        // second look before giving up. With no code, both loops search the same text.
        for (const auto& [code, sentence] : codes)
            if (f.text.contains(code)) return sentence;
        return withoutExceptionPrefix(f.text);
    };
    w.done = [](const QVariantMap& result) {
        // An absent entry gives an empty string here, and the line then ends in "-" instead of
        // stopping after "Key ID: ".
        const QString keyId = result.value(QStringLiteral("keyId")).toString();
        return WizardDone{QStringLiteral("Razorpay connected"),
                          QStringLiteral("I'll start sweeping payments on cadence. Key ID: ") + (keyId.isEmpty() ? QStringLiteral("-") : keyId)};
    };
    return w;
}

// Extends apiKeyWizard with an endpoint. The path, read, sentence and done stay as that builder
// made them, so a change there reaches this page too.
ConnectorWizardSpec azureOpenAiWizard()
{
    ConnectorWizardSpec w = apiKeyWizard(wizard_texts::azureOpenAi());
    w.submitLabel = QStringLiteral("Save credentials");
    WizardFieldSpec endpoint = plainField(QStringLiteral("baseUrl"), QStringLiteral("Resource Endpoint"), wizard_texts::azureOpenAiEndpoint);
    endpoint.keyboard = QStringLiteral("url");
    // Appended after the API key, so the key stays the first row of the form. setValue works by
    // row, which makes this order visible to callers that use row numbers.
    w.fields << endpoint;
    // Replaces the base check instead of adding to it, which is why the "apiKey" test is repeated
    // here. A new rule in apiKeyWizard would have to be copied by hand.
    w.canSubmit = [](const WizardValues& v) {
        return !v.value(QStringLiteral("apiKey")).isEmpty() && !v.value(QStringLiteral("baseUrl")).isEmpty();
    };
    // A copy has to be taken before w.body is overwritten below. The new lambda owns that copy and
    // calls it, so the provider, purpose and credentials parts are still formed in one place.
    const auto base = w.body;
    w.body = [base](const WizardValues& v) {
        Json body = base(v);
        // The endpoint goes beside "credentials" and not inside it: the body gains "config":
        // {"baseUrl": "..."} at the top level.
        body["config"] = Json{{"baseUrl", v.value(QStringLiteral("baseUrl")).toStdString()}};
        return body;
    };
    return w;
}


// ---- the cloud-cost and Jira wizards ----

namespace {

// The shape the four share: three steps, "Test and save", the fields editable while the request
// runs, and the done step as a list with the smaller icon.
ConnectorWizardSpec cloudKeySetup(const QString& title, const QString& path, const QString& vendor, QList<CodeRule> rules,
                                  QString fallback, QString doneTitle, QString doneMessage)
{
    ConnectorWizardSpec w = keySetup(title, path, vendor, std::move(rules), std::move(fallback));
    // Makes fieldsEditable in the model stay true during a save, as its test is "not saving, or
    // editable while saving". The request is formed from values already handed over, so it is the
    // form that can change and not the body in flight.
    w.editableWhileSaving = true;
    w.doneAsList = true;
    // Gives a fixed text whatever the result holds. A connector with something to report from the
    // reply has to replace both read and done, as gcpWizard does.
    w.done = [doneTitle = std::move(doneTitle), doneMessage = std::move(doneMessage)](const QVariantMap&) {
        return WizardDone{doneTitle, doneMessage};
    };
    return w;
}

// Built during the start-up of this source file. The builders that use it must run after that, so
// calling them from another file's static initialiser could read it before it exists.
const QString kSpendingWatched = QStringLiteral(
    "I'll keep an eye on what you're spending and let you know when something looks off. I check a few times a day.");

} // namespace

// A shape test and no list of regions: it needs a dash, no space and at least 9 characters.
// "us-east-1" has exactly 9 and passes, "us-east" has 7 and fails. A well-shaped region that does
// not exist is answered by the backend with "aws_invalid_region".
bool awsRegionValid(const QString& region)
{
    return region.contains(QLatin1Char('-')) && !region.contains(QLatin1Char(' ')) && region.size() >= 9;
}

// Takes read, sentence and done from the shared frame and adds just the texts, three fields, the
// check and the body. The region field starts filled in, so the user normally has two values to
// paste.
ConnectorWizardSpec awsWizard()
{
    // No rule here is a prefix rule, so a code with a tail, or one missing from the table, gets
    // the sentence about not reaching AWS. A new backend code needs its own row to be worded
    // properly.
    ConnectorWizardSpec w = cloudKeySetup(
        QStringLiteral("Connect AWS"), QStringLiteral("/oauth/aws-key-setup"), QStringLiteral("AWS"),
        {{{QStringLiteral("aws_invalid_credentials")}, false,
          QStringLiteral("Those keys did not authenticate with AWS. Check you copied both the key ID and the secret in full, and that the "
                         "key is still active.")},
         {{QStringLiteral("aws_invalid_region")}, false,
          QStringLiteral("That does not look like an AWS region. It should look like ap-south-1 or us-east-1.")},
         {{QStringLiteral("aws_cost_explorer_denied")}, false,
          QStringLiteral("The keys work, but this user cannot read billing. Attach a policy allowing ce:GetCostAndUsage, then try again.")},
         {{QStringLiteral("aws_cost_explorer_not_enabled")}, false,
          QStringLiteral("Cost Explorer has never been switched on for this account. Turn it on in the AWS billing console. AWS takes up "
                         "to a day to prepare the data, so try again tomorrow.")},
         {{QStringLiteral("aws_sts_denied")}, false,
          QStringLiteral("Something in your account is blocking these keys outright, usually a service control policy. Check with "
                         "whoever administers the account.")},
         {{QStringLiteral("missing_credentials")}, false, QStringLiteral("One of the fields was blank. Fill in all three.")},
         {{QStringLiteral("aws_persist_failed")}, false,
          QStringLiteral("AWS checked out, but I could not save your credentials. Try again in a minute.")}},
        QStringLiteral("I could not reach AWS right now. Try again in a minute."), QStringLiteral("AWS connected"), kSpendingWatched);
    w.instructionsTitle = QStringLiteral("Create a read-only key");
    w.instructionsIntro = QStringLiteral("Make a user in AWS that can only read, never change anything. Keep this screen open while you do it.");
    w.instructions = {
        {QStringLiteral("Open IAM in the AWS console"),
         QStringLiteral("Go to Users, then Create user. Name it something you will recognise, like Ostrel.")},
        {QStringLiteral("Give it permission to read your bill"),
         QStringLiteral("Attach a policy allowing ce:GetCostAndUsage. The built-in Billing read-only policy covers it.")},
        {QStringLiteral("Create an access key for it"), QStringLiteral("Open the user, go to Security credentials, then Create access key.")},
        {QStringLiteral("Copy the secret right away"), QStringLiteral("AWS shows the secret only once. Copy it before you close the page.")}};
    w.securityNote = QStringLiteral(
        "I keep your key private and secure, and I only ever read. If you switch off Cost Explorer or delete the key, just reconnect here "
        "with a new one.");
    w.entryTitle = QStringLiteral("Paste your key");
    w.entrySubtitle = QStringLiteral("I'll check it against AWS before saving.");
    WizardFieldSpec region = plainField(QStringLiteral("region"), QStringLiteral("Default region"), wizard_texts::aws::defaultRegion);
    // The same text serves as hint and as starting value. The hint shows again if the user clears
    // the field, but an empty region does not pass awsRegionValid, so the default is not applied
    // silently.
    region.initial = wizard_texts::aws::defaultRegion;
    w.fields = {plainField(QStringLiteral("accessKeyId"), QStringLiteral("Access key ID"), wizard_texts::aws::keyIdHint),
                secretField(QStringLiteral("secretAccessKey"), QStringLiteral("Secret access key"), QStringLiteral("your aws secret access key")),
                region};
    // Minimum lengths and not exact ones: 16 for the key ID and 20 for the secret. They catch a
    // cut-off paste without fixing the length of either.
    w.canSubmit = [](const WizardValues& v) {
        return v.value(QStringLiteral("accessKeyId")).size() >= 16 && v.value(QStringLiteral("secretAccessKey")).size() >= 20
            && awsRegionValid(v.value(QStringLiteral("region")));
    };
    w.body = [](const WizardValues& v) {
        return textsOf(v, {QStringLiteral("accessKeyId"), QStringLiteral("secretAccessKey"), QStringLiteral("region")});
    };
    return w;
}

// One pattern for every identifier of every Azure page, made on first use.
const QRegularExpression& azureGuid()
{
    // A local static, so the pattern is compiled once, on the first call, and the returned
    // reference stays valid afterwards. The anchors make it a whole-value test of 36 characters:
    // 32 hex digits in groups of 8, 4, 4, 4 and 12, and four dashes. An ID in braces is refused.
    static const QRegularExpression guid(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return guid;
}

// Asks for three identifiers of one shape and a secret, so much of its error table is there to
// tell the user which of the four was wrong.
ConnectorWizardSpec azureWizard()
{
    const QString secretSentence = QStringLiteral(
        "Azure did not accept that secret. Check you copied the secret Value, not the Secret ID, and that it has not expired.");
    const QString idSentence = QStringLiteral(
        "The directory and subscription IDs should both look like a long ID with dashes, such as 00000000-0000-0000-0000-000000000000.");
    // Two rules list two codes for one sentence: a bad secret and bad credentials read alike, and
    // so do a bad tenant ID and a bad subscription ID. The throttling rule says that the details
    // are fine, so that the user does not start changing them.
    ConnectorWizardSpec w = cloudKeySetup(
        QStringLiteral("Connect Azure"), QStringLiteral("/oauth/azure-key-setup"), QStringLiteral("Azure"),
        {{{QStringLiteral("azure_invalid_client_secret"), QStringLiteral("azure_invalid_credentials")}, false, secretSentence},
         {{QStringLiteral("azure_unauthorized_client")}, false,
          QStringLiteral("That application is not allowed to sign in to this directory. Check the directory ID matches the one the app is "
                         "registered in.")},
         {{QStringLiteral("azure_cost_management_denied")}, false,
          QStringLiteral("The app signs in fine, but it cannot read costs. Give it the Cost Management Reader role on the subscription. "
                         "Plain Reader is not enough.")},
         {{QStringLiteral("azure_subscription_not_found")}, false,
          QStringLiteral("I could not find that subscription. Check the subscription ID and that the app has a role on it.")},
         {{QStringLiteral("azure_invalid_tenant_id"), QStringLiteral("azure_invalid_subscription_id")}, false, idSentence},
         {{QStringLiteral("azure_throttled")}, false,
          QStringLiteral("Azure is rate limiting cost requests at the moment. Nothing is wrong with your details. Wait a minute and try again.")},
         {{QStringLiteral("missing_credentials")}, false, QStringLiteral("One of the fields was blank. Fill in all four.")},
         {{QStringLiteral("azure_persist_failed")}, false,
          QStringLiteral("Azure checked out, but I could not save your credentials. Try again in a minute.")}},
        QStringLiteral("I could not reach Azure right now. Try again in a minute."), QStringLiteral("Azure connected"), kSpendingWatched);
    w.instructionsTitle = QStringLiteral("Register an application");
    w.instructionsIntro =
        QStringLiteral("Azure needs a registered application to let me read your costs. Keep this screen open while you set it up.");
    w.instructions = {
        {QStringLiteral("Register the app"),
         QStringLiteral("In the Azure portal open Microsoft Entra ID, then App registrations, then New registration. Name it something you "
                        "will recognise, like Ostrel.")},
        {QStringLiteral("Copy the two IDs it shows"),
         QStringLiteral("The overview page lists the Directory (tenant) ID and the Application (client) ID. You will need both.")},
        {QStringLiteral("Create a client secret"),
         QStringLiteral("Under Certificates and secrets, add a new client secret. Copy the Value column right away, not the Secret ID. Azure "
                        "hides the value once you leave the page.")},
        {QStringLiteral("Give it the Cost Management Reader role"),
         QStringLiteral("Open your subscription, go to Access control, then Add role assignment. Pick Cost Management Reader and assign it "
                        "to the app. Plain Reader will not work.")}};
    w.securityNote = QStringLiteral(
        "Client secrets expire, usually after six months to two years. When yours does, I will stop being able to read your costs until "
        "you create a new one and reconnect here.");
    w.entryTitle = QStringLiteral("Paste your details");
    w.entrySubtitle = QStringLiteral("I'll check them against Azure before saving.");
    // Shared as the hint of the three ID fields, to show the expected shape. It is passed as a
    // hint and not set as an initial value.
    const QString zeros = QStringLiteral("00000000-0000-0000-0000-000000000000");
    w.fields = {plainField(QStringLiteral("tenantId"), QStringLiteral("Directory (tenant) ID"), zeros),
                plainField(QStringLiteral("clientId"), QStringLiteral("Application (client) ID"), zeros),
                secretField(QStringLiteral("clientSecret"), QStringLiteral("Client secret"), QStringLiteral("the secret Value, not the Secret ID")),
                plainField(QStringLiteral("subscriptionId"), QStringLiteral("Subscription ID"), zeros)};
    // The three IDs look alike, so a directory ID pasted into the application field passes here
    // and is left to the backend to reject. The secret has no fixed shape and needs just 8
    // characters.
    w.canSubmit = [](const WizardValues& v) {
        const QRegularExpression& guid = azureGuid();
        return guid.match(v.value(QStringLiteral("tenantId"))).hasMatch() && guid.match(v.value(QStringLiteral("clientId"))).hasMatch()
            && guid.match(v.value(QStringLiteral("subscriptionId"))).hasMatch() && v.value(QStringLiteral("clientSecret")).size() >= 8;
    };
    w.body = [](const WizardValues& v) {
        return textsOf(v, {QStringLiteral("tenantId"), QStringLiteral("clientId"), QStringLiteral("clientSecret"), QStringLiteral("subscriptionId")});
    };
    return w;
}

// Looks for signs of a service account key without parsing it: an opening brace first, then the
// two words anywhere. It expects trimmed text, since a leading line break would fail the brace
// test. Files that pass but are malformed are covered by the code
// "gcp_invalid_service_account_json".
bool gcpJsonLooksValid(const QString& trimmedKey)
{
    return trimmedKey.startsWith(QLatin1Char('{')) && trimmedKey.contains(QLatin1String("service_account"))
        && trimmedKey.contains(QLatin1String("private_key"));
}

// Accepts a name of three dot-separated, non-empty parts, with or without the backticks that
// BigQuery puts around names. An empty name gives a single part and is refused, so callers for
// whom the table is optional must test for empty first.
bool gcpTableLooksValid(const QString& trimmedTable)
{
    QString table = trimmedTable;
    table.remove(QLatin1Char('`'));
    if (table.contains(QLatin1Char(' '))) return false;
    const QStringList parts = table.split(QLatin1Char('.'));
    if (parts.size() != 3) return false;
    // split keeps empty parts, so the count alone is not enough: "project..table" gives three
    // parts with an empty one in the middle and has to be caught here.
    for (const QString& part : parts)
        if (part.isEmpty()) return false;
    return true;
}

// Differs from the other cloud wizards in all its later steps: one field is optional, the table
// name is cleaned before sending, and the reply's table is carried to the done step.
ConnectorWizardSpec gcpWizard()
{
    ConnectorWizardSpec w = cloudKeySetup(
        QStringLiteral("Connect Google Cloud"), QStringLiteral("/oauth/gcp-key-setup"), QStringLiteral("Google Cloud"),
        {{{QStringLiteral("gcp_invalid_service_account_json")}, false,
          QStringLiteral("That does not look like a service account key. Paste the whole JSON file, including the braces at each end.")},
         {{QStringLiteral("gcp_invalid_export_table")}, false,
          QStringLiteral("The table name should have three parts separated by dots, like ") + wizard_texts::gcp::exampleTable + QLatin1Char('.')},
         {{QStringLiteral("gcp_export_not_enabled")}, false,
          QStringLiteral("I could read your project, but there is no billing export in it yet. Switch it on in Billing, then Billing export, "
                         "and try again. If it is already on, it may live in a different project, in which case add the table name below.")},
         {{QStringLiteral("gcp_export_table_not_found")}, false,
          QStringLiteral("I could not find that table. Check the name, and make sure billing export to BigQuery is switched on in your "
                         "billing settings.")},
         {{QStringLiteral("gcp_bigquery_denied")}, false,
          QStringLiteral("The key works, but this service account cannot read that table. Grant it BigQuery Data Viewer on the dataset, "
                         "then try again.")},
         {{QStringLiteral("gcp_token_mint_failed"), QStringLiteral("gcp_invalid_credentials")}, false,
          QStringLiteral("Google would not accept that key. Download a fresh one from your project and try again.")},
         {{QStringLiteral("missing_credentials")}, false, QStringLiteral("One of the fields was blank. Fill in both.")},
         {{QStringLiteral("gcp_persist_failed")}, false,
          QStringLiteral("Google checked out, but I could not save your credentials. Try again in a minute.")}},
        QStringLiteral("I could not reach Google Cloud right now. Try again in a minute."), QStringLiteral("Google Cloud connected"),
        kSpendingWatched);
    w.instructionsTitle = QStringLiteral("Two things to set up");
    w.instructionsIntro = QStringLiteral(
        "Google does not offer a direct way to read what you spent, so your cost data has to be sent to BigQuery first. Keep this screen "
        "open while you set it up.");
    w.instructions = {
        {QStringLiteral("Switch on billing export"),
         QStringLiteral("In the Google Cloud console go to Billing, then Billing export, and turn on the detailed usage cost export to "
                        "BigQuery.")},
        {QStringLiteral("Create a service account"),
         QStringLiteral("Go to IAM and admin, then Service accounts, then Create service account. Name it something you will recognise, "
                        "like Ostrel.")},
        {QStringLiteral("Let it read your billing data"),
         QStringLiteral("Grant it BigQuery Data Viewer and BigQuery Job User, then create a JSON key and download it. I will find the export "
                        "table myself.")}};
    w.securityNote = QStringLiteral(
        "Google starts filling that table from the day you switch export on, not before. If you just turned it on, give it a few hours "
        "before expecting numbers.");
    w.entryTitle = QStringLiteral("Paste your details");
    w.entrySubtitle = QStringLiteral("I'll check I can read the table before saving.");
    // The key is a secret like every other: a masked field that takes the pasted file.
    WizardFieldSpec table = plainField(QStringLiteral("billingExportTable"), QStringLiteral("Billing export table (optional)"),
                                       wizard_texts::gcp::exampleTable);
    table.note = QStringLiteral(
        "Leave this blank and I will find it myself. Only fill it in if you have more than one export, or it lives in a different project.");
    w.fields = {secretField(QStringLiteral("jsonKey"), QStringLiteral("Service account key"), QStringLiteral("paste the whole JSON file here")),
                table};
    // The empty table is let through before the shape test, because leaving it blank asks the
    // backend to find the table. Anything typed must have the full three parts.
    w.canSubmit = [](const WizardValues& v) {
        const QString table = v.value(QStringLiteral("billingExportTable"));
        return gcpJsonLooksValid(v.value(QStringLiteral("jsonKey"))) && (table.isEmpty() || gcpTableLooksValid(table));
    };
    // Not built with textsOf, because gcpTableLooksValid ignores backticks without removing them
    // from the form's value. They are stripped again here so that the name sent is the bare one. A
    // blank table is still sent, as an empty string. The key file goes as one string, not as
    // nested JSON.
    w.body = [](const WizardValues& v) {
        QString table = v.value(QStringLiteral("billingExportTable"));
        table.remove(QLatin1Char('`'));
        Json body = Json::object();
        body["jsonKey"] = v.value(QStringLiteral("jsonKey")).toStdString();
        body["billingExportTable"] = table.toStdString();
        return body;
    };
    w.read = [](const Json& reply, const WizardValues&) {
        if (!succeeded(reply)) return WizardReading::failure();
        QVariantMap result;
        const auto table = reply.find("billingExportTable");
        // Absent or null means success without a table, and a value of another type means failure.
        // The type has to be tested before get<std::string>, which would throw.
        if (table != reply.end() && !table->is_null()) {
            if (!table->is_string()) return WizardReading::failure();
            result.insert(QStringLiteral("table"), QString::fromStdString(table->get<std::string>()));
        }
        const auto discovered = reply.find("billingExportTableDiscovered");
        // Inserted on every success, and true only for the JSON literal true. An absent key or the
        // string "true" gives false, and is_boolean stands before get<bool> because that call
        // throws on other types.
        result.insert(QStringLiteral("discovered"), discovered != reply.end() && discovered->is_boolean() && discovered->get<bool>());
        return WizardReading::success(result);
    };
    // Takes the place of the done that cloudKeySetup set, so the title and message on this page
    // come from here. The table becomes doneDetail, empty when the reply named none, and
    // "discovered" becomes doneDetailFound.
    w.done = [](const QVariantMap& result) {
        return WizardDone{QStringLiteral("Google Cloud connected"), kSpendingWatched, false, QStringLiteral("connected"),
                          result.value(QStringLiteral("table")).toString(), result.value(QStringLiteral("discovered")).toBool()};
    };
    return w;
}

// Uses the cloud frame for a connector that has no spending to watch, so it passes its own
// fallback and done message instead of kSpendingWatched.
ConnectorWizardSpec jiraWizard()
{
    namespace t = wizard_texts::jira;
    const QString fallback = QStringLiteral("Something went wrong saving your credentials. Try again in a minute.");
    // The third rule is the one prefix rule in the tables built on cloudKeySetup:
    // "jira_upstream_error_502" gets the sentence about the site, because the host is the user's
    // own address and a typing mistake there is a likely cause.
    ConnectorWizardSpec w = cloudKeySetup(
        QStringLiteral("Connect Jira"), QStringLiteral("/oauth/jira-key-setup"), QStringLiteral("Jira"),
        {{{QStringLiteral("jira_invalid_credentials")}, false,
          QStringLiteral("Those didn't authenticate with Jira. Check the email matches the account that owns the API token, and that you "
                         "pasted the whole token.")},
         {{QStringLiteral("jira_invalid_site_url")}, false,
          QStringLiteral("That doesn't look like a valid Jira site address. It should look like ") + t::exampleSite + QLatin1Char('.')},
         {{QStringLiteral("jira_unreachable"), QStringLiteral("jira_upstream_error"), QStringLiteral("jira_unexpected_response")}, true,
          QStringLiteral("I couldn't reach your Jira site right now. Double-check the site address, then try again in a minute.")},
         {{QStringLiteral("missing_credentials")}, false, QStringLiteral("One of the fields was blank — fill in all three.")},
         {{QStringLiteral("jira_persist_failed")}, false,
          QStringLiteral("Jira checked out, but I couldn't save your credentials. Try again in a minute.")}},
        fallback, QStringLiteral("Jira connected"),
        QStringLiteral("Your site is linked. That's everything I need for now — nothing more to set up."));
    w.instructionsTitle = QStringLiteral("Create an API token");
    w.instructionsIntro = QStringLiteral(
        "Jira uses a personal API token instead of a password. Make one in your Atlassian account, then come back here — keep this screen "
        "open.");
    w.instructions = {
        {QStringLiteral("Open the Atlassian API tokens page"), t::tokenPage},
        {QStringLiteral("Click \"Create API token\""), QStringLiteral("Give it a name you'll recognise, like \"Ostrel\".")},
        {QStringLiteral("Copy the token right away"), QStringLiteral("Atlassian shows it only once — copy it before you close the dialog.")},
        {QStringLiteral("Note your site address and email"),
         QStringLiteral("Your site looks like ") + t::exampleSite + QStringLiteral(". The email is the one you sign in to Jira with.")}};
    w.securityNote = QStringLiteral("I keep your token private and secure. If you ever revoke it in Atlassian, just reconnect here with a new one.");
    w.entryTitle = QStringLiteral("Paste your details");
    w.entrySubtitle = QStringLiteral("I'll test them against your Jira site before saving.");
    WizardFieldSpec site = plainField(QStringLiteral("siteUrl"), QStringLiteral("Site address"), t::exampleSite);
    site.keyboard = QStringLiteral("url");
    WizardFieldSpec email = plainField(QStringLiteral("email"), QStringLiteral("Account email"), t::exampleEmail);
    email.keyboard = QStringLiteral("email");
    w.fields = {site, email, secretField(QStringLiteral("apiToken"), QStringLiteral("API token"), QStringLiteral("your atlassian api token"))};
    // Loose checks on shape. The site needs a dot and no space, so a bare site name is refused
    // while an address with or without its scheme passes. The email needs an at sign and a dot, in
    // any position, and no space. The token needs 8 characters or more.
    w.canSubmit = [](const WizardValues& v) {
        const QString site = v.value(QStringLiteral("siteUrl"));
        const QString mail = v.value(QStringLiteral("email"));
        const bool siteValid = site.contains(QLatin1Char('.')) && !site.contains(QLatin1Char(' '));
        const bool emailValid = mail.contains(QLatin1Char('@')) && mail.contains(QLatin1Char('.')) && !mail.contains(QLatin1Char(' '));
        return siteValid && emailValid && v.value(QStringLiteral("apiToken")).size() >= 8;
    };
    w.body = [](const WizardValues& v) { return textsOf(v, {QStringLiteral("siteUrl"), QStringLiteral("email"), QStringLiteral("apiToken")}); };
    return w;
}

// Compares the whole name, case included, and builds a fresh spec on each call, so a caller may
// change what it gets without touching another page. An unknown name gives nullopt, which the
// caller has to handle before using the spec.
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
    if (page == QLatin1String("AwsSetupPage")) return awsWizard();
    if (page == QLatin1String("AzureSetupPage")) return azureWizard();
    if (page == QLatin1String("GcpSetupPage")) return gcpWizard();
    if (page == QLatin1String("JiraSetupPage")) return jiraWizard();
    return std::nullopt;
}

// Lists the 15 names that specFor answers, in the same order. Nothing ties the two together, so a
// new page has to be added in both: a name only here would yield nullopt, and one only in specFor
// would be missing for whoever walks this list.
QStringList pages()
{
    return {QStringLiteral("AlohaaStreamingSetupPage"), QStringLiteral("GnaniSetupPage"), QStringLiteral("OpenAiSetupPage"),
            QStringLiteral("AzureOpenAiSetupPage"), QStringLiteral("HeygenSetupPage"), QStringLiteral("BolnaSetupPage"),
            QStringLiteral("AlohaaSetupPage"), QStringLiteral("TwilioSetupPage"), QStringLiteral("TelegramSetupPage"),
            QStringLiteral("MailgunSetupPage"), QStringLiteral("RazorpayByokSetupPage"), QStringLiteral("AwsSetupPage"),
            QStringLiteral("AzureSetupPage"), QStringLiteral("GcpSetupPage"), QStringLiteral("JiraSetupPage")};
}

} // namespace connector_wizard
