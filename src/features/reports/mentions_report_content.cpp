/*
 * Turns one view model into values QML can bind to, and acts on taps on the rows. setViewModel()
 * does the sorting, the choice between rich and simple rows and the building of the row maps, then
 * emits changed() once. The pills, summary, updated line and hint are worked out from m_model on
 * every read. m_rows and m_rowMaps share one order, because tap() takes an index into the maps
 * shown and looks it up in m_rows.
 */
#include "features/reports/mentions_report_content.h"

#include "utils/clock.h"
#include "utils/display_labels.h"
#include "utils/format_utils.h"
#include "utils/path_segment.h"
#include "utils/provider_icons.h"
#include "utils/url_opener.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

// The comparison is case sensitive and relies on the view model having lower-cased the text. A
// missing sentiment equals none of the words, so it ends as Unknown.
MentionsReportContent::SentimentDot dotOf(const std::optional<QString>& sentiment)
{
    if (sentiment == QLatin1String("positive")) return MentionsReportContent::SentimentDot::Positive;
    if (sentiment == QLatin1String("negative")) return MentionsReportContent::SentimentDot::Negative;
    if (sentiment == QLatin1String("neutral")) return MentionsReportContent::SentimentDot::Neutral;
    return MentionsReportContent::SentimentDot::Unknown;
}

// Only a link the URL opener would open counts as one.
bool opensLink(const MentionRowItem& row)
{
    // The same strict parse is used again in tap(), so a row shown as having a link is judged on
    // the very URL that is later opened.
    return row.sourceUrl && UrlOpener::isOpenable(QUrl(*row.sourceUrl, QUrl::StrictMode));
}

} // namespace

MentionsReportContent::MentionsReportContent(const UrlOpener& urls, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_urls(urls)
    , m_clock(clock)
{
}

// Used as the sort key for rich rows, so negative mentions come first. A missing sentiment ranks
// with unknown words, at the end.
int MentionsReportContent::sentimentRank(const std::optional<QString>& sentiment)
{
    if (sentiment == QLatin1String("negative")) return 0;
    if (sentiment == QLatin1String("positive")) return 1;
    if (sentiment == QLatin1String("neutral")) return 2;
    return 3;
}

QString MentionsReportContent::mentionTypeLabel(const QString& type)
{
    // The same words as the counter pills.
    static const QHash<QString, QString> labels{
        {QStringLiteral("casual"), QStringLiteral("Casual")},
        {QStringLiteral("quoted"), QStringLiteral("Quoted")},
        {QStringLiteral("featured"), QStringLiteral("Featured")},
        {QStringLiteral("developmental"), QStringLiteral("Development")},
    };
    // The lookup ignores case and outer spaces, so " Quoted " gives "Quoted". A type not in the
    // table is passed on as it came, neither trimmed nor lower-cased here.
    return labels.value(type.trimmed().toLower(), display_labels::readableWireValue(type));
}

QString MentionsReportContent::richMeta(const MentionRowItem& row)
{
    QStringList parts;
    // A blank type or platform is left out so that no stray separator appears. The score is tested
    // for presence, not value, so a score of 0 still reads "0/10".
    if (row.type && !row.type->trimmed().isEmpty()) parts << mentionTypeLabel(*row.type);
    if (!row.platform.trimmed().isEmpty()) parts << display_labels::platformLabel(row.platform);
    if (row.relevanceScore) parts << QString::number(*row.relevanceScore) + QStringLiteral("/10");
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString MentionsReportContent::updatedLineOf(const std::optional<QDateTime>& composedAt)
{
    if (!composedAt) return {};
    // The locale is fixed to English, so AM and PM read the same whatever the user's system
    // language is.
    return QStringLiteral("Summary updated ") + QLocale(QLocale::English).toString(composedAt->toLocalTime().time(), QStringLiteral("h:mm AP"));
}

void MentionsReportContent::setViewModel(const MentionsReportViewModel& model)
{
    m_model = model;
    m_rows = model.mentions;
    // The maps and chips are appended to below, so both must be emptied first, or a reload would
    // add to the previous reply's entries.
    m_rowMaps.clear();
    MentionCountMap platforms = model.byPlatform;
    // Sorts a copy, leaving m_model in reply order. The sort is stable, so platforms with equal
    // counts keep their order: a 2, b 5, c 2 becomes b, a, c.
    std::stable_sort(platforms.begin(), platforms.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    m_platformChips.clear();
    for (const auto& [name, count] : platforms)
        m_platformChips << display_labels::platformLabel(name) + QStringLiteral(" \u00b7 ") + QString::number(count);

    // Rich needs every row to lack a title and to have an author or content; a single row that
    // breaks this makes the whole list Simple. Rows from fromReportJson() always fit, since it
    // fills in author and content and sets no title. Rows from fromLiveJson() never do, since it
    // sets neither. The empty check matters because all_of is true for an empty list.
    const bool rich = !m_rows.isEmpty() && std::all_of(m_rows.cbegin(), m_rows.cend(), [](const MentionRowItem& r) {
        return (!r.title || r.title->trimmed().isEmpty()) && (r.author || r.content);
    });
    m_rowsKind = m_rows.isEmpty() ? RowsKind::Empty : (rich ? RowsKind::Rich : RowsKind::Simple);
    if (rich) {
        // Sorts m_rows itself, before the maps are built, so that tap() finds the right row. Rows
        // of equal rank keep the reply's order: neutral, negative, positive, negative is shown as
        // the two negatives in their old order, then positive, then neutral.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const MentionRowItem& a, const MentionRowItem& b) { return sentimentRank(a.sentiment) < sentimentRank(b.sentiment); });
        for (const MentionRowItem& r : m_rows)
            m_rowMaps << QVariantMap{{"dot", int(dotOf(r.sentiment))},
                                     {"author", r.author.value_or(QStringLiteral("Unknown"))},
                                     {"meta", richMeta(r)},
                                     {"content", r.content.value_or(QString())},
                                     {"rationale", r.rationale.value_or(QString())},
                                     {"tappable", opensLink(r)}};
    } else {
        for (int i = 0; i < m_rows.size(); ++i) {
            const MentionRowItem& r = m_rows.at(i);
            // A link wins over a conversation, the same precedence tap() follows. Keep the two in
            // step, or a row will announce one action and perform another.
            const RowOpens opens = opensLink(r) ? RowOpens::Link : (r.id ? RowOpens::Conversation : RowOpens::Nothing);
            const QString title = r.title && !r.title->trimmed().isEmpty() ? *r.title : QStringLiteral("Untitled mention");
            m_rowMaps << QVariantMap{{"dot", int(dotOf(r.sentiment))},
                                     {"icon", providerIconAsset(r.platform).value_or(QString())},
                                     {"title", title},
                                     {"snippet", r.snippet.value_or(QString())},
                                     {"time", formatRelativeTime(r.createdAt, m_clock.now())},
                                     {"shaded", i % 2 == 0},
                                     {"opens", int(opens)}};
        }
    }
    // Emitted last, as all the bound properties notify through this one signal and are read again
    // at once.
    Q_EMIT changed();
}

QVariantList MentionsReportContent::pills() const
{
    QVariantList out;
    // This guard must stay ahead of the next line, which dereferences both the synthesis and its
    // counters.
    if (!showsCounters()) return out;
    const MentionsCounters& c = *m_model.synthesis->counters;
    const auto pill = [&out](const char* label, int count, PillTone tone, bool emphasised = false) {
        out << QVariantMap{{"label", QLatin1String(label)}, {"count", count}, {"tone", int(tone)}, {"emphasised", emphasised}};
    };
    // A key missing from the counters gives a pill with count 0 rather than no pill, so the row of
    // pills keeps its length and order.
    pill("Casual", MentionsCounters::countOf(c.byType, QStringLiteral("casual")), PillTone::PillTertiary);
    pill("Quoted", MentionsCounters::countOf(c.byType, QStringLiteral("quoted")), PillTone::PillSecondary);
    pill("Featured", MentionsCounters::countOf(c.byType, QStringLiteral("featured")), PillTone::PillSecondary);
    pill("Development", MentionsCounters::countOf(c.byType, QStringLiteral("developmental")), PillTone::PillSecondary);
    pill("Positive", MentionsCounters::countOf(c.bySentiment, QStringLiteral("positive")), PillTone::PillPositive);
    pill("Negative", MentionsCounters::countOf(c.bySentiment, QStringLiteral("negative")), PillTone::PillNegative);
    // Urgent changes its look with its count: 0 gives the tertiary tone without emphasis, 2 gives
    // the negative tone with emphasis.
    pill("Urgent", c.urgent, c.urgent > 0 ? PillTone::PillNegative : PillTone::PillTertiary, c.urgent > 0);
    return out;
}

QString MentionsReportContent::summary() const
{
    return m_model.synthesis ? m_model.synthesis->executiveSummary.value_or(QString()) : QString();
}

QString MentionsReportContent::updatedLine() const
{
    // The time describes the summary, so it is withheld when there is no summary text, even if
    // composedAt is known.
    return m_model.synthesis && !summary().isEmpty() ? updatedLineOf(m_model.synthesis->composedAt) : QString();
}

QString MentionsReportContent::pendingHint() const { return summary().isEmpty() ? m_model.pendingHint.value_or(QString()) : QString(); }

void MentionsReportContent::tap(int index)
{
    // The index comes from QML, so it is checked before use.
    if (index < 0 || index >= m_rows.size()) return;
    const MentionRowItem& row = m_rows.at(index);
    // When the opener reports failure, a simple row with an id still falls through to its
    // conversation; a rich row then does nothing.
    if (opensLink(row) && m_urls.openExternal(QUrl(*row.sourceUrl, QUrl::StrictMode))) return;
    if (m_rowsKind == RowsKind::Simple && row.id) Q_EMIT routeRequested(QStringLiteral("/conversation/") + pathSegment(*row.id));
}
