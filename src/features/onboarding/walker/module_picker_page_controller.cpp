#include "features/onboarding/walker/module_picker_page_controller.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"

#include <QPointer>

ModulePickerPageController::ModulePickerPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_api(std::make_unique<OnboardingWalkerApi>(services))
{
    m_progressStrip = new OnboardingProgressStripController(services, this);
    m_skipOptions = new OnboardingSkipController(services, this);
    QPointer<ModulePickerPageController> self(this);
    m_card = std::make_unique<ModulePickerCardState>(*m_api, descriptor(), [self](SubstepResult result) {
        if (self) self->commit(std::move(result));
    });
}

ModulePickerPageController::~ModulePickerPageController() = default;

SubstepDescriptor ModulePickerPageController::descriptor()
{
    SubstepDescriptor d;
    d.moduleId = QStringLiteral("module-picker");
    d.substepId = QStringLiteral("picker");
    d.answerType = SubstepAnswerType::MultiSelect;
    return d;
}

void ModulePickerPageController::start()
{
    if (m_card) m_card->load();
}

void ModulePickerPageController::commit(SubstepResult result)
{
    if (!m_api || m_submitting) return;
    m_submitting = true;
    if (m_card) m_card->setInputBlocked(true);
    Q_EMIT submittingChanged();
    detach(
        [](QPointer<ModulePickerPageController> self, OnboardingWalkerApi api, Json outputs) -> QCoro::Task<void> {
            bool saved = false;
            try {
                auto posting = api.commitSubstep(std::move(outputs), QStringLiteral("module-picker"),
                                                 QStringLiteral("picker"));
                co_await std::move(posting);
                saved = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[ModulePickerPage] commit failed: " + QString::fromUtf8(e.what());
            }
            if (!self) co_return;
            if (saved) {
                // Submitting stays set: the page is on its way out.
                if (Router* router = self->m_services.held<Router>())
                    router->replace(QStringLiteral("/onboarding/walker"));
                co_return;
            }
            self->m_submitting = false;
            if (self->m_card) self->m_card->setInputBlocked(false);
            Q_EMIT self->submittingChanged();
            self->m_services.toasts().show(QString::fromLatin1(kSaveFailed), {}, ToastVariant::error);
        }(QPointer<ModulePickerPageController>(this), *m_api, std::move(result.editedOutputs)),
        QStringLiteral("[ModulePickerPage] commit"));
}
