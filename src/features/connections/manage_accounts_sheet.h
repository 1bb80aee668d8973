#pragma once

// The manage accounts sheet of a product with several connected accounts: one row per account
// (its stream's state, sync now, re-grant access, its own settings and disconnect) and
// "Connect another account". The sheet is a request on the window's dialog layer; the accounts
// page that opened it runs what reaches beyond one row (the connect, the disconnect's question,
// the refresh).

#include "features/connections/connection_stream_settings.h"
#include "services/connections/oauth_connection_service.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AppServices;
class Clock;
class ToastQueue;

class ManageAccountRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the manage accounts sheet")
    Q_PROPERTY(QString connectionId READ connectionId CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    // The provider account id under the label, when the label differs from it; else empty.
    Q_PROPERTY(QString secondLine READ secondLine CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY changed)
    // The re-grant text when failed, "Pulled fresh just now" after a sync of this row, else empty.
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
public:
    struct Deps {
        QPointer<AppServices> services; // the page picker after a reconnect
        Clock& clock;
        ToastQueue& toasts;
        std::function<QCoro::Task<void>()> refresh; // the accounts page's lists
    };
    ManageAccountRowModel(Deps deps, ProductConnectionAccount account, QObject* parent = nullptr);

    QString connectionId() const { return m_account.id; }
    QString label() const { return m_account.accountLabel.value_or(m_account.providerAccountId); }
    QString secondLine() const;
    bool loaded() const { return m_stream.has_value(); }
    bool failed() const { return m_stream && m_stream->isFailed(); }
    bool syncing() const { return m_syncing; }
    bool reconnecting() const { return m_reconnecting; }
    QString notice() const;
    bool loading() const { return m_loading; }
    std::optional<QDateTime> lastSyncedAt() const { return m_lastSyncedAt; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void syncNow();
    Q_INVOKABLE void reconnect();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> loadStream();
    QCoro::Task<void> runSync();
    QCoro::Task<void> runReconnect();

    Deps m_deps;
    ProductConnectionAccount m_account;
    std::optional<ConnectionStreamSettings> m_stream;
    bool m_loading = true;
    bool m_syncing = false;
    bool m_reconnecting = false;
    std::optional<QDateTime> m_lastSyncedAt;
};

class ManageAccountsSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the accounts page")
    Q_PROPERTY(QUrl dialogViewUrl READ dialogViewUrl CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString countText READ countText CONSTANT)
    Q_PROPERTY(QQmlListProperty<ManageAccountRowModel> rowObjects READ rowObjects CONSTANT)
    Q_PROPERTY(bool closed READ closed NOTIFY closedChanged)
public:
    struct Actions {
        std::function<void()> connectAnother;               // the page's connect of the product
        std::function<void(const QString& connectionId)> openSettings; // the settings page of one account
        std::function<void(const ProductConnectionAccount&)> disconnect; // the page asks first
    };
    ManageAccountsSheetModel(QString title, QList<ProductConnectionAccount> accounts, ManageAccountRowModel::Deps rowDeps,
                             Actions actions, QObject* parent = nullptr);

    static QUrl sheetUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Connections/ManageAccountsSheet.qml")); }
    QUrl dialogViewUrl() const { return sheetUrl(); }
    QString title() const { return m_title; }
    QString countText() const;
    QList<ManageAccountRowModel*> rows() const { return m_rows; }
    QQmlListProperty<ManageAccountRowModel> rowObjects() { return QQmlListProperty<ManageAccountRowModel>(this, &m_rows); }
    bool closed() const { return m_closed; }

    // The sheet closes first; then the product's connect starts on the page.
    Q_INVOKABLE void connectAnother();
    Q_INVOKABLE void openSettings(const QString& connectionId);
    Q_INVOKABLE void disconnect(const QString& connectionId);
    // A tap outside, the back key, or one of the actions above.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void closedChanged();

private:
    QString m_title;
    QList<ProductConnectionAccount> m_accounts;
    QList<ManageAccountRowModel*> m_rows;
    Actions m_actions;
    bool m_closed = false;
};
