#pragma once

// What every page the walker opens shares: its own walker client, made when the page opens (over
// the simulated onboarding engine while one is installed, else over the shared client's), the
// check after every wait that the page is still open, one busy flag per kind of operation, the
// move back to the walker when the walker's current substep belongs to another page, and
// "commit, then replace the location with the walker".
//
// A page is open from open() until its controller goes; a step that finds it
// closed after a wait stops without touching the page or navigating. Requests are never
// cancelled.

#include "services/connections/oauth_connect_launcher.h"
#include "features/onboarding/walker/chrome/onboarding_progress_strip_controller.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "app/app_services.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

// A read of the onboarding clients that threw, as the answer a page's Loaded<T> takes: the
// failure's text is what the page shows and what the log line names.
template <class T>
ClientReply<T> onboardingReadFailure(const std::exception& failure)
{
    const QString why = QString::fromUtf8(failure.what());
    return ClientReply<T>::failure(why, std::nullopt, why);
}

class OnboardingWalkerPageController : public QObject {
    Q_OBJECT
    // The setup progress strip under the frame's top bar.
    Q_PROPERTY(OnboardingProgressStripController* progressStrip READ progressStrip CONSTANT)
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
public:
    static constexpr const char* kWalkerRoute = "/onboarding/walker";

    ~OnboardingWalkerPageController() override;

    // Whether the page has opened and its root is still there (the route deletes the controller
    // a turn after the page, which in a test may come after the root went).
    bool isOpen() const { return m_api != nullptr && m_rootStays; }
    // What hears the application's returns to the foreground for the page: made by open(), gone
    // with the page or once stopHearingLifecycle() ran; none before.
    QObject* lifecycleListener() const { return m_lifecycleListener; }

    static constexpr const char* kConnectFailed = "Couldn't connect. Try again.";

    // How a sign-in ended: the callback's result, or the failure (cancelled when the user
    // closed the window, or its text says so).
    struct SignInOutcome {
        std::optional<OAuthConnectionService::ConnectResult> result;
        bool cancelled = false;
        QString failure;
        bool succeeded() const;
    };

    // How a commit ended: saved (the page then left for the walker when it was still open), or
    // the failure's text.
    struct CommitOutcome {
        bool saved = false;
        QString failure;
    };

Q_SIGNALS:
    void changed();

protected:
    explicit OnboardingWalkerPageController(AppServices& services, QObject* parent = nullptr);

    // Makes the walker client (once: over the given engine, else the simulated onboarding one
    // while installed, else the shared client's) and listens for the returns to the foreground.
    bool open(std::shared_ptr<HttpEngine> engine = nullptr);
    // A return of the application to the foreground, while the page is open.
    virtual void returnedToForeground() { }
    // Stops hearing the returns to the foreground, for a page whose leaving releases its parts in
    // an order of its own; any other page stops when it goes.
    void stopHearingLifecycle();

    // The page's walker client; valid once open() succeeded.
    const OnboardingWalkerApi& api() const { return *m_api; }
    AppServices& services() const { return m_services; }

    // Whether a step that waited may go on: the page is still there and open.
    template <class Page>
    static bool alive(const QPointer<Page>& page)
    {
        return page && page->isOpen();
    }

    // One flag per kind of operation (a page's own small enumeration, 0 to 31).
    bool isBusy(int kind) const { return (m_busy & (1u << kind)) != 0; }
    // Sets the flag and tells the view; false (and nothing changes) when it was already set.
    bool beginBusy(int kind);
    void endBusy(int kind);

    // Replaces the location through the root's router.
    void replaceLocation(const QString& location);
    // When the walker's current substep is of another module than the page's, replaces the
    // location with the walker after the frame (once, while the page is open) and gives true.
    bool leaveUnlessCurrent(const WalkerState& state, const QString& moduleId);
    // Replaces the location with the walker, as a move the page makes on its own (nothing the
    // user did): the walk counts it against a walk that bounces between two routes.
    void returnToWalkerOnItsOwn();
    // The plain transient snack bar, while the page is open.
    void showSnack(const QString& text);

    // Waits for the commit; once it is saved and the page is still open, replaces the location
    // with the walker. A failure is logged under the tag and handed back, never thrown.
    static QCoro::Task<CommitOutcome> commitThenWalker(QPointer<OnboardingWalkerPageController> page,
                                                       QCoro::Task<void> commit, QString tag);

    // The walker's state as the answer a page's Loaded<WalkerState> takes; never throws.
    static QCoro::Task<ClientReply<WalkerState>> readWalkerState(OnboardingWalkerApi api);

    // Runs the web sign-in of the target, for the root, to its end; never throws.
    static QCoro::Task<SignInOutcome> signIn(OAuthRoot root, OAuthConnectTarget target);
    // Tells the user how a sign-in ended: nothing for a success or a closed window, the result's
    // message for another status, "Couldn't connect. Try again." for a failure. Gives succeeded().
    bool reportSignIn(const SignInOutcome& outcome, const QString& tag);

private:
    AppServices& m_services;
    QPointer<AppServices> m_rootStays;
    std::unique_ptr<OnboardingWalkerApi> m_api;
    QPointer<QObject> m_lifecycleListener;
    quint32 m_busy = 0;
    bool m_leaving = false;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }
    OnboardingProgressStripController* progressStrip() const { return m_progressStrip; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
    OnboardingProgressStripController* m_progressStrip = nullptr;
};
