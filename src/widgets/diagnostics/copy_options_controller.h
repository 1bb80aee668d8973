#pragma once

// The "Copy" sheet support staff ask for: the user id to offer (the active leader's while the
// user acts for a team, else the signed-in user's), the access token and the app version, each
// put on the clipboard only on its own tap, with the toast that says what was copied. The token
// is never shown; the sheet's rows read only whether there is an id and what the version is.

#include "app/toast_queue.h"
#include "theme/view_services.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Made by the controller of the page that shows the sheet (or by the copy route), over its root.
class CopyOptionsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's controller")
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    Q_PROPERTY(bool hasUserId READ hasUserId NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    // The token is being read from the store (a second tap meanwhile is ignored).
    Q_PROPERTY(bool tokenReading READ tokenReading NOTIFY changed)
public:
    using Copy = std::function<void(const QString&)>;

    explicit CopyOptionsController(AppServices& services, QObject* parent = nullptr);

    QString userId() const;
    bool hasUserId() const { return !userId().isEmpty(); }
    // The name that goes with the id: the leader's ("Leader" without one) or the user's ("You").
    QString userName() const;
    static QString versionText();
    // Where copied text goes (a test's recorder; the system clipboard when unset).
    void setCopy(Copy copy) { m_copy = std::move(copy); }
    bool tokenReading() const { return m_tokenReading; }
    // What an empty token says ("No auth token found" unless set).
    void setNoTokenMessage(QString message) { m_noTokenMessage = std::move(message); }

    // Each reports through the toast queue; the sheet closes itself on `done`.
    Q_INVOKABLE void copyUserId();
    Q_INVOKABLE void copyAuthToken();
    Q_INVOKABLE void copyVersion();
    // The sheet is opening: the id and version are read afresh.
    Q_INVOKABLE void refresh() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
    void done();

private:
    // A toast on the root's queue; none before the root is known.
    void toast(const QString& title, ToastVariant variant) const;
    void put(const QString& text);

    ViewServices m_services;
    Copy m_copy;
    bool m_tokenReading = false;
    QString m_noTokenMessage = QStringLiteral("No auth token found");
};
