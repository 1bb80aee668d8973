/*
 * Turns a saga's JSON into plain structs and works out from them what its page shows. Parsing goes
 * through small lookup helpers that answer with nothing for an absent key or a value of the wrong
 * kind, so the caller picks the default and one odd field does not stop the others from being
 * read. The rules are functions of their arguments alone, with no shared state and no order of
 * calls.
 */
#include "features/messaging/broadcasts/broadcast_saga.h"

#include <QDateTime>
#include <QUrl>

namespace {

// The pointer leads into obj and lives no longer than obj does. A key that holds JSON null still
// gives a pointer, so callers test the kind or is_null() themselves.
const Json* sagaDetailAt(const Json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// An empty string counts as present: a title of "" stays "", and only a missing or non-string one
// gets the caller's default.
std::optional<QString> sagaDetailText(const Json& obj, const char* key)
{
    const Json* v = sagaDetailAt(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

// The name sits one level down: {"user": {"name": "Ana"}} gives "Ana", while {"user": "Ana"} gives
// "Unknown User", because a string has no keys to look up.
QString sagaPersonName(const Json& obj, const char* key)
{
    const Json* person = sagaDetailAt(obj, key);
    return (person ? sagaDetailText(*person, "name") : std::nullopt).value_or(QStringLiteral("Unknown User"));
}

const QColor kDetailIndigo = QColor::fromRgba(0xFF3D4A94);

} // namespace

SagaPost SagaPost::fromJson(const Json& obj)
{
    SagaPost p;
    p.platform = sagaDetailText(obj, "platform").value_or(QString());
    p.action = sagaDetailText(obj, "action").value_or(QStringLiteral("post"));
    p.author = sagaPersonName(obj, "user");
    p.status = sagaDetailText(obj, "status").value_or(QStringLiteral("UNKNOWN"));
    if (const Json* content = sagaDetailAt(obj, "content"); content && content->is_object()) {
        p.text = sagaDetailText(*content, "text").value_or(QString());
        if (const Json* media = sagaDetailAt(*content, "media"); media && media->is_array()) {
            for (const Json& m : *media) {
                if (!m.is_object()) continue;
                // An entry without an address is kept with an empty url; saga_rules::blocks leaves
                // it out when the post is drawn.
                p.media << SagaMedia{sagaDetailText(m, "url").value_or(QString()), sagaDetailText(m, "type").value_or(QStringLiteral("image"))};
            }
        }
        p.mediaUrl = sagaDetailText(*content, "mediaUrl").value_or(QString());
    }
    p.postUrl = sagaDetailText(obj, "postUrl").value_or(QString());
    p.error = sagaDetailText(obj, "error").value_or(QString());
    return p;
}

SagaDetail SagaDetail::fromJson(const Json& obj)
{
    SagaDetail s;
    // A full copy of the JSON, because envelope() needs keys that have no field here, such as
    // "message" and "actionsCount".
    s.raw = obj;
    s.title = sagaDetailText(obj, "conversationTitle").value_or(QStringLiteral("Untitled Broadcast"));
    s.starter = sagaPersonName(obj, "invokingUser");
    s.status = sagaDetailText(obj, "status").value_or(QStringLiteral("UNKNOWN"));
    s.createdAt = sagaDetailText(obj, "createdAt").value_or(QString());
    s.completedAt = sagaDetailText(obj, "completedAt").value_or(QString());
    // An id that is no string is kept as its JSON text, so the number 42 becomes "42". Null leaves
    // the field unset, which differs from an id that is an empty string.
    if (const Json* c = sagaDetailAt(obj, "conversationId"); c && !c->is_null())
        s.conversationId = c->is_string() ? QString::fromStdString(c->get<std::string>()) : QString::fromStdString(json::dump(*c));
    if (const Json* posts = sagaDetailAt(obj, "posts"); posts && posts->is_array()) {
        for (const Json& p : *posts)
            if (p.is_object()) s.posts << SagaPost::fromJson(p);
    }
    return s;
}

namespace saga_rules {

Look postBadge(const QString& status)
{
    // The text is fixed first and carried over by each branch below. Matching uses the untouched
    // status, so "pending_approval" shows as "pending approval" yet still meets
    // "PENDING_APPROVAL"; an unlisted status keeps the invalid colour and the "help" icon.
    Look l{QString(status).replace(u'_', u' '), QColor(), QStringLiteral("help")};
    const QString upper = status.toUpper();
    if (upper == QLatin1String("SUCCESS")) l = {l.text, QColor::fromRgba(0xFF0F7B0F), QStringLiteral("circleCheck")};
    else if (upper == QLatin1String("EXECUTING")) l = {l.text, kDetailIndigo, QStringLiteral("clock")};
    else if (upper == QLatin1String("FAILED")) l = {l.text, QColor::fromRgba(0xFFE53E3E), QStringLiteral("circleX")};
    else if (upper == QLatin1String("PENDING_APPROVAL")) l = {l.text, QColor::fromRgba(0xFFD97548), QStringLiteral("alarmClock")};
    return l;
}

Look platform(const QString& platform)
{
    const QString p = platform.toLower();
    if (p == QLatin1String("twitter")) return {QStringLiteral("Twitter/X"), QColor::fromRgba(0xFF1DA1F2), QStringLiteral("twitter")};
    if (p == QLatin1String("instagram")) return {QStringLiteral("Instagram"), QColor::fromRgba(0xFFE4405F), QStringLiteral("instagram")};
    if (p == QLatin1String("facebook")) return {QStringLiteral("Facebook"), QColor::fromRgba(0xFF1877F2), QStringLiteral("facebook")};
    if (p == QLatin1String("linkedin")) return {QStringLiteral("LinkedIn"), QColor::fromRgba(0xFF0A66C2), QStringLiteral("linkedin")};
    if (p == QLatin1String("youtube")) return {QStringLiteral("YouTube"), QColor::fromRgba(0xFFFF0000), QStringLiteral("youtube")};
    if (platform.isEmpty()) return {QStringLiteral("Unknown"), kDetailIndigo, QStringLiteral("globe")};
    // Only the first letter changes, taken from the platform as received: "myApp" becomes "MyApp".
    return {platform.left(1).toUpper() + platform.mid(1), kDetailIndigo, QStringLiteral("globe")};
}

QString dateTime(const QString& text)
{
    if (text.isEmpty()) return {};
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) return text;
    // A text without a zone parses as local time and keeps its digits; one with a zone is moved to
    // UTC. "2026-07-03T09:05:00+02:00" therefore shows as "3/7/2026 07:05", with day and month
    // unpadded.
    const QDateTime shown = parsed.timeSpec() == Qt::LocalTime ? parsed : parsed.toUTC();
    const QDate d = shown.date();
    return QStringLiteral("%1/%2/%3 ").arg(d.day()).arg(d.month()).arg(d.year()) + shown.time().toString(QStringLiteral("HH:mm"));
}

std::optional<QString> conversationTarget(const std::optional<QString>& fromRoute, const std::optional<QString>& fromSaga)
{
    // Presence decides, not content: a route id of "" still wins over the saga's "c7", and the
    // next test then yields none.
    const std::optional<QString>& chosen = fromRoute ? fromRoute : fromSaga;
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return chosen;
}

bool webAddress(const QString& url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QList<SagaMedia> blocks(const SagaPost& post)
{
    QList<SagaMedia> out;
    for (const SagaMedia& m : post.media)
        if (!m.url.isEmpty()) out << m;
    if (post.media.isEmpty() && !post.mediaUrl.isEmpty()) out << SagaMedia{post.mediaUrl, QStringLiteral("image")};
    return out;
}

Json envelope(const QString& sagaId, const Json& saga)
{
    Json out{{"id", sagaId.toStdString()}};
    for (const char* key : {"status", "title", "message", "platform", "actionsCount"}) {
        const Json* v = sagaDetailAt(saga, key);
        // Values are copied with their JSON type. A missing title stays out here, where SagaDetail
        // would hold "Untitled Broadcast".
        if (v && !v->is_null()) out[key] = *v;
    }
    return out;
}

} // namespace saga_rules
