#include "row_labels.h"

#include "app/app_services.h"
#include "utils/clock.h"

#include <QFile>
#include <QHash>
#include <QLocale>

#include <cmath>

namespace {
const QLocale& rowLabelsUsEnglish()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}
} // namespace

QString rowtext::relativeTime(const QDateTime& time, const QDateTime& now)
{
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60) return QStringLiteral("Just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QStringLiteral("%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24) return QStringLiteral("%1h ago").arg(hours);
    const qint64 days = hours / 24;
    if (days < 7) return QStringLiteral("%1d ago").arg(days);
    return rowLabelsUsEnglish().toString(time.toLocalTime().date(), QStringLiteral("dd MMM"));
}

QString rowtext::scoreText(double score)
{
    const double rounded = std::round(score * 10.0) / 10.0; // std::round: halves away from zero
    const bool whole = std::fabs(rounded - std::round(rounded)) < 1e-9;
    const QString number = whole ? QString::number(qint64(std::round(rounded)))
                                 : QString::number(rounded, 'f', 1);
    return number + QStringLiteral("/10");
}

rowtext::ScoreBand rowtext::scoreBand(double score)
{
    if (score >= 9) return ScoreBand::Critical;
    if (score >= 7) return ScoreBand::Important;
    return ScoreBand::Routine;
}

QString rowtext::scoreBandLabel(ScoreBand band)
{
    switch (band) {
    case ScoreBand::Critical: return QStringLiteral("Critical");
    case ScoreBand::Important: return QStringLiteral("Important");
    case ScoreBand::Routine: break;
    }
    return QStringLiteral("Routine");
}

QString rowtext::moreChip(int relatedCount)
{
    return relatedCount > 1 ? QStringLiteral("+%1 more").arg(relatedCount - 1) : QString();
}

QString rowtext::authorAndDate(const std::optional<QString>& author, const QString& dateText)
{
    if (author && !author->isEmpty()) return *author + QStringLiteral(" | ") + dateText;
    return dateText;
}

QString rowtext::notificationGroup(const std::optional<QString>& type)
{
    if (!type) return QStringLiteral("general");
    static const QHash<QString, QString> groups = [] {
        // One entry a group, its types ending in nullptr. (A table of nested initializer lists
        // dangled: the inner lists' arrays end with the pair that holds them, and an optimised
        // build then read freed stack.)
        struct GroupTypes {
            const char* group;
            const char* types[5];
        };
        static constexpr GroupTypes table[] = {
            {"conversation", {"NEW_CONVERSATION", "CONVERSATION", nullptr}},
            {"content", {"CONTENT_READY", "DIGEST_READY", "ARTICLE", nullptr}},
            {"approval", {"PENDING_APPROVAL", "PENDING-APPROVAL", "APPROVAL", nullptr}},
            {"proposal", {"CONTENT_PROPOSAL_READY", "CONTENT_PROPOSAL", nullptr}},
            {"xPosts", {"NEW_TWEET", "TWEET", "TWITTER", "X", nullptr}},
            {"news", {"NEW_NEWS", "NEWS", "NEWSPAPER", nullptr}},
            {"onboarding", {"ONBOARDING", "WELCOME", nullptr}},
            {"account", {"ACCOUNT", "PROFILE", nullptr}},
            {"video", {"NEW_YOUTUBE_VIDEO", "YOUTUBE", "VIDEO", nullptr}},
            {"facebook", {"NEW_FACEBOOK_POST", "FACEBOOK", nullptr}},
            {"instagram", {"NEW_INSTAGRAM_POST", "INSTAGRAM", "NEW_REEL", "REEL", nullptr}},
            {"reddit", {"NEW_REDDIT_POST", "REDDIT", nullptr}},
            {"linkedin", {"NEW_LINKEDIN_POST", "LINKEDIN", nullptr}},
            {"suggestion", {"RESPONSE_SUGGESTION", "SUGGESTION", nullptr}},
            {"message", {"WHATSAPP", "MESSAGE", nullptr}},
            {"telegram", {"TELEGRAM", nullptr}},
            {"mail", {"EMAIL", "MAIL", nullptr}},
            {"task", {"TASK", "TODO", nullptr}},
            {"calendar", {"CALENDAR", "EVENT", nullptr}},
            {"alert", {"REMINDER", "ALERT", nullptr}},
            {"analytics", {"ANALYTICS", "STATS", nullptr}},
        };
        QHash<QString, QString> out;
        for (const GroupTypes& entry : table) {
            for (const char* const* t = entry.types; *t; ++t) out.insert(QLatin1String(*t), QLatin1String(entry.group));
        }
        return out;
    }();
    return groups.value(type->toUpper(), QStringLiteral("general"));
}

QString rowtext::notificationGroupIcon(const QString& group)
{
    // The approval and task groups share one glyph; the proposal group uses the intro glyph.
    static const QHash<QString, QString> icons{
        {QStringLiteral("conversation"), QStringLiteral("messageSquare")},
        {QStringLiteral("content"), QStringLiteral("fileText")},
        {QStringLiteral("approval"), QStringLiteral("clipboardCheck")},
        {QStringLiteral("task"), QStringLiteral("clipboardCheck")},
        {QStringLiteral("proposal"), QStringLiteral("sparkles")},
        {QStringLiteral("xPosts"), QStringLiteral("twitter")},
        {QStringLiteral("news"), QStringLiteral("newspaper")},
        {QStringLiteral("onboarding"), QStringLiteral("rocket")},
        {QStringLiteral("account"), QStringLiteral("user")},
        {QStringLiteral("video"), QStringLiteral("youtube")},
        {QStringLiteral("facebook"), QStringLiteral("facebook")},
        {QStringLiteral("instagram"), QStringLiteral("instagram")},
        {QStringLiteral("reddit"), QStringLiteral("messageCircle")},
        {QStringLiteral("linkedin"), QStringLiteral("linkedin")},
        {QStringLiteral("suggestion"), QStringLiteral("lightbulb")},
        {QStringLiteral("message"), QStringLiteral("messageCircle")},
        {QStringLiteral("telegram"), QStringLiteral("send")},
        {QStringLiteral("mail"), QStringLiteral("mail")},
        {QStringLiteral("calendar"), QStringLiteral("calendar")},
        {QStringLiteral("alert"), QStringLiteral("alarmClock")},
        {QStringLiteral("analytics"), QStringLiteral("chartColumn")},
    };
    return icons.value(group, QStringLiteral("bell"));
}

QString rowtext::fieldDate(const QDate& date)
{
    return rowLabelsUsEnglish().toString(date, QStringLiteral("MMM d, yyyy"));
}

RowLabels::RowLabels(AppServices* services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

RowLabels* RowLabels::create(QQmlEngine* engine, QJSEngine*) { return new RowLabels(AppServices::of(engine)); }

QString RowLabels::relativeTime(const QDateTime& time) const
{
    return m_services ? rowtext::relativeTime(time, m_services->clock().now()) : QString();
}

QString RowLabels::scoreBandIcon(double score)
{
    switch (rowtext::scoreBand(score)) {
    case rowtext::ScoreBand::Critical: return QStringLiteral("flame");
    case rowtext::ScoreBand::Important: return QStringLiteral("star");
    case rowtext::ScoreBand::Routine: break;
    }
    return QStringLiteral("circleDot");
}

QString RowLabels::authorAndDate(const QVariant& author, const QString& dateText)
{
    const bool given = author.isValid() && !author.isNull();
    return rowtext::authorAndDate(given ? std::optional<QString>(author.toString()) : std::nullopt, dateText);
}

QString RowLabels::notificationIcon(const QVariant& type)
{
    const bool given = type.isValid() && !type.isNull();
    return rowtext::notificationGroupIcon(
        rowtext::notificationGroup(given ? std::optional<QString>(type.toString()) : std::nullopt));
}

QString RowLabels::fieldDate(const QVariant& date)
{
    QDate d;
    if (date.metaType().id() == QMetaType::QDateTime) d = date.toDateTime().toLocalTime().date();
    else if (date.isValid() && !date.isNull()) d = date.toDate();
    return d.isValid() ? rowtext::fieldDate(d) : QStringLiteral("Pick a date");
}

QString RowLabels::documentKindIcon(const QString& kind)
{
    if (kind == QLatin1String("csv")) return QStringLiteral("sheet");
    if (kind == QLatin1String("xlsx")) return QStringLiteral("fileSpreadsheet");
    return QStringLiteral("fileText");
}

bool RowLabels::assetExists(const QString& path)
{
    return !path.isEmpty() && QFile::exists(QStringLiteral(":/") + path);
}
