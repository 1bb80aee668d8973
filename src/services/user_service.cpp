/*
 * Reads and writes the signed-in user's data over HTTP. The cached reads hand DataCache a key, a
 * maximum age and a fetch function that getBody serves; writes go straight to the engine. No
 * exception is caught here, so a failed request reaches the caller.
 */
#include "services/user_service.h"

#include "net/dio_client.h"
#include "storage/data_cache.h"
#include "storage/preference_store.h"
#include "utils/json.h"

namespace {

// The path is taken by value: the coroutine's frame must own it.
QCoro::Task<Json> getBody(DioClient& http, QString path)
{
    HttpResponse response = co_await http.engine().get(DioClient::url(path));
    co_return response.data;
}

} // namespace

QCoro::Task<std::optional<Json>> UserService::fetchUserProfile(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now)
{
    // Captures the client by reference, so `http` must stay alive until the returned task has
    // finished.
    auto fetch = [&http]() { return getBody(http, QStringLiteral("/user/profile")); };
    Json body = co_await DataCache::getOrFetch(std::move(cache), std::move(now), QStringLiteral("profile"), profileMaxAgeSeconds, fetch);
    // An empty (null) body becomes none, so callers need not tell a JSON null from a missing
    // profile.
    if (body.is_null()) co_return std::nullopt;
    co_return body;
}

void UserService::forgetProfile(PreferenceStore& cache) { DataCache::clear(cache, QStringLiteral("profile")); }

QCoro::Task<Json> UserService::fetchLeaderContext(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now, QString leaderId)
{
    // A reply {"data": {...}} is cached as the inner value; a body without "data" is kept whole,
    // and a null body becomes {}.
    auto fetch = [&http]() -> QCoro::Task<Json> {
        Json body = co_await getBody(http, QStringLiteral("/user/context-for-llm"));
        if (body.is_object() && body.contains("data")) co_return body["data"];
        if (body.is_null()) co_return Json::object();
        co_return body;
    };
    // The leader's id is part of the key, so the contexts of two leaders never share an entry.
    Json value = co_await DataCache::getOrFetch(std::move(cache), std::move(now), QStringLiteral("leader_context_") + leaderId, profileMaxAgeSeconds, fetch);
    co_return value;
}

QCoro::Task<Json> UserService::fetchPrompts(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now)
{
    auto fetch = [&http]() -> QCoro::Task<Json> { return getBody(http, QStringLiteral("/user/prompts")); };
    Json value = co_await DataCache::getOrFetch(std::move(cache), std::move(now), QStringLiteral("user_prompts"), profileMaxAgeSeconds, fetch);
    co_return value;
}

QCoro::Task<void> UserService::updatePrompt(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString key, QString text)
{
    Json body = Json::object();
    body[key.toStdString()] = text.toStdString();
    auto request = http.engine().put(DioClient::url(QStringLiteral("/user/prompts")), body);
    co_await std::move(request);
    // Runs after the PUT has succeeded. If the request throws, the cached prompts stay, as the
    // server's were not confirmed as changed. `cache` must not be null.
    DataCache::clear(*cache, QStringLiteral("user_prompts"));
}

QCoro::Task<QString> UserService::fetchResearchContext(DioClient& http)
{
    const Json body = co_await getBody(http, QStringLiteral("/user/profile"));
    // A body that is not an object is treated like a missing field and gives an empty string.
    const Json* value = body.is_object() ? json::findExact(body, "researchContext") : nullptr;
    if (!value || value->is_null()) co_return QString();
    co_return json::toText(*value);
}

// Leaves the cached "profile" entry alone; forgetProfile is what drops it.
QCoro::Task<void> UserService::updateResearchContext(DioClient& http, QString text)
{
    auto request = updateUserProfile(http, Json{{"researchContext", text.toStdString()}});
    co_await std::move(request);
}

QCoro::Task<void> UserService::updateUserProfile(DioClient& http, Json fields)
{
    auto task = http.engine().put(QStringLiteral("/user/profile"), std::move(fields));
    co_await std::move(task);
}
