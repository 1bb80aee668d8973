/*
 * Turns the stored metadata JSON of an ended interrupt into a status and an ordered list of detail
 * rows for QML, and opens the project behind a story record. Setting the metadata or the content
 * on the model runs rebuild(), which calls statusOf() and details() afresh and then emits one
 * signal for both results. Opening a project runs apart from that, in a coroutine that may outlive
 * the link; the id on its way is what marks the link as busy.
 */
#include "features/chat_cards/interrupts/resolved_interrupt.h"

#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "services/artifact_panel/manuscript_open_payload.h"
#include "routing/router.h"
#include "theme/ui/icons.h"
#include "services/projects/projects_service.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

#include <QHash>
#include <QPointer>

namespace resolved_interrupt {

namespace {
// A missing key or a value that is no array gives an empty list, and entries that are no text are
// dropped: ["a", 5, "b"] gives a and b.
QStringList textItems(const Json& meta, const char* key)
{
    QStringList out;
    const Json* list = json::exact::at(meta, key);
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (item.is_string()) out << QString::fromStdString(item.get<std::string>());
    }
    return out;
}

// The kind goes out both as its name and as the number fromName() gives it, so a name absent from
// that table reaches the views as Other.
QVariantMap detailRow(const char* kind, const QString& text)
{
    const QString name = QString::fromLatin1(kind);
    return {{QStringLiteral("kind"), name},
            {QStringLiteral("form"), int(ResolvedDetail::fromName(name))},
            {QStringLiteral("text"), text}};
}

// The answer a question card or a draft in refinement carries, as one line; empty when none.
QString answerSummary(const Json& meta, const std::optional<QString>& payloadKind, const std::optional<QString>& kind)
{
    const Json* payload = json::exact::objectIf(meta, "resolutionPayload");
    if (!payload) return {};
    // An empty optional equals no text, so metadata that lacks either kind falls through to the
    // empty result.
    if (payloadKind == QStringLiteral("question-card-v1") && kind == QStringLiteral("answered")) {
        QStringList parts;
        QStringList labels;
        const Json* question = json::exact::objectIf(meta, "payload");
        // The answer holds option values, while their labels stand in the original question. With
        // an option of value a and label Alpha, the selected values a and z give "Alpha • z": a
        // value without a matching option, or whose option has no label, is shown as it is.
        for (const QString& value : textItems(*payload, "selectedValues")) {
            QString label = value;
            const Json* options = question ? json::exact::at(*question, "options") : nullptr;
            if (options && options->is_array()) {
                for (const Json& option : *options) {
                    if (option.is_object() && json::exact::textIf(option, "value") == value) {
                        label = json::exact::textIf(option, "label").value_or(value);
                        break;
                    }
                }
            }
            labels << label;
        }
        if (!labels.isEmpty()) parts << labels.join(QStringLiteral(" • "));
        if (const auto free = json::exact::textIf(*payload, "freeText"); free && !free->trimmed().isEmpty()) {
            parts << QLatin1Char('"') + free->trimmed() + QLatin1Char('"');
        }
        // Without the type test a null or a text here would make get<bool>() throw.
        if (const Json* confirmed = json::exact::at(*payload, "confirmed"); confirmed && confirmed->is_boolean()) {
            parts << (confirmed->get<bool>() ? QStringLiteral("Confirmed") : QStringLiteral("Declined"));
        }
        // Absent parts leave no separator behind; with all three the line reads: Alpha — "soon" —
        // Confirmed.
        return parts.join(QStringLiteral(" — "));
    }
    if ((payloadKind == QStringLiteral("strategy-draft-v1") || payloadKind == QStringLiteral("strategy-draft-v2"))
        && kind == QStringLiteral("refining")) {
        const auto note = json::exact::textIf(*payload, "refinementNote");
        if (note && !note->trimmed().isEmpty()) return QLatin1Char('"') + note->trimmed() + QLatin1Char('"');
    }
    return {};
}

// How the records of a payload kind appear in the details. The pointers refer to string literals,
// so a copied row stays valid, and a null one makes details() leave that key out. The kind also
// steers details(): "studio" rows get a project id and "updated" rows are reworded.
struct RecordRow {
    const char* kind;
    const char* linkLabel;
    const char* route;
    const char* tag;
};

// A payload kind outside the table gives none, and details() then adds no record rows even when
// the metadata names entities.
std::optional<RecordRow> recordRowFor(const QString& payloadKind)
{
    static const QHash<QString, RecordRow> rows{
        {QStringLiteral("goal-proposal-v1"), {"entity", "Open in Goals", "/goals", nullptr}},
        {QStringLiteral("mandate-proposal-v1"), {"entity", "Open in Decisions", "/decisions", nullptr}},
        {QStringLiteral("input-stream-proposal-v1"), {"entity", "Open in Sources", "/input-streams", nullptr}},
        {QStringLiteral("widget-proposal-v1"), {"entity", nullptr, nullptr, "Pinned"}},
        {QStringLiteral("subject-proposal-v1"), {"entity", nullptr, nullptr, "Watching"}},
        {QStringLiteral("playbook-proposal-v1"), {"entity", "Open in Playbooks", "/profile/playbooks", nullptr}},
        {QStringLiteral("subject-create-prerequisite-v1"), {"entity", nullptr, nullptr, "Created"}},
        {QStringLiteral("source-adapter-prerequisite-v1"), {"entity", nullptr, nullptr, "Connected"}},
        {QStringLiteral("connection-prerequisite-v1"), {"entity", nullptr, nullptr, "Connected"}},
        {QStringLiteral("routine-proposal-v1"), {"entity", nullptr, nullptr, "Scheduled"}},
        {QStringLiteral("sequence-proposal-v1"), {"entity", nullptr, nullptr, "Set up"}},
        {QStringLiteral("project-proposal-v1"), {"entity", "Open in Projects", "/projects", nullptr}},
        {QStringLiteral("story-project-proposal-v1"), {"studio", "Open studio", nullptr, nullptr}},
        {QStringLiteral("manuscript-edit-proposal-v1"), {"updated", nullptr, nullptr, nullptr}},
    };
    const auto found = rows.constFind(payloadKind);
    if (found == rows.constEnd()) return std::nullopt;
    return *found;
}
} // namespace

// An empty or unlisted kind reads as Resolved in the secondary tone. toneValue() compares the tone
// words as text and turns one it does not know into Secondary, so a new tone needs a case there
// too.
Status statusOf(const QString& resolutionKind)
{
    // By the kit's icon names, so the glyphs follow the icon font's own code points.
    const auto status = [](const char* word, const char* tone, const char* icon) {
        return Status{QString::fromLatin1(word), QString::fromLatin1(tone), Icons::glyph(QString::fromLatin1(icon))};
    };
    static const QHash<QString, Status> table{
        {QStringLiteral("answered"), status("Answered", "success", "check")},
        {QStringLiteral("skipped"), status("Skipped", "secondary", "skipForward")},
        {QStringLiteral("approved"), status("Approved", "success", "check")},
        {QStringLiteral("declined"), status("Declined", "declined", "close")},
        {QStringLiteral("refined"), status("Refined", "secondary", "pencil")},
        {QStringLiteral("finalized"), status("Finalized", "success", "check")},
        {QStringLiteral("refining"), status("Refining", "warning", "pencil")},
        {QStringLiteral("expired"), status("Expired", "secondary", "clock")},
        {QStringLiteral("superseded"), status("Overridden", "secondary", "clock")},
        {QStringLiteral("blocked"), status("Blocked", "secondary", "ban")},
    };
    return table.value(resolutionKind, status("Resolved", "secondary", "check"));
}

QString formatDate(const QString& iso)
{
    const std::optional<QDateTime> parsed = json::parseIsoTime(iso);
    // An invalid date has month 0, which would index the month table at -1, so it has to stop
    // here.
    if (!parsed || !parsed->isValid()) return {};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = parsed->toLocalTime();
    const int hour = local.time().hour();
    // Midnight and noon both show as 12: at five past, hour 0 gives 12:05 AM, hour 12 gives 12:05
    // PM and hour 15 gives 3:05 PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(local.date().day()) + QLatin1Char(' ') + QString::fromLatin1(months[local.date().month() - 1])
           + QLatin1Char(' ') + QString::number(local.date().year()) + QStringLiteral(" at ") + QString::number(hour12)
           + QLatin1Char(':') + QStringLiteral("%1").arg(local.time().minute(), 2, 10, QLatin1Char('0'))
           + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// The rows are added in display order: the ending, the answer, the records, then the quoted text.
// Metadata that cannot be parsed counts as an empty object, so the content can still give a quote;
// valid JSON of another type, such as an array, gives no rows at all.
QVariantList details(const QString& metadataJson, const QString& content, const QString& statusText)
{
    const Json meta = json::parse(metadataJson.toUtf8()).value_or(Json::object());
    if (!meta.is_object()) return {};
    const auto kind = json::exact::textIf(meta, "resolutionKind");
    const auto payloadKind = json::exact::textIf(meta, "payloadKind");
    const Status status = statusOf(kind.value_or(QString()));
    QVariantList rows;
    // This exact status replaces the resolver and time rows, even when the metadata holds both.
    if (statusText == QLatin1String("EXPIRED")) {
        rows << detailRow("expired", QStringLiteral("Action expired (no response)"));
    } else {
        if (const auto by = json::exact::textIf(meta, "resolvedBy")) rows << detailRow("resolver", status.word + QStringLiteral(" by ") + *by);
        if (const auto at = json::exact::textIf(meta, "resolvedAt")) rows << detailRow("time", formatDate(*at));
    }
    if (const QString summary = answerSummary(meta, payloadKind, kind); !summary.isEmpty()) rows << detailRow("summary", summary);

    const std::optional<RecordRow> record = payloadKind ? recordRowFor(*payloadKind) : std::nullopt;
    const QStringList ids = textItems(meta, "resolvedEntityIds");
    const QStringList names = textItems(meta, "resolvedEntityNames");
    if (record && !(ids.isEmpty() && names.isEmpty())) {
        rows << detailRow("gap", QString());
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The kind is a C string, so it is compared by content, not by address. "updated" has
            // no form in fromName(), which is why its row goes out as "entity".
            if (qstrcmp(record->kind, "updated") == 0) {
                rows << detailRow("entity", QStringLiteral("Updated \"") + names[i] + QLatin1Char('"'));
                continue;
            }
            QVariantMap row = detailRow(record->kind, names[i]);
            if (record->linkLabel) row.insert(QStringLiteral("linkLabel"), QString::fromLatin1(record->linkLabel));
            if (record->route) row.insert(QStringLiteral("route"), QString::fromLatin1(record->route));
            if (record->tag) row.insert(QStringLiteral("tag"), QString::fromLatin1(record->tag));
            // Names and ids are paired by position. With two names and one id the second row gets
            // an empty projectId, for which StudioOpenLink::open() goes to the projects page.
            if (qstrcmp(record->kind, "studio") == 0) row.insert(QStringLiteral("projectId"), i < ids.size() ? ids[i] : QString());
            rows << row;
        }
    }
    // The text that replaces an unanswered interrupt starts with the clock mark.
    if (!content.isEmpty() && !content.startsWith(QStringLiteral("⏰"))) rows << detailRow("quote", content);
    return rows;
}

} // namespace resolved_interrupt

ResolvedInterruptModel::ResolvedInterruptModel(DioClient& http, std::function<Router*()> router, QObject* parent)
    : QObject(parent)
    , m_studio(new StudioOpenLink(http, std::move(router), this))
{
}

void ResolvedInterruptModel::setMetadataJson(const QString& value)
{
    if (value == m_metadataJson) return;
    m_metadataJson = value;
    rebuild();
}

void ResolvedInterruptModel::setContent(const QString& value)
{
    if (value == m_content) return;
    m_content = value;
    rebuild();
}

// Both inputs feed the details, so a change of either recomputes everything. The members are set
// before changed() is emitted, because that one signal announces all the properties and a reader
// must not meet a new status beside old rows.
void ResolvedInterruptModel::rebuild()
{
    const Json meta = json::parse(m_metadataJson.toUtf8()).value_or(Json::object());
    const auto kind = meta.is_object() ? json::exact::textIf(meta, "resolutionKind") : std::nullopt;
    const auto status = meta.is_object() ? json::exact::textIf(meta, "interruptStatus") : std::nullopt;
    m_status = resolved_interrupt::statusOf(kind.value_or(QString()));
    m_details = resolved_interrupt::details(m_metadataJson, m_content, status.value_or(QString()));
    Q_EMIT changed();
}

StudioOpenLink::StudioOpenLink(DioClient& http, std::function<Router*()> router, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_router(std::move(router))
{
}

// Whether the link is opening is derived from the id, so one signal covers both properties.
void StudioOpenLink::setOpeningId(const QString& id)
{
    if (id == m_openingId) return;
    m_openingId = id;
    Q_EMIT openingChanged();
}

void StudioOpenLink::open(const QString& projectId)
{
    // Captures a copy of the router function and not the link, so the coroutine can keep it. The
    // router is asked for at the moment of navigation, and nothing happens when there is none.
    const auto goProjects = [router = m_router] {
        if (Router* r = router ? router() : nullptr) r->go(QStringLiteral("/projects"));
    };
    if (projectId.trimmed().isEmpty()) {
        goProjects();
        return;
    }
    // A second call during a fetch is dropped, whichever project it names.
    if (opening()) return;
    setOpeningId(projectId);
    // What the coroutine needs comes in as parameters, which its frame keeps. Captures would live
    // in the temporary lambda, which is gone by the time the fetch resumes.
    detach([](QPointer<StudioOpenLink> self, DioClient& http, QString id, std::function<void()> fallback) -> QCoro::Task<void> {
        std::optional<Project> project;
        bool failed = false;
        try {
            project = co_await ProjectsService::getProject(http, id);
        } catch (...) {
            failed = true;
        }
        // The link can be destroyed during the fetch; then there is neither a navigation nor a
        // fallback.
        if (!self) co_return;
        // Cleared before navigating, so the link is ready again on each path below.
        self->setOpeningId(QString());
        if (failed || !project || !project->hasManuscript || !project->manuscriptFileUploadId) {
            fallback();
            co_return;
        }
        if (Router* router = self->m_router ? self->m_router() : nullptr) {
            ManuscriptOpenPayload payload;
            payload.projectId = project->id.isEmpty() ? id : project->id;
            router->push(QStringLiteral("/documents/manuscript/") + pathSegment(*project->manuscriptFileUploadId) + QStringLiteral("/editor"),
                         QVariant::fromValue(payload));
        }
    }(QPointer<StudioOpenLink>(this), m_http, projectId, goProjects), QStringLiteral("[StudioOpenLink] open"));
}

// Has to list each kind that detailRow() is called with; an unknown one becomes Other.
ResolvedDetail::Value ResolvedDetail::fromName(const QString& kind)
{
    static const QHash<QString, Value> forms{
        {QStringLiteral("expired"), Expired}, {QStringLiteral("resolver"), Resolver},
        {QStringLiteral("time"), Time},       {QStringLiteral("summary"), Summary},
        {QStringLiteral("gap"), Gap},         {QStringLiteral("entity"), Entity},
        {QStringLiteral("studio"), Studio},   {QStringLiteral("quote"), Quote},
    };
    return forms.value(kind, Other);
}
