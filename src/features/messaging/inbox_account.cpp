/*
 * Reads connected accounts from a JSON reply: listFromReply walks down to the list and hands its
 * elements to fromJson, which takes some fields under either a camelCase or a snake_case name.
 */
#include "features/messaging/inbox_account.h"

#include "utils/json_read.h"

namespace {

namespace ex = json::exact;

// When the first spelling yields a value the second is never read, so its kind goes unchecked.
std::optional<QString> firstText(const Json& obj, std::string_view a, std::string_view b)
{
    if (auto v = ex::optText(obj, a)) return v;
    return ex::optText(obj, b);
}

} // namespace

InboxAccount InboxAccount::fromJson(const Json& obj)
{
    InboxAccount a;
    a.id = ex::text(obj, "id");
    a.platform = ex::text(obj, "platform");
    a.platformUserId = firstText(obj, "platformUserId", "platform_user_id");
    a.username = ex::optText(obj, "username");
    a.displayName = firstText(obj, "displayName", "display_name");
    a.accountStatus = firstText(obj, "accountStatus", "account_status");
    // Read for their kind only.
    firstText(obj, "userId", "user_id");
    firstText(obj, "profileUrl", "profile_url");
    if (const Json* metadata = ex::at(obj, "metadata"); metadata && metadata->is_object()) a.metadata = *metadata;
    return a;
}

QList<InboxAccount> InboxAccount::listFromReply(const Json& body)
{
    QList<InboxAccount> accounts;
    if (!body.is_object()) return accounts;
    const Json* data = ex::at(body, "data");
    if (!data || !data->is_object()) return accounts;
    const Json* list = ex::at(*data, "accounts");
    if (!list || !list->is_array()) return accounts;
    // Nothing is caught here, so one element with a field of the wrong kind fails the whole list
    // rather than being skipped.
    for (const Json& item : *list) accounts.append(fromJson(item));
    return accounts;
}

const Json* InboxAccount::metadataEntry(const char* key) const
{
    if (!metadata) return nullptr;
    // The pointer leads into this account's own metadata, so it must not outlive the account.
    const Json* entry = ex::at(*metadata, key);
    return entry && !entry->is_null() ? entry : nullptr;
}
