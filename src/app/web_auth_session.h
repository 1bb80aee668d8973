#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

// Why a web sign-in window gave no callback.
class WebAuthError : public std::runtime_error {
public:
    enum class Kind { canceled, timedOut, failed };
    WebAuthError(Kind kind, const std::string& message)
        : std::runtime_error(message)
        , m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// The web-authentication window: shows an outside sign-in page and completes when the page
// reaches the callback scheme. The callback is caught inside the window and never handed to
// the desktop. The app installs the embedded-browser implementation; tests install a fake
// that answers scripted callback URLs.
class WebAuthSession {
public:
    struct Options {
        QUrl url;
        QString callbackScheme;
        std::chrono::milliseconds timeout{300000};
        // No cookies or storage shared with any other sign-in.
        bool ephemeral = true;
    };

    virtual ~WebAuthSession() = default;
    // The callback URL. Throws WebAuthError when the window is closed, times out or fails.
    virtual QCoro::Task<QUrl> authenticate(Options options) = 0;
};
