#include "features/home/tiles/memory_review_api.h"

#include "repositories/pending_action_repository.h"
#include "utils/json.h"

namespace {

// The request's end as success or a raised failure; holds nothing of the API object, so the
// request may outlive it.
QCoro::Task<void> expectMemoryReviewDone(QCoro::Task<PendingActionReply> request)
{
    const PendingActionReply reply = co_await std::move(request);
    if (!reply.ok()) throw MemoryReviewError(reply.error.toStdString());
}

} // namespace

MemoryReviewApi::MemoryReviewApi(PendingActionRepository& repository)
    : m_repository(&repository)
{
}

Json MemoryReviewApi::approveBody(const std::optional<QString>& editedText)
{
    if (!editedText || editedText->trimmed().isEmpty()) return Json::object();
    Json capture = Json::object();
    json::put(capture, "content", editedText->trimmed());
    return Json{{"editedPayload", Json{{"captures", Json::array({capture})}}}};
}

QCoro::Task<void> MemoryReviewApi::approve(QString id, std::optional<QString> editedText) const
{
    return expectMemoryReviewDone(m_repository->approve(id, approveBody(editedText)));
}

QCoro::Task<void> MemoryReviewApi::reject(QString id) const { return expectMemoryReviewDone(m_repository->reject(id)); }
