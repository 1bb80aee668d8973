/*
 * Derives initials, name and e-mail from the auth service's current user on each read. No copy is
 * kept: currentUserChanged is passed on as userChanged, so that bindings read again. Signing out
 * runs as a detached coroutine that ends on the login page.
 */
#include "features/shell/user_avatar_model.h"

#include "routing/router.h"
#include "services/auth_service.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "app/app_services.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
// Takes guarded pointers by value, so the coroutine owns them across the wait. The services are
// used unchecked up to the co_await and must be alive when the body starts.
QCoro::Task<void> signOutThenLeave(QPointer<UserAvatarModel> self, QPointer<AppServices> services)
{
    try {
        co_await services->auth().signOut(QString::fromLatin1(UserAvatarModel::kSignOutReason));
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[UserAvatarSlot] signOut failed: ") + QString::fromUtf8(e.what());
    }
    // Either object may have gone during the wait.
    if (!self || !services) co_return;
    if (Router* router = services->held<Router>()) router->go(QStringLiteral("/login"));
}
} // namespace

UserAvatarModel::UserAvatarModel(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    connect(&services.auth(), &AuthService::currentUserChanged, this, &UserAvatarModel::userChanged);
}

QString UserAvatarModel::userName() const
{
    const auto& user = m_services.auth().currentUser();
    // No user and a user without a name both give an empty string, which sends the two static
    // helpers on to the e-mail.
    return user ? user->name.value_or(QString()) : QString();
}

QString UserAvatarModel::userEmail() const
{
    const auto& user = m_services.auth().currentUser();
    return user ? user->email : QString();
}

QString UserAvatarModel::displayNameFor(const QString& name, const QString& email)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) return trimmed;
    if (!email.isEmpty()) return email;
    return QStringLiteral("Account");
}

QString UserAvatarModel::initialsFor(const QString& name, const QString& email)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // "ann  b. lee" gives three parts and so "AL"; a name of blanks gives none and falls through
    // to the e-mail.
    const QStringList parts = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (parts.size() == 1) return parts.constFirst().left(1).toUpper();
    if (parts.size() >= 2) return (parts.constFirst().left(1) + parts.constLast().left(1)).toUpper();
    if (!email.isEmpty()) return email.left(1).toUpper();
    return QStringLiteral("?");
}

QString UserAvatarModel::initials() const { return initialsFor(userName(), userEmail()); }
QString UserAvatarModel::displayName() const { return displayNameFor(userName(), userEmail()); }
QString UserAvatarModel::email() const { return userEmail(); }

void UserAvatarModel::signOut()
{
    detach(signOutThenLeave(QPointer<UserAvatarModel>(this), QPointer<AppServices>(&m_services)), QStringLiteral("UserAvatarModel.signOut"));
}
