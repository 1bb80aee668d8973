#pragma once

#include "app/toast_queue.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class DioClient;

// Opens a "restrategize" drafting session for a goal and takes the user into its chat with an
// opening prompt. Shows no dialog of its own: the only thing a user sees of a failure is the
// error toast.
class RestrategizeFlow {
public:
    using Push = std::function<void(const QString& location)>;

    // The session is opened through http (the page's root's client); toasts is taken before
    // anything is awaited; push puts an app location on the calling page's router (the page
    // hands in its router's push).
    RestrategizeFlow(DioClient& http, ToastQueue* toasts, Push push);

    // Opens the session with {"goalId", "existingStrategyId" when given}. On failure queues
    // "Couldn't start a Restrategize session — try again in a moment." and gives none. When the
    // caller was closed meanwhile, gives none and goes nowhere; otherwise pushes the
    // conversation with its prompt and gives the conversation id.
    QCoro::Task<std::optional<QString>> start(QPointer<QObject> caller, QString goalId,
                                              std::optional<QString> existingStrategyId = std::nullopt,
                                              std::optional<QString> goalLabel = std::nullopt) const;

    // "I want to restrategize my plan for: <trimmed label>." or, for a blank or missing label,
    // "I want to restrategize this strategy.".
    static QString buildInitialPrompt(const std::optional<QString>& goalLabel);
    // "/conversation/<id as one segment>?query=<prompt>", the prompt form-encoded ("&", "#" and
    // "+" kept).
    static QString conversationLocation(const QString& conversationId, const QString& prompt);

private:
    DioClient* m_http;
    QPointer<ToastQueue> m_toasts;
    Push m_push;
};
