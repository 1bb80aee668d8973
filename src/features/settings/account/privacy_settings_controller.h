#pragma once

#include "app/theme_provider.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

// The password change and, on narrow windows, the theme, notifications, help and "AI and your
// data" rows. The password's checks run in a fixed order on the text as typed; every outcome is
// a toast; the passwords are held only while the page is open and are never logged.
class PrivacySettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY fieldsChanged)
    Q_PROPERTY(bool updating READ updating NOTIFY updatingChanged)
    Q_PROPERTY(QString themeLabel READ themeLabel NOTIFY themeChanged)
public:
    using ChangePassword = std::function<QCoro::Task<bool>(QString current, QString next)>;
    // Shows a toast: the text as its title, an error or a success.
    using Toast = std::function<void(const QString& text, bool error)>;
    using Push = std::function<void(const QString& location)>;

    static constexpr const char* kFillIn = "Please fill in all required fields";
    static constexpr const char* kMismatch = "New passwords do not match";
    static constexpr const char* kTooShort = "Password must be at least 6 characters long";
    static constexpr const char* kChanged = "Password changed successfully!";
    static constexpr const char* kRefused = "Failed to change password. Please check your current password.";
    static constexpr const char* kFailed = "An error occurred. Please try again.";

    PrivacySettingsController(ChangePassword change, Toast toast, Push push, ThemeProvider* theme, QObject* parent = nullptr);

    QString currentPassword() const { return m_current; }
    QString newPassword() const { return m_new; }
    QString confirmPassword() const { return m_confirm; }
    void setCurrentPassword(const QString& v);
    void setNewPassword(const QString& v);
    void setConfirmPassword(const QString& v);
    bool updating() const { return m_updating; }
    // "System", "Light" or "Dark", following the provider.
    QString themeLabel() const;

    // The page's title for a window of this width: "Update Password" on the expanded layout.
    Q_INVOKABLE static QString titleFor(double width);
    Q_INVOKABLE static bool expandedFor(double width);

    Q_INVOKABLE void changePassword();
    Q_INVOKABLE void cycleTheme();
    Q_INVOKABLE void open(const QString& location);

Q_SIGNALS:
    void fieldsChanged();
    void updatingChanged();
    void themeChanged();

private:
    ChangePassword m_change;
    Toast m_toast;
    Push m_push;
    QPointer<ThemeProvider> m_theme;
    QString m_current;
    QString m_new;
    QString m_confirm;
    bool m_updating = false;
};

// The theme page: three options, the mark on the provider's mode wherever it changes.
class ThemeSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The option of the provider's mode: 0 system, 1 light, 2 dark (the options' order).
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)
public:
    explicit ThemeSettingsController(ThemeProvider* theme, QObject* parent = nullptr);
    int mode() const { return int(m_theme ? m_theme->themeMode() : ThemeProvider::ThemeMode::System); }
    // An equal mode stores nothing (the provider's rule); another number does nothing.
    Q_INVOKABLE void choose(int mode);

Q_SIGNALS:
    void modeChanged();

private:
    QPointer<ThemeProvider> m_theme;
};

// The narrow settings hub: two rows that push their pages over it.
class SettingsHubController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
public:
    explicit SettingsHubController(std::function<void(const QString&)> push, QObject* parent = nullptr);
    Q_INVOKABLE void open(const QString& location);

private:
    std::function<void(const QString&)> m_push;
};
