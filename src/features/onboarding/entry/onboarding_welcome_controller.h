#pragma once

// Behind the welcome page: the introduction prefilled from the saved profile, the accounts the
// assistant should read (connected in place through the sign-in window, one at a time), the
// commit of both to the walker's introduction step, and the back arrow's sign-out offer.
// Every wait checks the page is still open; a late answer for a closed page is dropped.

#include "app/app_services.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "utils/json_fwd.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace welcome {
// What the saved profile puts into the introduction field.
struct Prefill {
    QString text;
    bool returning = false;
    QString namePrefix;
    bool failed = false; // no profile, or one without a saved introduction: the retry banner
};
// From the profile reply (its "data" map when it has one); none gives a failed prefill.
Prefill prefillOf(const std::optional<Json>& profile);
// Whether the introduction can be committed.
bool canContinue(const QString& text, const QString& namePrefix, const QStringList& platforms, bool saving);
// Whether a failure's text says the user closed the sign-in window.
bool isCancellation(const QString& failure);
} // namespace welcome

class OnboardingWelcomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
    Q_PROPERTY(QString introText READ introText WRITE setIntroText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool returning READ returning NOTIFY changed)
    Q_PROPERTY(bool prefillFailed READ prefillFailed NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    Q_PROPERTY(QString connectingPlatform READ connectingPlatform NOTIFY changed)
    Q_PROPERTY(QStringList onboardingPlatforms READ onboardingPlatforms NOTIFY changed)
    Q_PROPERTY(QStringList connectedProviders READ connectedProviders NOTIFY changed)
    // One map per offered platform: key, label, iconAsset, picked, connected, error, trailing.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY changed)
public:
    // The mark at a tile's right, in this order of precedence.
    enum class Trailing { Spinner, Connected, Picked, Connect };
    Q_ENUM(Trailing)

    static constexpr const char* kConnectFailed = "Couldn't connect. Try again.";
    static constexpr const char* kSaveFailed = "We couldn't save that. Try again.";

    explicit OnboardingWelcomeController(AppServices& services, QObject* parent = nullptr);


    QString introText() const { return m_introText; }
    void setIntroText(const QString& text);
    QString title() const;
    QString subtitle() const;
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool canContinue() const;
    bool returning() const { return m_returning; }
    bool prefillFailed() const { return m_prefillFailed; }
    QString saveError() const { return m_saveError.value_or(QString()); }
    QString connectingPlatform() const { return m_connecting.value_or(QString()); }
    QStringList onboardingPlatforms() const { return m_platforms; }
    QStringList connectedProviders() const { return m_connected; }
    QVariantList tiles() const;
    bool signingOut() const { return m_signingOut; }
    QString platformError(const QString& key) const { return m_platformErrors.value(key).toString(); }

    // The first display: the prefill and the connections side by side, and a connections read on
    // every return to the foreground.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retryPrefill();
    Q_INVOKABLE void tapPlatform(const QString& key);
    Q_INVOKABLE void continueOnboarding();
    // The back arrow: true when the page must ask before signing out; during a simulated walk it
    // ends the walk and opens the onboarding lab instead (false).
    Q_INVOKABLE bool back();
    // The confirmed sign-out: "/login" after the frame, whatever the server said.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void changed();

private:
    void prefill();
    void refreshConnections();
    void applyConnections(const QStringList& connected);
    void firstLoadEnded();

    AppServices& m_services;
    QString m_introText;
    QStringList m_platforms{QStringLiteral("twitter")};
    QStringList m_connected;
    bool m_loading = true;
    bool m_saving = false;
    std::optional<QString> m_saveError;
    bool m_returning = false;
    bool m_prefillFailed = false;
    std::optional<QString> m_connecting;
    QVariantMap m_platformErrors;
    QString m_namePrefix;
    bool m_signingOut = false;
    bool m_started = false;
    int m_pendingFirstLoads = 0;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
};
