#include "features/connector_wizards/store_key_wizard.h"

#include "app/open_file_request.h"
#include "features/connector_wizards/key_file_reader.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "utils/json.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kPemBegin = QStringLiteral("-----BEGIN PRIVATE KEY-----");
const QString kPemEnd = QStringLiteral("-----END PRIVATE KEY-----");
const QString kUnreadable = QStringLiteral("Could not read the file. Try again or paste the contents.");
const QString kClipboardEmpty = QStringLiteral("Clipboard is empty.");

bool holdsFullPem(const QString& text) { return text.contains(kPemBegin) && text.contains(kPemEnd); }

QString storeStatusSentence(const QString& store)
{
    return QStringLiteral("I can't reach the ") + store
        + QStringLiteral(" setup endpoint on our side yet — your credentials look right, but the backend route hasn't shipped. "
                         "Let support know and they'll wire it.");
}

bool endpointMissing(const WizardFailure& failure) { return failure.status == 404 || failure.status == 501; }

StoreKeyWizard::Texts ascTexts()
{
    return {QStringLiteral("Connect App Store Connect"),
            QStringLiteral("Two things have to be in place on your Apple Developer account before I can pull your reviews."),
            {{QStringLiteral("Active Apple Developer Program membership"),
              QStringLiteral("The membership has to be in good standing for App Store Connect to issue API keys.")},
             {QStringLiteral("Account Holder or Admin role"),
              QStringLiteral("Only the Account Holder or an Admin can create API keys. If that's not you, ask your account holder to walk "
                             "through these steps.")}},
            QStringLiteral("We'll need the Issuer ID, Key ID, and the .p8 private key file. The .p8 file is only downloadable once — keep "
                           "it somewhere safe."),
            QStringLiteral("Generate the API key"),
            QStringLiteral("Walk through these in App Store Connect. Keep this screen open — you'll come back to enter the IDs."),
            {{QStringLiteral("Sign in to App Store Connect"), QStringLiteral("appstoreconnect.apple.com")},
             {QStringLiteral("Open Users and Access"), QStringLiteral("From the top nav. Pick the Integrations tab → API Keys.")},
             {QStringLiteral("Generate an API key"),
              QStringLiteral("Click the + button. Give it a name (e.g. \"Ostrel Trevik reviews\"). Set Access to Admin so we can read review "
                             "responses.")},
             {QStringLiteral("Download the .p8 file"),
              QStringLiteral("Right after creation — this is your one chance to download it. Lose it and you have to generate a new key.")},
             {QStringLiteral("Copy the Issuer ID and Key ID"),
              QStringLiteral("Issuer ID is at the top of the API Keys page. Key ID is on the row of the key you just created.")}},
            QStringLiteral("Checking with App Store Connect…"),
            QStringLiteral("Signing a test request and pulling your app list.")};
}

StoreKeyWizard::Texts playTexts()
{
    const QString example = GooglePlayConsoleWizard::examplePackage;
    return {QStringLiteral("Connect Google Play Console"),
            QStringLiteral("Two things have to be in place under your Google account before I can pull your Play reviews."),
            {{QStringLiteral("Google Play Console developer account"),
              QStringLiteral("The account that owns the app you want to pull reviews for. You'll need owner or admin permission to invite a "
                             "Service Account.")},
             {QStringLiteral("Google Cloud project"),
              QStringLiteral("Most Play developers already have one — if not, you'll create one in the next step. We use it to issue the "
                             "Service Account that fetches reviews.")}},
            QStringLiteral("We'll need the Service Account JSON key file and the package name of your app (e.g. ") + example
                + QStringLiteral("). The JSON file is only downloadable when you create the key — keep it somewhere safe."),
            QStringLiteral("Create the Service Account"),
            QStringLiteral("Walk through these in Google Cloud + Play Console. Keep this screen open — you'll come back to upload the JSON."),
            {{QStringLiteral("Open Google Cloud Console"),
              QStringLiteral("console.cloud.google.com — sign in with the same account that owns your Play Console.")},
             {QStringLiteral("Pick or create a project"),
              QStringLiteral("Use any existing project, or click \"New Project\" if you don't have one. Note the project name — you'll need "
                             "to enable an API on it next.")},
             {QStringLiteral("Enable the Google Play Developer API"),
              QStringLiteral("In the project, open APIs & Services → Library → search \"Google Play Android Developer API\" → click Enable.")},
             {QStringLiteral("Create a Service Account"),
              QStringLiteral("IAM & Admin → Service Accounts → Create. Name it something like \"Ostrel Trevik reviews\". Don't need to grant "
                             "project roles — Play Console handles permissions separately.")},
             {QStringLiteral("Generate a JSON key"),
              QStringLiteral("On the new Service Account → Keys tab → Add Key → Create new key → JSON. Download the file. Treat it like a "
                             "password — anyone with it can act as the Service Account.")},
             {QStringLiteral("Grant access in Play Console"),
              QStringLiteral("Open Play Console → Users and permissions → Invite new users. Paste the Service Account email (ends in "
                             "iam.gserviceaccount.com). Grant at least 'View app information and download bulk reports' for the app(s) you "
                             "want reviews on.")}},
            QStringLiteral("Checking with Google Play…"),
            QStringLiteral("Signing a JWT, exchanging it for an access token, and confirming the Service Account can see this app.")};
}

} // namespace

// ---- StoreKeyWizard ----

StoreKeyWizard::StoreKeyWizard(Deps deps, Texts texts, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_texts(std::move(texts))
    , m_prerequisites(new WizardInstructionModel(m_texts.prerequisites, this))
    , m_instructions(new WizardInstructionModel(m_texts.instructions, this))
{
}

StoreKeyWizard::~StoreKeyWizard() = default;

QString StoreKeyWizard::validatingState() const
{
    if (m_busy || m_validationQueued) return QStringLiteral("busy");
    return m_message.isEmpty() ? QStringLiteral("ready") : QStringLiteral("failed");
}

QString StoreKeyWizard::mainLabel() const
{
    switch (m_step) {
    case CredentialsStep: return QStringLiteral("Validate");
    case FinalStep: return finalLabel();
    default: return QStringLiteral("Continue");
    }
}

bool StoreKeyWizard::mainEnabled() const
{
    switch (m_step) {
    case CredentialsStep: return canAdvanceFromForm();
    case ValidatingStep: return false;
    case FinalStep: return finalEnabled() && !m_busy;
    default: return true;
    }
}

void StoreKeyWizard::go(int step)
{
    if (step < PrerequisitesStep || step > FinalStep || step == m_step) return;
    m_step = step;
    Q_EMIT changed();
}

void StoreKeyWizard::primary()
{
    if (!mainEnabled()) return;
    switch (m_step) {
    case CredentialsStep: {
        go(ValidatingStep);
        // The validating step is on screen before the busy state begins.
        m_validationQueued = true;
        Q_EMIT changed();
        QPointer<StoreKeyWizard> self(this);
        const auto start = [self] {
            if (!self) return;
            self->m_validationQueued = false;
            if (self->m_step == ValidatingStep) self->submit();
            else Q_EMIT self->changed();
        };
        if (m_deps.frames) m_deps.frames->addPostFrameCallback(start);
        else start();
        break;
    }
    case FinalStep: provision(); break;
    default: go(m_step + 1); break;
    }
}

void StoreKeyWizard::back()
{
    if (backVisible()) go(m_step - 1);
}

void StoreKeyWizard::validate()
{
    if (m_step == ValidatingStep && validatingState() == QLatin1String("ready")) submit();
}

void StoreKeyWizard::backToCredentials()
{
    if (m_step == ValidatingStep && !m_busy) go(CredentialsStep);
}

void StoreKeyWizard::submit()
{
    if (m_busy || !canAdvanceFromForm()) {
        Q_EMIT changed();
        return;
    }
    m_busy = true;
    m_message.clear();
    validationStarting();
    Q_EMIT changed();
    detach(runValidation(validatePath(), validateBody()), QStringLiteral("[StoreKeyWizard] validate"));
}

QCoro::Task<void> StoreKeyWizard::runValidation(QString path, Json body)
{
    QPointer<StoreKeyWizard> self(this);
    auto calling = connector_wizard::post(m_deps.http, MicroserviceHost::auth, path, std::move(body));
    const ConnectorCallResult result = co_await std::move(calling);
    if (!self) co_return;
    m_busy = false;
    if (!result.reply) {
        m_message = validationMessage(result.failure);
    } else if (const std::optional<QString> refused = readValidation(*result.reply)) {
        WizardFailure failure;
        failure.text = *refused;
        m_message = validationMessage(failure);
    } else {
        m_step = FinalStep;
    }
    Q_EMIT changed();
}

void StoreKeyWizard::provision()
{
    if (m_busy || !canProvision()) return;
    m_busy = true;
    Q_EMIT changed();
    detach(runProvision(provisionPath(), provisionBody()), QStringLiteral("[StoreKeyWizard] provision"));
}

QCoro::Task<void> StoreKeyWizard::runProvision(QString path, Json body)
{
    QPointer<StoreKeyWizard> self(this);
    auto calling = connector_wizard::post(m_deps.http, MicroserviceHost::auth, path, std::move(body));
    const ConnectorCallResult result = co_await std::move(calling);
    if (!self) co_return;
    m_busy = false;
    // A refusal the backend answers in a 2xx ("ok" false) is no provisioning either.
    if (result.reply && result.reply->is_object() && result.reply->contains("ok") && (*result.reply)["ok"].is_boolean()
        && !(*result.reply)["ok"].get<bool>()) {
        m_message = connector_wizard::withoutExceptionPrefix(errorOf(*result.reply, provisionFallback()));
        Q_EMIT changed();
        co_return;
    }
    if (!result.reply) {
        m_message = connector_wizard::withoutExceptionPrefix(result.failure.text);
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT changed();
    if (m_deps.close) m_deps.close(QVariant(true));
}

void StoreKeyWizard::pickKeyFile() { detach(pick(), QStringLiteral("[StoreKeyWizard] pick")); }

QCoro::Task<void> StoreKeyWizard::pick()
{
    QPointer<StoreKeyWizard> self(this);
    m_keyError.clear();
    keyAttemptStarted();
    Q_EMIT changed();
    QString problem;
    std::optional<QString> path;
    try {
        DialogHost* host = m_deps.dialogs ? m_deps.dialogs() : nullptr;
        auto picking = pickFileThroughHost(host, keyExtensions(), keyDialogTitle());
        path = co_await std::move(picking);
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    if (problem.isEmpty() && !path) {
        Q_EMIT keyAttemptEnded();
        co_return;
    }
    KeyFileRead read;
    if (problem.isEmpty()) {
        auto reading = connector_wizard::readKeyFile(*path);
        read = co_await std::move(reading);
        if (!self) co_return;
        if (!read.ok) problem = read.error;
    }
    if (!problem.isEmpty()) {
        m_keyError = QStringLiteral("Could not read the file: ") + connector_wizard::withoutExceptionPrefix(problem);
    } else if (read.bytes.isEmpty()) {
        m_keyError = kUnreadable;
    } else {
        acceptOrRefuse(QString::fromUtf8(read.bytes).trimmed(), QFileInfo(*path).fileName(), false);
    }
    Q_EMIT changed();
    Q_EMIT keyAttemptEnded();
}

void StoreKeyWizard::pasteKey()
{
    m_keyError.clear();
    keyAttemptStarted();
    const QString text = m_deps.clipboardText ? m_deps.clipboardText().trimmed() : QString();
    if (text.isEmpty()) m_keyError = kClipboardEmpty;
    else acceptOrRefuse(text, QStringLiteral("Pasted from clipboard"), true);
    Q_EMIT changed();
    Q_EMIT keyAttemptEnded();
}

void StoreKeyWizard::acceptOrRefuse(const QString& text, const QString& source, bool fromClipboard)
{
    if (const std::optional<QString> refusal = keyRefusal(text, fromClipboard)) {
        m_keyError = *refusal;
        return;
    }
    m_key = text;
    m_keySource = source;
}

void StoreKeyWizard::clearKey()
{
    m_key.clear();
    m_keySource.clear();
    keyCleared();
    Q_EMIT changed();
}

QString StoreKeyWizard::errorOf(const Json& reply, const QString& fallback)
{
    if (reply.is_object()) {
        const auto it = reply.find("error");
        if (it != reply.end() && it->is_string() && !it->get<std::string>().empty()) return QString::fromStdString(it->get<std::string>());
    }
    return fallback;
}

bool StoreKeyWizard::okIsTrue(const Json& reply)
{
    if (!reply.is_object()) return false;
    const auto it = reply.find("ok");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

// ---- AscAppModel ----

AscAppModel::App AscAppModel::App::fromMap(const Json& object)
{
    App app;
    const auto text = [&](const char* key) -> std::optional<QString> {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) return std::nullopt;
        return json::toText(*it);
    };
    app.id = text("id").value_or(QString());
    app.name = text("name").value_or(QStringLiteral("Unnamed app"));
    const auto bundle = object.find("bundleId");
    if (bundle != object.end() && bundle->is_string()) app.bundleId = QString::fromStdString(bundle->get<std::string>());
    return app;
}

int AscAppModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_apps.size()); }

QVariant AscAppModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_apps.size()) return {};
    const App& app = m_apps.at(index.row());
    switch (role) {
    case IdRole: return app.id;
    case NameRole: return app.name;
    case BundleIdRole: return app.bundleId.value_or(QString());
    case PickedRole: return m_picked.contains(app.id);
    default: return {};
    }
}

QHash<int, QByteArray> AscAppModel::roleNames() const
{
    return {{IdRole, "appId"}, {NameRole, "name"}, {BundleIdRole, "bundleId"}, {PickedRole, "picked"}};
}

void AscAppModel::reset(QList<App> apps)
{
    beginResetModel();
    m_apps = std::move(apps);
    m_picked.clear();
    for (const App& app : m_apps)
        if (!m_picked.contains(app.id)) m_picked << app.id;
    endResetModel();
}

void AscAppModel::toggle(const QString& id)
{
    int row = -1;
    for (int i = 0; i < m_apps.size(); ++i)
        if (m_apps.at(i).id == id) row = i;
    if (row < 0) return;
    if (m_picked.contains(id)) m_picked.removeAll(id);
    else m_picked << id;
    Q_EMIT dataChanged(index(row), index(row), {PickedRole});
}

// ---- AppStoreConnectWizard ----

AppStoreConnectWizard::AppStoreConnectWizard(Deps deps, QObject* parent)
    : StoreKeyWizard(std::move(deps), ascTexts(), parent)
    , m_apps(new AscAppModel(this))
{
}

void AppStoreConnectWizard::setIssuerId(const QString& value)
{
    if (m_issuerId == value) return;
    m_issuerId = value;
    Q_EMIT changed();
}

void AppStoreConnectWizard::setKeyId(const QString& value)
{
    if (m_keyIdText == value) return;
    m_keyIdText = value;
    Q_EMIT changed();
}

void AppStoreConnectWizard::toggleApp(const QString& id)
{
    m_apps->toggle(id);
    Q_EMIT changed();
}

QStringList AppStoreConnectWizard::keyExtensions() const { return {QStringLiteral("p8"), QStringLiteral("pem"), QStringLiteral("txt")}; }

QString AppStoreConnectWizard::keyDialogTitle() const { return QStringLiteral("Pick your App Store Connect .p8 file"); }

std::optional<QString> AppStoreConnectWizard::keyRefusal(const QString& text, bool fromClipboard)
{
    if (holdsFullPem(text)) return std::nullopt;
    return fromClipboard ? QStringLiteral("Clipboard doesn't have a private key. Copy the full file contents including BEGIN/END.")
                         : QStringLiteral("That doesn't look like an App Store Connect .p8 key. Expected BEGIN/END PRIVATE KEY markers.");
}

bool AppStoreConnectWizard::canAdvanceFromForm() const
{
    return m_issuerId.trimmed().size() >= 20 && m_keyIdText.trimmed().size() >= 8 && key().contains(kPemBegin);
}

Json AppStoreConnectWizard::validateBody() const
{
    Json body = Json::object();
    body["issuerId"] = m_issuerId.trimmed().toStdString();
    body["keyId"] = m_keyIdText.trimmed().toStdString();
    body["privateKeyPem"] = key().trimmed().toStdString();
    return body;
}

std::optional<QString> AppStoreConnectWizard::readValidation(const Json& reply)
{
    const QString fallback = QStringLiteral("ASC key validation failed");
    if (!okIsTrue(reply)) return errorOf(reply, fallback);
    const auto id = reply.find("connectionId");
    // Without a connection there is nothing to provision: the key did not validate.
    if (id == reply.end() || !id->is_string()) return fallback;
    m_connectionId = QString::fromStdString(id->get<std::string>());
    QList<AscAppModel::App> apps;
    const auto list = reply.find("apps");
    if (list != reply.end() && list->is_array()) {
        for (const Json& item : *list)
            if (item.is_object()) apps << AscAppModel::App::fromMap(item);
    }
    m_apps->reset(std::move(apps));
    return std::nullopt;
}

QString AppStoreConnectWizard::validationMessage(const WizardFailure& failure) const
{
    if (endpointMissing(failure)) return storeStatusSentence(QStringLiteral("App Store Connect"));
    return connector_wizard::withoutExceptionPrefix(failure.text);
}

bool AppStoreConnectWizard::canProvision() const { return m_connectionId.has_value() && pickedCount() > 0; }

Json AppStoreConnectWizard::provisionBody() const
{
    Json ids = Json::array();
    for (const QString& id : m_apps->picked()) ids.push_back(id.toStdString());
    Json body = Json::object();
    body["connectionId"] = m_connectionId.value_or(QString()).toStdString();
    body["appIds"] = ids;
    return body;
}

QString AppStoreConnectWizard::finalLabel() const
{
    const int n = pickedCount();
    if (n == 0) return QStringLiteral("Pick at least one app");
    return QStringLiteral("Connect ") + QString::number(n) + (n == 1 ? QStringLiteral(" app") : QStringLiteral(" apps"));
}

// ---- GooglePlayConsoleWizard ----

GooglePlayConsoleWizard::GooglePlayConsoleWizard(Deps deps, QObject* parent)
    : StoreKeyWizard(std::move(deps), playTexts(), parent)
{
}

void GooglePlayConsoleWizard::setPackageName(const QString& value)
{
    if (m_package == value) return;
    m_package = value;
    Q_EMIT changed();
}

void GooglePlayConsoleWizard::setConfirmed(const QVariant& value)
{
    const bool on = value.metaType().id() == QMetaType::Bool && value.toBool();
    if (m_confirmed == on) return;
    m_confirmed = on;
    Q_EMIT changed();
}

std::optional<QString> GooglePlayConsoleWizard::extractServiceAccountEmail(const QString& text)
{
    const std::optional<Json> parsed = json::parse(text.toUtf8());
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& key = *parsed;
    const auto type = key.find("type");
    const auto email = key.find("client_email");
    const auto privateKey = key.find("private_key");
    if (type == key.end() || !type->is_string() || type->get<std::string>() != "service_account") return std::nullopt;
    if (email == key.end() || !email->is_string() || email->get<std::string>().empty()) return std::nullopt;
    if (privateKey == key.end() || !privateKey->is_string()) return std::nullopt;
    if (!QString::fromStdString(privateKey->get<std::string>()).contains(QLatin1String("BEGIN PRIVATE KEY"))) return std::nullopt;
    return QString::fromStdString(email->get<std::string>());
}

bool GooglePlayConsoleWizard::packageNameValid(const QString& trimmed)
{
    static const QRegularExpression rule(QStringLiteral("^[a-z][a-z0-9_]*(\\.[a-z0-9_]+)+$"));
    return rule.match(trimmed).hasMatch();
}

std::optional<QString> GooglePlayConsoleWizard::keyRefusal(const QString& text, bool fromClipboard)
{
    const std::optional<QString> email = extractServiceAccountEmail(text);
    if (email) {
        m_email = email;
        return std::nullopt;
    }
    return fromClipboard ? QStringLiteral("Clipboard doesn't have a Service Account JSON. Copy the full file contents.")
                         : QStringLiteral("That doesn't look like a Service Account JSON. Expected a 'type: service_account' object "
                                          "with 'client_email' and 'private_key'.");
}

void GooglePlayConsoleWizard::keyAttemptStarted() { m_email.reset(); }

void GooglePlayConsoleWizard::keyCleared() { m_email.reset(); }

bool GooglePlayConsoleWizard::canAdvanceFromForm() const { return m_email.has_value() && packageNameValid(m_package.trimmed()); }

Json GooglePlayConsoleWizard::validateBody() const
{
    Json body = Json::object();
    body["jsonKey"] = key().trimmed().toStdString();
    body["packageName"] = m_package.trimmed().toStdString();
    return body;
}

void GooglePlayConsoleWizard::validationStarting()
{
    // A new validation is of the package as it stands: the card never names an earlier app.
    m_appName.reset();
}

std::optional<QString> GooglePlayConsoleWizard::readValidation(const Json& reply)
{
    const QString fallback = QStringLiteral("Validation failed");
    if (!okIsTrue(reply)) return errorOf(reply, fallback);
    const auto id = reply.find("connectionId");
    if (id == reply.end() || !id->is_string()) return fallback;
    m_connectionId = QString::fromStdString(id->get<std::string>());
    const auto app = reply.find("app");
    if (app != reply.end() && app->is_object()) {
        const auto name = app->find("name");
        if (name != app->end() && name->is_string()) m_appName = QString::fromStdString(name->get<std::string>()).trimmed();
        else m_appName.reset();
    }
    return std::nullopt;
}

QString GooglePlayConsoleWizard::validationMessage(const WizardFailure& failure) const
{
    if (endpointMissing(failure)) return storeStatusSentence(QStringLiteral("Play Console"));
    if (failure.status == 403) {
        return QStringLiteral("Your Service Account doesn't have access to '") + m_package.trimmed()
            + QStringLiteral("' in Play Console. Open Play Console → Users and permissions → Invite new users, paste ")
            + serviceAccountEmail() + QStringLiteral(", and give them at least 'View app information' permission.");
    }
    return connector_wizard::withoutExceptionPrefix(failure.text);
}

Json GooglePlayConsoleWizard::provisionBody() const
{
    Json body = Json::object();
    body["connectionId"] = m_connectionId.value_or(QString()).toStdString();
    body["packageNames"] = Json::array({m_package.trimmed().toStdString()});
    return body;
}

QString GooglePlayConsoleWizard::finalLabel() const { return busy() ? QStringLiteral("Connecting…") : QStringLiteral("Connect"); }
