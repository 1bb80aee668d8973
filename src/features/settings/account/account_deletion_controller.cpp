/*
 * Runs the two server steps of deleting an account and keeps the state the page shows: the step,
 * the typed code, one error sentence and a loading flag. requestDeletion() moves from Warning to
 * Code once the code was sent; confirmDeletion() sends the typed code and, if it is accepted, goes
 * on to the revocation and the sign-out. The loading flag admits one operation at a time and
 * blocks goBack() meanwhile. The work runs in detached coroutines that may outlast the controller.
 */
#include "features/settings/account/account_deletion_controller.h"

#include "utils/async.h"

#include <QDebug>
#include <QPointer>

AccountDeletionController::AccountDeletionController(Calls calls, std::optional<QString> email, QObject* parent)
    : QObject(parent)
    , m_calls(std::move(calls))
    , m_email(std::move(email))
{
}

// Keeps at most the first six characters, so a pasted "1234567" becomes "123456". The comparison
// uses the cut text, and an unchanged code emits no signal.
void AccountDeletionController::setCode(const QString& code)
{
    const QString kept = code.left(kCodeLength);
    if (kept == m_code) return;
    m_code = kept;
    Q_EMIT changed();
}

// An absent and an empty address both read "your email". The address is fixed at construction,
// which is why the property can be CONSTANT.
QString AccountDeletionController::sentText() const
{
    const QString address = m_email && !m_email->isEmpty() ? *m_email : QStringLiteral("your email");
    return QStringLiteral("We sent a 6-digit code to ") + address + QStringLiteral(". Enter it below to confirm deletion.");
}

void AccountDeletionController::requestDeletion()
{
    if (m_loading) return;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    // The lambda captures nothing and takes all it needs as parameters. The closure is a temporary
    // that is gone after this statement, whereas parameters are copied into the coroutine's frame
    // and last through its suspensions.
    detach([](QPointer<AccountDeletionController> self, Calls calls) -> QCoro::Task<void> {
        bool sent = false;
        try {
            co_await calls.requestDeletion();
            sent = true;
        } catch (const std::exception& e) {
            qDebug().noquote() << "[AccountDeletion] code request failed: " + QString::fromUtf8(e.what());
        }
        if (!self) co_return;
        // A failure leaves the step at Warning, so the user can simply ask again.
        if (sent) self->m_step = Step::Code;
        else self->m_error = QString::fromLatin1(kRequestFailed);
        self->m_loading = false;
        Q_EMIT self->changed();
    }(QPointer<AccountDeletionController>(this), m_calls), QStringLiteral("[AccountDeletion] request"));
}

void AccountDeletionController::confirmDeletion()
{
    if (m_loading) return;
    // The trimmed copy is what gets checked and sent; m_code keeps what was typed. A code of
    // spaces alone counts as empty and causes no request.
    const QString code = m_code.trimmed();
    if (code.isEmpty()) {
        m_error = QString::fromLatin1(kEmptyCode);
        Q_EMIT changed();
        return;
    }
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    detach([](QPointer<AccountDeletionController> self, Calls calls, QString code) -> QCoro::Task<void> {
        try {
            // The code first: nothing is withdrawn before the server accepted it.
            co_await calls.confirmDeletion(code);
        } catch (const std::exception& e) {
            qDebug().noquote() << "[AccountDeletion] confirmation failed: " + QString::fromUtf8(e.what());
            // Returning here is what keeps the revocation and the sign-out from running after a
            // refused code. The step stays Code, so another code can be typed.
            if (!self) co_return;
            self->m_error = QString::fromLatin1(kConfirmFailed);
            self->m_loading = false;
            Q_EMIT self->changed();
            co_return;
        }
        // Never fails: a grant that cannot be withdrawn is only logged.
        co_await calls.revokeApple();
        // Neither this nor the revocation touches the controller, and self is tested only
        // afterwards: once the deletion is confirmed, both still run if the page has been closed.
        co_await calls.signOut(QStringLiteral("account_deletion"));
        if (!self) co_return;
        self->m_loading = false;
        Q_EMIT self->changed();
    }(QPointer<AccountDeletionController>(this), m_calls, code), QStringLiteral("[AccountDeletion] confirm"));
}

// Refused while a call runs, because a pending code request would set the step to Code again after
// the user had left it. The code and error are cleared so that the next attempt starts empty.
void AccountDeletionController::goBack()
{
    if (m_loading) return;
    m_step = Step::Warning;
    m_code.clear();
    m_error.clear();
    Q_EMIT changed();
}
