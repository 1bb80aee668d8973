#pragma once

// Behind "Set your priorities" ("/unified-home/profile"): what the assistant knows of the leader
// (their own, or the leader a team member works for), the sections the user's rights allow, the
// first decision rules, and the prompt and research-context editors the page opens over itself.
// The page only reads, except for a prompt, which it saves after its editor returns a text, and
// the competitors section, which keeps the leader's competitor handles. While an editor is open
// the page's location is guarded: a step back is the editor's back, and a navigation elsewhere
// waits for the answer to its unsaved-changes question.

#include "features/subjects/competitors_section_model.h"
#include "features/subjects/steering_leave_guard.h"
#include "models/decision.h"
#include "models/session_context.h"
#include "features/subjects/profile_editors.h"
#include "theme/view_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class DioClient;
class PreferenceStore;
class Router;

class LeaderProfileController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY profileChanged)
    Q_PROPERTY(bool decisionsLoading READ decisionsLoading NOTIFY decisionsChanged)
    Q_PROPERTY(QString actingFor READ actingFor NOTIFY profileChanged)
    Q_PROPERTY(QString name READ name NOTIFY profileChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY profileChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY profileChanged)
    Q_PROPERTY(QString introduction READ introduction NOTIFY profileChanged)
    Q_PROPERTY(QString researchText READ researchText NOTIFY profileChanged)
    Q_PROPERTY(bool researchEmpty READ researchEmpty NOTIFY profileChanged)
    Q_PROPERTY(QString relevanceText READ relevanceText NOTIFY profileChanged)
    Q_PROPERTY(bool relevanceEmpty READ relevanceEmpty NOTIFY profileChanged)
    // The sections in page order, as Section values.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY profileChanged)
    Q_PROPERTY(QVariantList trackTiles READ trackTiles CONSTANT)
    Q_PROPERTY(QVariantList contentTiles READ contentTiles CONSTANT)
    // At most two: {id, status, statusActive, priority, description, condition, action}.
    Q_PROPERTY(QVariantList decisions READ decisionPreviews NOTIFY decisionsChanged)
    Q_PROPERTY(bool hasDecisions READ hasDecisions NOTIFY decisionsChanged)
    Q_PROPERTY(InstructionsEditor* instructionsEditor READ instructionsEditor NOTIFY editorsChanged)
    Q_PROPERTY(ResearchContextEditor* researchEditor READ researchEditor NOTIFY editorsChanged)
    Q_PROPERTY(CompetitorsSectionModel* competitors READ competitors CONSTANT)
public:
    enum Section {
        ActingForBanner,
        LeaderCard,
        ResearchCard,
        TrackGrid,
        ContentGrid,
        MattersDivider,
        DecisionsCard,
        Competitors,
        ArchivedDivider,
        RelevanceCard,
        Footer
    };
    Q_ENUM(Section)

    // The six prompts, in their order, with the editor title of each.
    static const QList<std::pair<QString, QString>>& promptKeys();
    // "" and " " are kept; a text over 200 characters is cut to 200 and "...".
    static QString researchPreview(const QString& text);

    // What the page reads of the user's rights, team and session; the app's own unless replaced.
    struct Access {
        std::function<bool()> teamMember;
        std::function<bool(const QString&)> hasPermission;
        // The active team's leader name when that leader is someone else; empty otherwise.
        std::function<QString()> actingFor;
        std::function<QCoro::Task<std::optional<SessionContext>>()> sessionContext;
        std::function<QString()> homeRoute;
    };

    // location: the page's own, guarded while an editor is open (empty: "/unified-home/profile").
    LeaderProfileController(AppServices& services, Router* router, QString location = {}, QObject* parent = nullptr);
    ~LeaderProfileController() override;

    bool loading() const { return m_loading; }
    bool decisionsLoading() const { return m_decisionsLoading; }
    QString actingFor() const;
    QString name() const;
    QString initial() const;
    QString avatar() const { return m_profile ? m_profile->avatar : QString(); }
    QString introduction() const { return m_profile ? m_profile->introduction : QString(); }
    QString researchText() const { return researchPreview(researchContext()); }
    bool researchEmpty() const { return researchContext().isEmpty(); }
    QString researchContext() const { return m_profile ? m_profile->researchContext : QString(); }
    QString relevanceText() const { return m_prompts.value(QStringLiteral("relevancePrompt")); }
    bool relevanceEmpty() const { return relevanceText().isEmpty(); }
    QVariantList sections() const;
    static QVariantList trackTiles();
    static QVariantList contentTiles();
    QVariantList decisionPreviews() const;
    bool hasDecisions() const { return !m_decisions.isEmpty(); }
    const QMap<QString, QString>& prompts() const { return m_prompts; }
    std::optional<SessionTeamMembership> delegatedLeader() const;
    InstructionsEditor* instructionsEditor() const { return m_instructions; }
    ResearchContextEditor* researchEditor() const { return m_research; }
    CompetitorsSectionModel* competitors() const { return m_competitors; }

    // Reads the session context, then loads the profile and the decisions side by side.
    Q_INVOKABLE void start();
    // A content tile or the relevance card: opens the prompt's editor over the page.
    Q_INVOKABLE void openInstructions(const QString& key);
    Q_INVOKABLE void openResearchContext();
    Q_INVOKABLE void openTracker(const QString& type);
    Q_INVOKABLE void openDecision(const QString& id);
    Q_INVOKABLE void openAllDecisions();
    // A drag ended with this horizontal speed in a window this wide: a fling to the left below
    // the expanded width goes home.
    Q_INVOKABLE void dragEnded(qreal velocityX, qreal windowWidth);
    Q_INVOKABLE void goHome();

    void setAccess(Access access);
    void setNavigation(std::function<void(const QString&, bool push)> navigate) { m_navigate = std::move(navigate); }

Q_SIGNALS:
    void profileChanged();
    void decisionsChanged();
    void editorsChanged();

private:
    QCoro::Task<void> fetchData();
    QCoro::Task<void> fetchDecisions();
    QCoro::Task<void> savePrompt(QString key, QString text);
    void navigate(const QString& location, bool push);
    // Guards the page's location while the editor is open.
    void guardEditor(ProfileTextSession* editor);

    ViewServices m_services;
    // The store whose data cache holds the profile, the leader's context and the prompts.
    std::shared_ptr<PreferenceStore> m_cache;
    DioClient& m_http;
    QPointer<Router> m_router;
    QString m_location;
    Access m_access;
    std::function<void(const QString&, bool)> m_navigate;
    std::optional<SessionContext> m_session;
    // The fields the page reads of the profile record.
    struct Profile {
        QString name;
        QString avatar;
        QString introduction;
        QString researchContext;
    };
    std::optional<Profile> m_profile;
    QMap<QString, QString> m_prompts;
    QList<Decision> m_decisions;
    bool m_loading = true;
    bool m_decisionsLoading = true;
    bool m_started = false;
    quint64 m_dataGeneration = 0;
    QPointer<InstructionsEditor> m_instructions;
    QPointer<ResearchContextEditor> m_research;
    CompetitorsSectionModel* m_competitors = nullptr;
    SteeringLeaveGuard m_guard;
};
