/*
 * Wraps the onboarding endpoints as coroutines over one shared engine. Apart from the identity
 * patch, the public requests only prepare their arguments and pass the engine by value to a free
 * coroutine, which sends the request and reads the reply, so a call in flight does not depend on
 * the api object. Replies are read with differing strictness: the main readings throw a StateError
 * when the body is not a map, the ingestion status and the identity hint turn a failure into an
 * empty answer, and the scrape trigger only logs it.
 */
#include "features/onboarding/walker/onboarding_walker_api.h"

#include "app/app_services.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "state/state_error.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

namespace {

using EnginePtr = std::shared_ptr<HttpEngine>;

constexpr const char* kSubstepsKey = "substeps";
constexpr const char* kConnectionsKey = "connections";
// The shape errors of the readings.
constexpr const char* kStateShape = "Unexpected GET /onboarding/state shape: ";
constexpr const char* kPickerShape = "Unexpected module-picker generate shape: ";
constexpr const char* kResearchShape = "Unexpected GET /onboarding/config/substeps/research shape: ";
constexpr const char* kConnectionsShape = "Unexpected GET /onboarding/persona-connections shape: ";
constexpr const char* kLinkedInShape = "Unexpected GET /onboarding/linkedin/companies shape: ";
constexpr const char* kCompleteShape = "Unexpected POST /onboarding/complete shape: ";
constexpr const char* kGenerateShape = "Unexpected POST /onboarding/substep/.../generate shape: ";

// The message is the prefix followed by the complete raw reply, so its length is that of whatever
// the server sent.
[[noreturn]] void shapeError(const char* prefix, const HttpResponse& response)
{
    throw StateError(std::string(prefix) + response.bytes.toStdString());
}

// The reply object, or the shape error with the prefix.
const Json& replyObject(const HttpResponse& response, const char* prefix)
{
    if (!response.data.is_object()) shapeError(prefix, response);
    return response.data;
}

// The body is checked before the key is looked up, so a reply that is not a map fails with this
// endpoint's prefix; what is under the key is left to recordList().
template<typename T, typename Reader>
QList<T> listOf(const HttpResponse& response, const char* prefix, const char* key, Reader reader)
{
    return json::exact::recordList<T>(replyObject(response, prefix), key, reader);
}

// The one place where commits are sent. The parameters are values because the coroutine may still
// be suspended when the caller's variables are gone.
QCoro::Task<Json> commit(EnginePtr engine, Json editedOutputs, QString moduleId, QString substepId,
                         std::optional<WalkerRequestOptions> options, std::optional<QString> status)
{
    RequestOptions request = RequestOptions::post(OnboardingWalkerApi::substepPath(moduleId, substepId, "commit"));
    Json body = Json::object();
    body["editedOutputs"] = std::move(editedOutputs);
    // An unset status leaves the key out of the body instead of sending a null.
    if (status) body["status"] = json::toStd(*status);
    request.jsonBody = std::move(body);
    // Without options the request keeps the timeouts it was made with; with options both are
    // overwritten together.
    if (options) {
        request.sendTimeout = options->sendTimeout;
        request.receiveTimeout = options->receiveTimeout;
    }
    const HttpResponse response = co_await engine->fetch(std::move(request));
    // The commit has gone through by this point, so a reply without a map gives an empty map here,
    // where the other readings would throw.
    co_return response.data.is_object() ? response.data : Json::object();
}

// Waits for the commit and drops its reply map; a failure still reaches the caller.
QCoro::Task<void> commitOnly(EnginePtr engine, Json editedOutputs, QString moduleId, QString substepId)
{
    co_await commit(std::move(engine), std::move(editedOutputs), std::move(moduleId), std::move(substepId),
                    std::nullopt, std::nullopt);
}

QCoro::Task<WalkerState> fetchState(EnginePtr engine)
{
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/state"));
    co_return WalkerState::fromJson(replyObject(response, kStateShape));
}

// Expects the finished result in the reply itself, unlike generateAsync(), which also accepts a
// generation that is still running.
QCoro::Task<SubstepGenerateResult> generate(EnginePtr engine, QString moduleId, QString substepId)
{
    const HttpResponse response =
        co_await engine->post(OnboardingWalkerApi::substepPath(moduleId, substepId, "generate"), Json::object());
    co_return SubstepGenerateResult::fromJson(replyObject(response, kGenerateShape));
}

// One post has three outcomes: a 202 is a generation still running, a map whose "status" is
// "failed" is a failure with its message, and any other map is read as the finished result. A
// refused request or a body that is not a map throws instead of becoming the failed outcome.
QCoro::Task<SubstepGenerateAsyncResult> generateAsync(EnginePtr engine, QString substepId, bool force)
{
    Json body = Json::object();
    body["async"] = true;
    // The key is present only when forcing; otherwise the body is just {"async": true}.
    if (force) body["force"] = true;
    const HttpResponse response = co_await engine->post(
        OnboardingWalkerApi::substepPath(QStringLiteral("research"), substepId, "generate"), body);
    // Tested before the body is looked at, so a 202 with an empty body is not taken for a shape
    // error.
    if (response.statusCode == 202) co_return SubstepGenerateGenerating{};
    const Json& reply = replyObject(response, kGenerateShape);
    // The failure arrives as an ordinary reply, so it has to be caught here, before the map is
    // read as a result.
    if (json::exact::optText(reply, "status") == QStringLiteral("failed")) {
        co_return SubstepGenerateFailed{json::exact::text(reply, "message", QStringLiteral("Generation failed."))};
    }
    co_return SubstepGenerateReady{SubstepGenerateResult::fromJson(reply)};
}

// The picker goes through a generate endpoint too, but its reply is read as a catalog, not as a
// SubstepGenerateResult.
QCoro::Task<ModulePickerCatalog> modulePicker(EnginePtr engine)
{
    const HttpResponse response =
        co_await engine->post(QStringLiteral("/onboarding/substep/module-picker/picker/generate"), Json::object());
    co_return ModulePickerCatalog::fromJson(replyObject(response, kPickerShape));
}

QCoro::Task<QList<ResearchSubstepEntry>> researchSubsteps(EnginePtr engine, QString professionType)
{
    QList<QPair<QString, QString>> query;
    query.append({QStringLiteral("professionType"), professionType});
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/config/substeps/research"), query);
    co_return listOf<ResearchSubstepEntry>(response, kResearchShape, kSubstepsKey, &ResearchSubstepEntry::fromJson);
}

// Sends the same query as researchSubsteps(), with its own path, list key and error prefix.
QCoro::Task<QList<PersonaConnectionEntry>> personaConnections(EnginePtr engine, QString professionType)
{
    QList<QPair<QString, QString>> query;
    query.append({QStringLiteral("professionType"), professionType});
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/persona-connections"), query);
    co_return listOf<PersonaConnectionEntry>(response, kConnectionsShape, kConnectionsKey,
                                             &PersonaConnectionEntry::fromJson);
}

// Best effort: a failed request, a body that is not a map and a list that cannot be read all give
// an empty list, so the caller can't tell a failure from having no connectors.
QCoro::Task<QList<IngestionConnectorStatus>> ingestionStatus(EnginePtr engine)
{
    try {
        const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/ingestion-status"));
        if (response.data.is_object())
            co_return json::exact::recordList<IngestionConnectorStatus>(response.data, "connectors",
                                                                        &IngestionConnectorStatus::fromJson);
    } catch (const std::exception&) {
    }
    co_return QList<IngestionConnectorStatus>{};
}

// Gives nothing when the request or the reading fails, when the body is not a map and when the
// hint read is empty, so a hint that is returned has something in it.
QCoro::Task<std::optional<IdentityHint>> identityHint(EnginePtr engine)
{
    try {
        const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/identity-hint"));
        if (!response.data.is_object()) co_return std::nullopt;
        IdentityHint hint = IdentityHint::fromJson(response.data);
        if (hint.isEmpty()) co_return std::nullopt;
        co_return hint;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

QCoro::Task<LinkedInCompanyAnchor> linkedInCompanies(EnginePtr engine)
{
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/linkedin/companies"));
    co_return LinkedInCompanyAnchor::fromJson(replyObject(response, kLinkedInShape));
}

// For requests whose reply is of no interest: the body is dropped unread, but a failure propagates
// to whoever awaits the task.
QCoro::Task<void> sendOnly(EnginePtr engine, RequestOptions request) { co_await engine->fetch(std::move(request)); }

// Takes and returns the request by value, so that a request and its body can be put together
// within one call expression.
RequestOptions withBody(RequestOptions request, Json body)
{
    request.jsonBody = std::move(body);
    return request;
}

// A request whose failure is only written to the debug log, after the prefix.
QCoro::Task<void> sendSoftly(EnginePtr engine, RequestOptions request, QString failurePrefix)
{
    // The await is inside the try, so a failure that arrives with the reply is caught as well, and
    // the task then finishes normally.
    try {
        co_await engine->fetch(std::move(request));
    } catch (const std::exception& e) {
        qCDebug(lcOnboarding).noquote() << failurePrefix + QString::fromUtf8(e.what());
    }
}

// The shape is checked after the server has answered, so a StateError from here does not mean that
// the request was refused.
QCoro::Task<WalkerCompletion> completeWalk(EnginePtr engine)
{
    const HttpResponse response = co_await engine->post(QStringLiteral("/onboarding/complete"));
    co_return WalkerCompletion::fromJson(replyObject(response, kCompleteShape));
}

// False for a 204 and for any other reply without bytes, such as a 200 with an empty body. The
// content itself is not read, and a request that throws is not turned into false.
QCoro::Task<bool> stepBack(EnginePtr engine)
{
    const HttpResponse response = co_await engine->post(QStringLiteral("/onboarding/walker/back"));
    co_return response.statusCode != 204 && !response.bytes.isEmpty();
}

// An engine that was passed in wins over the simulated one, which wins over the shared one. The
// constructor calls this once, so a later change of the simulated slot does not affect an api that
// already exists.
EnginePtr chooseEngine(AppServices& services, EnginePtr given)
{
    if (given) return given;
    if (EnginePtr simulated = services.made<SimulatedOnboardingDio>().active) return simulated;
    return services.http().sharedEngine();
}

} // namespace

// A null engine is accepted here and means that one is chosen from the services.
OnboardingWalkerApi::OnboardingWalkerApi(AppServices& services, std::shared_ptr<HttpEngine> engine)
    : m_engine(chooseEngine(services, std::move(engine)))
{
}

// Nothing is looked up here, so the caller must pass an engine; Q_ASSERT checks that only in
// builds that keep assertions.
OnboardingWalkerApi::OnboardingWalkerApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    Q_ASSERT(m_engine);
}

// The two ids go through pathSegment(), but the action is appended as it is, so it must already
// fit a path. For "connect", "connect" and "commit" the result is
// /onboarding/substep/connect/connect/commit.
QString OnboardingWalkerApi::substepPath(const QString& moduleId, const QString& substepId, const char* action)
{
    return QStringLiteral("/onboarding/substep/") + pathSegment(moduleId) + QLatin1Char('/') + pathSegment(substepId)
           + QLatin1Char('/') + QLatin1String(action);
}

QCoro::Task<WalkerState> OnboardingWalkerApi::getState() const { return fetchState(m_engine); }

// The general commit: unlike the fixed commits below, it lets the caller set the timeouts and the
// status, and it gives back the reply map.
QCoro::Task<Json> OnboardingWalkerApi::commitSubstep(Json editedOutputs, QString moduleId, QString substepId,
                                                     std::optional<WalkerRequestOptions> options,
                                                     std::optional<QString> status) const
{
    return commit(m_engine, std::move(editedOutputs), std::move(moduleId), std::move(substepId), options,
                  std::move(status));
}

QCoro::Task<void> OnboardingWalkerApi::commitConnect(QStringList selectedProviders, bool skipped) const
{
    Json outputs{{"selectedProviders", json::fromStringList(selectedProviders)}};
    // The key is left out when nothing was skipped, while commitConditionalConnect() sends it in
    // both cases.
    if (skipped) outputs["skipped"] = true;
    return commitOnly(m_engine, std::move(outputs), QStringLiteral("connect"), QStringLiteral("connect"));
}

QCoro::Task<void> OnboardingWalkerApi::commitConditionalConnect(QStringList selectedProviders, bool skipped) const
{
    // A false "skipped" is written out too, so the body has both keys whatever the user did.
    Json outputs{{"selectedProviders", json::fromStringList(selectedProviders)}, {"skipped", skipped}};
    return commitOnly(m_engine, std::move(outputs), QStringLiteral("conditional-connect"), QStringLiteral("pick"));
}

QCoro::Task<void> OnboardingWalkerApi::commitAchievementPicks(Json picks) const
{
    Json outputs = Json::object();
    outputs["picks"] = std::move(picks);
    return commitOnly(m_engine, std::move(outputs), QStringLiteral("achievement-proposal"), QStringLiteral("pick"));
}

// A skip goes to the same substep as the picks and differs from a commit of no picks only by its
// "skipped" key.
QCoro::Task<void> OnboardingWalkerApi::commitAchievementSkip() const
{
    Json outputs{{"picks", Json::array()}, {"skipped", true}};
    return commitOnly(m_engine, std::move(outputs), QStringLiteral("achievement-proposal"), QStringLiteral("pick"));
}

QCoro::Task<SubstepGenerateResult> OnboardingWalkerApi::generateSubstep(QString moduleId, QString substepId) const
{
    return generate(m_engine, std::move(moduleId), std::move(substepId));
}

// The caller names only the substep because generateAsync() has the "research" module fixed in its
// path.
QCoro::Task<SubstepGenerateAsyncResult> OnboardingWalkerApi::generateSubstepAsync(QString substepId, bool force) const
{
    return generateAsync(m_engine, std::move(substepId), force);
}

QCoro::Task<ModulePickerCatalog> OnboardingWalkerApi::generateModulePicker() const { return modulePicker(m_engine); }

QCoro::Task<QList<ResearchSubstepEntry>> OnboardingWalkerApi::listResearchSubsteps(QString professionType) const
{
    return researchSubsteps(m_engine, std::move(professionType));
}

QCoro::Task<QList<PersonaConnectionEntry>> OnboardingWalkerApi::listPersonaConnections(QString professionType) const
{
    return personaConnections(m_engine, std::move(professionType));
}

QCoro::Task<QList<IngestionConnectorStatus>> OnboardingWalkerApi::getIngestionStatus() const { return ingestionStatus(m_engine); }

QCoro::Task<std::optional<IdentityHint>> OnboardingWalkerApi::getIdentityHint() const { return identityHint(m_engine); }

QCoro::Task<bool> OnboardingWalkerApi::patchResearchContextIdentity(QString context) const
{
    // The card keeps its field open when the context was refused, so the outcome is reported.
    EnginePtr engine = m_engine;
    // A QCoro task starts running at the call, so the member is copied at once; after the first
    // suspension only the local engine and the frame's own values are used, even if the api object
    // is gone.
    try {
        auto task = engine->fetch(withBody(RequestOptions::patch(QStringLiteral("/onboarding/research-context/identity")),
                                           Json{{"context", json::toStd(context)}}));
        // Awaited inside the try so that a refusal becomes false. The reply is dropped, so true
        // says only that the request went through.
        co_await std::move(task);
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[OnboardingWalkerApi] patchResearchContextIdentity soft-fail: ")
                                               + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<LinkedInCompanyAnchor> OnboardingWalkerApi::getLinkedInCompanies() const
{
    return linkedInCompanies(m_engine);
}

// The slug travels in the body, so unlike the ids in substepPath() it needs no path encoding.
QCoro::Task<void> OnboardingWalkerApi::selectLinkedInCompany(QString slug) const
{
    return sendOnly(m_engine, withBody(RequestOptions::post(QStringLiteral("/onboarding/linkedin/select-company")),
                                       Json{{"slug", json::toStd(slug)}}));
}

QCoro::Task<void> OnboardingWalkerApi::requestAssistedConnect(QString category,
                                                              std::optional<QString> vendorNames) const
{
    Json body{{"category", json::toStd(category)}};
    // An empty string counts as unset, so the server gets either a name or no key at all.
    if (vendorNames && !vendorNames->isEmpty()) body["vendorNames"] = json::toStd(*vendorNames);
    return sendOnly(m_engine,
                    withBody(RequestOptions::post(QStringLiteral("/onboarding/assisted-connect")), std::move(body)));
}

// Failures end in the debug log, so a finished task does not tell whether the scrape was started.
QCoro::Task<void> OnboardingWalkerApi::triggerScrape() const
{
    return sendSoftly(m_engine, RequestOptions::post(QStringLiteral("/onboarding/scrape/trigger")),
                      QStringLiteral("[OnboardingWalkerApi] triggerScrape failed (fire-and-forget): "));
}

QCoro::Task<void> OnboardingWalkerApi::markIntroComplete(std::optional<Json> data) const
{
    Json body = Json::object();
    // The data sits one level down, as {"introduction": {"data": ...}}. Without data the whole key
    // is missing and the body is only the status.
    if (data) body["introduction"] = Json{{"data", std::move(*data)}};
    body["introductionStatus"] = "COMPLETED";
    return sendOnly(m_engine,
                    withBody(RequestOptions::put(QStringLiteral("/onboarding/step/introduction")), std::move(body)));
}

QCoro::Task<WalkerCompletion> OnboardingWalkerApi::complete() const { return completeWalk(m_engine); }

// Awaiting this can still throw; false is kept for a reply that came without content.
QCoro::Task<bool> OnboardingWalkerApi::goBack() const { return stepBack(m_engine); }
