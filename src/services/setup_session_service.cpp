#include "services/setup_session_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

using SK = SetupKind;
const json::enums::Entry<SK::Value> kSetupKinds[] = {
    {SK::strategy, "strategy"}, {SK::goal, "goal"},       {SK::mandate, "mandate"},
    {SK::routine, "routine"},   {SK::subject, "subject"}, {SK::playbook, "playbook"},
};
using OH = SetupOriginHint;
const json::enums::Entry<OH::Value> kOriginHints[] = {
    {OH::newSession, "new", "newSession"},
    {OH::restrategize, "restrategize"},
    {OH::edit, "edit"},
    {OH::dashboardTyped, "dashboard-typed", "dashboardTyped"},
};

} // namespace

MORVANE_WIRE_ENUM_IMPL(SetupKind, kSetupKinds)
MORVANE_WIRE_ENUM_IMPL(SetupOriginHint, kOriginHints)

std::optional<SetupOriginHint> SetupOriginHint::fromWire(const QString& text)
{
    if (const std::optional<Value> v = json::enums::find(std::optional<QString>(text), kOriginHints)) return SetupOriginHint(*v);
    return std::nullopt;
}

SetupSessionHandle SetupSessionHandle::fromJson(const Json& json)
{
    const Json* id = json::exact::at(json, "conversationId");
    return SetupSessionHandle{id ? json::toText(*id) : QString()};
}

SetupSessionException::SetupSessionException(QString message, std::optional<int> statusCode)
    : m_message(std::move(message))
    , m_statusCode(statusCode)
    , m_what(toString().toStdString())
{
}

QString SetupSessionException::toString() const
{
    const QString code = m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null");
    return QStringLiteral("SetupSessionException(") + code + QStringLiteral("): ") + m_message;
}

QCoro::Task<SetupSessionHandle> SetupSessionService::openSession(Json context, SetupKind kind, SetupOriginHint originHint)
{
    try {
        Json body = Json::object();
        json::put(body, "kind", kind.wire());
        json::put(body, "originHint", originHint.wire());
        if (context.is_object() && !context.empty()) body["context"] = std::move(context);
        RequestOptions request = RequestOptions::postJson(DioClient::url(QStringLiteral("/setup/sessions"), MicroserviceHost::api),
                                                          std::move(body));
        auto reply = m_http.send(std::move(request));
        const HttpResponse response = co_await std::move(reply);
        const Json* data = json::findExact(response.data, "data");
        if (!response.data.is_object() || !data || !data->is_object())
            throw SetupSessionException(QStringLiteral("Empty response from setup session open"), response.statusCode);
        co_return SetupSessionHandle::fromJson(*data);
    } catch (const SetupSessionException& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[SetupSessionService] openSession failed: ") + e.toString();
        throw;
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[SetupSessionService] openSession failed: ") + record_fetch::describe(e);
        throw SetupSessionException(QStringLiteral("Couldn't open setup session — try again?"));
    }
}
