#include "features/onboarding/step_list/onboarding_repository.h"

#include "core/onboarding/onboarding_reset_client.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/path_segment.h"

namespace {

void logRepositoryFailure(const char* prefix, const std::exception& e)
{
    qCDebug(lcOnboarding).noquote() << QString::fromLatin1(prefix) + QString::fromUtf8(e.what());
}

QString stepActionPath(const QString& stepId, const char* action)
{
    return QStringLiteral("/onboarding/steps/") + pathSegment(stepId) + QLatin1Char('/') + QLatin1String(action);
}

// The engine is held by the call's own frame: the repository that started it may be gone first.
QCoro::Task<HttpResponse> sendOver(std::shared_ptr<HttpEngine> engine, RequestOptions request)
{
    auto call = engine->fetch(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<step_list::OnboardingStatus> statusRequest(std::shared_ptr<HttpEngine> engine, RequestOptions request,
                                                       const char* failurePrefix)
{
    try {
        auto call = sendOver(std::move(engine), std::move(request));
        const HttpResponse response = co_await std::move(call);
        co_return step_list::OnboardingStatus::fromJson(OnboardingRepository::extractPayload(response.data));
    } catch (const std::exception& e) {
        logRepositoryFailure(failurePrefix, e);
        throw;
    }
}

RequestOptions repositoryRequest(RequestOptions (*make)(const QString&), const QString& path)
{
    return make(DioClient::url(path, MicroserviceHost::api));
}

RequestOptions withJsonBody(RequestOptions request, Json body)
{
    request.jsonBody = std::move(body);
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    return request;
}

} // namespace

OnboardingRepository::OnboardingRepository(DioClient& http)
    : m_engine(http.sharedEngine())
{
}

Json OnboardingRepository::extractPayload(const Json& body)
{
    if (!body.is_object()) return Json::object();
    const auto data = body.find("data");
    if (data != body.end() && data->is_object()) return *data;
    return body;
}

QCoro::Task<step_list::OnboardingStatus> OnboardingRepository::getStatus() const
{
    return statusRequest(m_engine, repositoryRequest(&RequestOptions::get, QStringLiteral("/onboarding")),
                         "[OnboardingRepository] Error fetching status: ");
}

QCoro::Task<step_list::OnboardingConfig> OnboardingRepository::getConfig() const
{
    try {
        auto call = sendOver(m_engine, repositoryRequest(&RequestOptions::get, QStringLiteral("/onboarding/config")));
        const HttpResponse response = co_await std::move(call);
        co_return step_list::OnboardingConfig::fromJson(extractPayload(response.data));
    } catch (const std::exception& e) {
        logRepositoryFailure("[OnboardingRepository] Error fetching config: ", e);
        throw;
    }
}

QCoro::Task<void> OnboardingRepository::kickOff(QString stepId, Json data) const
{
    try {
        Json body = Json::object();
        body["step"] = stepId.toStdString();
        if (data.is_object())
            for (auto it = data.begin(); it != data.end(); ++it) body[it.key()] = it.value();
        auto call = sendOver(
            m_engine, withJsonBody(repositoryRequest(&RequestOptions::put, QStringLiteral("/onboarding/kick-off")),
                                   std::move(body)));
        co_await std::move(call);
    } catch (const std::exception& e) {
        logRepositoryFailure("[OnboardingRepository] Error kicking off step: ", e);
        throw;
    }
}

QCoro::Task<step_list::OnboardingStatus> OnboardingRepository::retryStep(QString stepId) const
{
    return statusRequest(m_engine, repositoryRequest(&RequestOptions::post, stepActionPath(stepId, "retry")),
                         "[OnboardingRepository] Error retrying step: ");
}

QCoro::Task<step_list::OnboardingStatus> OnboardingRepository::skipStep(QString stepId) const
{
    return statusRequest(m_engine, repositoryRequest(&RequestOptions::put, stepActionPath(stepId, "skip")),
                         "[OnboardingRepository] Error skipping step: ");
}

QCoro::Task<step_list::QANextResponse> OnboardingRepository::getQANext(QString stepId, QString substepId) const
{
    try {
        RequestOptions request = repositoryRequest(&RequestOptions::get, QStringLiteral("/onboarding/qa/next"));
        request.withQuery(QStringLiteral("stepId"), stepId).withQuery(QStringLiteral("substepId"), substepId);
        auto call = sendOver(m_engine, std::move(request));
        const HttpResponse response = co_await std::move(call);
        co_return step_list::QANextResponse::fromJson(extractPayload(response.data));
    } catch (const std::exception& e) {
        logRepositoryFailure("[OnboardingRepository] Error fetching QA next: ", e);
        throw;
    }
}

QCoro::Task<int> OnboardingRepository::submitQAAnswer(Json answer, QString mode, std::optional<QString> rawContent,
                                                      QString stepId, QString substepId) const
{
    try {
        Json body = Json::object();
        body["stepId"] = stepId.toStdString();
        body["substepId"] = substepId.toStdString();
        body["answer"] = std::move(answer);
        body["mode"] = mode.toStdString();
        if (rawContent) body["rawContent"] = rawContent->toStdString();
        auto call = sendOver(
            m_engine, withJsonBody(repositoryRequest(&RequestOptions::post, QStringLiteral("/onboarding/qa/answer")),
                                   std::move(body)));
        const HttpResponse response = co_await std::move(call);
        const Json payload = extractPayload(response.data);
        const auto length = payload.find("qaHistoryLength");
        co_return length != payload.end() && length->is_number_integer() ? length->get<int>() : 0;
    } catch (const std::exception& e) {
        logRepositoryFailure("[OnboardingRepository] Error submitting QA answer: ", e);
        throw;
    }
}

QCoro::Task<step_list::OnboardingSummary> OnboardingRepository::getSummary() const
{
    try {
        auto call = sendOver(m_engine, repositoryRequest(&RequestOptions::get, QStringLiteral("/onboarding/summary")));
        const HttpResponse response = co_await std::move(call);
        co_return step_list::OnboardingSummary::fromJson(extractPayload(response.data));
    } catch (const std::exception& e) {
        logRepositoryFailure("[OnboardingRepository] Error fetching summary: ", e);
        throw;
    }
}

QCoro::Task<step_list::OnboardingStatus> OnboardingRepository::completeOnboarding(QString reason, QPointer<AuthService> session) const
{
    Json body = Json::object();
    body["reason"] = reason.toStdString();
    auto put = statusRequest(
        m_engine,
        withJsonBody(repositoryRequest(&RequestOptions::put, QString::fromLatin1(kCompletePath)), std::move(body)),
        "[OnboardingRepository] Error completing onboarding: ");
    const step_list::OnboardingStatus status = co_await std::move(put);
    if (!session) co_return status;
    try {
        auto refresh = session->fetchSessionContext();
        co_await std::move(refresh);
    } catch (const std::exception& e) {
        logRepositoryFailure("[OnboardingRepository] Session refresh after completion failed: ", e);
    }
    co_return status;
}

QCoro::Task<step_list::OnboardingStatus> OnboardingRepository::reset() const
{
    try {
        auto call = OnboardingResetClient(m_engine).reset();
        const Json body = co_await std::move(call);
        co_return step_list::OnboardingStatus::fromJson(extractPayload(body));
    } catch (const std::exception& e) {
        logRepositoryFailure("[OnboardingRepository] Error resetting onboarding: ", e);
        throw;
    }
}
