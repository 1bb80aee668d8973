/*
 * Fetches pages of broadcast activity and single sagas, and holds the rules for how they are
 * shown. A reply passes from the HTTP call through `accepted`, which judges the body's own success
 * marks, to tolerant JSON readers that put defaults in place of missing or mistyped fields. The
 * display rules are plain functions of their arguments: the caller passes the current time and the
 * neutral colours, so they depend on no clock or theme.
 */
#include "features/messaging/broadcasts/broadcast_activity.h"

#include "net/resource_call.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <algorithm>

namespace {

// Null means no object or no such key, while a JSON null comes back as a pointer to a null value,
// so callers that care test for both. The pointer leads into `obj` and lives no longer than it.
const Json* sagaAt(const Json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<QString> sagaText(const Json& obj, const char* key)
{
    const Json* v = sagaAt(obj, key);
    // A value of another type counts as missing, so the callers' defaults cover a null or a number
    // too.
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

qint64 sagaCount(const Json& obj, const char* key)
{
    const Json* v = sagaAt(obj, key);
    if (!v || !v->is_number()) return 0;
    // A fraction is cut toward zero, so 3.9 counts as 3. A number sent as text, such as "12", has
    // already ended as 0 above.
    return v->is_number_float() ? qint64(v->get<double>()) : v->get<qint64>();
}

const QColor kSagaGreen = QColor::fromRgba(0xFF0F7B0F);
const QColor kSagaIndigo = QColor::fromRgba(0xFF3D4A94);
const QColor kSagaRed = QColor::fromRgba(0xFFE53E3E);

} // namespace

SagaSummary SagaSummary::fromJson(const Json& obj)
{
    SagaSummary s;
    // A number is kept as its JSON text, so 42 becomes "42"; with a null or missing id the field
    // keeps its initial value.
    if (const Json* id = sagaAt(obj, "sagaId"); id && !id->is_null())
        s.sagaId = id->is_string() ? QString::fromStdString(id->get<std::string>()) : QString::fromStdString(json::dump(*id));
    s.title = sagaText(obj, "conversationTitle").value_or(QStringLiteral("Untitled Broadcast"));
    const Json* user = sagaAt(obj, "invokingUser");
    s.starter = (user ? sagaText(*user, "name") : std::nullopt).value_or(QStringLiteral("Unknown User"));
    s.totalPosts = sagaCount(obj, "totalPosts");
    s.completedPosts = sagaCount(obj, "completedPosts");
    s.successfulPosts = sagaCount(obj, "successfulPosts");
    s.failedPosts = sagaCount(obj, "failedPosts");
    s.pendingApprovalPosts = sagaCount(obj, "pendingApprovalPosts");
    s.status = sagaText(obj, "status").value_or(QStringLiteral("UNKNOWN"));
    s.createdAt = sagaText(obj, "createdAt").value_or(QString());
    return s;
}

namespace broadcast_rules {

Badge badge(const QString& status, const QColor& other)
{
    // `replace` changes the string in place, so it works on a copy. The label keeps the case it
    // came in while matching ignores case: "in_progress" reads "in progress" and still gets the
    // clock. An unknown status keeps `other` and the help icon.
    Badge b{QString(status).replace(u'_', u' '), other, QStringLiteral("help")};
    const QString upper = status.toUpper();
    if (upper == QLatin1String("COMPLETED")) {
        b.color = kSagaGreen;
        b.icon = QStringLiteral("circleCheck");
    } else if (upper == QLatin1String("IN_PROGRESS")) {
        b.color = kSagaIndigo;
        b.icon = QStringLiteral("clock");
    } else if (upper == QLatin1String("FAILED")) {
        b.color = kSagaRed;
        b.icon = QStringLiteral("circleX");
    }
    return b;
}

QList<Chip> chips(const SagaSummary& saga, const QColor& neutral)
{
    // The total is shown even at 0, the others just above 0. With 12 posts, 10 completed, 9
    // successful, 1 failed and none pending, four chips come out.
    QList<Chip> out{{QString::number(saga.totalPosts) + QStringLiteral(" posts"), neutral, QStringLiteral("megaphone")}};
    if (saga.completedPosts > 0)
        out << Chip{QString::number(saga.completedPosts) + QStringLiteral(" completed"), kSagaGreen, QStringLiteral("circleCheck")};
    if (saga.successfulPosts > 0)
        out << Chip{QString::number(saga.successfulPosts) + QStringLiteral(" successful"), kSagaGreen, QStringLiteral("check")};
    if (saga.failedPosts > 0) out << Chip{QString::number(saga.failedPosts) + QStringLiteral(" failed"), kSagaRed, QStringLiteral("circleX")};
    if (saga.pendingApprovalPosts > 0)
        out << Chip{QString::number(saga.pendingApprovalPosts) + QStringLiteral(" pending"), kSagaIndigo, QStringLiteral("clock")};
    return out;
}

QString age(const QString& createdAt, const QDateTime& now)
{
    if (createdAt.isEmpty()) return {};
    const QDateTime parsed = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    // A text that cannot be parsed is shown as it came, so the user still sees something.
    if (!parsed.isValid()) return createdAt;
    const qint64 seconds = parsed.secsTo(now);
    // A time ahead of `now` gives negative seconds and also reads "Just now", which covers small
    // clock differences.
    if (seconds < 60) return QStringLiteral("Just now");
    // Whole units, rounded down: 3599 seconds is "59m ago" and 3600 is "1h ago". Days run up to
    // "6d ago"; from 604800 seconds on, the date is shown.
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 7 * 86400) return QString::number(seconds / 86400) + QStringLiteral("d ago");
    // The date as written: a text with a zone or an offset is read in UTC, another as it stands.
    const QDate day = parsed.timeSpec() == Qt::LocalTime ? parsed.date() : parsed.toUTC().date();
    // Day, month and year without leading zeros. "2024-03-05T23:30:00-02:00" is 01:30 the next day
    // in UTC and so gives 6/3/2024.
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

const QList<QString>& filterValues()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. "ALL" is no status of a saga: `activity` leaves it out of the query.
    static const QList<QString> values{QStringLiteral("ALL"), QStringLiteral("IN_PROGRESS"), QStringLiteral("COMPLETED"),
                                       QStringLiteral("FAILED")};
    return values;
}

QString filterLabel(const QString& value)
{
    if (value == QLatin1String("IN_PROGRESS")) return QStringLiteral("In progress");
    if (value == QLatin1String("COMPLETED")) return QStringLiteral("Completed");
    if (value == QLatin1String("FAILED")) return QStringLiteral("Failed");
    // Any value not named above reads as no filter. Unlike `badge`, the comparison here is
    // case-sensitive.
    return QStringLiteral("All statuses");
}

QString filterIcon(const QString& value)
{
    if (value == QLatin1String("IN_PROGRESS")) return QStringLiteral("clock");
    if (value == QLatin1String("COMPLETED")) return QStringLiteral("circleCheck");
    if (value == QLatin1String("FAILED")) return QStringLiteral("circleX");
    return QStringLiteral("layoutGrid");
}

} // namespace broadcast_rules

BroadcastActivityClient::BroadcastActivityClient(DioClient& http)
    : m_http(http)
{
}

bool BroadcastActivityClient::accepted(const Json& body)
{
    if (!body.is_object()) return false;
    const std::optional<QString> status = sagaText(body, "status");
    const Json* success = sagaAt(body, "success");
    // Either mark is enough: a `status` of "success" or "ok" in exactly that case, or a `success`
    // that is a real boolean true. The text "true" does not count.
    return (status && (*status == QLatin1String("success") || *status == QLatin1String("ok")))
        || (success && success->is_boolean() && success->get<bool>());
}

std::optional<SagaPage> BroadcastActivityClient::readPage(const Json& body)
{
    // No value means the body was refused; an accepted body without usable data gives a default
    // page instead, so callers can tell a failure from an empty list.
    if (!accepted(body)) return std::nullopt;
    SagaPage page;
    const Json* data = sagaAt(body, "data");
    if (!data || !data->is_object()) return page;
    if (const Json* items = sagaAt(*data, "items"); items && items->is_array()) {
        for (const Json& item : *items)
            if (item.is_object()) page.items << SagaSummary::fromJson(item);
    }
    if (const Json* pagination = sagaAt(*data, "pagination")) {
        const qint64 total = sagaCount(*pagination, "totalPages");
        // The cap of 1048576 is applied before narrowing, so 5000000000 becomes 1048576 and does
        // not overflow the `int`. A missing, zero or negative total leaves the page's default.
        if (sagaAt(*pagination, "totalPages") && total > 0) page.totalPages = int(std::min<qint64>(total, 1 << 20));
    }
    return page;
}

// `status` is taken by value because the coroutine may still need it after the caller's own string
// is gone.
QCoro::Task<ClientReply<SagaPage>> BroadcastActivityClient::activity(int page, QString status)
{
    RequestOptions options = RequestOptions::get(QStringLiteral("/broadcast/activity"));
    options.withQuery(QStringLiteral("page"), QString::number(page)).withQuery(QStringLiteral("limit"), QStringLiteral("20"));
    if (status != QLatin1String("ALL")) options.withQuery(QStringLiteral("status"), status);
    const ClientReply<Json> reply = co_await resource::send(m_http, std::move(options));
    if (!reply.ok()) co_return reply.template as<SagaPage>();
    // A reply without a value becomes JSON null, which `accepted` refuses, so it ends as a failure
    // and not as an empty page.
    const Json body = reply.value ? *reply.value : Json();
    // Sizes, counts and keys only: the items hold supporters' names and the posts' texts.
    QStringList keys;
    // Iterator keys exist just for objects; asking for one on an array would throw.
    if (body.is_object())
        for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
    const std::optional<SagaPage> read = readPage(body);
    // The size is that of the body written out again, not of the bytes received. `qCDebug` skips
    // its arguments when the category is off, so this dump costs nothing then.
    qCDebug(lcChat).noquote() << QStringLiteral("[BroadcastActivity] page %1: status %2, %3 bytes, %4 items, keys %5")
                                     .arg(page)
                                     .arg(reply.status.value_or(0))
                                     .arg(json::dump(body).size())
                                     .arg(read ? read->items.size() : 0)
                                     .arg(keys.join(u','));
    if (!read) co_return ClientReply<SagaPage>::failure(QStringLiteral("Failed to load broadcasts"), reply.status);
    co_return ClientReply<SagaPage>::success(*read, reply.status);
}

QCoro::Task<ClientReply<std::optional<SagaDetail>>> BroadcastActivityClient::saga(QString sagaId)
{
    const ClientReply<Json> reply =
        co_await resource::send(m_http, RequestOptions::get(QStringLiteral("/broadcast/saga/") + pathSegment(sagaId)));
    using Reply = ClientReply<std::optional<SagaDetail>>;
    if (!reply.ok()) co_return reply.template as<std::optional<SagaDetail>>();
    const Json body = reply.value ? *reply.value : Json();
    const Json* data = sagaAt(body, "data");
    // Data that is present but neither null nor an object, such as an array, counts as a failure
    // even in an accepted body.
    if (!accepted(body) || (data && !data->is_null() && !data->is_object()))
        co_return Reply::failure(QStringLiteral("Failed to load broadcast details"), reply.status);
    // An accepted body with missing or null data is a success without a detail, so callers must
    // check the inner optional as well as the reply.
    if (!data || data->is_null()) co_return Reply::success(std::nullopt, reply.status);
    co_return Reply::success(SagaDetail::fromJson(*data), reply.status);
}
