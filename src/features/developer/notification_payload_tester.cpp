#include "features/developer/notification_payload_tester.h"

#include "app/console_log_service.h"
#include "features/developer/push_platform.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDeveloperPush, "morvane.developer")

namespace {

struct PayloadRow {
    NotificationType type;
    const char* wireType;
    bool withConversation;
    // Up to two extra data entries besides the conversation id (null keys: none).
    const char* key1 = nullptr;
    const char* value1 = nullptr;
    const char* key2 = nullptr;
    const char* value2 = nullptr;
};

// One row per type, in the enumeration's order.
const PayloadRow kPayloadRows[] = {
    {NotificationType::NEW_TWEET, "relevance_alert", true, "source", "TWEET"},
    {NotificationType::NEW_NEWS, "relevance_alert", true, "source", "NEWS"},
    {NotificationType::CONTENT_READY, "digest_ready", false, "digestId", "test-digest-123", "digestType", "EARLY_MORNING"},
    {NotificationType::RESPONSE_SUGGESTION, "suggestion", false},
    {NotificationType::ONBOARDING, "onboarding", false},
    {NotificationType::ACCOUNT, "account", false},
    {NotificationType::NEW_CONVERSATION, "conversation", true, "source", "UNKNOWN"},
    {NotificationType::NEW_REEL, "relevance_alert", true, "source", "INSTAGRAM_REEL"},
    {NotificationType::NEW_YOUTUBE_VIDEO, "relevance_alert", true, "source", "YOUTUBE"},
    {NotificationType::NEW_FACEBOOK_POST, "relevance_alert", true, "source", "FACEBOOK"},
    {NotificationType::NEW_INSTAGRAM_POST, "relevance_alert", true, "source", "INSTAGRAM"},
    {NotificationType::NEW_REDDIT_POST, "relevance_alert", true, "source", "REDDIT"},
    {NotificationType::NEW_LINKEDIN_POST, "relevance_alert", true, "source", "LINKEDIN"},
    {NotificationType::PENDING_APPROVAL, "PENDING_APPROVAL", false},
    {NotificationType::CONTENT_PROPOSAL_READY, "content_proposal", true, "platform", "LINKEDIN", "proposalType", "FRESH"},
    {NotificationType::CONTACT_SPECIAL_DAY, "contact_special_day", false},
    {NotificationType::BROADCAST_COMPLETE, "broadcast_completion", false},
    {NotificationType::ENGAGEMENT_ALERT, "engagement_alert", false},
    {NotificationType::INCOMING_DM, "incoming_dm", false},
};

const PayloadRow& rowOf(NotificationType type)
{
    for (const PayloadRow& row : kPayloadRows)
        if (row.type == type) return row;
    return kPayloadRows[5]; // ACCOUNT: the type of anything unknown
}

} // namespace

NotificationPayloadTester::NotificationPayloadTester(Clock& clock, ConsoleLogService& console, std::shared_ptr<LocalNotifier> notifier)
    : m_clock(clock)
    , m_console(console)
    , m_notifier(std::move(notifier))
{
}

void NotificationPayloadTester::setNotifier(std::shared_ptr<LocalNotifier> notifier)
{
    if (notifier) m_notifier = std::move(notifier);
}

const QList<NotificationType>& NotificationPayloadTester::types()
{
    static const QList<NotificationType> all = [] {
        QList<NotificationType> out;
        for (const PayloadRow& row : kPayloadRows) out << row.type;
        return out;
    }();
    return all;
}

QString NotificationPayloadTester::typeName(NotificationType type)
{
    // "NotificationType.NEW_TWEET"
    return notificationTypeText(type).section(QLatin1Char('.'), 1);
}

Json NotificationPayloadTester::generatePayload(const QString& title, const QString& body, NotificationType type, const QDateTime& now)
{
    const PayloadRow& row = rowOf(type);
    const std::string t = title.toStdString();
    const std::string b = body.toStdString();

    Json data = Json::object();
    data["notificationType"] = typeName(type).toStdString();
    data["type"] = row.wireType;
    data["timestamp"] = now.toLocalTime().toString(Qt::ISODateWithMs).toStdString();
    if (row.withConversation) data["conversationId"] = kConversationId;
    if (row.key1) data[row.key1] = row.value1;
    if (row.key2) data[row.key2] = row.value2;

    Json payload = Json::object();
    payload["notification"] = Json{{"title", t}, {"body", b}};
    payload["data"] = data;
    Json aps = Json::object();
    aps["alert"] = Json{{"title", t}, {"body", b}};
    aps["badge"] = 1;
    aps["sound"] = "default";
    aps["content-available"] = 1;
    payload["apns"] = Json{{"payload", Json{{"aps", aps}}}, {"data", data}};
    Json androidNotification = Json::object();
    androidNotification["channel_id"] = "high_importance_channel";
    androidNotification["priority"] = "high";
    androidNotification["default_sound"] = true;
    androidNotification["default_vibrate_timings"] = true;
    payload["android"] = Json{{"priority", "high"}, {"notification", androidNotification}};
    return payload;
}

Json NotificationPayloadTester::generatePayload(const QString& title, const QString& body, NotificationType type) const
{
    return generatePayload(title, body, type, m_clock.now());
}

QCoro::Task<void> NotificationPayloadTester::simulateNotification(QString title, QString body, NotificationType type)
{
    const Json payload = generatePayload(title, body, type);
    const QString line = QStringLiteral("Simulating notification with payload: ") + QString::fromStdString(payload.dump());
    qCDebug(lcDeveloperPush).noquote() << line;
    m_console.log(line, LogLevel::debug);

    Json tap = Json::object();
    tap["notification"] = payload["notification"];
    tap["data"] = payload["data"];
    LocalNotifier::Notice notice;
    // Distinct per press, so one test notification does not replace the last.
    notice.id = int(m_clock.nowMs() % 2147483647);
    notice.title = std::move(title);
    notice.body = std::move(body);
    notice.payload = QString::fromStdString(tap.dump());
    // Held for the whole call, so a notifier replaced meanwhile finishes what it began.
    const std::shared_ptr<LocalNotifier> notifier = m_notifier;
    auto showing = notifier->show(std::move(notice));
    co_await std::move(showing);
}
