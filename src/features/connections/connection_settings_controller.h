#pragma once

// The connection settings page: what the assistant watches on one account, how events are
// reported and how often a source is checked, with the account's health, "Sync now" and
// "Reconnect". It is also the first-time setup after a connection, where saving starts the
// watching and puts the account's card on the dashboard. A save writes exactly the working
// copy (ids the catalogue does not list included), a failed save keeps the edits, and a
// sign-in window closed during a reconnect changes nothing.

#include "features/connections/connection_settings_rules.h"
#include "features/connections/connection_stream_settings.h"
#include "features/connections/vendor_tracking_surfaces.h"
#include "services/connections/oauth_connection_service.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DioClient;

class Clock;
class Router;
class ToastQueue;
struct PageEntry;

// A route that is not a step of a connection set-up: no name, or one not beginning "wizard:".
bool isNotWizardRoute(const PageEntry& entry);

// "just now", "45 seconds ago", "1 minute ago", "2 hours ago", "1 day ago".
QString humanizeAgo(qint64 elapsedSeconds);

// The rows of the watch card (id, label, description, watched) or of the rules card (id, the
// summary as label, the scope as description).
class ConnectionSettingsRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the connection settings page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    struct Row {
        QString id;
        QString label;
        QString description;
        bool on = false;
        bool operator==(const Row&) const = default;
    };
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, DescriptionRole, OnRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<Row>& rows() const { return m_rows; }
    void apply(QList<Row> rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};

class ConnectionSettingsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool firstTime READ firstTime CONSTANT)
    Q_PROPERTY(bool showWelcome READ showWelcome NOTIFY changed)
    Q_PROPERTY(bool showHealth READ showHealth NOTIFY changed)
    Q_PROPERTY(bool showWatch READ showWatch NOTIFY changed)
    Q_PROPERTY(bool showMessaging READ showMessaging NOTIFY changed)
    Q_PROPERTY(bool showWhenTellYou READ showWhenTellYou NOTIFY changed)
    Q_PROPERTY(bool showCheckIn READ showCheckIn NOTIFY changed)
    Q_PROPERTY(bool showRules READ showRules NOTIFY changed)
    Q_PROPERTY(bool showSaveRow READ showSaveRow NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY changed)
    Q_PROPERTY(QString noStreamText READ noStreamText CONSTANT)
    Q_PROPERTY(QString notConnectedTitle READ notConnectedTitle CONSTANT)
    Q_PROPERTY(QString notConnectedText READ notConnectedText NOTIFY changed)
    Q_PROPERTY(bool failing READ failing NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY changed)
    Q_PROPERTY(QString webhookMode READ webhookMode NOTIFY changed)
    Q_PROPERTY(bool aggregated READ aggregated NOTIFY changed)
    Q_PROPERTY(QString windowText READ windowText NOTIFY changed)
    Q_PROPERTY(int cadenceMinutes READ cadenceMinutes NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(ConnectionSettingsRowsModel* surfaces READ surfaces CONSTANT)
    Q_PROPERTY(ConnectionSettingsRowsModel* rules READ rules CONSTANT)
public:
    enum class View { Loading, Error, NoStream, NotConnected, Form };
    Q_ENUM(View)

    struct Inputs {
        QString title;
        std::optional<QString> connectionId;
        std::optional<QString> provider;
        std::optional<QString> product;
        bool isConnected = true;
        bool isFirstTime = false;
        // The page arguments of a route: "title", "connectionId", "provider", "product",
        // "isConnected", "isFirstTime".
        static Inputs fromArguments(const QVariantMap& arguments);
    };
    struct Deps {
        Clock& clock;
        ToastQueue& toasts;
        std::function<Router*()> router;
        // The root's client and what the reconnect takes of the root.
        DioClient& http;
        OAuthRoot oauth;
    };

    ConnectionSettingsPageController(Deps deps, Inputs inputs, QObject* parent = nullptr);
    ~ConnectionSettingsPageController() override;

    View view() const;
    QString title() const { return m_in.title; }
    bool firstTime() const { return m_in.isFirstTime; }
    ConnectionSettingsCards cards() const;
    bool showWelcome() const { return cards().welcome; }
    bool showHealth() const { return cards().health; }
    bool showWatch() const { return cards().watch; }
    bool showMessaging() const { return cards().messaging; }
    bool showWhenTellYou() const { return cards().whenTellYou; }
    bool showCheckIn() const { return cards().checkIn; }
    bool showRules() const { return cards().rules; }
    bool showSaveRow() const { return cards().saveRow; }
    QString headerLine() const;
    QString sourceLine() const;
    QString noStreamText() const;
    QString notConnectedTitle() const { return QStringLiteral("You haven't connected ") + m_in.title + QStringLiteral(" yet"); }
    QString notConnectedText() const;
    bool failing() const { return m_working && m_working->isFailed(); }
    QString statusLine() const;
    bool syncing() const { return m_syncing; }
    bool reconnecting() const { return m_reconnecting; }
    QString webhookMode() const { return m_working ? m_working->webhookMode : QString(); }
    bool aggregated() const { return m_working && m_working->isAggregated(); }
    QString windowText() const { return m_windowText; }
    int cadenceMinutes() const { return m_working ? m_working->cadenceMinutes : 0; }
    bool dirty() const;
    bool canSave() const;
    bool saving() const { return m_saving; }
    QString saveLabel() const { return m_in.isFirstTime ? QStringLiteral("Start watching") : QStringLiteral("Save changes"); }
    ConnectionSettingsRowsModel* surfaces() { return &m_surfaces; }
    ConnectionSettingsRowsModel* rules() { return &m_rules; }
    const std::optional<ConnectionStreamSettings>& working() const { return m_working; }
    QList<TrackingSurface> catalogue() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleSurface(const QString& id);
    Q_INVOKABLE void setMode(const QString& mode);
    // The batch window's text as typed: a whole number from 1 to 1440 sets the window.
    Q_INVOKABLE void editWindow(const QString& text);
    Q_INVOKABLE void setCadence(int minutes);
    Q_INVOKABLE void save();
    Q_INVOKABLE void syncNow();
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void openRule(const QString& id);
    // "Take me there": the user connects from the connections list.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> runSave();
    QCoro::Task<void> runSync();
    QCoro::Task<void> runReconnect();
    void publish();

    Deps m_deps;
    Inputs m_in;
    std::optional<ConnectionStreamSettings> m_saved;
    std::optional<ConnectionStreamSettings> m_working;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_saving = false;
    bool m_syncing = false;
    bool m_reconnecting = false;
    std::optional<QDateTime> m_lastSync;
    QString m_windowText;
    quint64 m_loadRun = 0;
    ConnectionSettingsRowsModel m_surfaces;
    ConnectionSettingsRowsModel m_rules;
};
