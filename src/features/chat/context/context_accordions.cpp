/*
 * Turns a conversation's opening snapshot and setup session into the titles, rows and lines that
 * the QML cards bind to. The free functions in context_accordion build the text from the records
 * and a given time, and hold no state between calls apart from constant lookup tables. The
 * ContextAccordions methods take a chat object, check that it is a ChatService holding the record
 * wanted, choose the current time, and pass both on to those functions.
 */
#include "features/chat/context/context_accordions.h"

#include "app/app_services.h"
#include "models/widget_preview/widget_preview_records.h"
#include "features/chat/service/chat_service.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QHash>
#include <QLocale>
#include <QQmlEngine>
#include <QRegularExpression>

namespace context_accordion {

// Tries the exact table first, then the ".detail" rule, then the snapshot wording, so any source
// gets a label. The table holds the names the rules would word differently: "strategies.detail"
// would become "this strategie", and "decisions.detail" reads "this rule".
QString sourceLabel(const QString& source)
{
    static const QHash<QString, QString> known{
        {"dashboard", "dashboard snapshot"},
        {"tasks.list", "tasks snapshot"},
        {"goals.list", "goals snapshot"},
        {"decisions.list", "decisions snapshot"},
        {"subjects.list", "subjects snapshot"},
        {"input_streams.list", "sources snapshot"},
        {"inputStreams.list", "sources snapshot"},
        {"notes.list", "notes snapshot"},
        {"messaging.list", "messaging snapshot"},
        {"updates.list", "updates snapshot"},
        {"reviews.list", "reviews snapshot"},
        {"ads.list", "ads snapshot"},
        {"mentions.list", "mentions snapshot"},
        {"strategies.list", "strategies snapshot"},
        {"reports.list", "reports snapshot"},
        {"calendar.events", "calendar snapshot"},
        {"analytics.dashboard", "analytics snapshot"},
        {"audit.dashboard", "audit snapshot"},
        {"tasks.detail", "this task"},
        {"goals.detail", "this goal"},
        {"subjects.detail", "this subject"},
        {"decisions.detail", "this rule"},
        {"notes.detail", "this note"},
        {"strategies.detail", "this strategy"},
        {"reports.detail", "this report"},
        {"reviews.detail", "this review"},
        {"updates.detail", "this update"},
        {"digests.detail", "this digest"},
        {"contacts.detail", "this contact"},
        {"contact_lists.detail", "this contact list"},
        {"audit.detail", "this audit"},
        {"competitors.detail", "this competitor"},
        {"tracked_pages.detail", "this tracked page"},
        {"pending_actions.detail", "this approval"},
        {"broadcasts.detail", "this broadcast"},
        {"team.detail", "this team member"},
        {"restaurant_floor.detail", "this floor zone"},
        {"retail_floor.detail", "this floor zone"},
    };
    if (const auto it = known.constFind(source); it != known.constEnd()) return it.value();
    const QString detail = QStringLiteral(".detail");
    if (source.endsWith(detail)) {
        QString noun = source.chopped(detail.size());
        // Drops a single trailing "s" only: "price_lists.detail" becomes "price_lists", then
        // "price_list", and reads "this price list".
        if (noun.endsWith(QLatin1Char('s'))) noun.chop(1);
        return QStringLiteral("this ") + noun.replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    // Anchored at the end, so only a final suffix is removed: "price_lists.list" reads "price
    // lists snapshot", and a source without one of these suffixes keeps its whole name before "
    // snapshot".
    static const QRegularExpression suffix(QStringLiteral("\\.(list|dashboard|events)$"));
    QString base = source;
    base.remove(suffix);
    return base.replace(QLatin1Char('_'), QLatin1Char(' ')) + QStringLiteral(" snapshot");
}

QString formatTimestamp(const QString& capturedAt, const QDateTime& now)
{
    if (capturedAt.isEmpty()) return QStringLiteral("just now");
    QDateTime at = QDateTime::fromString(capturedAt, Qt::ISODateWithMs);
    if (!at.isValid()) return capturedAt;
    // Both times are brought to local time before their dates are compared, since "today" and
    // "yesterday" mean the reader's calendar days and not spans of hours. Captured at 23:50 on 5
    // March and read at 00:10 on 6 March, the time shows as "yesterday, 23:50".
    at = at.toLocalTime();
    const QDateTime localNow = now.toLocalTime();
    const QString hhmm = at.toString(QStringLiteral("HH:mm"));
    if (at.date() == localNow.date()) return QStringLiteral("today, ") + hhmm;
    if (at.date() == localNow.addSecs(-24 * 3600).date()) return QStringLiteral("yesterday, ") + hhmm;
    // Fixed English names keep the date in the language of the words around it, whatever the
    // system locale. month() runs from 1 to 12, hence the minus one in the lookup.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The day is padded to two digits, so 5 March at 09:30 gives "05 Mar 09:30". The year is left
    // out, even for a snapshot from another year.
    return QStringLiteral("%1 %2 %3")
        .arg(at.date().day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(months[at.date().month() - 1]), hhmm);
}

QString snapshotTitle(const ScreenSnapshot& snapshot, const QDateTime& now)
{
    return QStringLiteral("Started from ") + sourceLabel(snapshot.source) + QStringLiteral(" at ")
        + formatTimestamp(snapshot.capturedAt, now);
}

namespace {

// A preview item read as the home widgets read it; an item that does not read gives no line.
std::optional<QString> previewItemLine(const Json& item)
{
    if (!item.is_object()) return std::nullopt;
    std::optional<HomeWidgetPreviewItem> read;
    try {
        // Only a type error is turned into "no line" here, so one badly typed item does not cost
        // the module its other lines.
        read = HomeWidgetPreviewItem::fromJson(item);
    } catch (const json::TypeError&) {
        return std::nullopt;
    }
    const QString t = read->title.trimmed();
    // The title is required: an item with only a subtitle gives no line.
    if (t.isEmpty()) return std::nullopt;
    const QString sub = read->subtitle.value_or(QString()).trimmed();
    return sub.isEmpty() ? t : t + QStringLiteral(" — ") + sub;
}

// Strings are taken as they are, because dumping them would add JSON quotes and escapes; other
// values use their JSON form, such as 12 or true.
QString envelopeValueText(const Json& value)
{
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(json::dump(value));
}

} // namespace

QStringList previewItemTitles(const Json& envelope)
{
    QStringList lines;
    if (!envelope.is_object()) return lines;
    if (const Json* items = json::findExact(envelope, "previewItems"); items && items->is_array()) {
        for (const Json& item : *items) {
            if (const auto line = previewItemLine(item)) lines << *line;
        }
        // An array in which no item gave a line falls through to the plain entries below, just as
        // a missing one does.
        if (!lines.isEmpty()) return lines;
    }
    // The first entry kept stands alone as a heading and later ones carry their key: {"id": "7",
    // "name": "Launch", "status": "open"} gives "Launch" and "status: open". The test is on the
    // lines collected so far, so skipped entries do not use up the heading's place.
    for (auto it = envelope.begin(); it != envelope.end(); ++it) {
        if (it.key() == "id" || it.key() == "previewItems") continue;
        const Json& value = it.value();
        // Nested and null values have no one-line form, and "previewItems" was already dealt with
        // above.
        if (value.is_null() || value.is_array() || value.is_object()) continue;
        if (value.is_string() && QString::fromStdString(value.get<std::string>()).trimmed().isEmpty()) continue;
        const QString text = envelopeValueText(value);
        lines << (lines.isEmpty() ? text : QString::fromStdString(it.key()) + QStringLiteral(": ") + text);
    }
    return lines;
}

QString itemCountSuffix(qint64 count)
{
    return QStringLiteral("  ·  ") + QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString moreToggleText(int hidden, bool expanded)
{
    return (expanded ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + QString::number(hidden) + QStringLiteral(" more");
}

// An absent hint and an unknown one both read "Setup", so a new origin still gets a usable label.
QString setupOriginLabel(const std::optional<QString>& originHint)
{
    const QString hint = originHint.value_or(QString());
    if (hint == QLatin1String("new")) return QStringLiteral("New");
    if (hint == QLatin1String("restrategize")) return QStringLiteral("Restrategize");
    if (hint == QLatin1String("edit")) return QStringLiteral("Edit");
    if (hint == QLatin1String("dashboard-typed")) return QStringLiteral("From dashboard");
    return QStringLiteral("Setup");
}

namespace {

// The strategy's name wins whenever it is set, even if blank; the goal's name is used only when
// there is no strategy name. A blank result makes setupTitle leave out its last part.
QString setupName(const SetupSessionContext& context)
{
    return (context.existingStrategyName ? *context.existingStrategyName : context.goalName.value_or(QString())).trimmed();
}

} // namespace

QString setupTitle(const SetupSessionContext& context)
{
    QString title = setupOriginLabel(context.originHint) + QStringLiteral(" · ") + context.kindLabel();
    const QString name = setupName(context);
    if (!name.isEmpty()) title += QStringLiteral(" · ") + name;
    return title;
}

QList<QPair<QString, QString>> setupRows(const SetupSessionContext& context)
{
    QList<QPair<QString, QString>> rows{{QStringLiteral("Kind"), context.kindLabel()},
                                        {QStringLiteral("Origin"), setupOriginLabel(context.originHint)}};
    // Goal and strategy are tested separately, so both rows can appear, while the title names just
    // one of them.
    if (context.goalName && !context.goalName->isEmpty()) rows.append({QStringLiteral("Goal"), *context.goalName});
    if (context.existingStrategyName && !context.existingStrategyName->isEmpty())
        rows.append({QStringLiteral("Existing strategy"), *context.existingStrategyName});
    return rows;
}

QVariantMap snapshotCard(const ScreenSnapshot& snapshot, const QDateTime& now)
{
    QVariantList modules;
    for (const ScreenSnapshotModule& module : snapshot.modules) {
        QStringList lines;
        // The summary comes on top of the preview limit. With a summary and five preview lines,
        // "lines" holds four entries and "moreLines" the last two; with three or fewer preview
        // lines, "moreLines" is empty.
        if (module.summary && !module.summary->trimmed().isEmpty()) lines << *module.summary;
        const QStringList preview = previewItemTitles(module.envelope);
        lines << preview.mid(0, kVisiblePreviewLines);
        modules << QVariantMap{{QStringLiteral("title"), module.title},
                               {QStringLiteral("countText"), itemCountSuffix(module.itemCount)},
                               {QStringLiteral("lines"), lines},
                               {QStringLiteral("moreLines"), preview.mid(kVisiblePreviewLines)}};
    }
    return {{QStringLiteral("title"), snapshotTitle(snapshot, now)}, {QStringLiteral("modules"), modules}};
}

QVariantMap setupCard(const SetupSessionContext& context)
{
    QVariantList rows;
    for (const auto& [label, value] : setupRows(context))
        rows << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    return {{QStringLiteral("title"), setupTitle(context)}, {QStringLiteral("rows"), rows}};
}

} // namespace context_accordion

// The clock is borrowed, not owned, and must outlive this object; null is allowed and means system
// time.
ContextAccordions::ContextAccordions(Clock* clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

// The QML engine calls this for the singleton and takes ownership of the object returned, which is
// why it has no parent.
ContextAccordions* ContextAccordions::create(QQmlEngine* engine, QJSEngine*)
{
    AppServices* services = AppServices::of(engine);
    return new ContextAccordions(services ? &services->clock() : nullptr);
}

QVariantMap ContextAccordions::snapshotCard(QObject* chat) const
{
    auto* service = qobject_cast<ChatService*>(chat);
    // A null chat or an object of another type fails the cast and gives an empty map, the same as
    // a chat without a snapshot.
    if (!service || !service->screenSnapshot()) return {};
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    return context_accordion::snapshotCard(*service->screenSnapshot(), now);
}

QVariantMap ContextAccordions::setupCard(QObject* chat) const
{
    auto* service = qobject_cast<ChatService*>(chat);
    if (!service || !service->setupSessionContext()) return {};
    return context_accordion::setupCard(*service->setupSessionContext());
}
