#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The signed-in user at the bottom of the left rail: initials, the name the tooltip and the
// account menu show, and signing out from that menu.
class AppServices;

class UserAvatarModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString initials READ initials NOTIFY userChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY userChanged)
    Q_PROPERTY(QString email READ email NOTIFY userChanged)
public:
    static constexpr const char* kSignOutReason = "user_initiated_rail_menu";

    explicit UserAvatarModel(QObject* parent = nullptr);
    // The user and the sign-out of the given root (QML: the root of its engine, in classBegin).
    explicit UserAvatarModel(AppServices& services, QObject* parent = nullptr);

    void classBegin() override;
    void componentComplete() override {}

    // The trimmed name; else the e-mail; else "Account".
    static QString displayNameFor(const QString& name, const QString& email);
    // First letters of the first and last words of the name (one word: its first letter),
    // else the e-mail's first letter, else "?"; upper-cased.
    static QString initialsFor(const QString& name, const QString& email);

    QString initials() const;
    QString displayName() const;
    QString email() const;

    // Signs out (a failure is logged and otherwise ignored), then goes to "/login" while this
    // avatar is still there.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void userChanged();

private:
    void attach(AppServices* services);
    QString userName() const;
    QString userEmail() const;

    AppServices* m_services = nullptr;
};
