#pragma once

// Behind the command centre page ("/unified-home/ccc"): gathers the counts, the permitted menu
// rows, the connected platforms and the latest audit, publishes the cards, and runs the taps,
// the logout and the onboarding restart. Late answers for a closed page are dropped.

#include "models/audit_report.h"
#include "features/home/landing/command_centre_cards.h"
#include "theme/view_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

#include "theme/ui/elegant/elegant_loading_controller.h"
#include "widgets/diagnostics/copy_options_controller.h"

class CommandCentreController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantList rightNow READ rightNow NOTIFY cardsChanged)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(bool showsBannerGap READ showsBannerGap NOTIFY cardsChanged)
    Q_PROPERTY(QString actingFor READ actingFor NOTIFY cardsChanged)
    Q_PROPERTY(AuditState auditState READ auditState NOTIFY auditChanged)
    Q_PROPERTY(QString auditRange READ auditRange NOTIFY auditChanged)
    Q_PROPERTY(QStringList auditPlatforms READ auditPlatforms NOTIFY auditChanged)
    Q_PROPERTY(QString auditSummary READ auditSummary NOTIFY auditChanged)
    // The range, then the first two platforms: "3/5/2026 - 4/4/2026  ·  twitter, youtube".
    Q_PROPERTY(QString auditSubtitle READ auditSubtitle NOTIFY auditChanged)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding NOTIFY bottomPaddingChanged)
    Q_PROPERTY(ElegantLoadingController* loading READ loading NOTIFY loadingChanged)
    // What the page's copy sheet shows and does.
    Q_PROPERTY(CopyOptionsController* copyOptions READ copyOptions CONSTANT)
public:
    enum AuditState { AuditLoading, NoAudit, LatestAudit };
    Q_ENUM(AuditState)
    enum CardKind { RowsCard, AuditCard };
    Q_ENUM(CardKind)
    // The flows that ask first.
    enum Flow { Logout, RestartOnboarding };
    Q_ENUM(Flow)

    // What the page reads of the user's rights and team; the app's own unless replaced.
    struct Access {
        std::function<bool()> teamMember;
        std::function<bool(const QString&)> hasPermission;
        // The active team's leader name when that leader is someone else; empty otherwise.
        std::function<QString()> actingFor;
        std::function<QList<MenuSection>()> commandSections; // filtered
        std::function<QList<MenuSection>()> settingsSections; // filtered
        std::function<QString()> homeRoute;
    };

    // Made by the route over the root; the page starts it once it is up (start()).
    explicit CommandCentreController(AppServices& services, QObject* parent = nullptr);
    ~CommandCentreController() override;

    CopyOptionsController* copyOptions() const { return m_copyOptions; }

    QVariantList rightNow() const;
    QVariantList cards() const;
    bool showsBannerGap() const { return m_access.teamMember && m_access.teamMember(); }
    QString actingFor() const { return m_access.actingFor ? m_access.actingFor() : QString(); }
    AuditState auditState() const;
    QString auditRange() const { return m_audit ? m_audit->dateRangeLabel() : QString(); }
    QStringList auditPlatforms() const;
    QString auditSummary() const { return m_audit ? m_audit->displaySummary().value_or(QString()) : QString(); }
    QString auditSubtitle() const
    {
        const QStringList platforms = auditPlatforms();
        return auditRange() + (platforms.isEmpty() ? QString() : QStringLiteral("  ·  ") + platforms.join(QStringLiteral(", ")));
    }
    qreal bottomPadding() const;
    ElegantLoadingController* loading() const { return m_loading; }
    const QSet<QString>& connectedPlatforms() const { return m_platforms; }

    // The two loads and the counts; the start of the page.
    Q_INVOKABLE void start();
    Q_INVOKABLE void tapRightNow(int row);
    Q_INVOKABLE void tapRow(int card, int row);
    Q_INVOKABLE void tapAudit();
    // A confirmed flow (a cancelled one never gets here).
    Q_INVOKABLE void confirm(Flow flow);
    // A drag ended with this horizontal speed in a window this wide: a fling to the right
    // below the expanded width goes home.
    Q_INVOKABLE void dragEnded(qreal velocityX, qreal windowWidth);
    // The back button: the home of the user's role, replacing the location.
    Q_INVOKABLE void goHome();

    void setAccess(Access access);
    // Where taps lead: push (true) or replace the location (false); the app's router unless replaced.
    void setNavigation(std::function<void(const QString&, bool push)> navigate) { m_navigate = std::move(navigate); }
    void setSignOut(std::function<QCoro::Task<void>(QString reason)> signOut) { m_signOut = std::move(signOut); }

Q_SIGNALS:
    void cardsChanged();
    void auditChanged();
    void bottomPaddingChanged();
    void loadingChanged();
    // The page asks before the flow runs.
    void confirmRequested(CommandCentreController::Flow flow, const QString& title, const QString& body,
                          const QString& confirmLabel);
    // The diagnostics copy row (the page shows its copy options).
    void copyOptionsRequested();

private:
    ccc::Inputs inputs() const;
    void run(const ccc::Row& row);
    void navigate(const QString& location, bool push);
    QCoro::Task<void> logout();
    QCoro::Task<void> restartOnboarding();

    ViewServices m_services;
    Access m_access;
    std::function<void(const QString&, bool)> m_navigate;
    std::function<QCoro::Task<void>(QString)> m_signOut;
    QSet<QString> m_platforms;
    std::optional<AuditReport> m_audit;
    bool m_auditLoading = true;
    bool m_started = false;
    QPointer<ElegantLoadingController> m_loading;
    QList<QMetaObject::Connection> m_connections;
    CopyOptionsController* m_copyOptions;
};
