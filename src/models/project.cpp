/*
 * Decodes projects with their members and context files, and turns statuses and dates into text
 * for the wire or the screen. Each fromJson starts from a default object and fills it key by key;
 * Project and ProjectContext hand nested maps to the decoders of their parts. Two kinds of reader
 * are mixed on purpose of the field: optText throws on a value that is neither text nor null,
 * while times that cannot be read are simply left unset.
 */
#include "models/project.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace jx = json::exact;

namespace {

// An absent id gives "" and no error, so a record without one still decodes.
QString projectIdText(const Json& json, std::string_view key) { return jx::optAsText(json, key).value_or(QString()); }

std::optional<QDateTime> projectTime(const Json& json, std::string_view key)
{
    // Absent, not text and not parseable all end as none, so a bad time does not cost the whole
    // project.
    const std::optional<QString> text = jx::textIf(json, key);
    if (!text) return std::nullopt;
    return json::parseIsoTime(*text);
}

qint64 projectCount(const Json& json, std::string_view key) { return jx::optTruncated(json, key).value_or(0); }

} // namespace

ProjectStatus projectStatusFromWire(const QString& text)
{
    // Case does not matter: "Done" and "done" are the same status. An unfamiliar text gets its own
    // value and is not taken for active.
    const QString wire = text.toLower();
    if (wire == QLatin1String("active")) return ProjectStatus::active;
    if (wire == QLatin1String("done")) return ProjectStatus::done;
    if (wire == QLatin1String("abandoned")) return ProjectStatus::abandoned;
    return ProjectStatus::unknown;
}

QString projectStatusWire(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::done: return QStringLiteral("done");
    case ProjectStatus::abandoned: return QStringLiteral("abandoned");
    case ProjectStatus::active:
    // Unknown shares the text of active, so the mapping is not reversible: a status read as
    // unknown is written as "active".
    case ProjectStatus::unknown: break;
    }
    return QStringLiteral("active");
}

QString projectStatusLabel(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::active: return QStringLiteral("Active");
    case ProjectStatus::done: return QStringLiteral("Done");
    // Labels are for display only: projectStatusFromWire would read "Set aside" as unknown.
    case ProjectStatus::abandoned: return QStringLiteral("Set aside");
    case ProjectStatus::unknown: break;
    }
    return QStringLiteral("Unknown");
}

ProjectMemberCounts ProjectMemberCounts::fromJson(const Json& json)
{
    ProjectMemberCounts c;
    c.note = projectCount(json, "note");
    c.routine = projectCount(json, "routine");
    c.sequence = projectCount(json, "sequence");
    c.subject = projectCount(json, "subject");
    c.task = projectCount(json, "task");
    return c;
}

Project Project::fromJson(const Json& json)
{
    Project p;
    p.id = projectIdText(json, "id");
    const std::optional<QString> name = jx::optText(json, "name");
    // A name of blanks counts as missing, but a real one is kept untrimmed.
    p.name = name && !name->trimmed().isEmpty() ? *name : QStringLiteral("Untitled project");
    p.status = projectStatusFromWire(jx::text(json, "status"));
    p.brief = jx::optText(json, "brief");
    // Stays the text that was sent, unlike the two times below, which are parsed.
    p.targetDate = jx::optText(json, "targetDate");
    p.createdAt = projectTime(json, "createdAt");
    p.updatedAt = projectTime(json, "updatedAt");
    // Anything but a map leaves the counts at their initial value.
    if (const Json* counts = jx::objectIf(json, "memberCounts")) p.memberCounts = ProjectMemberCounts::fromJson(*counts);
    p.hasManuscript = jx::boolIf(json, "hasManuscript").value_or(false);
    p.manuscriptFileUploadId = jx::optText(json, "manuscriptFileUploadId");
    p.manuscriptFileName = jx::optText(json, "manuscriptFileName");
    return p;
}

ProjectMember ProjectMember::fromJson(const Json& json)
{
    ProjectMember m;
    m.id = projectIdText(json, "id");
    m.memberKind = jx::text(json, "memberKind");
    // Unlike the id above it stays none when absent, so a member that refers to nothing can be
    // recognised.
    m.memberId = jx::optAsText(json, "memberId");
    m.memberName = jx::text(json, "memberName", QStringLiteral("Unnamed"));
    m.role = jx::optText(json, "role");
    m.createdAt = projectTime(json, "createdAt");
    return m;
}

ProjectContextFile ProjectContextFile::fromJson(const Json& json)
{
    ProjectContextFile f;
    f.id = projectIdText(json, "id");
    f.name = jx::text(json, "name", QStringLiteral("Unnamed file"));
    f.url = jx::optText(json, "url");
    f.mimeType = jx::optText(json, "mimeType");
    // Keeps none for an absent size, where projectCount would turn the same reader's none into 0.
    f.sizeBytes = jx::optTruncated(json, "sizeBytes");
    return f;
}

ProjectContext ProjectContext::fromJson(const Json& json)
{
    ProjectContext c;
    c.summary = jx::optText(json, "summary");
    // Without a list the files stay empty; entries that are no maps are skipped and the order of
    // the others is kept.
    if (const Json* files = jx::listIf(json, "files")) {
        for (const Json& file : *files)
            if (file.is_object()) c.files.append(ProjectContextFile::fromJson(file));
    }
    return c;
}

QString formatProjectDate(const QString& text)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // QDate reads the date of a longer text too: only a text of exactly a date is a date alone.
    QDate date = text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
    // Reached with an invalid date both for longer texts and for ten characters that are no date;
    // either gets a second try as a time.
    if (!date.isValid()) {
        const std::optional<QDateTime> time = json::parseIsoTime(text);
        // Text that is neither a date nor a time is shown as it came. A time of 23:30 at offset
        // -02:00 is 01:30 in UTC, so the next day's date is shown.
        if (!time) return text;
        // A time with a zone is shown by its UTC date, one without by the date as written.
        date = time->timeSpec() == Qt::LocalTime ? time->date() : time->toUTC().date();
    }
    // month() counts from 1 and the table from 0, so March is months[2]. The fixed table keeps the
    // names English in any locale, and the day gets no leading zero.
    return QString::number(date.day()) + QLatin1Char(' ') + QLatin1String(months[date.month() - 1]) + QLatin1Char(' ')
        + QString::number(date.year());
}
