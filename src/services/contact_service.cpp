#include "services/contact_service.h"

#include "services/record_fetch.h"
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
