#include "features/auth/password_form_controller.h"

#include "features/auth/password_reset_texts.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QPointer>

void PasswordFormController::setNewPassword(const QString& value)
{
    if (value == m_newPassword) return;
    m_newPassword = value;
    Q_EMIT fieldsChanged();
}

void PasswordFormController::setConfirmPassword(const QString& value)
{
    if (value == m_confirmPassword) return;
    m_confirmPassword = value;
    Q_EMIT fieldsChanged();
}

QString PasswordFormController::successText() const { return password_reset::kSuccessText; }

void PasswordFormController::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
    Q_EMIT fieldsChanged(); // the buttons' enablement follows the busy flag too
}

void PasswordFormController::setErrorText(const QString& text)
{
    if (text == m_errorText) return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

void PasswordFormController::runRequest(std::function<QCoro::Task<AuthOutcome>()> call,
                                        std::function<void(const AuthOutcome&)> done, const QString& logTag)
{
    setBusy(true);
    setErrorText({});
    auto task = [](QPointer<PasswordFormController> self, std::function<QCoro::Task<AuthOutcome>()> call,
                   std::function<void(const AuthOutcome&)> done, QString logTag) -> QCoro::Task<void> {
        std::optional<AuthOutcome> outcome;
        bool unexpected = false;
        try {
            outcome = co_await call();
        } catch (const std::exception& e) {
            qCWarning(lcAuth).noquote() << logTag + QStringLiteral(" failed unexpectedly: ") + QString::fromUtf8(e.what());
            unexpected = true;
        }
        if (!self) co_return;
        if (unexpected) self->setErrorText(password_reset::kUnexpectedText);
        else done(*outcome);
        self->setBusy(false);
    };
    detach(task(QPointer<PasswordFormController>(this), std::move(call), std::move(done), logTag), logTag);
}
