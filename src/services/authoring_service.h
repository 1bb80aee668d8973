#pragma once

#include "services/setup_session_service.h"

// Opens the strategy drafting sessions of the pages and flows from an origin-hint text.
class AuthoringService {
public:
    // Opens the sessions through http, which must outlive the service.
    explicit AuthoringService(DioClient& http)
        : m_sessions(http)
    {
    }

    // Always a strategy session; the origin text must equal a hint's wire form exactly, else
    // SetupSessionException "Unknown origin hint: <text>" before any request. Gives the
    // conversation id; the session service's failures pass on unchanged.
    QCoro::Task<QString> openSession(Json context, QString originHint);

private:
    SetupSessionService m_sessions;
};
