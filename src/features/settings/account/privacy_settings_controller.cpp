/*
 * Backs a password form, a theme choice and a hub of links. The controllers are given callbacks
 * for what they cannot do themselves, and hold the ThemeProvider by QPointer, so a provider that
 * is gone reads as System and changing the theme does nothing. A password change checks the
 * fields, sets m_updating, awaits the callback and shows a toast, and only then touches the
 * controller again, if it still lives.
 */
#include "features/settings/account/privacy_settings_controller.h"

#include "theme/ui/layout_helpers.h"
#include "utils/async.h"

#include <QPointer>

PrivacySettingsController::PrivacySettingsController(ChangePassword change, Toast toast, Push push, ThemeProvider* theme, QObject* parent)
    : QObject(parent)
    , m_change(std::move(change))
    , m_toast(std::move(toast))
    , m_push(std::move(push))
    , m_theme(theme)
{
    if (m_theme) connect(m_theme, &ThemeProvider::themeModeChanged, this, &PrivacySettingsController::themeChanged);
}

void PrivacySettingsController::setCurrentPassword(const QString& v)
{
    if (v == m_current) return;
    m_current = v;
    Q_EMIT fieldsChanged();
}

void PrivacySettingsController::setNewPassword(const QString& v)
{
    if (v == m_new) return;
    m_new = v;
    Q_EMIT fieldsChanged();
}

void PrivacySettingsController::setConfirmPassword(const QString& v)
{
    if (v == m_confirm) return;
    m_confirm = v;
    Q_EMIT fieldsChanged();
}

QString PrivacySettingsController::themeLabel() const
{
    switch (m_theme ? m_theme->themeMode() : ThemeProvider::ThemeMode::System) {
    case ThemeProvider::ThemeMode::Light: return QStringLiteral("Light");
    case ThemeProvider::ThemeMode::Dark: return QStringLiteral("Dark");
    case ThemeProvider::ThemeMode::System: break;
    }
    return QStringLiteral("System");
}

bool PrivacySettingsController::expandedFor(double width) { return layout::isExpanded(width); }

QString PrivacySettingsController::titleFor(double width)
{
    return expandedFor(width) ? QStringLiteral("Update Password") : QStringLiteral("Privacy & Settings");
}

void PrivacySettingsController::changePassword()
{
    if (m_updating) return;
    // As typed: nothing is trimmed, and the current password is the server's to judge.
    if (m_new.isEmpty() || m_confirm.isEmpty()) return m_toast(QString::fromLatin1(kFillIn), true);
    // The order decides the message: "abc" against "abd" is reported as a mismatch, not as too
    // short.
    if (m_new != m_confirm) return m_toast(QString::fromLatin1(kMismatch), true);
    // size() counts UTF-16 units, so a character stored as a surrogate pair counts as two towards
    // the six.
    if (m_new.size() < 6) return m_toast(QString::fromLatin1(kTooShort), true);
    m_updating = true;
    Q_EMIT updatingChanged();
    // The callbacks and both passwords are passed as copies, so the call and its toast do not
    // depend on the controller once the page has closed.
    detach([](QPointer<PrivacySettingsController> self, ChangePassword change, Toast toast, QString current, QString next) -> QCoro::Task<void> {
        // Holds three outcomes: empty when the call threw, false when the change was refused, true
        // when it was made.
        std::optional<bool> changed;
        try {
            changed = co_await change(std::move(current), std::move(next));
        } catch (...) {
            changed.reset();
        }
        if (!changed) toast(QString::fromLatin1(kFailed), true);
        else if (*changed) toast(QString::fromLatin1(kChanged), false);
        else toast(QString::fromLatin1(kRefused), true);
        if (!self) co_return;
        // Only success empties the fields; after a refusal or an error the typed text stays for
        // another try.
        if (changed && *changed) {
            self->m_current.clear();
            self->m_new.clear();
            self->m_confirm.clear();
            Q_EMIT self->fieldsChanged();
        }
        self->m_updating = false;
        Q_EMIT self->updatingChanged();
    }(QPointer<PrivacySettingsController>(this), m_change, m_toast, m_current, m_new), QStringLiteral("[PrivacySettings] password"));
}

void PrivacySettingsController::cycleTheme()
{
    if (m_theme) m_theme->cycle();
}

void PrivacySettingsController::open(const QString& location)
{
    if (m_push) m_push(location);
}

ThemeSettingsController::ThemeSettingsController(ThemeProvider* theme, QObject* parent)
    : QObject(parent)
    , m_theme(theme)
{
    if (m_theme) connect(m_theme, &ThemeProvider::themeModeChanged, this, &ThemeSettingsController::modeChanged);
}

void ThemeSettingsController::choose(int mode)
{
    // The range is checked before the cast, with Dark as the highest value: 2 passes, -1 and 3 do
    // not.
    if (!m_theme || mode < 0 || mode > int(ThemeProvider::ThemeMode::Dark)) return;
    m_theme->setThemeMode(ThemeProvider::ThemeMode(mode));
}

SettingsHubController::SettingsHubController(std::function<void(const QString&)> push, QObject* parent)
    : QObject(parent)
    , m_push(std::move(push))
{
}

void SettingsHubController::open(const QString& location)
{
    if (m_push) m_push(location);
}
