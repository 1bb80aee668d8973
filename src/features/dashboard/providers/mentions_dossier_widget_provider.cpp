/*
 * Presents the latest mentions report, or the one in progress, as a card with its own title,
 * subtitle and route. readDossier gathers the report fields into a DossierState, which both
 * hasWidgets and buildCard consult, so they decide alike whether there is a card. The title,
 * summary and route helpers then each read that state or its latest report. Their results replace
 * the fixed values that makeWidgetCard put on the card.
 */
#include "features/dashboard/providers/mentions_dossier_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

#include <QUrl>

#include <algorithm>

namespace {

// A view of the module's data for the length of one call. The pointers lead into the Json that was
// read and own nothing, so the state must not outlive it.
struct DossierState {
    bool hasReport = false;
    const Json* pendingReport = nullptr;
    const Json* latestReport = nullptr;

    // A latestReport without hasReport or a pending report is not enough for a card.
    bool shows() const { return hasReport || pendingReport; }
};

DossierState readDossier(const Json& data)
{
    DossierState state;
    state.hasReport = json::exact::optBool(data, "hasReport").value_or(false);
    state.pendingReport = json::exact::optObject(data, "pendingReport");
    state.latestReport = json::exact::optObject(data, "latestReport");
    return state;
}

// The completion day as the server wrote it: a time with a zone counts in UTC, one without as
// written; neither is moved into local time.
QString dossierIsoDate(const QDateTime& completedAt)
{
    // Qt::LocalTime marks a time written without a zone, whose day is kept. Otherwise the day can
    // shift: 01:30 at +05:30 is 20:00 in UTC on the day before, and that earlier day is shown.
    const QDate day = (completedAt.timeSpec() == Qt::LocalTime ? completedAt : completedAt.toUTC()).date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// A known subject decides the title, even while another report is being made. The day is added
// when "completedAt" can be parsed; an unreadable time drops the day, not the title.
QString dossierTitle(const DossierState& state)
{
    const QString subject = state.latestReport ? json::exact::text(*state.latestReport, "subjectName") : QString();
    const QString completed = state.latestReport ? json::exact::text(*state.latestReport, "completedAt") : QString();
    if (!subject.isEmpty()) {
        if (!completed.isEmpty()) {
            if (const std::optional<QDateTime> at = json::parseIsoTime(completed))
                return QStringLiteral("Mentions of ") + subject + QStringLiteral(" — ") + dossierIsoDate(*at);
        }
        return QStringLiteral("Mentions of ") + subject;
    }
    return state.pendingReport ? QStringLiteral("Mentions Dossier — In Progress") : QStringLiteral("Mentions Dossier");
}

// "12 mentions • reddit 7 · twitter 5": the three platforms with most mentions, ties in the
// server's order; empty when none has any.
QString dossierPlatformParts(const Json& byPlatform)
{
    QList<std::pair<QString, qint64>> entries;
    for (auto it = byPlatform.begin(); it != byPlatform.end(); ++it) {
        const qint64 count = summary_card::number(byPlatform, it.key());
        if (count > 0) entries.append({QString::fromStdString(it.key()), count});
    }
    // The sort must be stable, or platforms with equal counts could change places from one build
    // to the next.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList parts;
    // At most three are written: counts of 7, 5, 5 and 1 leave out the last.
    for (qsizetype i = 0; i < entries.size() && i < 3; ++i)
        parts.append(entries[i].first + QLatin1Char(' ') + QString::number(entries[i].second));
    return parts.join(QStringLiteral(" · "));
}

// Chooses one level of detail: the counters if any has something to show, else the platforms, else
// the bare total.
QString dossierReportSummary(const Json* report)
{
    if (!report) return QStringLiteral("No dossier yet");
    const qint64 total = summary_card::integer(*report, "totalMentions");
    // Leaves before the counters and platforms are read, so a report without mentions shows none
    // of them.
    if (total == 0) return QStringLiteral("No mentions found in this period");
    const QString base = summary_card::counted(total, QStringLiteral("mention"), QStringLiteral("mentions"));

    if (const Json* counters = json::exact::optObject(*report, "counters")) {
        const qint64 urgent = summary_card::number(*counters, "urgent");
        const Json* sentiment = json::exact::optObject(*counters, "bySentiment");
        const qint64 negative = sentiment ? summary_card::number(*sentiment, "negative") : 0;
        const qint64 positive = sentiment ? summary_card::number(*sentiment, "positive") : 0;
        // The total always opens the list, so a size above 1 means some counter was added. A total
        // of 12 with 2 urgent, 3 negative and 0 positive gives "12 mentions · 2 urgent · 3 neg",
        // and the platforms are not looked at.
        QStringList parts{base};
        if (urgent >= 1) parts.append(QString::number(urgent) + QStringLiteral(" urgent"));
        if (negative > 0) parts.append(QString::number(negative) + QStringLiteral(" neg"));
        if (positive > 0) parts.append(QString::number(positive) + QStringLiteral(" pos"));
        if (parts.size() > 1) return parts.join(QStringLiteral(" · "));
    }
    const Json* byPlatform = json::exact::optObject(*report, "byPlatform");
    if (byPlatform && !byPlatform->empty()) {
        const QString platforms = dossierPlatformParts(*byPlatform);
        // The text is empty when no platform has a positive count; the bare total then stands
        // without a dangling bullet.
        if (!platforms.isEmpty()) return base + QStringLiteral(" • ") + platforms;
    }
    return base;
}

// The latest report's page, else the report being made. The id comes from the server, so it
// is encoded as one path segment.
QString dossierRoute(const DossierState& state)
{
    if (state.latestReport) {
        // A latest report without an id cannot be linked to, so it falls through to the current
        // page as well.
        if (const std::optional<QString> id = json::exact::optAsText(*state.latestReport, "id"))
            return QStringLiteral("/mentions/reports/") + pathSegment(*id);
    }
    return QStringLiteral("/mentions/current");
}

} // namespace

MentionsDossierWidgetProvider::MentionsDossierWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("mentions_dossier"), 9, QStringLiteral("MentionsDossierProvider"))
{
}

QCoro::Task<bool> MentionsDossierWidgetProvider::hasWidgets()
{
    // Holding the shared pointer keeps the Json alive while the state's pointers into it are in
    // use.
    const std::shared_ptr<const Json> data = moduleData();
    co_return data&& readDossier(*data).shows();
}

std::optional<HomeWidget> MentionsDossierWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("mentions_dossier_latest"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Mentions Dossier"),
                                               57422,
                                               QStringLiteral("assets/icons/mentions.svg"),
                                               0xFF0078D4,
                                               QStringLiteral("View Dossier"),
                                               QStringLiteral("/mentions/current"),
                                               true};
    if (!data) return std::nullopt;
    const DossierState state = readDossier(*data);
    if (!state.shows()) return std::nullopt;

    HomeWidget card = makeWidgetCard(constants, data, memo);
    // "Dossier in progress" needs a pending report and no finished one. With both, the finished
    // report is summed up; with hasReport set but no latestReport, the summary is "No dossier
    // yet".
    card.subtitle = !state.pendingReport || state.hasReport ? dossierReportSummary(state.latestReport)
                                                            : QStringLiteral("Dossier in progress");
    // Title and route are set after makeWidgetCard because they replace the defaults it took from
    // the constants.
    card.title = dossierTitle(state);
    card.actionRoute = dossierRoute(state);
    return card;
}
