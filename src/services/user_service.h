#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class DioClient;
class PreferenceStore;

// The signed-in user's profile, prompts and research context for the pages that show and edit
// them, each through the HTTP client given. The cached reads go through the data cache (in the
// store given, at the caller's clock's `now`) with 7200 s; failures reach the caller.
class UserService {
public:
    static constexpr qint64 profileMaxAgeSeconds = 7200;
    // The whole reply body of "/user/profile" ("profile").
    static QCoro::Task<std::optional<Json>> fetchUserProfile(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now);
    // Drops the cached "profile", so the next read asks the server.
    static void forgetProfile(PreferenceStore& cache);
    // What the assistant knows of the leader a team member works for ("leader_context_<id>"):
    // the reply's "data" when it holds one, else the body (an empty map without a body).
    static QCoro::Task<Json> fetchLeaderContext(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now, QString leaderId);
    // The reply body of "/user/prompts" ("user_prompts").
    static QCoro::Task<Json> fetchPrompts(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now);
    // PUT "/user/prompts" with the one key, then drops the cached prompts.
    static QCoro::Task<void> updatePrompt(DioClient& http, std::shared_ptr<PreferenceStore> cache, QString key, QString text);
    // "researchContext" of a fresh "/user/profile" (never cached); empty when missing or null.
    static QCoro::Task<QString> fetchResearchContext(DioClient& http);
    // PUT "/user/profile" with {"researchContext": text}.
    static QCoro::Task<void> updateResearchContext(DioClient& http, QString text);
    // PUT "/user/profile" with the given fields; failures reach the caller.
    static QCoro::Task<void> updateUserProfile(DioClient& http, Json fields);
};
