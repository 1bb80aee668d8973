/*
 * Decodes a period report and splits its content into bullet points. Both bullet methods work on
 * the same trimmed, non-blank lines, and bulletLines relies on isBulletedContent having found the
 * marker on each of them before it cuts.
 */
#include "models/period_activity_report.h"

#include "utils/json_read.h"

namespace {

const QString kBullet = QStringLiteral("\u2022 ");

QStringList nonEmptyLines(const std::optional<QString>& content)
{
    QStringList out;
    if (!content) return out;
    for (const QString& piece : content->split(QLatin1Char('\n'))) {
        const QString line = piece.trimmed();
        if (!line.isEmpty()) out << line;
    }
    return out;
}

} // namespace

PeriodActivityReport PeriodActivityReport::fromJson(const Json& json)
{
    namespace jx = json::exact;
    PeriodActivityReport r;
    const std::optional<QString> status = jx::optText(json, "status");
    // An absent status compares unequal to the text and so gives empty.
    r.status = status == QLatin1String("ready") ? PeriodReportStatus::ready : PeriodReportStatus::empty;
    const std::optional<QString> scope = jx::optText(json, "scope");
    if (scope == QLatin1String("subject")) r.scope = PeriodReportScope::subject;
    else if (scope == QLatin1String("module")) r.scope = PeriodReportScope::module;
    if (const std::optional<QString> at = jx::textIf(json, "generatedAt")) {
        const std::optional<QDateTime> parsed = json::parseIsoTime(*at);
        // A time that does not parse leaves the field unset and the rest of the report usable.
        if (parsed && parsed->isValid()) r.generatedAt = parsed;
    }
    r.content = jx::optText(json, "content");
    r.title = jx::optText(json, "title");
    r.subjectName = jx::optText(json, "subjectName");
    return r;
}

// The window has no influence on the result, so its parameter carries no name.
PeriodActivityReport PeriodActivityReport::emptyForWindow(const QString&)
{
    PeriodActivityReport r;
    r.status = PeriodReportStatus::empty;
    r.scope = PeriodReportScope::subject;
    return r;
}

bool PeriodActivityReport::isBulletedContent() const
{
    const QStringList lines = nonEmptyLines(content);
    if (lines.isEmpty()) return false;
    // One line without the marker makes the whole content plain text. Lines arrive trimmed, so a
    // lone "•" has lost its blank and does not match.
    for (const QString& line : lines)
        if (!line.startsWith(kBullet)) return false;
    return true;
}

QStringList PeriodActivityReport::bulletLines() const
{
    if (!isBulletedContent()) return {};
    QStringList out;
    for (const QString& line : nonEmptyLines(content)) {
        // The marker is two UTF-16 units, the bullet and one blank. The loop below drops further
        // blanks, so "•   Sent" gives "Sent".
        QString rest = line.mid(2);
        qsizetype start = 0;
        while (start < rest.size() && rest.at(start).isSpace()) ++start;
        out << rest.mid(start);
    }
    return out;
}
