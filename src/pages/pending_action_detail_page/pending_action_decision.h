#pragma once

// One decision request of the detail page: where it goes, what it sends and what the user is
// told. Internal to the controller's sources.

#include "pending_action_detail_controller.h"

#include <QDateTime>

struct PendingActionDetailController::Decision {
    QString path;
    std::optional<Json> body; // none: the request goes without a body
    QString successTitle;
    ToastVariant successVariant = ToastVariant::success;
    QString failureTitle;
    // The failure toast's second line: the server's message, else "Please try again.".
    bool failureMessage = true;
    // HTTP 501: the server cannot carry out this kind of action yet (a warning, no reload).
    bool notReadyOn501 = false;
};

namespace pending_action_detail {
// Local time with its offset from UTC: "2025-03-07T10:15:00.000+05:30".
QString localIsoWithOffset(const QDateTime& time);
// A path in dir for the name that names no existing file: "b.png", else "b (1).png", ...
QString freeFilePath(const QString& dir, const QString& fileName);
} // namespace pending_action_detail
