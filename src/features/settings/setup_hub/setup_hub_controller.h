#pragma once

// The phone's setup hub ("/setup-hub"): who is signed in, and the setup menu's sections with the
// per-provider tracking rows once the menu counts are in, filtered by what the active team may
// see, each row with its count chip. The counts are asked for when the page first shows and the
// rows follow every counts notice while the page lives.

#include "widgets/shell/menu_column_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class MenuCountsBus;

class SetupHubController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(MenuColumnModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool hasIdentity READ hasIdentity NOTIFY identityChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY identityChanged)
    // The e-mail under a shown name; empty when the name is the e-mail itself.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY identityChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY identityChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY identityChanged)
public:
    struct Identity {
        QString name;
        QString email;
        QString avatar;
    };
    struct Needs {
        MenuCountsBus& counts;
        // The signed-in user; none without one.
        std::function<std::optional<Identity>()> user;
        // A tap on a row with a route: the route pushed over the hub.
        std::function<void(const QString& location)> push;
        // A tap on a row with an action ("Upload Logs").
        std::function<void(int action)> act;
        // The team context whose active team's permissions filter the rows; none: every row.
        std::function<const TeamContextAccess*()> team;
    };

    explicit SetupHubController(Needs needs, QObject* parent = nullptr);

    MenuColumnModel* rows() { return &m_rows; }
    bool hasIdentity() const { return m_identity.has_value(); }
    QString displayName() const;
    QString subtitle() const;
    QString avatarUrl() const { return m_identity ? m_identity->avatar : QString(); }
    QString initial() const;

    // The page is up: the counts are asked for once and the identity read.
    Q_INVOKABLE void start();
    // A row of the list tapped: its action, else its route pushed.
    Q_INVOKABLE void open(int row);

Q_SIGNALS:
    void identityChanged();

private:
    Needs m_needs;
    MenuColumnModel m_rows;
    std::optional<Identity> m_identity;
    bool m_started = false;
};
