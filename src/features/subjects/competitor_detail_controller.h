#pragma once

// "/profile/competitors/:competitorUserId": one watched person, its tracked accounts and its
// recent activity with a platform filter. While shown, the page offers the assistant a snapshot
// of the person as last loaded; a failed reload keeps the earlier one.

#include "services/competitor_service.h"
#include "state/screen_context_mixins.h"

#include <QObject>
#include <QVariantMap>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Clock;
class UrlOpener;
#include <optional>

class DioClient;

class CompetitorDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY changed)
    Q_PROPERTY(QStringList availablePlatforms READ availablePlatforms NOTIFY changed)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QVariantList filteredActivity READ filteredActivity NOTIFY changed)
    Q_PROPERTY(int activityCount READ activityCount NOTIFY changed)
    Q_PROPERTY(QString windowText READ windowText NOTIFY changed)
    Q_PROPERTY(QString headerInitials READ headerInitials NOTIFY changed)
    Q_PROPERTY(QString headerName READ headerName NOTIFY changed)
    Q_PROPERTY(QString headerChannels READ headerChannels NOTIFY changed)
    Q_PROPERTY(QString headerLabel READ headerLabel NOTIFY changed)
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY changed)
    Q_PROPERTY(QString emptyActivityText READ emptyActivityText NOTIFY changed)
public:
    static inline const QString moduleId = QStringLiteral("competitors.detail");

    // The relative times are read against clock; the competitor's web addresses open through urls.
    // The competitor is read through http, the root's client, which outlives the page.
    CompetitorDetailController(DioClient& http, QString competitorUserId, ScreenContextPublisher::Environment screen,
                               const UrlOpener& urls, Clock& clock, QObject* parent = nullptr);
    ~CompetitorDetailController() override;

    static Json serialize(const CompetitorDetail& detail);
    // "· last 30 days" for 720 hours.
    static QString windowLabel(int hours);

    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    bool loaded() const { return m_detail.has_value(); }
    QString title() const;
    QVariantList accounts() const;
    QStringList availablePlatforms() const;
    QString filter() const { return m_filter; }
    void setFilter(const QString& platform);
    QList<CompetitorActivityItem> filteredItems() const;
    // {title, source, platform, sourceUrl, when} per item; "when" is relative to the clock.
    QVariantList filteredActivity() const;
    int activityCount() const { return m_detail ? static_cast<int>(m_detail->activity.size()) : 0; }
    QString windowText() const { return m_detail ? windowLabel(m_detail->activityWindowHours) : QString(); }
    // The header: the initials, the name, the counts and the first label.
    QString headerInitials() const;
    QString headerName() const { return m_detail ? m_detail->person.name : QString(); }
    QString headerChannels() const;
    QString headerLabel() const;
    // {key, label, selected} per choice, "ALL" first.
    QVariantList filterChips() const;
    QString emptyActivityText() const;
    std::optional<ScreenSnapshot> snapshot() const { return m_screen->buildSnapshot(); }

    // The page is shown: the snapshot is offered after its first frame, and the load runs.
    Q_INVOKABLE void start();
    // Also "Try again".
    Q_INVOKABLE void load();
    // Opens an account's profile or an item's source; only web addresses are opened.
    Q_INVOKABLE bool openAddress(const QString& address);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runLoad();

    DioClient& m_http;
    QString m_id;
    Clock& m_clock;
    const UrlOpener& m_urls;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    std::optional<CompetitorDetail> m_detail;
    QString m_filter = QStringLiteral("ALL");
    QString m_error;
    bool m_loading = true;
    quint64 m_generation = 0;
};
