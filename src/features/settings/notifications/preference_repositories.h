#pragma once

#include "features/settings/notifications/notification_preferences.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <stdexcept>

class DioClient;

// A failure of a preference call, in words for the user (the page shows the message unchanged).
class PreferenceException : public std::runtime_error {
public:
    explicit PreferenceException(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
class NotificationPreferencesException : public PreferenceException {
    using PreferenceException::PreferenceException;
};
class VoicePreferencesException : public PreferenceException {
    using PreferenceException::PreferenceException;
};

namespace preference_messages {
inline constexpr const char* kShape = "Server returned an unexpected response shape.";
inline constexpr const char* kLoadNotifications = "I couldn't load your notification settings. Try again in a moment.";
inline constexpr const char* kSaveChange = "I couldn't save that change. Try again in a moment.";
inline constexpr const char* kLoadCalls = "I couldn't load your call settings. Try again in a moment.";
} // namespace preference_messages

// "/user/notification-preferences" of the main API. A reply counts only when it is a map whose
// "status" is exactly "ok" or "success" and whose "data" is a map; every failure is logged as
// "[NotificationPreferencesRepository] <call> failed: " and thrown as
// NotificationPreferencesException (the shape message, else the call's own).
class NotificationPreferencesRepository {
public:
    // http: what its calls go through.
    explicit NotificationPreferencesRepository(DioClient& http)
        : m_http(http)
    {
    }
    virtual ~NotificationPreferencesRepository() = default;
    // GET: the document (the default one when "prefs" is no map) and the catalogue's map entries.
    virtual QCoro::Task<NotificationPreferencesResponse> fetch();
    // PUT with the patch; the whole document after the change ("prefs" must be a map).
    virtual QCoro::Task<NotificationPrefs> update(Json patch);

private:
    DioClient& m_http;
};

// "/user/voice-preferences": the one voice preference the client uses, "transcriptDisclosure".
class VoicePreferencesRepository {
public:
    // http: what its calls go through.
    explicit VoicePreferencesRepository(DioClient& http)
        : m_http(http)
    {
    }
    virtual ~VoicePreferencesRepository() = default;
    // False when the key is missing or null; another kind fails with the load message.
    virtual QCoro::Task<bool> fetch();
    // PUT {"transcriptDisclosure": value}; the value the server stored (a boolean, or the
    // shape failure).
    virtual QCoro::Task<bool> update(bool transcriptDisclosure);

private:
    DioClient& m_http;
};
