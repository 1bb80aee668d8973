#include "services/contact_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "storage/data_cache.h"
#include "utils/contact_validation.h"
#include "utils/log_categories.h"

namespace {

void logContactServiceFailure(const char* text, const std::exception& e)
{
    qCDebug(lcNet).noquote() << QString::fromUtf8(text) + record_fetch::describe(e);
}

void checkContactEmail(const std::optional<QString>& email)
{
    if (email && !email->isEmpty() && !isValidRecipientEmail(*email)) throw ContactFieldError("Invalid email format");
}

std::optional<QString> trimmedContactText(const std::optional<QString>& text)
{
    return text ? std::optional<QString>(text->trimmed()) : std::nullopt;
}

} // namespace

ContactService::ContactService(DioClient& http)
    : m_repository(http)
    , m_cache(http.preferenceSource())
{
}

QStringList ContactService::cleanTags(const QStringList& tags)
{
    QStringList out;
    for (const QString& tag : tags) {
        const QString trimmed = tag.trimmed();
        if (!trimmed.isEmpty()) out << trimmed;
    }
    return out;
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getMyContacts(PaginationParams params, std::optional<QString> search)
{
    try {
        co_return co_await m_repository.getMyContacts(params, search);
    } catch (const std::exception& e) {
        logContactServiceFailure("[ContactService] Failed to get my contacts: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getPublicContacts(PaginationParams params, std::optional<QString> search)
{
    try {
        co_return co_await m_repository.getPublicContacts(params, search);
    } catch (const std::exception& e) {
        logContactServiceFailure("[ContactService] Failed to get public contacts: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getCombinedContacts(PaginationParams params, std::optional<QString> search)
{
    try {
        co_return co_await m_repository.getCombinedContacts(params, trimmedContactText(search));
    } catch (const std::exception& e) {
        logContactServiceFailure("[ContactService] Error getting combined contacts: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactService::getContact(QString id)
{
    try {
        if (id.trimmed().isEmpty()) throw ContactIdError("Contact ID cannot be empty");
        co_return co_await m_repository.getContact(id.trimmed());
    } catch (const std::exception& e) {
        logContactServiceFailure("[ContactService] Error getting contact: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactService::createContact(ContactCreate fields)
{
    try {
        if (fields.name.trimmed().isEmpty()) throw ContactFieldError("Contact name cannot be empty");
        if (fields.description.trimmed().isEmpty()) throw ContactFieldError("Contact description cannot be empty");
        checkContactEmail(fields.email);
        fields.tags = cleanTags(fields.tags);
        fields.name = fields.name.trimmed();
        fields.description = fields.description.trimmed();
        fields.email = trimmedContactText(fields.email);
        fields.phone = trimmedContactText(fields.phone);
        fields.organization = trimmedContactText(fields.organization);
        fields.title = trimmedContactText(fields.title);
        co_return co_await m_repository.createContact(std::move(fields));
    } catch (const std::exception& e) {
        logContactServiceFailure("[ContactService] Error creating contact: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactService::updateContact(QString id, ContactUpdate update)
{
    try {
        if (id.trimmed().isEmpty()) throw ContactIdError("Contact ID cannot be empty");
        if (update.name && update.name->trimmed().isEmpty()) throw ContactFieldError("Contact name cannot be empty");
        if (update.description && update.description->trimmed().isEmpty()) throw ContactFieldError("Contact description cannot be empty");
        checkContactEmail(update.email);
        if (update.tags) update.tags = cleanTags(*update.tags);
        co_return co_await m_repository.updateContact(id.trimmed(), std::move(update));
    } catch (const std::exception& e) {
        logContactServiceFailure("[ContactService] Error updating contact: ", e);
        throw;
    }
}

QCoro::Task<void> ContactService::deleteContact(QString id)
{
    try {
        if (id.trimmed().isEmpty()) throw ContactIdError("Contact ID cannot be empty");
        const QString trimmed = id.trimmed();
        const PreferenceStoreSource cache = m_cache;
        co_await m_repository.deleteContact(trimmed);
        for (const QString& key : {QStringLiteral("contacts_combined"), QStringLiteral("contacts_public"),
                                   QStringLiteral("contacts_private"), QStringLiteral("contact_") + trimmed}) {
            DataCache::clear(cache(), key);
        }
        qCDebug(lcNet).noquote() << QStringLiteral("[ContactService] Cleared contact caches after deletion");
    } catch (const std::exception& e) {
        logContactServiceFailure("[ContactService] Error deleting contact: ", e);
        throw;
    }
}
