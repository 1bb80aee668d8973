#pragma once

#include "features/settings/notifications/preference_repositories.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class TeamContextAccess;

struct EngagementAutonomyPrefs {
    bool enabled = true;
    int threshold = 5;
};

class EngagementAutonomyException : public PreferenceException {
    using PreferenceException::PreferenceException;
};

// "/user/engagement-autonomy-preferences": whether the assistant answers comments on its own and
// how careful it is. Both keys always go out; a reply counts only with "status" "ok" or
// "success", a "prefs" map with a boolean "enabled" and a number "threshold" (its fraction
// dropped). Failures are logged as "[EngagementAutonomyRepository] <call> failed: " and thrown as
// EngagementAutonomyException.
class EngagementAutonomyRepository {
public:
    // http: what its calls go through.
    explicit EngagementAutonomyRepository(DioClient& http)
        : m_http(http)
    {
    }
    virtual ~EngagementAutonomyRepository() = default;
    virtual QCoro::Task<EngagementAutonomyPrefs> fetch();
    virtual QCoro::Task<EngagementAutonomyPrefs> update(bool enabled, int threshold);
    // The reply's prefs; none for any other shape.
    static std::optional<EngagementAutonomyPrefs> parsePrefs(const Json& reply);

private:
    DioClient& m_http;
};

// The automatic replies page: one save at a time (a change meanwhile is ignored), the new value
// shown at once and put back with the message bar when the save fails. While the user works for
// a leader, only a member granted "engagement_management" may change the leader's settings.
class AutomaticRepliesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(int threshold READ threshold NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
public:
    static constexpr const char* kLoadFallback = "I couldn't load this setting.";
    static constexpr const char* kSaveFallback = "I couldn't save that — try again.";

    AutomaticRepliesController(EngagementAutonomyRepository& repository, TeamContextAccess* team, QObject* parent = nullptr);

    PageView::State view() const;
    QString errorText() const { return m_error.value_or(QString()); }
    bool enabled() const { return m_prefs.enabled; }
    int threshold() const { return m_prefs.threshold; }
    bool saving() const { return m_saving; }
    // False while a leader's workspace is current and the membership lacks the grant.
    bool editable() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void setThreshold(int level);

Q_SIGNALS:
    void changed();
    void messageShown(const QString& text);

private:
    void save(EngagementAutonomyPrefs next);

    EngagementAutonomyRepository& m_repository;
    TeamContextAccess* m_team;
    EngagementAutonomyPrefs m_prefs;
    bool m_loaded = false;
    std::optional<QString> m_error;
    bool m_saving = false;
    int m_loadGeneration = 0;
};
