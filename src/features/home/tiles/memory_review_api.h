#pragma once

// The memory captures of the assistant: each one waits as a pending action, kept (approved,
// possibly as the user edited it) or discarded (rejected). Both calls raise on failure; the
// reply of a successful one is not read.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

class PendingActionRepository;

// A failed keep or discard: the request's own failure text.
class MemoryReviewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the sheet hands back: the memory kept or discarded.
enum class MemoryReviewResult { approved, rejected };

class MemoryReviewApi {
public:
    explicit MemoryReviewApi(PendingActionRepository& repository);

    // The approve body: {"editedPayload":{"captures":[{"content":<text, trimmed>}]}} when the
    // edited text is there and not blank after trimming, else {}.
    static Json approveBody(const std::optional<QString>& editedText);

    // POST "/pending-actions/<id>/approve" with approveBody.
    QCoro::Task<void> approve(QString id, std::optional<QString> editedText) const;
    // POST "/pending-actions/<id>/reject" without a body.
    QCoro::Task<void> reject(QString id) const;

private:
    PendingActionRepository* m_repository;
};
