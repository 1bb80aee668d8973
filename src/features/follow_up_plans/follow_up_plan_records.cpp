#include "features/follow_up_plans/follow_up_plan_records.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <algorithm>
#include <array>

namespace {

QString followUpPlanAnyText(const Json& json, std::string_view key)
{
    return json::exact::optAsText(json, key).value_or(QString());
}

template<typename T, std::size_t N>
T followUpPlanWordValue(const std::optional<QString>& word, const std::array<const char*, N>& words, T fallback)
{
    const QString upper = word.value_or(QString()).toUpper();
    for (std::size_t i = 0; i < N; ++i)
        if (upper == QLatin1String(words[i])) return static_cast<T>(i);
    return fallback;
}

constexpr std::array<const char*, 3> kSequenceWords{"ACTIVE", "PAUSED", "ARCHIVED"};
constexpr std::array<const char*, 6> kEnrollmentWords{"ACTIVE", "WAITING", "PAUSED", "REPLIED", "COMPLETED", "STOPPED"};

// Floor division: -1 minute is day -1, not day 0.
int followUpPlanDay(int offsetMinutes)
{
    const int day = offsetMinutes / 1440;
    return (offsetMinutes % 1440 != 0 && offsetMinutes < 0) ? day - 1 : day;
}

// A non-empty text that parses as ISO-8601; any other value gives none.
std::optional<QDateTime> followUpPlanTime(const Json& json, std::string_view key)
{
    const std::optional<QString> text = json::exact::textIf(json, key);
    if (!text || text->isEmpty()) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

template<typename Step>
QList<Step> followUpPlanSteps(const Json& json)
{
    QList<Step> steps;
    const Json* list = json::exact::listIf(json, "steps");
    if (!list) return steps;
    for (const Json& item : *list)
        if (item.is_object()) steps.append(Step::fromJson(item));
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
    return steps;
}

} // namespace

namespace sequence_status {
SequenceStatus fromWire(const std::optional<QString>& word)
{
    return followUpPlanWordValue(word, kSequenceWords, SequenceStatus::unknown);
}
QString wire(SequenceStatus status)
{
    const auto i = static_cast<std::size_t>(status);
    return QLatin1String(i < kSequenceWords.size() ? kSequenceWords[i] : "ACTIVE");
}
} // namespace sequence_status

namespace enrollment_status {
EnrollmentStatus fromWire(const std::optional<QString>& word)
{
    return followUpPlanWordValue(word, kEnrollmentWords, EnrollmentStatus::unknown);
}
QString wire(EnrollmentStatus status)
{
    const auto i = static_cast<std::size_t>(status);
    return QLatin1String(i < kEnrollmentWords.size() ? kEnrollmentWords[i] : "ACTIVE");
}
} // namespace enrollment_status

int SequenceStep::day() const { return followUpPlanDay(offsetMinutes); }

SequenceStep SequenceStep::fromJson(const Json& json)
{
    SequenceStep s;
    s.order = json::exact::optTruncatedInt(json, "order").value_or(0);
    s.offsetMinutes = json::exact::optTruncatedInt(json, "offsetMinutes").value_or(0);
    s.brief = json::exact::optText(json, "brief");
    (void)json::exact::optText(json, "channel"); // checked, not kept
    return s;
}

Sequence Sequence::fromJson(const Json& json)
{
    Sequence p;
    p.id = followUpPlanAnyText(json, "id");
    const std::optional<QString> name = json::exact::optText(json, "name");
    if (name && !name->trimmed().isEmpty()) p.name = *name;
    p.status = sequence_status::fromWire(json::exact::optText(json, "status"));
    p.description = json::exact::optText(json, "description");
    p.steps = followUpPlanSteps<SequenceStep>(json);
    p.stopOnReply = json::exact::optBool(json, "stopOnReply").value_or(true);
    p.maxSteps = json::exact::optTruncatedInt(json, "maxSteps");
    if (const Json* count = json::exact::objectIf(json, "_count")) p.enrollmentCount = json::exact::optTruncatedInt(*count, "enrollments");
    return p;
}

QString SequenceEnrollment::displayContact() const
{
    const QString name = contactName.value_or(QString()).trimmed();
    if (!name.isEmpty()) return name;
    const QString email = contactEmail.value_or(QString()).trimmed();
    if (!email.isEmpty()) return email;
    return QStringLiteral("Unnamed contact");
}

SequenceEnrollment SequenceEnrollment::fromJson(const Json& json)
{
    SequenceEnrollment e;
    e.id = followUpPlanAnyText(json, "id");
    e.status = enrollment_status::fromWire(json::exact::optText(json, "status"));
    e.currentStep = json::exact::optTruncatedInt(json, "currentStep").value_or(0);
    if (const Json* contact = json::exact::objectIf(json, "contact")) {
        e.contactName = json::exact::optText(*contact, "name");
        e.contactEmail = json::exact::optText(*contact, "email");
    }
    e.stage = json::exact::optText(json, "stage");
    e.nextFireAt = followUpPlanTime(json, "nextFireAt");
    e.lastTouchAt = followUpPlanTime(json, "lastTouchAt");
    return e;
}

int FollowUpPlanLibraryStep::day() const { return followUpPlanDay(offsetMinutes); }

FollowUpPlanLibraryStep FollowUpPlanLibraryStep::fromJson(const Json& json)
{
    FollowUpPlanLibraryStep s;
    s.order = json::exact::optTruncatedInt(json, "order").value_or(0);
    s.offsetMinutes = json::exact::optTruncatedInt(json, "offsetMinutes").value_or(0);
    s.brief = json::exact::optAsText(json, "brief");
    return s;
}

FollowUpPlanLibraryDetail FollowUpPlanLibraryDetail::fromJson(const Json& json)
{
    FollowUpPlanLibraryDetail d;
    d.title = followUpPlanAnyText(json, "title");
    d.summary = followUpPlanAnyText(json, "summary");
    d.category = followUpPlanAnyText(json, "category");
    d.stopOnReply = json::exact::optBool(json, "stopOnReply").value_or(true);
    d.steps = followUpPlanSteps<FollowUpPlanLibraryStep>(json);
    return d;
}

FollowUpPlanImportResult FollowUpPlanImportResult::fromJson(const Json& json)
{
    FollowUpPlanImportResult r;
    r.sequenceId = json::exact::optAsText(json, "sequenceId");
    r.created = json::exact::boolIf(json, "created").value_or(false);
    return r;
}
