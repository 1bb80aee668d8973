#include "services/contact_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/contact_validation.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<Contact> ContactService::getContact(QString id)
{
    try {
        if (id.trimmed().isEmpty()) throw ContactIdError("Contact ID cannot be empty");
        const QString path = record_fetch::path("/contacts/", id.trimmed());
        const Json body = co_await record_fetch::get(path);
        const Json* data = json::findExact(body, "data");
        co_return Contact::fromJson(data && data->is_object() ? *data : body);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ContactService] Error getting contact: ") + record_fetch::describe(e);
        throw;
    }
}

QCoro::Task<Contact> ContactService::updateContact(QString id, ContactUpdate update)
{
    try {
        if (id.trimmed().isEmpty()) throw ContactIdError("Contact ID cannot be empty");
        if (update.email && !update.email->trimmed().isEmpty() && !isValidRecipientEmail(*update.email)) {
            throw ContactFieldError("Invalid email format");
        }
        Json body = Json::object();
        if (update.email) json::put(body, "email", update.email->trimmed());
        if (update.phone) json::put(body, "phone", update.phone->trimmed());
        if (update.metadata) body["metadata"] = *update.metadata;
        RequestOptions request = RequestOptions::make(QStringLiteral("PUT"), DioClient::url(record_fetch::path("/contacts/", id.trimmed())));
        request.withJson(std::move(body));
        const HttpResponse response = co_await DioClient::fetch(std::move(request));
        const Json* data = json::findExact(response.data, "data");
        co_return Contact::fromJson(data && data->is_object() ? *data : response.data);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ContactService] Error updating contact: ") + record_fetch::describe(e);
        throw;
    }
}
