#pragma once

// What one connector wizard is made of, as constant data: its texts, its fields, its gate, the
// request it sends (host, path, body in the backend's key order), how a 2xx reply reads, and how
// a failure becomes the user's sentence. ConnectorWizardModel runs any of them; each page of the
// feature hands it one spec.

#include "features/connector_wizards/api_key_connector_spec.h"
#include "net/dio_client.h"
#include "utils/json_fwd.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// One input of the entry step.
struct WizardFieldSpec {
    enum class Kind { text, choice };
    QString key;
    QString label;
    QString note;  // a small line between the label and the field; empty: none
    QString hint;
    bool masked = false;
    // Smart dashes and quotes: left on for plain fields, off for every secret.
    bool smartPunctuation = true;
    QString keyboard = QStringLiteral("text"); // "text", "url", "email"
    Kind kind = Kind::text;
    QString initial;
    QList<QPair<QString, QString>> options; // a choice's (value, label) segments
    // A warning line under the field for what it holds; empty: none.
    std::function<QString(const QString& value)> warning;
};

// What the fields hold: text fields trimmed, choices as held.
using WizardValues = QHash<QString, QString>;

// How one attempt failed, for the connector's rule of which sentence it shows.
struct WizardFailure {
    // The code of a failed request whose reply body is a JSON object: its "message", else its
    // "error", as text. None for every other failure.
    std::optional<QString> code;
    // The failure's text form: a 2xx reply's own text (the reader's), or the HTTP client's
    // description of the failure.
    QString text;
    std::optional<int> status; // the failed reply's HTTP status; none for a 2xx or no reply
    bool httpFailure = false;
};

// What a 2xx reply reads as: a success with what the done step shows, or a failure with its text
// (and no code).
struct WizardReading {
    bool ok = false;
    QVariantMap result;
    QString failureText;
    static WizardReading success(QVariantMap result = {}) { return {true, std::move(result), {}}; }
    static WizardReading failure(QString text = {}) { return {false, {}, std::move(text)}; }
};

// The done step's variant.
struct WizardDone {
    WizardDone() = default;
    WizardDone(QString title_, QString message_, bool alert_ = false, QString variant_ = QStringLiteral("connected"), QString detail_ = {},
               bool found_ = false)
        : title(std::move(title_))
        , message(std::move(message_))
        , alert(alert_)
        , variant(std::move(variant_))
        , detail(std::move(detail_))
        , found(found_)
    {
    }
    QString title;
    QString message;
    bool alert = false; // the red alert icon in place of the accent check-circle
    QString variant = QStringLiteral("connected");
    // What the page adds under the message (Twilio's webhook address, Google Cloud's table);
    // empty: nothing. found: Google Cloud's table was discovered by the backend.
    QString detail;
    bool found = false;
};

struct ConnectorWizardSpec {
    QString title;
    int steps = 3;
    QString instructionsTitle;
    QString instructionsIntro;
    QList<ApiKeySetupStep> instructions;
    QString securityNote;
    // Numbered rows the done step shows (Twilio's "Where it goes"); empty: none.
    QList<ApiKeySetupStep> doneSteps;
    // The toast once a text of the done step is copied.
    QString copiedToast;
    QString entryTitle;
    QString entrySubtitle;
    QList<WizardFieldSpec> fields;
    QString submitLabel = QStringLiteral("Save key");
    QString busyLabel = QStringLiteral("Saving…");
    QString savingText = QStringLiteral("Saving…");
    // The done step: centred with a 48 px icon, or a list aligned to the start with a 40 px one.
    bool doneAsList = false;
    // Whether the fields can be edited while a request runs.
    bool editableWhileSaving = false;

    MicroserviceHost host = MicroserviceHost::api;
    QString path;
    std::function<bool(const WizardValues&)> canSubmit;
    std::function<Json(const WizardValues&)> body;
    std::function<WizardReading(const Json& reply, const WizardValues&)> read;
    std::function<QString(const WizardFailure&)> sentence;
    std::function<WizardDone(const QVariantMap& result)> done;
};

namespace connector_wizard {

// The code a failed request carries: only a failure whose reply body is a JSON object has one,
// its "message" value, or its "error" value when "message" is absent or null, as text.
std::optional<QString> errorCode(const Json& failedBody);

// The text with its first "Exception: " removed.
QString withoutExceptionPrefix(QString text);

// One row of a connector's code table: codes matched equal, or by prefix.
struct CodeRule {
    QStringList codes;
    bool prefix = false;
    QString sentence;
};
// The sentence of the first rule the code matches, else the fallback (also for no code).
QString sentenceFor(const QList<CodeRule>& rules, const std::optional<QString>& code, const QString& fallback);

// The generic API-key wizard of one spec (POST "/user-connections" on the main API).
ConnectorWizardSpec apiKeyWizard(const ApiKeyConnectorSpec& spec);

// Every wizard of the feature by its page name; none for another name.
std::optional<ConnectorWizardSpec> specFor(const QString& page);
// The page names specFor knows.
QStringList pages();

} // namespace connector_wizard
