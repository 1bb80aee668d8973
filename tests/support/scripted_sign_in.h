#pragma once

// The scripted web sign-in window of the tests: installed as a test root's `webAuth` seam (or,
// for code that still reads it, the process's window). Each opening is recorded and answered
// with a callback: what `respond` builds from the start address when it is set, else
// "<scheme>://oauth/callback?status=<status>" followed by `query`. `error` makes the window
// fail instead (a closed window: WebAuthError::Kind::canceled), and `holdFor` keeps it open
// until the clock it was given passes that long, so that a test can act while it shows.

#include "app/app_services.h"
#include "app/web_auth_session.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ScriptedSignInWindow final : public WebAuthSession {
public:
    using Responder = std::function<QUrl(const QUrl& start)>;

    ScriptedSignInWindow() = default;
    explicit ScriptedSignInWindow(Responder responder)
        : respond(std::move(responder))
    {
    }
    // Stays open until the clock passes `hold` (1 s unless told).
    explicit ScriptedSignInWindow(Clock& clock, std::chrono::milliseconds hold = std::chrono::milliseconds(1000))
        : holdFor(hold)
        , m_clock(&clock)
    {
    }

    QString status = QStringLiteral("success");
    // More callback parameters, "&"-joined ("pendingSelection=true&provider=facebook").
    QString query;
    std::optional<WebAuthError> error;
    Responder respond;
    std::chrono::milliseconds holdFor{0};
    // Every opening, in order.
    QList<Options> opened;
    int openCount() const { return int(opened.size()); }

    // Holds each opening on this clock (a rig's fake clock, made after the window).
    void holdOn(Clock& clock, std::chrono::milliseconds hold)
    {
        m_clock = &clock;
        holdFor = hold;
    }

    QCoro::Task<QUrl> authenticate(Options options) override
    {
        opened.append(options);
        if (m_clock && holdFor.count() > 0) co_await m_clock->delay(holdFor);
        if (error) throw *error;
        if (respond) co_return respond(options.url);
        QString callback = options.callbackScheme + QStringLiteral("://oauth/callback?status=") + status;
        if (!query.isEmpty()) callback += QLatin1Char('&') + query;
        co_return QUrl(callback);
    }

    // A root's seams with this window as its sign-in window.
    static AppServices::Seams seamsWith(std::shared_ptr<WebAuthSession> window, AppServices::Seams seams = {})
    {
        seams.webAuth = std::move(window);
        return seams;
    }

private:
    Clock* m_clock = nullptr;
};
