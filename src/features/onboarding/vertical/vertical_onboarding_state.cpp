/*
 * Implements the answers list and the state record as values that are copied and changed, and
 * converts the record to and from JSON. Reading is more forgiving than writing: a bad answer or
 * time is skipped, while a wrongly typed vertical id rejects the record. Times go through one text
 * form in local time, which the parser reads back along with several looser forms.
 */
#include "features/onboarding/vertical/vertical_onboarding_state.h"

#include "utils/json.h"

#include <QRegularExpression>
#include <QTimeZone>

std::optional<QString> VerticalSelections::value(const QString& key) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first == key) return entry.second;
    }
    return std::nullopt;
}

VerticalSelections VerticalSelections::with(const QString& key, const QString& value) const
{
    VerticalSelections out = *this;
    // Overwriting in place keeps both the order and one entry per key: a=1, b=2 with a set to 3
    // gives a=3, b=2.
    for (Entry& entry : out.m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return out;
        }
    }
    out.m_entries.append({key, value});
    return out;
}

VerticalSelections VerticalSelections::without(const QString& key) const
{
    VerticalSelections out;
    for (const Entry& entry : m_entries) {
        if (entry.first != key) out.m_entries.append(entry);
    }
    return out;
}

// An absent argument means "keep", so nullopt cannot clear a field, but an empty
// VerticalSelections does replace the answers.
VerticalOnboardingState VerticalOnboardingState::copyWith(std::optional<QString> verticalId,
                                                          std::optional<VerticalSelections> selections,
                                                          std::optional<QDateTime> completedAt) const
{
    VerticalOnboardingState out = *this;
    if (verticalId) out.verticalId = std::move(verticalId);
    if (selections) out.selections = std::move(*selections);
    if (completedAt) out.completedAt = std::move(completedAt);
    return out;
}

bool VerticalOnboardingState::operator==(const VerticalOnboardingState& other) const
{
    return verticalId == other.verticalId && selections == other.selections && completedAt == other.completedAt;
}

QString verticalCompletedAtText(const QDateTime& time)
{
    // The text carries no zone, so the time has to be converted to local before it is written.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> parseVerticalCompletedAt(const QString& raw)
{
    QString text = raw.trimmed();
    // A blank between date and time is read as the "T".
    static const QRegularExpression dateBlankTime(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d)"));
    // The digit after the blank is required and put back: "2026-03-04 05:06" becomes
    // "2026-03-04T05:06".
    text.replace(dateBlankTime, QStringLiteral("\\1T\\2"));
    // Digits past the milliseconds (microseconds) are dropped: the time keeps milliseconds.
    static const QRegularExpression longFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    // ".089123Z" becomes ".089Z": the digits are cut, not rounded, and a zone after them survives.
    text.replace(longFraction, QStringLiteral("\\1"));
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid()) return std::nullopt;
        // A date alone means the first moment of that local day, which is not 00:00 where a clock
        // change skips midnight.
        time = date.startOfDay();
    }
    // A time given with a zone is shown and kept in local time.
    return time.timeSpec() == Qt::LocalTime ? time : time.toLocalTime();
}

VerticalOnboardingState VerticalOnboardingState::fromJson(const Json& saved)
{
    VerticalOnboardingState state;
    if (!saved.is_object()) throw json::TypeError("type error: the vertical onboarding state should be an object");
    if (const auto it = saved.find("verticalId"); it != saved.end()) {
        // Null and a missing key both leave the vertical unchosen.
        if (it->is_string()) state.verticalId = json::toQt(it->get<std::string>());
        else if (!it->is_null()) throw json::TypeError("type error: \"verticalId\" should be a string or null");
    }
    if (const auto it = saved.find("selections"); it != saved.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            // Entries are judged one by one, so a number among the answers is dropped and the
            // others stay.
            if (value.is_string()) state.selections = state.selections.with(json::toQt(key), json::toQt(value.get<std::string>()));
        }
    }
    // Text that does not parse leaves the flow not completed, without rejecting the vertical and
    // the answers.
    if (const auto it = saved.find("completedAt"); it != saved.end() && it->is_string())
        state.completedAt = parseVerticalCompletedAt(json::toQt(it->get<std::string>()));
    return state;
}

Json VerticalOnboardingState::toJson() const
{
    Json selectionsJson = Json::object();
    for (const auto& [key, value] : selections.entries()) selectionsJson[json::toStd(key)] = json::toStd(value);
    Json out = Json::object();
    out["verticalId"] = json::textOrNull(verticalId);
    out["selections"] = std::move(selectionsJson);
    // Absent values are written as null, which fromJson() reads back as absent.
    out["completedAt"] = completedAt ? Json(json::toStd(verticalCompletedAtText(*completedAt))) : Json(nullptr);
    return out;
}
