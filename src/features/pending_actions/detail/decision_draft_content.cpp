#include "decision_draft_content.h"

#include "models/pending_action.h"
#include "pending_action_detail_controller.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/json.h"
#include "features/pending_actions/detail/decision_draft_detail.h"

namespace {

// The plain text form of a value: strings bare, maps as {key: value, …}, lists as [a, b].
QString decisionPlainText(const Json& value)
{
    if (value.is_string()) return json::toQt(value.get<std::string>());
    if (value.is_object()) {
        QStringList parts;
        for (auto it = value.begin(); it != value.end(); ++it) parts << json::toQt(it.key()) + QStringLiteral(": ") + decisionPlainText(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.is_array()) {
        QStringList parts;
        for (const Json& entry : value) parts << decisionPlainText(entry);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return json::dumpQ(value);
}

const Json* decisionRecordValue(const std::optional<Json>& record, std::string_view key)
{
    return record ? json::findExact(*record, key) : nullptr;
}

} // namespace

DecisionDraftContent::DecisionDraftContent(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_detail(new DecisionDraftDetailModel(services.clock(), this))
{
}

DecisionDraftContent::~DecisionDraftContent() = default;

void DecisionDraftContent::setController(PendingActionDetailController* controller)
{
    if (m_controller == controller) return;
    if (m_controller) disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller) {
        connect(controller, &PendingActionDetailController::recordChanged, this, &DecisionDraftContent::sync);
        connect(controller, &PendingActionDetailController::submittingChanged, this, &DecisionDraftContent::sync);
        connect(controller, &PendingActionDetailController::routeArgumentsChanged, this, &DecisionDraftContent::sync);
        QPointer<PendingActionDetailController> page(controller);
        DecisionDraftDetailModel::Host host;
        host.approve = [page](std::optional<QString> channel) -> QCoro::Task<void> {
            if (page) co_await page->approveDecisionDraftTask(channel);
        };
        host.decline = [page]() -> QCoro::Task<void> {
            if (page) co_await page->rejectGeneralizedTask();
        };
        host.refine = [this]() -> QCoro::Task<void> {
            Q_EMIT m_detail->refineRequested();
            co_return;
        };
        host.reload = [page]() -> QCoro::Task<void> {
            if (page) co_await page->reload();
        };
        host.openRoute = [page](const QString& route) {
            Router* router = page && page->services() ? page->services()->held<Router>() : nullptr;
            if (!router || router->resolve(route).error) return false;
            router->push(route);
            return true;
        };
        if (m_detail) m_detail->setHost(std::move(host));
    }
    sync();
    Q_EMIT controllerChanged();
}

void DecisionDraftContent::sync()
{
    if (!m_controller || !m_controller->record()) {
        Q_EMIT recordChanged();
        return;
    }
    const Json& record = *m_controller->record();
    if (m_detail && pending_action::contentKind(record) == pending_action::ContentKind::decisionDraft) {
        DecisionDraftDetailModel::Inputs inputs;
        inputs.actionId = m_controller->actionId();
        const Json* payload = json::findExact(record, "payload");
        inputs.payload = payload && payload->is_object() ? *payload : Json::object();
        if (const Json* labels = json::findExact(record, "decisionLabels"); labels && labels->is_object()) {
            for (auto it = labels->begin(); it != labels->end(); ++it) inputs.decisionLabels.insert(json::toQt(it.key()), decisionPlainText(it.value()));
        }
        const bool processed = m_controller->processed();
        inputs.isProcessing = processed || m_controller->isSubmitting();
        inputs.showActions = !processed;
        m_detail->setInputs(std::move(inputs));
    }
    Q_EMIT recordChanged();
}

QString DecisionDraftContent::agentSummary() const
{
    const std::optional<Json> record = m_controller ? m_controller->record() : std::nullopt;
    const QString summary = record ? pending_action::text(pending_action::payload(*record), "summary").trimmed() : QString();
    return summary.isEmpty() ? QStringLiteral("Trevik paused an automatic action for your approval.") : summary;
}

QString DecisionDraftContent::genericReason() const
{
    const std::optional<Json> record = m_controller ? m_controller->record() : std::nullopt;
    return record ? pending_action::text(*record, "reason").trimmed() : QString();
}

QString DecisionDraftContent::genericPayloadText() const
{
    const std::optional<Json> record = m_controller ? m_controller->record() : std::nullopt;
    return stringifyPayload(decisionRecordValue(record, "payload"));
}

QString DecisionDraftContent::stringifyPayload(const Json* value)
{
    if (!value || value->is_null()) return QStringLiteral("(no payload)");
    if (value->is_string()) return json::toQt(value->get<std::string>());
    if (value->is_object()) {
        QStringList lines;
        for (auto it = value->begin(); it != value->end(); ++it) lines << json::toQt(it.key()) + QStringLiteral(": ") + decisionPlainText(it.value());
        return lines.join(QLatin1Char('\n'));
    }
    return decisionPlainText(*value);
}

// --- the page controller's decision draft operations ---

DecisionDraftContent* PendingActionDetailController::makeDecisionContent(AppServices& services, PendingActionDetailController* controller)
{
    auto* content = new DecisionDraftContent(services, controller);
    content->setController(controller);
    return content;
}

void PendingActionDetailController::approveDecisionDraft(const QString& chosenChannel)
{
    detach(approveDecisionDraftTask(chosenChannel.isEmpty() ? std::nullopt : std::optional<QString>(chosenChannel)),
           QStringLiteral("[PendingActionDetail] decision draft approve"));
}

QCoro::Task<void> PendingActionDetailController::approveDecisionDraftTask(std::optional<QString> chosenChannel)
{
    PendingDecision d = newDecision(PendingDecision::Call::approve);
    d.body = chosenChannel && !chosenChannel->isEmpty() ? Json{{"chosenChannel", chosenChannel->toStdString()}} : Json::object();
    d.successTitle = QStringLiteral("Approved");
    d.failureTitle = QStringLiteral("Failed to approve");
    d.notReadyOn501 = true;
    d.notReadyLogTag = QStringLiteral("decision-draft approve 501:");
    co_await runDecision(std::move(d));
}

void PendingActionDetailController::answerDecisionDraftRefine(bool confirmed, const QString& guidance)
{
    // The guidance is collected, but there is no request for it yet: say so rather than drop it silently.
    if (!confirmed || guidance.trimmed().isEmpty()) return;
    m_services->toasts().show(QStringLiteral("Not ready yet"), QStringLiteral("Refining this draft isn't wired up yet."), ToastVariant::warning);
}

QCoro::Task<void> PendingActionDetailController::rejectGeneralizedTask() { co_await runDecision(rejectDecision(false)); }

QCoro::Task<void> PendingActionDetailController::reload() { co_await loadPendingAction(); }
