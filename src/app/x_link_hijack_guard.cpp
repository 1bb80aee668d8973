/*
 * Decides whether an X sign-in may start and wipes a web view's profile folder. The guard asks the
 * platform about link capture, shows a sheet through the root navigator if the answer is yes, and
 * sleeps until that sheet is answered. Sheet and coroutine meet in a shared State: one side writes
 * the choice, the other leaves its handle there to be woken. Each wait may outlive the page or the
 * root, so both are held weakly and checked again afterwards.
 */
#include "app/x_link_hijack_guard.h"

#include "app/app_services.h"
#include "app/app_root_values.h"
#include "app/toast_queue.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

namespace {
// What one root's guard and reset use.
struct LinkCapture {
    // Stays null until someone assigns through platformOf(); the link checks turn null into the
    // desktop platform.
    std::shared_ptr<LinkCapturePlatform> platform;
};
struct WebviewProfile {
    QString path = WindowsAuthWebviewReset::profilePath();
};

// Resumes the guard once the sheet has been answered, outside the view's event handler.
// Holds a plain pointer: the waiting coroutine keeps the state alive, and this compiler
// destroys non-trivial temporaries of an awaited expression twice.
struct ChoiceAwaiter {
    XLinkHandoffSheetRequest::State* state;
    // An answer given while the dialog request was still being emitted is already here, so the
    // coroutine goes on without suspending.
    bool await_ready() const noexcept { return state->choice.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    XLinkHandoffChoice await_resume() const { return *state->choice; }
};

// Whether the page (or, without one, the root's application frame) is still there.
bool mounted(const QPointer<AppServices>& root, const QPointer<QObject>& context, bool hadContext)
{
    // A page that was given and has since been destroyed counts as gone even while the root lives
    // on; the root's frame is no substitute for it.
    if (hadContext) return !context.isNull();
    return root && root->applicationContext();
}
} // namespace

// With this answer guard() returns true before any sheet is made.
QCoro::Task<bool> DesktopLinkCapturePlatform::willHijackTwitterOAuth() { co_return false; }

QCoro::Task<bool> DesktopLinkCapturePlatform::openTwitterLinkSettings() { co_return false; }

std::shared_ptr<LinkCapturePlatform>& OAuthLinkCheckService::platformOf(AppServices& root)
{
    return root.made<LinkCapture>().platform;
}

QCoro::Task<bool> OAuthLinkCheckService::willHijackTwitterOAuth(std::shared_ptr<LinkCapturePlatform> platform)
{
    if (!platform) platform = std::make_shared<DesktopLinkCapturePlatform>();
    try {
        // Awaited inside the try, so that an exception raised after a suspension is caught here
        // too; handing the platform's task straight back would let it escape to the guard.
        co_return co_await platform->willHijackTwitterOAuth();
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[XLinkHijackGuard] link check failed: " + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<bool> OAuthLinkCheckService::openTwitterLinkSettings(std::shared_ptr<LinkCapturePlatform> platform)
{
    if (!platform) platform = std::make_shared<DesktopLinkCapturePlatform>();
    try {
        co_return co_await platform->openTwitterLinkSettings();
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "[XLinkHijackGuard] settings opener failed: " + QString::fromUtf8(e.what());
        // Counts as "not opened", which makes the guard show its toast with the manual steps.
        co_return false;
    }
}

QString xLinkHandoffChoiceName(XLinkHandoffChoice choice)
{
    return choice == XLinkHandoffChoice::openSettings ? QStringLiteral("openSettings") : QStringLiteral("dismissed");
}

XLinkHandoffSheetRequest::XLinkHandoffSheetRequest(QObject* parent)
    : QObject(parent)
{
}

XLinkHandoffSheetRequest::~XLinkHandoffSheetRequest()
{
    // The window went away with the sheet still up: nobody chose.
    if (!m_state->choice) answer(m_state, XLinkHandoffChoice::dismissed);
}

QString XLinkHandoffSheetRequest::message() const
{
    return QStringLiteral("That stops Sign in with X from working. One toggle in X's settings will fix it for good — only takes a moment.");
}

void XLinkHandoffSheetRequest::answer(const std::shared_ptr<State>& state, XLinkHandoffChoice choice)
{
    state->choice = choice;
    // Taking the handle out leaves the state empty, so a coroutine is never resumed twice. Without
    // a waiter the recorded choice is enough, as await_ready() finds it.
    if (const std::coroutine_handle<> waiter = std::exchange(state->waiter, {})) {
        // The application is the timer's context because the request may be destroyed before the
        // timer fires, which would cancel a timer bound to it and leave the coroutine asleep.
        QTimer::singleShot(0, QCoreApplication::instance(), [waiter]() { waiter.resume(); });
    }
}

void XLinkHandoffSheetRequest::finish(XLinkHandoffChoice choice)
{
    // Closing the sheet after its button was pressed may report a second answer; it is ignored
    // here.
    if (m_state->choice) return;
    // Recorded before finished() goes out, so a handler that reads choice() sees the answer and
    // one that calls dismiss() changes nothing. The destructor then also finds a choice and does
    // not answer again.
    answer(m_state, choice);
    Q_EMIT finished();
    deleteLater();
}

QCoro::Task<XLinkHandoffChoice> XLinkHandoffSheet::show(QPointer<DialogHost> host)
{
    if (!host) co_return XLinkHandoffChoice::dismissed;
    auto* request = new XLinkHandoffSheetRequest();
    // The coroutine's own share of the state: the request can be deleted while the wait below is
    // pending, and the awaiter holds only a plain pointer.
    const std::shared_ptr<XLinkHandoffSheetRequest::State> state = request->state();
    // Owned by the root navigator, like every dialog opened from outside a page.
    request->setParent(host);
    Q_EMIT host->dialogRequested(request);
    const XLinkHandoffChoice choice = co_await ChoiceAwaiter{state.get()};
    co_return choice;
}

QCoro::Task<bool> XLinkHijackGuard::guardOrProceed(AppServices& root, QString provider, QObject* context)
{
    // Runs before any suspension, while the reference and the page pointer are still good. The
    // platform is copied, so replacing it later does not affect a running guard. Whether a page
    // was given is noted now, since a cleared QPointer looks the same as one that never had a
    // page.
    return guard(QPointer<AppServices>(&root), OAuthLinkCheckService::platformOf(root), std::move(provider), QPointer<QObject>(context),
                 context != nullptr);
}

QCoro::Task<bool> XLinkHijackGuard::guard(QPointer<AppServices> root, std::shared_ptr<LinkCapturePlatform> platform, QString provider,
                                          QPointer<QObject> page, bool hadContext)
{
    // "Twitter" and "twitter" both go on to the check; any other provider, an empty one included,
    // proceeds without asking the platform.
    if (provider.toLower() != QLatin1String("twitter")) co_return true;
    if (!co_await OAuthLinkCheckService::willHijackTwitterOAuth(platform)) co_return true;
    // From here on the sign-in must not start: its callback would never come back.
    if (!mounted(root, page, hadContext)) co_return false;
    qCDebug(lcAuth).noquote() << "[XLinkHijackGuard] hijack detected (provider=twitter), showing sheet";
    // The sheet's task is made apart from the wait: a temporary of an awaited expression is
    // destroyed twice by this compiler.
    auto sheet = XLinkHandoffSheet::show(root ? root->rootNavigator() : nullptr);
    const XLinkHandoffChoice choice = co_await std::move(sheet);
    qCDebug(lcAuth).noquote() << "[XLinkHijackGuard] user chose: " + xLinkHandoffChoiceName(choice);
    if (choice == XLinkHandoffChoice::openSettings) {
        const bool opened = co_await OAuthLinkCheckService::openTwitterLinkSettings(platform);
        qCDebug(lcAuth).noquote() << QStringLiteral("[XLinkHijackGuard] settings deep-link opened=") + (opened ? "true" : "false");
        // With a page given, mounted() looks at the page alone, so the root needs its own test
        // before its toasts are used.
        if (!opened && mounted(root, page, hadContext) && root) {
            root->toasts().show(QStringLiteral("Couldn't open X's settings"),
                        QStringLiteral("Open Settings → Apps → X → Open by default and turn off 'Open supported links'."),
                        ToastVariant::warning, {}, 6000);
        }
    }
    // False even when the settings opened: the user has yet to change the toggle, and a new
    // attempt runs the check again.
    co_return false;
}

QString WindowsAuthWebviewReset::profilePath()
{
    // With a temporary folder of /tmp this gives /tmp/EBWebView.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("EBWebView"));
}

QString& WindowsAuthWebviewReset::profileOf(AppServices& root) { return root.made<WebviewProfile>().path; }

// The path is copied into the task, but the clock is passed by reference and must live until the
// task ends.
QCoro::Task<void> WindowsAuthWebviewReset::clear(AppServices& root) { return clearFolder(root.clock(), profileOf(root)); }

QCoro::Task<void> WindowsAuthWebviewReset::clearFolder(Clock& clock, QString path)
{
    // Three tries with a 300 ms wait after the first and the second, so at most 600 ms of waiting;
    // a missing folder counts as done at once.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QDir dir(path);
        if (!dir.exists()) co_return;
        // A failed pass still deletes what it can, so the next one has only the leftovers to deal
        // with.
        if (dir.removeRecursively()) co_return;
        if (attempt < 3) co_await clock.delay(std::chrono::milliseconds(300));
    }
    // Failure is only logged: the task completes normally and the caller cannot tell that data was
    // left behind.
    qCDebug(lcAuth).noquote() << "[WindowsAuthWebviewReset] clear failed (non-fatal): could not delete " + path;
}
