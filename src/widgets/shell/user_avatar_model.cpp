/*
 * Feeds the avatar from the AuthService singleton: the texts are worked out from the current user
 * on each read, and the service's change signal is passed on as userChanged so that bindings read
 * them again. Sign-out runs as a detached coroutine that holds the model only through a guarded
 * pointer.
 */
#include "widgets/shell/user_avatar_model.h"

#include "routing/app_router.h"
#include "services/auth_service.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
// No user and a user without a name both read as an empty string, so the fallbacks treat them
// alike.
QString userName()
{
    const auto& user = AuthService::instance().currentUser();
    return user ? user->name.value_or(QString()) : QString();
}

QString userEmail()
{
    const auto& user = AuthService::instance().currentUser();
    return user ? user->email : QString();
}

QCoro::Task<void> signOutThenLeave(QPointer<UserAvatarModel> self)
{
    try {
        co_await AuthService::instance().signOut(QString::fromLatin1(UserAvatarModel::kSignOutReason));
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[UserAvatarSlot] signOut failed: ") + QString::fromUtf8(e.what());
    }
    // The model may be destroyed while the sign-out is awaited; the pointer is then null and must
    // not be used.
    if (!self) co_return;
    if (Router* router = AppRouter::current()) router->go(QStringLiteral("/login"));
}
} // namespace

UserAvatarModel::UserAvatarModel(QObject* parent)
    : QObject(parent)
{
    connect(&AuthService::instance(), &AuthService::currentUserChanged, this, &UserAvatarModel::userChanged);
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
    // " ana  maria silva " splits into three parts and gives "AS", skipping the middle one. A name
    // of spaces only gives no parts and falls through to the e-mail.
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
    detach(signOutThenLeave(QPointer<UserAvatarModel>(this)), QStringLiteral("UserAvatarModel.signOut"));
}
