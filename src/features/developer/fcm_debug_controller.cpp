/*
 * Drives the push diagnostics page: each button call becomes a coroutine that writes a line to the
 * log, awaits a service, and then logs the outcome or the exception. Guarded calls go through
 * claim before their coroutine is made, and the coroutine calls release at its end. A coroutine
 * may outlive the controller, so each one holds a QPointer to it and tests that after a wait,
 * before touching any member. The two list models belong to the controller and feed the page's log
 * and its failed-notification cards.
 */
#include "features/developer/fcm_debug_controller.h"

#include "features/developer/fcm_diagnostics.h"
#include "features/developer/notification_payload_tester.h"
#include "features/developer/push_platform.h"
#include "routing/router.h"
#include "services/notification_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"

namespace {

// A diagnostics or record value as the log shows it: a text as it stands, nothing as "null",
// anything else as JSON.
QString shownValue(const Json& map, const char* key)
{
    if (!map.is_object()) return QStringLiteral("null");
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return QStringLiteral("null");
    // A string is taken out directly because dump would put quotes around it; a number 404 still
    // comes out as 404 through the dump below.
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// A text of a record, or none when it is absent or null.
std::optional<QString> recordText(const Json& map, const char* key)
{
    if (!map.is_object()) return std::nullopt;
    const auto it = map.find(key);
    // Null counts as absent here, so the caller's value_or supplies the fallback, where shownValue
    // would give the word null.
    if (it == map.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// The key is missing when no push source is available and null when the platform gave no token;
// both read as no token, and so does an empty string.
bool hasPushToken(const Json& diagnostics)
{
    if (!diagnostics.is_object()) return false;
    const auto it = diagnostics.find("fcmToken");
    return it != diagnostics.end() && it->is_string() && !it->get<std::string>().empty();
}

} // namespace

// Answers for LineRole alone; other roles, display included, get an empty value.
QVariant FcmLogLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size() || role != LineRole) return {};
    return m_lines.at(index.row());
}

void FcmLogLines::append(const QString& line)
{
    // The new row's index is the count before the append: with three lines present, the line goes
    // in as row 3. The change itself must sit between the begin and end calls, or attached views
    // lose step with the model.
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines << line;
    endInsertRows();
}

// Builds the card without failing on odd shapes. If the notification entry is missing or is not an
// object, the local stays null, and recordText then yields the fallback title and an empty body.
FailedNotificationCard FailedNotificationCard::fromRecord(const Json& record, const QDateTime& now)
{
    FailedNotificationCard card;
    Json notification;
    if (record.is_object()) {
        const auto it = record.find("notification");
        if (it != record.end() && it->is_object()) notification = *it;
    }
    card.title = recordText(notification, "title").value_or(QStringLiteral("Unknown notification"));
    card.body = recordText(notification, "body").value_or(QString());
    card.error = QStringLiteral("Error: ") + recordText(record, "error").value_or(QString());
    QString when;
    if (const std::optional<QString> stamp = recordText(record, "timestamp")) {
        // The form with milliseconds is tried first, then the plain ISO form. A text that neither
        // can read is put on the card unchanged.
        QDateTime at = QDateTime::fromString(*stamp, Qt::ISODateWithMs);
        if (!at.isValid()) at = QDateTime::fromString(*stamp, Qt::ISODate);
        // The format has no padding, so the fifth of March at 07:04 local time shows as 5/3 7:4.
        when = at.isValid() ? at.toLocalTime().toString(QStringLiteral("d/M H:m")) : *stamp;
    } else {
        when = now.toLocalTime().toString(QStringLiteral("d/M H:m"));
    }
    card.time = QStringLiteral("Time: ") + when;
    card.id = QStringLiteral("ID: ") + recordText(record, "messageId").value_or(QStringLiteral("Unknown"));
    return card;
}

QVariant FcmFailedNotifications::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_cards.size())) return {};
    // Roles select one prepared text of the card; all formatting was done in fromRecord, so
    // reading a row does no parsing.
    const FailedNotificationCard& card = m_cards.at(size_t(index.row()));
    switch (role) {
    case TitleRole: return card.title;
    case BodyRole: return card.body;
    case ErrorRole: return card.error;
    case TimeRole: return card.time;
    case IdRole: return card.id;
    default: return {};
    }
}

QHash<int, QByteArray> FcmFailedNotifications::roleNames() const
{
    return {{TitleRole, "title"}, {BodyRole, "body"}, {ErrorRole, "error"}, {TimeRole, "time"}, {IdRole, "messageId"}};
}

// Replaces all the cards at once, so views drop what they knew of the old rows. The caller emits
// failedNotificationsChanged afterwards, because hasFailedNotifications is computed from these
// cards.
void FcmFailedNotifications::reset(std::vector<FailedNotificationCard> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

// Both models take the controller as their QObject parent and are deleted with it, which is why
// raw pointers are enough. The references in needs must stay valid as long as the controller or a
// running coroutine uses them.
FcmDebugController::FcmDebugController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_needs(needs)
    , m_log(new FcmLogLines(this))
    , m_failed(new FcmFailedNotifications(this))
{
}

FcmDebugController::~FcmDebugController() = default;

// The order is that of NotificationPayloadTester::types(), which testNotificationType indexes; the
// two must stay in step, or a button would test another type than its label says.
QStringList FcmDebugController::notificationTypes() const
{
    QStringList names;
    for (NotificationType type : NotificationPayloadTester::types()) names << NotificationPayloadTester::typeName(type);
    return names;
}

// A true result obliges the caller's coroutine to reach release while the controller lives;
// otherwise the guarded buttons would do nothing from then on.
bool FcmDebugController::claim()
{
    if (m_busy) return false;
    m_busy = true;
    Q_EMIT busyChanged();
    return true;
}

void FcmDebugController::release()
{
    // Returning early when nothing is held keeps busyChanged to real changes of the flag.
    if (!m_busy) return;
    m_busy = false;
    Q_EMIT busyChanged();
}

// A QCoro task runs at once up to its first suspension, so the diagnostics' opening log line comes
// before the history's. The load takes no claim and can therefore run alongside.
void FcmDebugController::start()
{
    runInitialDiagnostics();
    loadFailedNotifications();
}

void FcmDebugController::runInitialDiagnostics()
{
    // The claim has to come first: calling runDiagnostics already starts it, so a refused claim
    // must keep the coroutine from being made at all.
    if (claim()) detach(runDiagnostics(), QStringLiteral("FCMDebugPage diagnostics"));
}

void FcmDebugController::loadFailedNotifications() { detach(runLoad(), QStringLiteral("FCMDebugPage history")); }

void FcmDebugController::registerDevice()
{
    if (claim()) detach(runRegister(), QStringLiteral("FCMDebugPage register"));
}

void FcmDebugController::verifyServerCredentials()
{
    if (claim()) detach(runVerify(), QStringLiteral("FCMDebugPage verify"));
}

void FcmDebugController::requestPermissions()
{
    if (claim()) detach(runPermissions(), QStringLiteral("FCMDebugPage permissions"));
}

void FcmDebugController::sendTestNotification()
{
    if (claim()) detach(runSendTest(), QStringLiteral("FCMDebugPage send test"));
}

void FcmDebugController::clearFailedNotifications()
{
    if (claim()) detach(runClear(), QStringLiteral("FCMDebugPage clear"));
}

void FcmDebugController::testNotificationType(int index)
{
    // The index comes from the page, and runTypeTest uses it unchecked with at(), so anything
    // outside the list is dropped here.
    if (index < 0 || index >= NotificationPayloadTester::types().size()) return;
    detach(runTypeTest(index), QStringLiteral("FCMDebugPage type test"));
}

void FcmDebugController::back()
{
    // The router is held through a QPointer and reads as null once it is destroyed; going back
    // then does nothing.
    Router* router = m_needs.router;
    if (!router) return;
    if (router->canPop()) {
        router->pop();
    } else {
        router->go(QString::fromLatin1(kHome));
    }
}

void FcmDebugController::goHome()
{
    if (Router* router = m_needs.router) router->go(QString::fromLatin1(kHome));
}

// The clock reference is taken before the wait, and afterwards only self is consulted, since the
// page may close during the delay.
QCoro::Task<void> FcmDebugController::scrollLater()
{
    const QPointer<FcmDebugController> self(this);
    Clock& clock = m_needs.clock;
    co_await clock.delay(std::chrono::milliseconds(kScrollDelayMs), self.data());
    if (self) Q_EMIT self->scrollToEndRequested();
}

// This is the pattern the other actions follow. The call is made inside the try, so an exception
// thrown at once and one arriving after the wait end in the same handler. The handler tests self
// too, because a failure can also arrive after the controller is gone. Release stands after the
// try, so success and failure both reach it.
QCoro::Task<void> FcmDebugController::runDiagnostics()
{
    const QPointer<FcmDebugController> self(this);
    log(QStringLiteral("📊 Running initial FCM diagnostics..."));
    FCMDiagnostics& diagnostics = m_needs.diagnostics;
    try {
        auto reading = diagnostics.getTokenDiagnostics();
        const Json found = co_await std::move(reading);
        if (!self) co_return;
        log(QStringLiteral("✅ Initial diagnostics complete"));
        log(QStringLiteral("📱 Build mode: ") + shownValue(found, "buildMode"));
        log(QStringLiteral("🔧 Platform: ") + shownValue(found, "platform"));
        // The token itself stays off the page: it is a credential of this device.
        log(hasPushToken(found) ? QStringLiteral("✅ FCM token available") : QStringLiteral("⚠️ FCM token not available"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error running diagnostics: ") + describeException(std::current_exception()));
    }
    release();
    detach(scrollLater(), QStringLiteral("FCMDebugPage scroll"));
}

// Does not call release, since it holds no claim; doing so would free the flag under a guarded
// action still running. When the read fails, the cards already shown stay.
QCoro::Task<void> FcmDebugController::runLoad()
{
    const QPointer<FcmDebugController> self(this);
    log(QStringLiteral("📋 Loading failed notifications history..."));
    NotificationService& notifications = m_needs.notifications;
    try {
        auto reading = notifications.getFailedNotifications();
        const QList<Json> records = co_await std::move(reading);
        if (!self) co_return;
        // One time is taken for the whole batch, so records without a timestamp all show the same
        // moment.
        const QDateTime now = m_needs.clock.now();
        std::vector<FailedNotificationCard> cards;
        cards.reserve(size_t(records.size()));
        for (const Json& record : records) cards.push_back(FailedNotificationCard::fromRecord(record, now));
        // The cards go in before the signal, so a listener reading hasFailedNotifications sees the
        // new state.
        m_failed->reset(std::move(cards));
        Q_EMIT failedNotificationsChanged();
        log(QStringLiteral("✅ Loaded ") + QString::number(records.size()) + QStringLiteral(" failed notification records"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error loading failed notifications: ") + describeException(std::current_exception()));
    }
    detach(scrollLater(), QStringLiteral("FCMDebugPage scroll"));
}

QCoro::Task<void> FcmDebugController::runRegister()
{
    const QPointer<FcmDebugController> self(this);
    log(QStringLiteral("📲 Registering device..."));
    NotificationService& notifications = m_needs.notifications;
    try {
        auto registering = notifications.registerDevice();
        co_await std::move(registering);
        // Success here means only that the service call ended without an exception; no reply is
        // examined.
        if (!self) co_return;
        log(QStringLiteral("✅ Device registration request sent"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error registering device: ") + describeException(std::current_exception()));
    }
    release();
    detach(scrollLater(), QStringLiteral("FCMDebugPage scroll"));
}

void FcmDebugController::logServerResult(const Json& result, const QString& passed, const QString& failed)
{
    const auto success = result.find("success");
    // Only a boolean true passes: a missing entry, the text "true" or the number 1 all count as
    // failure. An absent error entry is then logged as null.
    if (success != result.end() && success->is_boolean() && success->get<bool>()) {
        log(passed);
        const auto response = result.find("serverResponse");
        // Throws for a response that cannot be written as JSON: the action's error line then.
        log(QStringLiteral("📊 Server response: ") + QString::fromStdString(response == result.end() ? std::string("null") : response->dump()));
    } else {
        log(failed);
        log(QStringLiteral("❌ Error: ") + shownValue(result, "error"));
    }
}

QCoro::Task<void> FcmDebugController::runVerify()
{
    const QPointer<FcmDebugController> self(this);
    log(QStringLiteral("🔍 Verifying server FCM credentials..."));
    FCMDiagnostics& diagnostics = m_needs.diagnostics;
    try {
        auto verifying = diagnostics.verifyServerCredentials();
        const Json result = co_await std::move(verifying);
        if (!self) co_return;
        // A refused check arrives as an ordinary result with success false and is logged here; the
        // handler below covers what is thrown.
        logServerResult(result, QStringLiteral("✅ Server credentials verification successful"),
                        QStringLiteral("❌ Server credentials verification failed"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error verifying server credentials: ") + describeException(std::current_exception()));
    }
    release();
    detach(scrollLater(), QStringLiteral("FCMDebugPage scroll"));
}

QCoro::Task<void> FcmDebugController::runPermissions()
{
    const QPointer<FcmDebugController> self(this);
    log(QStringLiteral("🔔 Requesting notification permissions..."));
    // The local copy of the shared pointer keeps the messaging object alive during the wait, even
    // if the page closes and the controller's own copy goes.
    const std::shared_ptr<PushMessaging> messaging = m_needs.pushMessaging;
    try {
        auto asking = messaging->requestPermission();
        co_await std::move(asking);
        if (!self) co_return;
        log(QStringLiteral("✅ Notification permission requested"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error requesting permissions: ") + describeException(std::current_exception()));
    }
    release();
}

QCoro::Task<void> FcmDebugController::runSendTest()
{
    const QPointer<FcmDebugController> self(this);
    log(QStringLiteral("🔔 Sending test notification..."));
    FCMDiagnostics& diagnostics = m_needs.diagnostics;
    try {
        auto sending = diagnostics.sendTestNotification();
        const Json result = co_await std::move(sending);
        if (!self) co_return;
        logServerResult(result, QStringLiteral("✅ Test notification sent successfully"), QStringLiteral("❌ Test notification failed"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error sending test notification: ") + describeException(std::current_exception()));
    }
    release();
    detach(scrollLater(), QStringLiteral("FCMDebugPage scroll"));
}

QCoro::Task<void> FcmDebugController::runClear()
{
    const QPointer<FcmDebugController> self(this);
    log(QStringLiteral("🧹 Clearing failed notifications history..."));
    NotificationService& notifications = m_needs.notifications;
    try {
        auto clearing = notifications.clearFailedNotifications();
        co_await std::move(clearing);
        if (!self) co_return;
        // The cards are emptied only after the service has finished clearing, so a failed clear
        // leaves them on the page.
        m_failed->reset({});
        Q_EMIT failedNotificationsChanged();
        log(QStringLiteral("✅ Failed notifications history cleared"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error clearing failed notifications: ") + describeException(std::current_exception()));
    }
    release();
    detach(scrollLater(), QStringLiteral("FCMDebugPage scroll"));
}

// Runs without a claim and so without a release, which lets it go on beside a guarded action. The
// name is copied into a local before the wait, so the result line can use it afterwards.
QCoro::Task<void> FcmDebugController::runTypeTest(int index)
{
    const QPointer<FcmDebugController> self(this);
    const NotificationType type = NotificationPayloadTester::types().at(index);
    const QString name = NotificationPayloadTester::typeName(type);
    log(QStringLiteral("🔔 Testing ") + name + QStringLiteral(" notification locally..."));
    NotificationPayloadTester& tester = m_needs.tester;
    try {
        // A type named alert would get the title "ALERT Test" and the body "This is a test
        // notification for alert".
        auto simulating = tester.simulateNotification(name.toUpper() + QStringLiteral(" Test"),
                                                      QStringLiteral("This is a test notification for ") + name, type);
        co_await std::move(simulating);
        if (!self) co_return;
        log(QStringLiteral("✅ Local ") + name + QStringLiteral(" notification created"));
        log(QStringLiteral("📱 Tap the notification to test navigation"));
    } catch (...) {
        if (!self) co_return;
        log(QStringLiteral("❌ Error creating test notification: ") + describeException(std::current_exception()));
    }
}
