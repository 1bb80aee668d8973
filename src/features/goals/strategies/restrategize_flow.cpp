/*
 * Opens a drafting session through AuthoringService and turns its conversation id into a chat
 * location that carries the opening prompt. start() builds the context and the prompt, awaits the
 * session, then either queues an error toast or hands the location to the page's push callback.
 * The two static helpers are pure and build the prompt and the location.
 */
#include "features/goals/strategies/restrategize_flow.h"

#include "services/authoring_service.h"
#include "utils/json.h"
#include "utils/path_segment.h"

#include <QUrl>
#include <QUrlQuery>

RestrategizeFlow::RestrategizeFlow(DioClient& http, ToastQueue* toasts, Push push)
    : m_http(&http)
    , m_toasts(toasts)
    , m_push(std::move(push))
{
}

QString RestrategizeFlow::buildInitialPrompt(const std::optional<QString>& goalLabel)
{
    // A missing label and one of only spaces both become empty here, so they share the general
    // sentence.
    const QString label = goalLabel.value_or(QString()).trimmed();
    if (label.isEmpty()) return QStringLiteral("I want to restrategize this strategy.");
    return QStringLiteral("I want to restrategize my plan for: ") + label + QLatin1Char('.');
}

QString RestrategizeFlow::conversationLocation(const QString& conversationId, const QString& prompt)
{
    // Encoded before it goes in, so that "+" is not read back as a space and "&" or "#" cannot
    // end the value.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("query"), QString::fromLatin1(QUrl::toPercentEncoding(prompt)));
    // A prompt "A & B" ends up as "?query=A%20%26%20B".
    return QStringLiteral("/conversation/") + pathSegment(conversationId) + QLatin1Char('?')
        + query.query(QUrl::FullyEncoded);
}

// Members are read only before the co_await, so a caller may create the flow as a local and let it
// go while the task still runs. Keep it so: after the await only locals and parameters may be
// used.
QCoro::Task<std::optional<QString>> RestrategizeFlow::start(QPointer<QObject> caller, QString goalId,
                                                            std::optional<QString> existingStrategyId,
                                                            std::optional<QString> goalLabel) const
{
    // Copied before the await: the flow object may be gone when the reply comes.
    const QPointer<ToastQueue> toasts = m_toasts;
    const Push push = m_push;
    Json context = Json::object();
    json::put(context, "goalId", goalId);
    json::putIf(context, "existingStrategyId", existingStrategyId);
    const QString prompt = buildInitialPrompt(goalLabel);

    AuthoringService authoring(*m_http);
    QString conversationId;
    try {
        auto opening = authoring.openSession(std::move(context), QStringLiteral("restrategize"));
        conversationId = co_await std::move(opening);
    } catch (const std::exception&) {
        // Shown even when the caller has closed meanwhile, because the queue is guarded by its own
        // pointer.
        if (toasts)
            toasts->show(QStringLiteral("Couldn't start a Restrategize session — try again in a moment."), {},
                         ToastVariant::error);
        co_return std::nullopt;
    }
    // The session exists by now; a closed caller only means that nobody is taken to it.
    if (!caller) co_return std::nullopt;
    if (push) push(conversationLocation(conversationId, prompt));
    co_return conversationId;
}
