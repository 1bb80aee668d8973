#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <coroutine>
#include <memory>
#include <optional>

class AppServices;
class Clock;

// The platform's side of the X link check: whether the installed X app would capture the
// sign-in links (the callback would then never reach this client), and opening that app's
// "open by default" settings. No desktop app can capture them: the desktop answers false twice.
class LinkCapturePlatform {
public:
    virtual ~LinkCapturePlatform() = default;
    virtual QCoro::Task<bool> willHijackTwitterOAuth() = 0;
    virtual QCoro::Task<bool> openTwitterLinkSettings() = 0;
};

class DesktopLinkCapturePlatform final : public LinkCapturePlatform {
public:
    QCoro::Task<bool> willHijackTwitterOAuth() override;
    QCoro::Task<bool> openTwitterLinkSettings() override;
};

// Answers the platform question; a platform that fails to answer counts as "no".
class OAuthLinkCheckService {
public:
    static QCoro::Task<bool> willHijackTwitterOAuth(std::shared_ptr<LinkCapturePlatform> platform);
    // Opens the X app's settings for opening links by default; whether they opened.
    static QCoro::Task<bool> openTwitterLinkSettings(std::shared_ptr<LinkCapturePlatform> platform);
    // The platform a root's guard asks: the desktop's until a test puts its own (null: the
    // desktop's again).
    static std::shared_ptr<LinkCapturePlatform>& platformOf(AppServices& root);
};

enum class XLinkHandoffChoice { openSettings, dismissed };
// "openSettings" or "dismissed".
QString xLinkHandoffChoiceName(XLinkHandoffChoice choice);

// Asks the window for the sheet that explains the capture. The view shows the texts and
// reports the user's answer: the button calls openSettings(), closing the sheet any other way
// calls dismiss(). The first answer counts; a request destroyed unanswered counts as dismissed.
class XLinkHandoffSheetRequest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString settingsLabel READ settingsLabel CONSTANT)
public:
    struct State {
        std::optional<XLinkHandoffChoice> choice;
        std::coroutine_handle<> waiter;
    };

    explicit XLinkHandoffSheetRequest(QObject* parent = nullptr);
    ~XLinkHandoffSheetRequest() override;

    QString title() const { return QStringLiteral("X is set to open Twitter links in its own app"); }
    QString message() const;
    QString settingsLabel() const { return QStringLiteral("Open X settings"); }

    Q_INVOKABLE void openSettings() { finish(XLinkHandoffChoice::openSettings); }
    Q_INVOKABLE void dismiss() { finish(XLinkHandoffChoice::dismissed); }

    std::optional<XLinkHandoffChoice> choice() const { return m_state->choice; }
    const std::shared_ptr<State>& state() const { return m_state; }

Q_SIGNALS:
    // The sheet closes; the request is deleted afterwards.
    void finished();

private:
    void finish(XLinkHandoffChoice choice);
    // Records the choice and wakes whoever waits for it (on the next turn of the event loop).
    static void answer(const std::shared_ptr<State>& state, XLinkHandoffChoice choice);
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class DialogHost;

class XLinkHandoffSheet {
public:
    // Opens the sheet on the window's root navigator and waits for the user's choice;
    // dismissed when there is no window to show it on.
    static QCoro::Task<XLinkHandoffChoice> show(QPointer<DialogHost> host);
};

// Stops an X sign-in or connection before it starts when the X app would capture its links,
// and explains how to change that.
class XLinkHijackGuard {
public:
    // True when the caller may go on with the sign-in or connection. `context` is the page that
    // asks; without one the root's application frame stands in. The root's platform answers,
    // its window shows the sheet, and a settings page that would not open is told on its
    // toasts. Never throws.
    static QCoro::Task<bool> guardOrProceed(AppServices& root, QString provider, QObject* context = nullptr);

private:
    static QCoro::Task<bool> guard(QPointer<AppServices> root, std::shared_ptr<LinkCapturePlatform> platform, QString provider,
                                   QPointer<QObject> page, bool hadContext);
};

// Wipes the embedded web view's stored browsing data so that the next web sign-in starts
// without the cookies of an earlier one. Never throws.
class WindowsAuthWebviewReset {
public:
    // Wipes the root's profile folder (profileOf); a folder that will not go is tried again
    // after waits on the root's clock.
    static QCoro::Task<void> clear(AppServices& root);
    // The folder the embedded browser keeps its profile in.
    static QString profilePath();
    // The folder a root's reset wipes: profilePath() until a test points it at its own.
    static QString& profileOf(AppServices& root);

private:
    static QCoro::Task<void> clearFolder(Clock& clock, QString path);
};
