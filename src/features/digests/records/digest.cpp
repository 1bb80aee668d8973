/*
 * Reads digests from JSON, writes them back, and derives the texts a card shows. A list reply is
 * read from the outside in: envelope, list, each digest, then pagination, and an exception from
 * any of these abandons the whole reply. The present time is passed in from outside, so the date
 * fallback and the "Today" label follow the caller's clock.
 */
#include "features/digests/records/digest.h"

#include "utils/json_read.h"

#include <QRegularExpression>

namespace {

// Milliseconds are kept so that a time written out and read back does not lose its fraction of a
// second.
QString digestIsoText(const QDateTime& t) { return t.toString(Qt::ISODateWithMs); }

} // namespace

Digest Digest::fromJson(const Json& json, const QDateTime& now)
{
    namespace jx = json::exact;
    if (!json.is_object()) jx::fail("digest", "a map", json);
    Digest d;
    d.id = jx::text(json, "id");
    d.userId = jx::text(json, "userId");
    // An absent type becomes "MORNING", which has no label of its own below and so shows as "Daily
    // Brief".
    d.digestType = jx::text(json, "digestType", QStringLiteral("MORNING"));
    d.content = jx::text(json, "content");
    d.audioUrl = jx::optText(json, "audioUrl");
    d.summary = jx::optText(json, "summary");
    d.createdAt = jx::optIsoTime(json, "createdAt").value_or(now);
    d.updatedAt = jx::optIsoTime(json, "updatedAt");
    return d;
}

Json Digest::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["userId"] = json::toStd(userId);
    out["digestType"] = json::toStd(digestType);
    out["content"] = json::toStd(content);
    out["audioUrl"] = json::textOrNull(audioUrl);
    out["summary"] = json::textOrNull(summary);
    out["createdAt"] = json::toStd(digestIsoText(createdAt));
    out["updatedAt"] = updatedAt ? Json(json::toStd(digestIsoText(*updatedAt))) : Json(nullptr);
    return out;
}

QString Digest::contentPreview() const
{
    if (content.isEmpty()) return {};
    static const QRegularExpression headingMarks(QStringLiteral("#{1,6}\\s"));
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const QRegularExpression lineFeeds(QStringLiteral("\\n+"));
    QString text = content;
    // Heading marks go together with the blank after them, and links shrink to their label. "##
    // News\n\n**Read** [this](x)" passes through these steps and ends as "News Read this".
    text.remove(headingMarks);
    text.remove(QLatin1Char('*'));
    text.remove(QLatin1Char('`'));
    text.replace(link, QStringLiteral("\\1"));
    text.replace(lineFeeds, QStringLiteral(" "));
    text = text.trimmed();
    // The cut comes after the clean-up, so marks and link targets don't use up the 100 units. A
    // text of 101 units becomes 103 long with the dots; one of exactly 100 stays whole.
    if (text.size() > 100) text = text.left(100) + QStringLiteral("...");
    return text;
}

QString Digest::timeOfDay() const
{
    const QTime t = createdAt.toLocalTime().time();
    // Hours 0 and 12 both leave remainder 0 and are shown as 12: 00:05 gives "12:05 AM", 12:05
    // gives "12:05 PM" and 13:07 gives "1:07 PM".
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QString::number(hour) + QLatin1Char(':') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'))
           + (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString Digest::formattedDate(const QDateTime& now) const
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate created = createdAt.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    // Calendar dates are compared, not elapsed hours: a digest from 23:50 reads "Yesterday" at
    // 00:10, twenty minutes later.
    if (created == today) return QStringLiteral("Today");
    if (created == today.addDays(-1)) return QStringLiteral("Yesterday");
    return QString::fromLatin1(months[created.month() - 1]) + QLatin1Char(' ') + QString::number(created.day());
}

QString Digest::typeLabelOf(const QString& digestType)
{
    if (digestType == u"EARLY_MORNING") return QStringLiteral("Early Morning Brief");
    if (digestType == u"LATE_MORNING") return QStringLiteral("Late Morning Brief");
    if (digestType == u"AFTERNOON") return QStringLiteral("Afternoon Brief");
    if (digestType == u"EVENING") return QStringLiteral("Evening Brief");
    return QStringLiteral("Daily Brief");
}

Digest Digest::withAudioUrl(const QString& url) const
{
    // Going through JSON means a field added to the record must appear in both toJson() and
    // fromJson(), or it is lost here.
    Json written = toJson();
    written["audioUrl"] = json::toStd(url);
    return fromJson(written, createdAt);
}

DigestPagination DigestPagination::fromJson(const Json& json)
{
    namespace jx = json::exact;
    DigestPagination p;
    // Anything but a map gives the defaults, page 1 of 1, which tells a pager that nothing
    // follows.
    if (!json.is_object()) return p;
    p.page = jx::optInt(json, "page").value_or(1);
    p.totalPages = jx::optInt(json, "totalPages").value_or(1);
    (void)jx::optInt(json, "total");
    (void)jx::optInt(json, "limit");
    return p;
}

DigestListResponse DigestListResponse::fromJson(const Json& json, const QDateTime& now)
{
    namespace jx = json::exact;
    const Json* data = jx::at(json, "data");
    const Json& base = data ? *data : json;
    DigestListResponse out;
    const Json* list = jx::at(base, "digests");
    // The key is remembered alongside the list so that a failure names the one actually read.
    const char* key = "digests";
    if (!list) {
        list = jx::at(base, "items");
        key = "items";
    }
    if (list) {
        if (!list->is_array()) jx::fail(key, "a list of maps", *list);
        for (const Json& item : *list) {
            // One element of the wrong kind fails the whole list; elements are not skipped one by
            // one.
            if (!item.is_object()) jx::fail(key, "a list of maps", *list);
            out.digests.append(Digest::fromJson(item, now));
        }
    }
    const Json* pagination = jx::optObject(base, "pagination");
    out.pagination = DigestPagination::fromJson(pagination ? *pagination : Json::object());
    return out;
}
