/*
 * Works out which id, name and version can be copied and carries out each copy. Text leaves
 * through put, and done is emitted before the toast. The id and the version are copied at once,
 * while the token is awaited in a detached coroutine; m_tokenReading spans that wait and keeps a
 * second read from starting.
 */
#include "widgets/diagnostics/copy_options_controller.h"

#include "app/app_version.h"
#include "app/toast_queue.h"
#include "services/auth_service.h"
#include "utils/async.h"
#include "utils/secret_mask.h"
#include "view_models/team_context_view_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

namespace {

const TeamContextViewModel* copyOptionsTeams(AppServices* services)
{
    return services ? dynamic_cast<const TeamContextViewModel*>(services->teamContext()) : nullptr;
}

} // namespace

CopyOptionsController::CopyOptionsController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

QString CopyOptionsController::userId() const
{
    // While a team is current its leader's id is the answer even when it is empty; there is no
    // fallback to the signed-in user.
    if (const TeamContextViewModel* teams = copyOptionsTeams(m_services.get()); teams && teams->currentTeam())
        return teams->currentTeam()->leaderId;
    if (!m_services || !m_services->auth().currentUser()) return {};
    return m_services->auth().currentUser()->id;
}

QString CopyOptionsController::userName() const
{
    if (const TeamContextViewModel* teams = copyOptionsTeams(m_services.get()); teams && teams->currentTeam()) {
        const QString name = teams->currentTeam()->leaderName;
        return name.isEmpty() ? QStringLiteral("Leader") : name;
    }
    // The user and the user's name are both optional, and an empty name counts as none.
    const std::optional<User> user = m_services ? m_services->auth().currentUser() : std::nullopt;
    return user && user->name && !user->name->isEmpty() ? *user->name : QStringLiteral("You");
}

QString CopyOptionsController::versionText() { return AppVersion::displayString(); }

void CopyOptionsController::put(const QString& text)
{
    if (m_copy) m_copy(text);
    else if (QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(text);
}

void CopyOptionsController::copyUserId()
{
    const QString id = userId();
    // Without an id nothing is copied and done is not emitted, so the sheet is not told to close.
    if (id.isEmpty()) return;
    put(id);
    Q_EMIT done();
    toast(QStringLiteral("Copied ") + userName() + QStringLiteral("'s User ID"), ToastVariant::success);
}

void CopyOptionsController::copyAuthToken()
{
    if (!m_services || m_tokenReading) return;
    // Set before the task starts, because the read may suspend and another call can come in
    // meanwhile.
    m_tokenReading = true;
    Q_EMIT changed();
    // The lambda captures nothing on purpose: parameters are kept in the coroutine's frame, while
    // captures would live in the lambda object, which is gone after this statement.
    detach(
        [](QPointer<CopyOptionsController> self, AuthService* auth) -> QCoro::Task<void> {
            std::optional<QString> token;
            try {
                auto read = auth->getAccessToken();
                token = co_await std::move(read);
            } catch (...) {
                token.reset(); // a key store that fails gives no token
            }
            // The controller may have been destroyed during the await; the QPointer is then null
            // and no member may be touched.
            if (!self) co_return;
            self->m_tokenReading = false;
            Q_EMIT self->changed();
            Q_EMIT self->done();
            if (!token || token->isEmpty()) {
                self->toast(self->m_noTokenMessage, ToastVariant::error);
                co_return;
            }
            // The clipboard is readable by every program: only the masked form goes there.
            self->put(secret_mask::maskedToken(*token));
            self->toast(QStringLiteral("Copied Auth Token"), ToastVariant::success);
        }(QPointer<CopyOptionsController>(this), &m_services->auth()),
        QStringLiteral("[CopyOptions] token"));
}

void CopyOptionsController::copyVersion()
{
    const QString version = versionText();
    put(version);
    Q_EMIT done();
    if (version.isEmpty()) toast(QStringLiteral("No version available"), ToastVariant::error);
    else toast(QStringLiteral("Copied ") + version, ToastVariant::success);
}

void CopyOptionsController::toast(const QString& title, ToastVariant variant) const
{
    if (m_services) m_services->toasts().show(title, {}, variant);
}
