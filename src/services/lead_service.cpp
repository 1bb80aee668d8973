#include "services/lead_service.h"

#include "net/dio_client.h"
#include "services/auth_service.h"
#include "utils/log_categories.h"

LeadService::LeadService(DioClient& http, const AuthService& auth)
    : m_http(http)
    , m_auth(&auth)
{
}

Json LeadService::contactPayload(const QString& email, const QString& message, const QString& name,
                                 const QString& phone, const QString& storedName)
{
    Json payload = Json::object();
    payload["email"] = email.trimmed().toStdString();
    QString chosenName = name.trimmed();
    if (chosenName.isEmpty()) chosenName = storedName.trimmed();
    if (!chosenName.isEmpty()) payload["name"] = chosenName.toStdString();
    if (!phone.trimmed().isEmpty()) payload["phone"] = phone.trimmed().toStdString();
    if (!message.trimmed().isEmpty()) payload["message"] = message.trimmed().toStdString();
    return payload;
}

QCoro::Task<void> LeadService::submitContact(QString email, QString message, QString name, QString phone)
{
    QString storedName;
    if (m_auth) {
        if (const auto& user = m_auth->currentUser()) storedName = user->name.value_or(QString());
    }
    co_await post(QStringLiteral("CONTACT"), contactPayload(email, message, name, phone, storedName));
}

QCoro::Task<void> LeadService::post(QString kind, Json payload)
{
    RequestOptions request = RequestOptions::post(DioClient::url(QString::fromLatin1(kSubmitPath), MicroserviceHost::api));
    Json body = Json::object();
    body["kind"] = kind.toStdString();
    body["payload"] = std::move(payload);
    request.jsonBody = std::move(body);
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    try {
        co_await m_http.send(std::move(request));
    } catch (const HttpFailure& failure) {
        qCDebug(lcAuth).noquote() << QStringLiteral("[LeadService] submit (") + kind + QStringLiteral(") failed: ") + failure.message();
        throw;
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << QStringLiteral("[LeadService] submit (") + kind + QStringLiteral(") unexpected error: ")
                                  + QString::fromUtf8(e.what());
        throw;
    }
}
