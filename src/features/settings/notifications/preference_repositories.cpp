#include "features/settings/notifications/preference_repositories.h"

#include "net/dio_client.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <QDebug>

namespace {

bool preferenceStatusOk(const Json& reply)
{
    const Json* status = reply.is_object() ? json::findExact(reply, "status") : nullptr;
    return status && status->is_string() && (*status == "ok" || *status == "success");
}

// The reply's "data" map; throws E with the shape message otherwise.
template <class E>
const Json& preferenceData(const Json& reply)
{
    const Json* data = preferenceStatusOk(reply) ? json::findExact(reply, "data") : nullptr;
    if (!data || !data->is_object()) throw E(QString::fromLatin1(preference_messages::kShape));
    return *data;
}

QCoro::Task<Json> preferenceCall(DioClient& http, QString method, QString path, std::optional<Json> body)
{
    RequestOptions request = RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
    if (body) request.withJson(std::move(*body));
    HttpResponse response = co_await http.send(std::move(request));
    co_return std::move(response.data);
}

// Logs the failure of a call and gives the exception to throw: its own unchanged, any other
// as E with the call's message.
template <class E>
E preferenceFailure(const char* logTag, const std::exception& error, const char* otherMessage)
{
    const auto* own = dynamic_cast<const E*>(&error);
    qDebug().noquote() << QLatin1String(logTag) + QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
    return own ? *own : E(QString::fromLatin1(otherMessage));
}

const QString kNotificationPath = QStringLiteral("/user/notification-preferences");
const QString kVoicePath = QStringLiteral("/user/voice-preferences");

} // namespace

QCoro::Task<NotificationPreferencesResponse> NotificationPreferencesRepository::fetch()
{
    try {
        const Json reply = co_await preferenceCall(m_http, QStringLiteral("GET"), kNotificationPath, std::nullopt);
        const Json& data = preferenceData<NotificationPreferencesException>(reply);
        NotificationPreferencesResponse out;
        if (const Json* prefs = json::findExact(data, "prefs"); prefs && prefs->is_object()) out.prefs = NotificationPrefs::fromJson(*prefs);
        if (const Json* catalog = json::findExact(data, "catalog"); catalog && catalog->is_array()) {
            for (const Json& entry : *catalog) {
                if (entry.is_object()) out.catalog.append(NotificationCategoryCatalogEntry::fromJson(entry));
            }
        }
        co_return out;
    } catch (const std::exception& e) {
        throw preferenceFailure<NotificationPreferencesException>("[NotificationPreferencesRepository] fetch", e,
                                                                  preference_messages::kLoadNotifications);
    }
}

QCoro::Task<NotificationPrefs> NotificationPreferencesRepository::update(Json patch)
{
    try {
        const Json reply = co_await preferenceCall(m_http, QStringLiteral("PUT"), kNotificationPath, std::move(patch));
        const Json& data = preferenceData<NotificationPreferencesException>(reply);
        const Json* prefs = json::findExact(data, "prefs");
        if (!prefs || !prefs->is_object()) throw NotificationPreferencesException(QString::fromLatin1(preference_messages::kShape));
        co_return NotificationPrefs::fromJson(*prefs);
    } catch (const std::exception& e) {
        throw preferenceFailure<NotificationPreferencesException>("[NotificationPreferencesRepository] update", e,
                                                                  preference_messages::kSaveChange);
    }
}

QCoro::Task<bool> VoicePreferencesRepository::fetch()
{
    try {
        const Json reply = co_await preferenceCall(m_http, QStringLiteral("GET"), kVoicePath, std::nullopt);
        const Json& data = preferenceData<VoicePreferencesException>(reply);
        const Json* prefs = json::findExact(data, "prefs");
        if (!prefs || !prefs->is_object()) throw VoicePreferencesException(QString::fromLatin1(preference_messages::kShape));
        co_return json::exact::optBool(*prefs, "transcriptDisclosure").value_or(false);
    } catch (const std::exception& e) {
        throw preferenceFailure<VoicePreferencesException>("[VoicePreferencesRepository] fetch", e, preference_messages::kLoadCalls);
    }
}

QCoro::Task<bool> VoicePreferencesRepository::update(bool transcriptDisclosure)
{
    try {
        Json body = Json::object();
        body["transcriptDisclosure"] = transcriptDisclosure;
        const Json reply = co_await preferenceCall(m_http, QStringLiteral("PUT"), kVoicePath, std::move(body));
        const Json& data = preferenceData<VoicePreferencesException>(reply);
        const Json* prefs = json::findExact(data, "prefs");
        const Json* value = prefs && prefs->is_object() ? json::findExact(*prefs, "transcriptDisclosure") : nullptr;
        if (!value || !value->is_boolean()) throw VoicePreferencesException(QString::fromLatin1(preference_messages::kShape));
        co_return value->get<bool>();
    } catch (const std::exception& e) {
        throw preferenceFailure<VoicePreferencesException>("[VoicePreferencesRepository] update", e, preference_messages::kSaveChange);
    }
}
