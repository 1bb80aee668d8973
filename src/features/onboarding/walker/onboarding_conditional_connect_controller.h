#pragma once

// Behind the conditional connect page ("/onboarding/conditional-connect"): the accounts that the
// outcomes the user picked still need (the "gaps" of the walker's current substep), connected in
// place, or, for a kind of system without a one-click connection, handed to the service's
// specialists after the user confirmed. Continue and skip commit the connected providers. With no
// gaps the page commits at once and returns to the walker; when that commit fails it shows its
// error view with "Retry" instead of sending the user round the walker again.

#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "features/onboarding/walker/walker_records.h"
#include "services/connections/oauth_connection_service.h"
#include "view_models/loaded.h"

#include <QHash>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

#include <optional>

namespace conditional_connect {
// Every "-" and "_" a space, then the first character upper-cased.
QString humanize(const QString& word);
// The gaps of the current substep's configuration under "gaps"; items that are not maps are
// skipped, and a missing substep, configuration or list gives none.
QList<ConditionalConnectionGap> gapsOf(const WalkerState& state);
// The groups of the native gaps whose provider is connected.
QSet<QString> satisfiedGroups(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& connected);
// False without gaps; else whether every native gap is connected or covered by its group.
bool allSatisfied(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& connected);
// The providers of the connected native gaps, in gap order (a provider two gaps share, twice).
QStringList selectedProviders(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& connected);
} // namespace conditional_connect

// What the page reads when it opens: the gaps of the walker's current substep and the user's
// connections.
struct ConditionalConnectRead {
    QList<ConditionalConnectionGap> gaps;
    QList<OAuthConnection> connections;
};

class OnboardingConditionalConnectController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One map per gap: assisted, provider, category, title, colour, iconAsset, glyph, rationale,
    // neededFor (the first two outcome labels), status, actionEnabled, statusLine.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
public:
    // Skeleton: loading, or the empty commit on its way to the walker.
    enum class View { Skeleton, Error, List };
    Q_ENUM(View)
    // The mark of a gap's square: a logo, a neutral glyph, or an empty square.
    enum class Glyph { Logo, Neutral, Empty };
    Q_ENUM(Glyph)
    // What a tile shows at its right end.
    enum class Status { Connect, Spinner, Connected, Covered, RequestSetup, OnIt };
    Q_ENUM(Status)

    static constexpr const char* kRequestFailed = "Couldn't send the request. Try again.";
    static constexpr const char* kCommitFailed = "I couldn't save that. Please try again.";
    static constexpr const char* kRequestedLine = "A specialist will reach out within a day or two.";
    static constexpr const char* kAssistedLine =
        "We don't have a one-click connection for this yet. Our team can set it up with you.";
    explicit OnboardingConditionalConnectController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingConditionalConnectController() override;

    View view() const;
    QString errorText() const { return m_commitError.value_or(m_read.error()); }
    QVariantList tiles() const;
    bool canContinue() const { return !isBusy(Commit) && conditional_connect::allSatisfied(m_gaps, m_connected); }
    bool hintShown() const { return !canContinue() && !isBusy(Commit); }
    bool submitting() const { return isBusy(Commit); }
    QString askingCategory() const { return m_asking.value_or(QString()); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { load(); }
    Q_INVOKABLE void connectProvider(const QString& provider);
    // "Request setup": asks the view to confirm (assistedConfirmRequested); nothing is sent yet.
    Q_INVOKABLE void askAssisted(const QString& category);
    // The confirmation's answer: only a confirm sends the request, with the category only.
    Q_INVOKABLE void answerAssisted(bool confirmed);
    Q_INVOKABLE void continueOnboarding();
    Q_INVOKABLE void skip();

Q_SIGNALS:
    void assistedConfirmRequested();

protected:
    void returnedToForeground() override { refreshConnections(); }

private:
    enum Op { Commit };

    void load();
    // Each change of the read: a good answer replaces the gaps and the connections.
    void readChanged();
    void commitEmpty();
    void refreshConnections();
    QCoro::Task<void> refreshed();
    void commit(bool skipped);

    Loaded<ConditionalConnectRead> m_read{this, QStringLiteral("OnboardingConditionalConnect"), [this] { readChanged(); }};
    // The empty commit runs, or has failed (then the error view shows).
    bool m_committingEmpty = false;
    QList<ConditionalConnectionGap> m_gaps;
    QHash<QString, bool> m_connected;
    // The failure of the last commit, until the next read.
    std::optional<QString> m_commitError;
    std::optional<QString> m_connecting;
    std::optional<QString> m_requesting;
    std::optional<QString> m_asking;
    QSet<QString> m_requested;
};
