/*
 * Shapes a section's draft data and the card's own view state into QVariantMaps that QML can bind
 * to. sectionView() assembles the whole card: the connect controls, the visible rows through
 * trackingRowView(), and the fields for adding entries. catalogRow() does the same for a catalog
 * entry. The functions keep no state between calls, so what is running, requested or expanded must
 * be passed in each time, and the maps must be rebuilt after a change.
 */
#include "features/onboarding/plans/tracking_section_card.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVariantList>

#include <algorithm>

namespace tracking_card {

namespace {

constexpr const char* kAsItHappens = "as it happens";
constexpr const char* kPickADate = "Pick a date";

using Look = TrackingCardLook;

// The C locale counts as English so that it gets the same fixed date form.
bool trackingLocaleIsEnglish(const QLocale& locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

// cadenceMinutes is optional, and an empty one equals no choice, so a row without a cadence has
// nothing selected.
QVariantList cadenceChoiceItems(const TrackingRow& row)
{
    QVariantList items;
    for (const CadenceChoice& choice : row.cadenceOptions) {
        items.append(QVariantMap{{"value", choice.value},
                                 {"label", choice.label},
                                 {"icon", "clock"},
                                 {"enabled", true},
                                 {"selected", row.cadenceMinutes == choice.value}});
    }
    return items;
}

// The cadence look is settled by precedence: a date row shows no cadence, then automatic wins over
// the choices, then a row without choices gets plain text, and only what remains is a chip. A date
// row that is also marked automatic therefore has an empty label. Stripes follow the shown
// position, starting with the second row.
QVariantMap trackingRowView(const TrackingRowDraft& row, int index, int shownPosition)
{
    Look::Cadence cadence = Look::Cadence::CadenceChip;
    QString label = cadenceLabel(row);
    if (row.isDateRow) {
        cadence = Look::Cadence::CadencePlain;
        label.clear();
    } else if (row.automatic) {
        cadence = Look::Cadence::CadenceAutomatic;
        label = QStringLiteral("automatic");
    } else if (row.cadenceOptions.isEmpty()) {
        cadence = Look::Cadence::CadencePlain;
        label = QString::fromLatin1(kAsItHappens);
    }
    // A date row without a title falls back to its source, as other rows do.
    const QString text = row.isDateRow && row.title ? *row.title : row.source;
    return QVariantMap{{"index", index},
                       {"text", text},
                       {"why", row.why},
                       {"ticked", row.ticked},
                       // A date row is always tickable, whatever the server said.
                       {"automatic", row.automatic && !row.isDateRow},
                       {"striped", shownPosition % 2 == 1},
                       {"isDate", row.isDateRow},
                       {"dateLabel", row.isDateRow ? formatTrackingDate(row.date) : QString()},
                       {"cadence", QVariant::fromValue(cadence)},
                       {"cadenceLabel", label},
                       {"choices", cadence == Look::Cadence::CadenceChip ? cadenceChoiceItems(row) : QVariantList()}};
}

} // namespace

QString formatTrackingDay(const QDate& day, const QLocale& locale)
{
    if (!day.isValid()) return {};
    if (trackingLocaleIsEnglish(locale)) return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d, yyyy"));
    // Qt has no medium date: the long one without its weekday, with the month abbreviated.
    static const QRegularExpression weekday(QStringLiteral("d{4}[\\s,]*"));
    // For example, "dddd, d. MMMM yyyy" loses "dddd, " and becomes "d. MMM yyyy". The expression
    // needs four d's in a row, so the day number survives. The later trim removes a space left
    // behind when the weekday stood last.
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    pattern.remove(weekday);
    pattern.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return locale.toString(day, pattern.trimmed());
}

QString formatTrackingDate(const std::optional<QString>& text, const QLocale& locale)
{
    if (!text || text->isEmpty()) return {};
    // A calendar date names a day, not a moment: read as a moment (midnight UTC) it would fall
    // on the day before west of UTC.
    static const QRegularExpression calendarDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (calendarDate.match(*text).hasMatch()) {
        const QDate day = QDate::fromString(*text, Qt::ISODate);
        // The expression checks only the shape: "2025-13-40" matches but is no real day, so the
        // text is shown as it came.
        return day.isValid() ? formatTrackingDay(day, locale) : *text;
    }
    QDateTime moment = QDateTime::fromString(*text, Qt::ISODateWithMs);
    // Text that cannot be read as a time is returned unchanged rather than blanked, so the row
    // still shows what was stored.
    if (!moment.isValid()) return *text;
    return formatTrackingDay(moment.toLocalTime().date(), locale);
}

// Keys are compared exactly, case included; an unlisted key gets the general hint at the end.
QString addHintForSection(const QString& key)
{
    static const struct {
        const char* key;
        const char* hint;
    } hints[] = {
        {"news", "Add a news feed URL or keyword"},   {"twitter", "Add an X handle"},
        {"instagram", "Add an Instagram username"},   {"facebook", "Add a Facebook page URL"},
        {"linkedin", "Add a LinkedIn profile URL"},   {"youtube", "Add a YouTube channel URL"},
        {"reddit", "Add a Reddit community URL"},     {"invoices", "Add something to track"},
        {"reviews", "Add a review source"},           {"messages", "Add a phone number or handle"},
    };
    for (const auto& row : hints)
        if (key == QLatin1String(row.key)) return QString::fromLatin1(row.hint);
    return QStringLiteral("Add something to watch");
}

// 1 gives "1 more row" and 3 gives "3 more rows"; nothing hidden gives an empty label.
QString moreRowsLabel(int hidden)
{
    if (hidden <= 0) return {};
    return QString::number(hidden) + QStringLiteral(" more row") + (hidden == 1 ? QString() : QStringLiteral("s"));
}

// A cadence that matches none of the row's choices is still shown, as bare minutes: 45 reads
// "45m".
QString cadenceLabel(const TrackingRow& row)
{
    if (!row.cadenceMinutes) return QString::fromLatin1(kAsItHappens);
    for (const CadenceChoice& choice : row.cadenceOptions)
        if (choice.value == *row.cadenceMinutes) return choice.label;
    return QString::number(*row.cadenceMinutes) + QLatin1Char('m');
}

QVariantMap sectionView(const TrackingSectionDraft& section, const TrackingCardView& view,
                        const std::optional<QString>& connectingProvider, bool busy, const QDate& today)
{
    QVariantMap out{{"key", section.key},
                    {"title", section.title},
                    {"line", section.line},
                    {"isDates", section.isDates()}};

    Look::Connect connect = Look::Connect::NoConnect;
    QVariantList chips;
    QVariantMap single;
    // One provider being connected makes the whole section busy, so a second connection cannot be
    // started from its other chips meanwhile.
    busy = busy || connectingProvider.has_value();
    const auto stateOf = [&connectingProvider](const TrackingConnectProviderDraft& p) {
        // Tested before the running state, so a provider that is already connected reads as done
        // even while it is named as the connecting one.
        if (p.connected) return Look::ConnectState::ConnectDone;
        if (connectingProvider == p.provider) return Look::ConnectState::ConnectRunning;
        return Look::ConnectState::ConnectOffered;
    };
    // Without a mode or without providers the section offers no connect control. The emptiness
    // test also guards the first() call below, which needs a non-empty list.
    if (section.connectMode && !section.providers.isEmpty()) {
        if (*section.connectMode == QLatin1String("choice")) {
            connect = Look::Connect::ConnectChoice;
            for (const TrackingConnectProviderDraft& p : section.providers)
                chips.append(QVariantMap{{"provider", p.provider},
                                         {"displayName", p.displayName},
                                         {"state", QVariant::fromValue(stateOf(p))},
                                         {"tappable", !busy && !p.connected}});
        } else {
            // Any mode other than "choice" lands here and offers just the first provider; the rest
            // of the list is not shown.
            connect = Look::Connect::ConnectSingle;
            const TrackingConnectProviderDraft& first = section.providers.first();
            single = QVariantMap{{"provider", first.provider},
                                 {"state", QVariant::fromValue(stateOf(first))},
                                 {"enabled", !busy}};
        }
    }
    out.insert("connect", QVariant::fromValue(connect));
    out.insert("chips", chips);
    out.insert("single", single);

    const int total = int(section.rows.size());
    // When the section has no more than kShownRows rows, or showAll is set, shown equals total and
    // the "more" label comes out empty.
    const int shown = view.showAll ? total : std::min(total, kShownRows);
    QVariantList rows;
    // The visible rows are the start of the list, so the index in the section and the shown
    // position are the same number.
    for (int i = 0; i < shown; ++i) rows.append(trackingRowView(section.rows.at(i), i, i));
    out.insert("rows", rows);
    out.insert("moreLabel", moreRowsLabel(total - shown));
    out.insert("empty", total == 0);

    out.insert("addHint", addHintForSection(section.key));
    out.insert("addText", view.addText);
    out.insert("addDateOpen", view.addDateOpen);
    out.insert("dateTitle", view.dateTitle);
    out.insert("pickedLabel", view.pickedDate ? formatTrackingDay(*view.pickedDate) : QString::fromLatin1(kPickADate));
    // With no date picked, the label invites a choice while the picker opens on today. The date is
    // wrapped as local midnight to give a full date and time.
    out.insert("pickInitial", QDateTime(view.pickedDate.value_or(today), QTime(0, 0)));
    return out;
}

QVariantMap catalogRow(const TrackingCatalogEntry& entry, const std::optional<QString>& requestingKey, bool busy,
                       const QSet<QString>& requestedKeys)
{
    Look::Request state = Look::Request::RequestOffered;
    QString label = entry.isSetUp() ? QStringLiteral("Set this up for me") : QStringLiteral("Connect");
    // Tested before the running state, so an entry already among the requested ones reads as done
    // even if its key is still the requesting one.
    if (requestedKeys.contains(entry.key)) {
        state = Look::Request::RequestDone;
        label = entry.isSetUp() ? QStringLiteral("On it") : QStringLiteral("Requested");
    } else if (requestingKey == entry.key) {
        // Only the state changes here; the label keeps the offer's wording while the request runs.
        state = Look::Request::RequestRunning;
    }
    // A request for any entry disables this one too, which keeps requests to one at a time across
    // the catalog.
    return QVariantMap{{"key", entry.key},
                       {"title", entry.title},
                       {"line", entry.line},
                       {"state", QVariant::fromValue(state)},
                       {"label", label},
                       {"enabled", !busy && !requestingKey.has_value()}};
}

} // namespace tracking_card
