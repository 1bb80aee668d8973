#include "services/notification_service.h"

#include "models/notification_type.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrl>

#include <stdexcept>
#include <utility>

namespace {

// A value of a route's query.
QString queryValue(const QString& value) { return QString::fromUtf8(QUrl::toPercentEncoding(value)); }

// The value of a key in its text form, when it exists and its text is not empty.
std::optional<QString> present(const Json& data, const char* key)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    const QString text = json::toText(*it);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

QString quoted(const std::optional<QString>& value) { return QLatin1Char('"') + value.value_or(QString()) + QLatin1Char('"'); }

} // namespace

NotificationService::NotificationService(PreferenceStoreSource preferences, DioClient& http,
                                         std::function<bool()> sessionSignedIn)
    : m_preferences(std::move(preferences))
    , m_http(http)
    , m_log(http.fileLog())
    , m_sessionSignedIn(std::move(sessionSignedIn))
{
}

void NotificationService::logNotification(const FileLogger& log, const QString& line)
{
    static const char* const markers[] = {"❌", "Error", "Failed", "Cannot navigate", "Navigating", "🧭", "🏷️", "🆔"};
    for (const char* marker : markers) {
        if (line.contains(QString::fromUtf8(marker))) {
            qCDebug(lcNotifications).noquote() << line;
            log.log(line);
            return;
        }
    }
}

QCoro::Task<void> NotificationService::initCritical()
{
    qCDebug(lcNotifications).noquote() << QStringLiteral("[NOTIFICATION] ⏭️ initCritical skipped (desktop platform)");
    co_return;
}

QCoro::Task<void> NotificationService::init()
{
    qCDebug(lcNotifications).noquote() << QStringLiteral("[NOTIFICATION] ⏭️ init skipped (desktop platform)");
    co_return;
}

void NotificationService::setPushTokenSource(std::shared_ptr<PushTokenSource> source)
{
    m_pushTokens = source ? std::move(source) : std::make_shared<DesktopPushTokenSource>();
    m_registeredToken.reset();
}

QCoro::Task<void> NotificationService::registerDevice()
{
    const std::shared_ptr<PushTokenSource> source = m_pushTokens;
    if (!source->isAvailable()) {
        qCDebug(lcNotifications).noquote() << QStringLiteral("[NOTIFICATION] ⏭️ registerDevice skipped (no push service on this platform)");
        co_return;
    }
    const std::optional<QString> token = co_await source->token();
    if (!token || token->isEmpty()) {
        qCDebug(lcNotifications).noquote() << QStringLiteral("[NOTIFICATION] ⏭️ registerDevice skipped (no push token yet)");
        co_return;
    }
    Json body{{"token", token->toStdString()}, {"platform", source->platform().toStdString()}};
    // A background step the user did not ask for: its failure is not worth a toast.
    co_await m_http.engine().post(QStringLiteral("/push-notification/device"), std::move(body),
                                                 RequestFlags{.suppressErrorToast = true});
    m_registeredToken = token;
}

QCoro::Task<void> NotificationService::unregisterDevice(std::optional<QString> accessToken)
{
    const std::shared_ptr<FileLogger> log = m_log;
    const std::shared_ptr<PushTokenSource> source = m_pushTokens;
    if (!source->isAvailable()) {
        qCDebug(lcNotifications).noquote() << QStringLiteral("[NOTIFICATION] ⏭️ unregisterDevice skipped (no push service on this platform)");
        co_return;
    }
    // Taken before the request, so a sign-in that registers again meanwhile keeps its token.
    const std::optional<QString> token = std::exchange(m_registeredToken, std::nullopt);
    if (!token) co_return;
    try {
        RequestOptions request = RequestOptions::del(EnvConfig::apiBaseUrl() + QStringLiteral("/push-notification/device"));
        request.jsonBody = Json{{"token", token->toStdString()}};
        request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        request.headers.set(m_http.authHeaders(QUrl(request.path), accessToken));
        request.flags.skipAuthInterceptor = true;
        request.sendTimeout = std::chrono::milliseconds(10000);
        request.receiveTimeout = std::chrono::milliseconds(10000);
        co_await m_http.engine().fetch(std::move(request));
    } catch (const std::exception& e) {
        logNotification(*log, QStringLiteral("[NOTIFICATION] ❌ Device sign-out failed (ignored): ") + QString::fromUtf8(e.what()));
    }
}

bool NotificationService::signedIn() const
{
    if (m_signedIn) return m_signedIn();
    return m_sessionSignedIn && m_sessionSignedIn();
}

QCoro::Task<QList<NotificationModel>> NotificationService::getNotifications(QStringList types, QDateTime now)
{
    RequestOptions request = RequestOptions::get(QStringLiteral("/push-notification"));
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    if (!types.isEmpty()) request.query.append({QStringLiteral("types"), types.join(QLatin1Char(','))});
    const HttpResponse response = co_await m_http.engine().fetch(std::move(request));
    if (!response.data.is_array()) throw json::TypeError("type error: the notifications should be a list");
    QList<NotificationModel> out;
    out.reserve(static_cast<qsizetype>(response.data.size()));
    for (const Json& item : response.data) out.append(NotificationModel::fromJson(item, now));
    co_return out;
}

QCoro::Task<void> NotificationService::markNotificationAsRead(QString id)
{
    const std::shared_ptr<FileLogger> log = m_log;
    if (!signedIn()) co_return;
    logNotification(*log, QStringLiteral("[NOTIFICATION] 📖 Attempting to mark notification as read: ") + id);
    try {
        const HttpResponse response
            = co_await m_http.engine().put(QStringLiteral("/push-notification/") + pathSegment(id) + QStringLiteral("/read"));
        logNotification(*log, QStringLiteral("[NOTIFICATION] ✅ Successfully marked notification as read: ") + id
                              + QStringLiteral(", Status: ") + QString::number(response.statusCode));
        logNotification(*log, QStringLiteral("[NOTIFICATION] 📄 Response data: ") + json::dumpQ(response.data));
    } catch (const std::exception& e) {
        logNotification(*log, QStringLiteral("[NOTIFICATION] ❌ Mark notification as read failed: ") + id
                              + QStringLiteral(", Error: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> NotificationService::markAllAsRead()
{
    const std::shared_ptr<FileLogger> log = m_log;
    if (!signedIn()) co_return;
    logNotification(*log, QStringLiteral("[NOTIFICATION] 📖 Attempting to mark all notifications as read"));
    try {
        const HttpResponse response = co_await m_http.engine().put(QStringLiteral("/push-notification/read-all"));
        logNotification(*log, QStringLiteral("[NOTIFICATION] ✅ Successfully marked all notifications as read, Status: ")
                              + QString::number(response.statusCode));
        logNotification(*log, QStringLiteral("[NOTIFICATION] 📄 Response data: ") + json::dumpQ(response.data));
    } catch (const std::exception& e) {
        logNotification(*log, QStringLiteral("[NOTIFICATION] ❌ Mark all notifications as read failed: ")
                              + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<QList<Json>> NotificationService::getFailedNotifications()
{
    const std::shared_ptr<FileLogger> log = m_log;
    QList<Json> result;
    try {
        const QStringList stored = m_preferences().getStringList(QStringLiteral("failed_notifications")).value_or(QStringList());
        for (const QString& text : stored) {
            const auto parsed = json::parse(text.toUtf8());
            if (!parsed || !parsed->is_object()) throw std::runtime_error("not a JSON map");
            result << *parsed;
        }
    } catch (const std::exception& e) {
        logNotification(*log, QStringLiteral("[NOTIFICATION] ❌ Failed to retrieve notification failures: ")
                              + QString::fromUtf8(e.what()));
        result.clear();
    }
    co_return result;
}

QCoro::Task<void> NotificationService::clearFailedNotifications()
{
    const std::shared_ptr<FileLogger> log = m_log;
    try {
        m_preferences().remove(QStringLiteral("failed_notifications"));
        logNotification(*log, QStringLiteral("[NOTIFICATION] 🧹 Cleared failed notifications history"));
    } catch (const std::exception& e) {
        logNotification(*log, QStringLiteral("[NOTIFICATION] ❌ Failed to clear notification failures: ")
                              + QString::fromUtf8(e.what()));
    }
    co_return;
}

NotificationService::Destination NotificationService::destinationFor(const Json& data)
{
    const auto typeText = present(data, "notificationType") ? present(data, "notificationType") : present(data, "type");
    const NotificationType type = notificationTypeFromString(typeText);

    std::optional<QString> conversationId;
    if (const auto it = data.find("conversationId"); it != data.end()) {
        if (!it->is_string()) throw std::invalid_argument("conversationId is not a text");
        conversationId = json::toQt(it->get<std::string>());
    }
    const auto contentRecordId = present(data, "contentRecordId");
    const auto pendingActionId = present(data, "pendingActionId");
    const auto pendingActionIds = present(data, "pendingActionIds");
    const auto digestId = present(data, "digestId");
    const auto sagaId = present(data, "sagaId");
    const auto filter = present(data, "filter");
    const auto platform = present(data, "platform");
    const auto platformUserId = present(data, "platformUserId");
    const auto postId = present(data, "postId");

    auto conversation = [&] {
        return QStringLiteral("/conversation/") + pathSegment(*conversationId) + QStringLiteral("?from=notifications");
    };
    auto to = [](QString route, QString log) { return Destination{std::move(route), std::move(log)}; };
    // No route shows a per-platform feed; the updates page is the feed of every platform.
    auto social = [&](const char* word, const char* emoji) {
        const QString w = QString::fromLatin1(word);
        const QString e = QString::fromUtf8(emoji);
        if (contentRecordId) {
            const QString r = QStringLiteral("/updates/") + pathSegment(*contentRecordId);
            return to(r, e + QStringLiteral(" Navigating to content record: ") + r);
        }
        if (!conversationId) return to(QStringLiteral("/updates"), e + QStringLiteral(" Navigating to ") + w + QStringLiteral(" feed"));
        return to(conversation(), e + QStringLiteral(" Navigating to ") + w + QStringLiteral(" conversation: ") + conversation());
    };

    using N = NotificationType;
    switch (type) {
    case N::NEW_TWEET: return social("twitter", "🐦");
    case N::NEW_NEWS: return social("news", "📰");
    case N::NEW_REEL:
    case N::NEW_INSTAGRAM_POST: return social("instagram", "📷");
    case N::NEW_YOUTUBE_VIDEO: return social("youtube", "📺");
    case N::NEW_FACEBOOK_POST: return social("facebook", "📘");
    case N::NEW_REDDIT_POST: return social("reddit", "🤖");
    case N::NEW_LINKEDIN_POST: return social("linkedin", "💼");
    case N::CONTENT_READY:
        if (digestId) {
            const QString r = QStringLiteral("/digest/") + pathSegment(*digestId);
            return to(r, QStringLiteral("📰 Navigating to digest: ") + r);
        }
        return to(QStringLiteral("/digest/latest"), QStringLiteral("📰 Navigating to latest digest: /digest/latest"));
    case N::RESPONSE_SUGGESTION:
        if (!conversationId) return to(QStringLiteral("/chat"), QStringLiteral("💡 Navigating to chat"));
        return to(conversation(), QStringLiteral("💡 Navigating to conversation ") + *conversationId);
    case N::NEW_CONVERSATION:
        if (!conversationId) return to(QStringLiteral("/chat"), QStringLiteral("💬 Navigating to chat"));
        return to(conversation(), QStringLiteral("💬 Navigating to conversation: ") + conversation());
    case N::ONBOARDING: return to(QStringLiteral("/onboarding"), QStringLiteral("🚀 Navigating to onboarding"));
    case N::ACCOUNT:
        if (!conversationId) {
            return to(QStringLiteral("/notifications"),
                      QStringLiteral("👤 Account notification, navigating to notifications page"));
        }
        return to(conversation(),
                  QStringLiteral("🧭 Unrecognized notification type with conversationId — routing to conversation: ")
                      + conversation());
    case N::PENDING_APPROVAL:
        if (pendingActionId) {
            const QString r = QStringLiteral("/pending-action/") + pathSegment(*pendingActionId);
            return to(r, QStringLiteral("✅ Navigating to pending approval: ") + r);
        }
        return to(QStringLiteral("/notifications"),
                  QStringLiteral("⚠️ Pending approval tapped but no pendingActionId - falling back to notifications"));
    case N::CONTENT_PROPOSAL_READY:
        if (conversationId) {
            return to(conversation(), QStringLiteral("📝 Navigating to content proposal conversation: ") + conversation());
        }
        return to(QStringLiteral("/notifications"),
                  QStringLiteral("⚠️ Content proposal tapped but no conversationId - falling back to notifications"));
    case N::CONTACT_SPECIAL_DAY:
        if (conversationId) return to(conversation(), QStringLiteral("🎂 Navigating to special day conversation: ") + conversation());
        return to(QStringLiteral("/contacts"), QStringLiteral("🎂 No conversationId - navigating to contacts"));
    case N::BROADCAST_COMPLETE:
        if (pendingActionId) {
            const QString r = QStringLiteral("/pending-action/") + pathSegment(*pendingActionId);
            return to(r, QStringLiteral("📞 Navigating to call outcome: ") + r);
        }
        if (sagaId) {
            QString r = QStringLiteral("/broadcast/saga/") + pathSegment(*sagaId);
            if (conversationId) r += QStringLiteral("?conversationId=") + queryValue(*conversationId);
            return to(r, QStringLiteral("📢 Navigating to broadcast saga: ") + r);
        }
        return to(QStringLiteral("/broadcast/activity"), QStringLiteral("📢 No sagaId - navigating to broadcast activity"));
    case N::ENGAGEMENT_ALERT:
        if (pendingActionIds) {
            const QString r = QStringLiteral("/approvals?lens=") + queryValue(filter.value_or(QStringLiteral("engagement")));
            return to(r, QStringLiteral("💬 Navigating to rollup digest: ") + r);
        }
        if (pendingActionId) {
            const QString r = QStringLiteral("/pending-action/") + pathSegment(*pendingActionId);
            return to(r, QStringLiteral("💬 Navigating to engagement pending action: ") + r);
        }
        if (platform && platformUserId) {
            QString r = QStringLiteral("/your-activity/") + pathSegment(*platform) + QLatin1Char('/') + pathSegment(*platformUserId);
            if (postId) r += QStringLiteral("?post=") + queryValue(*postId);
            return to(r, QStringLiteral("💬 No pendingActionId - navigating to engagement: ") + r);
        }
        return to(QStringLiteral("/your-activity"), QStringLiteral("💬 Engagement alert - falling back to activity"));
    case N::INCOMING_DM: return to(QStringLiteral("/messaging"), QStringLiteral("💬 Navigating to messaging (incoming DM)"));
    }
    return to(QStringLiteral("/notifications"), QStringLiteral("👤 Navigating to notifications page"));
}

QString NotificationService::routeFor(const Json& data) { return destinationFor(data).route; }

void NotificationService::navigateBasedOnNotification(const Json& data)
{
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🧭 Starting navigation based on notification data..."));
    // The keys only: the values may carry message text.
    QStringList keys;
    if (data.is_object()) {
        for (auto it = data.begin(); it != data.end(); ++it) keys << json::toQt(it.key());
    }
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🧭 Data keys: ") + keys.join(QStringLiteral(", ")));
    if (!m_router) {
        logNotification(*m_log, QStringLiteral("[NOTIFICATION] ❌ Cannot navigate: no router available"));
        return;
    }
    const auto typeText = present(data, "notificationType") ? present(data, "notificationType") : present(data, "type");
    const NotificationType type = notificationTypeFromString(typeText);
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🏷️ Notification type: ") + quoted(typeText));
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🏷️ Parsed notification type: ") + notificationTypeText(type));
    const Destination destination = destinationFor(data); // throws on a conversationId that is not a text
    const auto conv = data.contains("conversationId") ? std::optional<QString>(json::toText(data["conversationId"]))
                                                      : std::nullopt;
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🆔 Extracted conversation ID: ") + quoted(conv));
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🆔 Extracted pending action ID: ") + quoted(present(data, "pendingActionId")));
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🆔 Extracted pending action IDs (rollup): ")
                            + quoted(present(data, "pendingActionIds")));
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🆔 Extracted digest ID: ") + quoted(present(data, "digestId")));
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🆔 Extracted saga ID: ") + quoted(present(data, "sagaId")));

    if (type == NotificationType::CONTENT_READY) refreshDigestWidgetData();
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] ") + destination.log);
    m_router->go(destination.route);
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] ✅ Navigation handling completed"));
}

void NotificationService::navigateToNotificationsPage()
{
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] 🧭 Navigating to notifications page..."));
    if (!m_router) {
        logNotification(*m_log, QStringLiteral("[NOTIFICATION] ❌ Cannot navigate to notifications page: no router"));
        return;
    }
    m_router->go(QStringLiteral("/notifications"));
    logNotification(*m_log, QStringLiteral("[NOTIFICATION] ✅ Successfully navigated to notifications page"));
}

void NotificationService::refreshDigestWidgetData()
{
    if (!signedIn() || !m_refresher) return;
    auto refresher = m_refresher;
    detach([](ModuleRefresher refresh, std::shared_ptr<FileLogger> log) -> QCoro::Task<void> {
        logNotification(*log, QStringLiteral("[NOTIFICATION] 🔄 Refreshing digest widget data"));
        try {
            co_await refresh(QStringLiteral("digest"));
            logNotification(*log, QStringLiteral("[NOTIFICATION] ✅ Digest widget data refreshed"));
        } catch (const std::exception& e) {
            logNotification(*log, QStringLiteral("[NOTIFICATION] ❌ Failed to refresh digest widget data: ")
                                  + QString::fromUtf8(e.what()));
        }
    }(refresher, m_log), QStringLiteral("[NOTIFICATION] digest refresh"));
}
