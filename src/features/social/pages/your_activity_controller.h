#pragma once

// "Your Activity": the connected social accounts as a grid with a multi-select platform filter.
// A load carries a generation (the newest answer wins); a failed load keeps the accounts and the
// chosen platforms; a card opens the account's page with both route segments encoded.

#include "features/social/services/sm_account_service.h"

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class YourActivityAccounts : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum Role { NameRole = Qt::UserRole + 1, PlatformLabelRole, IconSourceRole, StatusRole, ActiveRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_accounts.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void reset(QList<SMAccount> accounts);
    const QList<SMAccount>& accounts() const { return m_accounts; }

private:
    QList<SMAccount> m_accounts;
};

namespace your_activity {
// "Facebook", "Twitter / X", ...; any other word as it is.
QString platformLabel(const QString& word);
// The filter's icon key of an upper-case word ("activity" for one outside the table).
QString platformIcon(const QString& word);
// The card's name: display name, else username, else the platform text.
QString accountName(const SMAccount& account);
// The card's icon key: the five platforms, else "account".
QString cardIcon(const QString& platform);
// The five choices, those with accounts first, each group in the fixed order.
QStringList platformChoices(const QList<SMAccount>& accounts);
QList<SMAccount> filtered(const QList<SMAccount>& accounts, const QStringList& selected);
QString filterLabel(const QStringList& selected);
QString subtitle(int shown, const QStringList& selected);
// 3 columns over 900 px of grid width, 2 over 500, else 1.
int columns(double width);
// "/your-activity/<platform lower-cased>/<platform user id, else id>", segments encoded.
QString accountRoute(const SMAccount& account);
} // namespace your_activity

class YourActivityController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
public:
    enum class ViewState { Loading, Error, Empty, Content };
    Q_ENUM(ViewState)
private:
    Q_PROPERTY(ViewState view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY changed)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    Q_PROPERTY(YourActivityAccounts* accounts READ accounts CONSTANT)
public:
    using Opener = std::function<void(const QString&)>;
    YourActivityController(SMAccountService& service, Opener open, QObject* parent = nullptr);

    ViewState view() const;
    QString error() const { return m_error.value_or(QString()); }
    QString subtitle() const;
    QString filterLabel() const { return your_activity::filterLabel(m_selected); }
    // The dropdown rows: {value (the word), label, svgIcon, selected} per choice.
    QVariantList choices() const;
    YourActivityAccounts* accounts() { return &m_shown; }
    const QStringList& selected() const { return m_selected; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggle(const QString& word);
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE int columnsFor(double width) const { return your_activity::columns(width); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load();
    void reshow();

    SMAccountService& m_service;
    Opener m_open;
    bool m_loading = true;
    std::optional<QString> m_error;
    QList<SMAccount> m_all;
    QStringList m_selected;
    YourActivityAccounts m_shown;
    quint64 m_generation = 0;
};
