#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppServices;

// The signed-in user at the bottom of the left rail: initials, the name the tooltip and the
// account menu show, and signing out from that menu. One for the shell, made by its controller.

class UserAvatarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell's controller")
    Q_PROPERTY(QString initials READ initials NOTIFY userChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY userChanged)
    Q_PROPERTY(QString email READ email NOTIFY userChanged)
public:
    static constexpr const char* kSignOutReason = "user_initiated_rail_menu";

    // The user and the sign-out of the given root.
    explicit UserAvatarModel(AppServices& services, QObject* parent = nullptr);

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
    QString userName() const;
    QString userEmail() const;

    AppServices& m_services;
};
