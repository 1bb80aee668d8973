#pragma once

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <string>

class DioClient;

// The kind of record a setup session drafts.
class SetupKind {
public:
    enum Value { strategy, goal, mandate, routine, subject, playbook };
    MORVANE_WIRE_ENUM(SetupKind)
};

// Where a setup session was started from.
class SetupOriginHint {
public:
    enum Value { newSession, restrategize, edit, dashboardTyped };
    // The member whose wire form equals text exactly, in member order; none otherwise.
    static std::optional<SetupOriginHint> fromWire(const QString& text);
    MORVANE_WIRE_ENUM(SetupOriginHint)
};

// What an opened session gives: the chat conversation the assistant holds it in.
struct SetupSessionHandle {
    QString conversationId;
    static SetupSessionHandle fromJson(const Json& json);
};

// Every failure of opening a session. Its text: "SetupSessionException(<code or null>): <message>".
class SetupSessionException : public std::exception {
public:
    explicit SetupSessionException(QString message, std::optional<int> statusCode = std::nullopt);
    const QString& message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    QString toString() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    std::string m_what;
};

// Opens server-side drafting sessions. Holds no state.
class SetupSessionService {
public:
    // Sends through http, which must outlive the service.
    explicit SetupSessionService(DioClient& http)
        : m_http(http)
    {
    }

    // POST "/setup/sessions" with {"kind", "originHint", "context"} ("context" left out when
    // empty). A reply without a "data" map fails with "Empty response from setup session open"
    // and its status; every other failure becomes "Couldn't open setup session — try again?"
    // without a status. Each failure writes one "[SetupSessionService] ..." line.
    QCoro::Task<SetupSessionHandle> openSession(Json context, SetupKind kind, SetupOriginHint originHint);

private:
    DioClient& m_http;
};
