#pragma once

// The accounts and connections page: every outside service of the catalogue with the state the
// server gives it, the connections that need a look, and connecting, finishing a setup,
// switching the X account and disconnecting. One connect runs at a time; a closed sign-in
// window is silent; nothing is disconnected without an explicit confirmation.

#include "features/connections/connection_stream_settings.h"
#include "features/connections/connector_catalogue.h"
#include "features/connections/manage_accounts_sheet.h"
#include "services/connections/oauth_connect_launcher.h"
#include "services/connections/oauth_connection_service.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AppServices;
class Clock;
class PreferenceStore;
class Router;
class ToastQueue;

// One line of the grouped sections: a group label or an entry, with what the view draws of it.
struct AccountsConnectorRow {
    bool isLabel = false;
    QString key; // the group key, or the entry's key (its product, else its provider key)
    QString title;
    QString subtitle;
    QString icon;
    bool iconIsGlyph = false;
    bool isProduct = false;
    bool readOnly = false;
    bool connected = false;
    QString countText;     // "(3)" beside the title
    QString attentionText; // "One step left to finish connecting."
    QString manageText;    // "Manage account" / "Manage 3 accounts"
    bool showSettings = false;
    bool showConnect = false;
    bool showReconnect = false;
    bool showDisconnect = false;
    bool showFinishSetup = false;
    bool showCheck = false; // read-only and connected (the narrow row's green check)
    bool connecting = false;
    bool actionsEnabled = true; // false while another connect runs
    bool firstInGroup = false;
    bool lastInGroup = false;
    bool manageable = false; // connected with accounts, not read-only, not connecting: opens the sheet
    bool operator==(const AccountsConnectorRow&) const = default;
};

class AccountsConnectorRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the accounts page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IsLabelRole = Qt::UserRole + 1,
        KeyRole,
        TitleRole,
        SubtitleRole,
        IconRole,
        IconIsGlyphRole,
        IsProductRole,
        ReadOnlyRole,
        ConnectedRole,
        CountTextRole,
        AttentionTextRole,
        ManageTextRole,
        ShowSettingsRole,
        ShowConnectRole,
        ShowReconnectRole,
        ShowDisconnectRole,
        ShowFinishSetupRole,
        ShowCheckRole,
        ConnectingRole,
        ActionsEnabledRole,
        FirstInGroupRole,
        LastInGroupRole,
        ManageableRole,
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<AccountsConnectorRow>& rows() const { return m_rows; }
    // Takes the new rows: the rows that changed in place get one dataChanged each; a new
    // sequence of keys resets the model.
    void apply(QList<AccountsConnectorRow> rows);
    // How many rows the last apply changed in place (-1: it reset).
    int lastChangedRows() const { return m_lastChanged; }

Q_SIGNALS:
    void countChanged();

private:
    QList<AccountsConnectorRow> m_rows;
    int m_lastChanged = 0;
};

// One card of the "Needs a look" block.
struct AccountsHealthRow {
    QString connectionId;
    QString label;
    QString text;
    QString icon;
    bool iconIsGlyph = false;
    bool critical = false; // "reconnect": a Reconnect chip; else the settings icon
    bool operator==(const AccountsHealthRow&) const = default;
};

class AccountsHealthRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the accounts page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { ConnectionIdRole = Qt::UserRole + 1, LabelRole, TextRole, IconRole, IconIsGlyphRole, CriticalRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }
    const QList<AccountsHealthRow>& rows() const { return m_rows; }
    void apply(QList<AccountsHealthRow> rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<AccountsHealthRow> m_rows;
};

class AccountsConnectionsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString viewMode READ viewMode NOTIFY changed)
    Q_PROPERTY(bool connectedOnly READ connectedOnly NOTIFY changed)
    Q_PROPERTY(QString connectingKey READ connectingKey NOTIFY changed)
    Q_PROPERTY(AccountsConnectorRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(AccountsHealthRowsModel* healthIssues READ healthIssues CONSTANT)
    // The confirmation the view shows while one is asked (a disconnect, the X account switch).
    Q_PROPERTY(bool confirmOpen READ confirmOpen NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmBody READ confirmBody NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY confirmChanged)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY confirmChanged)
    Q_PROPERTY(ManageAccountsSheetModel* manageSheet READ manageSheet NOTIFY manageSheetChanged)
public:
    enum class View { Loading, Ready };
    Q_ENUM(View)

    struct Deps {
        QPointer<AppServices> services; // the root whose page picker follows a connect
        PreferenceStore& preferences;
        ToastQueue& toasts;
        Clock& clock; // the manage sheet's relative times
        std::function<Router*()> router;
        // Checks the X app's link capture before an X connect; none: every provider goes on.
        std::function<QCoro::Task<bool>(QString provider, QObject* context)> guard;
        // Wipes the sign-in window's stored data (the X account switch).
        std::function<QCoro::Task<void>()> resetSignInWindow;
    };

    explicit AccountsConnectionsPageController(Deps deps, QObject* parent = nullptr);
    ~AccountsConnectionsPageController() override;

    View view() const { return m_loading ? View::Loading : View::Ready; }
    QString viewMode() const
    {
        return m_viewMode == connector_catalogue::ViewMode::provider ? QStringLiteral("provider") : QStringLiteral("function");
    }
    bool connectedOnly() const { return m_connectedOnly; }
    QString connectingKey() const { return m_connectingKey.value_or(QString()); }
    AccountsConnectorRowsModel* rows() { return &m_rows; }
    AccountsHealthRowsModel* healthIssues() { return &m_health; }
    bool confirmOpen() const { return m_confirm.has_value(); }
    QString confirmTitle() const { return m_confirm ? m_confirm->title : QString(); }
    QString confirmBody() const { return m_confirm ? m_confirm->body : QString(); }
    QString confirmLabel() const { return m_confirm ? m_confirm->confirmLabel : QString(); }
    QString cancelLabel() const { return m_confirm ? m_confirm->cancelLabel : QString(); }
    bool isConnectorConnected(const ConnectorEntry& entry) const;
    const ProductConnection* productStatus(const QString& product) const;

    // Loads or refreshes the three lists (a refresh overtaken by a newer one is dropped).
    Q_INVOKABLE void refresh();
    // Only "function" and "provider"; stored in "connectors_view_mode".
    Q_INVOKABLE void setViewMode(const QString& mode);
    Q_INVOKABLE void toggleConnectedOnly();
    // The entry's actions, by its key (product, else provider key).
    Q_INVOKABLE void connectEntry(const QString& key);
    Q_INVOKABLE void finishSetup(const QString& key);
    Q_INVOKABLE void disconnectEntry(const QString& key);
    Q_INVOKABLE void openSettings(const QString& key);
    // The trailing control of a health card: Reconnect, or the settings page.
    Q_INVOKABLE void healthAction(const QString& connectionId);
    // The confirmation's answer (a dismissal answers false).
    Q_INVOKABLE void answerConfirm(bool confirmed);
    // The manage link of a product, and a narrow product row's tap: the sheet of its accounts.
    Q_INVOKABLE void manageAccounts(const QString& key);
    ManageAccountsSheetModel* manageSheet() const { return m_sheet.data(); }

    // The connect of a provider (and product), as every Connect, Reconnect and needs-attention
    // chip runs it; ignored while another connect runs.
    QCoro::Task<void> connectProduct(QString providerKey, std::optional<QString> productKey);

Q_SIGNALS:
    void changed();
    void confirmChanged();
    void manageSheetChanged();
    // A snack bar at the bottom of the page (a failed single-account disconnect).
    void snackShown(const QString& text, int durationMs);

private:
    // What the OAuth calls take of the page's root (nothing once it has gone).
    OAuthRoot oauthRoot() const;
    struct Confirm {
        enum class Kind { disconnectProvider, disconnectProduct, disconnectConnection, switchXAccount };
        Kind kind;
        QString title;
        QString body;
        QString confirmLabel;
        QString cancelLabel;
        QString key; // the platform value or product key
    };

    QCoro::Task<void> fetchConnections();
    QCoro::Task<void> loadViewMode();
    QCoro::Task<void> handleFinishSetup(QString providerKey, QString productKey);
    QCoro::Task<void> routeToFirstTimeSetup(std::optional<QString> product, QString providerKey);
    QCoro::Task<void> switchXAccount();
    QCoro::Task<void> handleDisconnect(QString platform);
    QCoro::Task<void> handleDisconnectProduct(QString product);
    QCoro::Task<void> handleDisconnectConnection(QString connectionId);
    void promptXAccountSwitch();
    void onConnectionSettings(bool connected, const QString& title, const std::optional<QString>& product,
                              const QString& providerKey);
    void ask(Confirm confirm);
    void rebuild();
    const ConnectorEntry* entryOf(const QString& key) const;

    Deps m_deps;
    QHash<QString, bool> m_connectionStatus;
    QList<ProductConnection> m_productConnections;
    QList<ConnectionHealthIssue> m_healthIssues;
    bool m_loading = true;
    std::optional<QString> m_connectingKey;
    bool m_switchPromptOpen = false;
    connector_catalogue::ViewMode m_viewMode = connector_catalogue::ViewMode::function;
    bool m_connectedOnly = false;
    quint64 m_generation = 0;
    std::optional<Confirm> m_confirm;
    QPointer<ManageAccountsSheetModel> m_sheet;
    AccountsConnectorRowsModel m_rows;
    AccountsHealthRowsModel m_health;
};

// The pages text of a connect that attached pages: "3 Pages added. 1 of them need a reconnect
// to finish setting up." (the connect flow puts "Connected. " before it).
QString accountsPagesAddedText(int attached, int withoutToken);
