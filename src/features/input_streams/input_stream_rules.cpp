#include "features/input_streams/input_stream_rules.h"

#include "theme/ui/kit_enums.h"
#include "utils/json.h"

#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace stream_rules {

namespace {

const QString kEmDash = QStringLiteral(" \u2014 ");

struct CadenceChoice {
    int minutes;
    const char* label;
};
const CadenceChoice kStreamCadenceChoices[] = {
    {15, "Every 15 min"}, {30, "Every 30 min"}, {60, "Every hour"}, {360, "Every 6 hours"}, {1440, "Every 24 hours"},
};

QString kindName(InputStreamKind kind)
{
    switch (kind) {
    case InputStreamKind::webhook: return QStringLiteral("webhook");
    case InputStreamKind::poll: return QStringLiteral("poll");
    case InputStreamKind::clock: return QStringLiteral("clock");
    case InputStreamKind::push: return QStringLiteral("push");
    case InputStreamKind::manual: break;
    }
    return QStringLiteral("manual");
}

} // namespace

bool needsAttention(const QString& health) { return health == QLatin1String("needs-attention"); }

QString statusFilter(const QString& health)
{
    return needsAttention(health) ? QStringLiteral("FAILED,PAUSED") : QStringLiteral("ACTIVE,PAUSED");
}

QString pageTitle(const QString& provider, const QString& health)
{
    if (needsAttention(health)) return QStringLiteral("System alerts");
    if (provider.isEmpty()) return QStringLiteral("Sources I'm watching");
    return InputStreamProvider::fromWire(provider).label() + QStringLiteral(" \u2014 what I'm watching");
}

QString shownSource(const QString& source)
{
    if (!source.contains(QLatin1Char('@'))) return source;
    const QUrl url(source.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return source;
    if (url.userInfo().isEmpty()) return source;
    return url.toString(QUrl::RemoveUserInfo);
}

QString formattedSource(InputStreamProvider provider, const QString& source)
{
    const QString trimmed = shownSource(source).trimmed();
    switch (provider) {
    case InputStreamProvider::twitter:
    case InputStreamProvider::instagram:
        return trimmed.startsWith(QLatin1Char('@')) ? trimmed : QLatin1Char('@') + trimmed;
    case InputStreamProvider::reddit:
        return trimmed.startsWith(QLatin1String("r/")) ? trimmed : QStringLiteral("r/") + trimmed;
    default: break;
    }
    return trimmed;
}

QString focalHeading(const InputStreamRow& row)
{
    const QString label = row.provider.label();
    const QString display = row.displayName.value_or(QString()).trimmed();
    if (!display.isEmpty()) return label + kEmDash + display;
    if (!row.source.trimmed().isEmpty()) return label + kEmDash + formattedSource(row.provider, row.source);
    return row.name.isEmpty() ? label : row.name;
}

SearchKeys searchKeys(const InputStreamRow& row)
{
    return {focalHeading(row).toLower(), row.provider.label().toLower(), shownSource(row.source).toLower()};
}

QString searchNeedle(const QString& text) { return text.trimmed().toLower(); }

bool matches(const SearchKeys& keys, const QString& needle)
{
    return needle.isEmpty() || keys.heading.contains(needle) || keys.label.contains(needle) || keys.source.contains(needle);
}

QString cadenceLine(const InputStreamRow& row)
{
    switch (row.kind) {
    case InputStreamKind::webhook: {
        if (row.webhookMode && *row.webhookMode == InputStreamWebhookMode::realtime) return QStringLiteral("Push, real-time");
        const int window = row.aggregationWindowMinutes.value_or(10);
        if (window == 10) return QStringLiteral("Push, batched every 10 min (Trevik default)");
        return QStringLiteral("Push, batched every %1 min").arg(window);
    }
    case InputStreamKind::poll: {
        if (!row.cadenceMinutes) return QStringLiteral("Checking on a cadence");
        QString text = InputStreamKind(InputStreamKind::poll).describeWithCadence(row.cadenceMinutes);
        return QStringLiteral("Checking") + text.mid(int(qstrlen("Check")));
    }
    case InputStreamKind::clock: return QStringLiteral("On a schedule");
    case InputStreamKind::push: return QStringLiteral("Stay connected");
    case InputStreamKind::manual: break;
    }
    return QStringLiteral("When you upload");
}

QList<QPair<int, QString>> cadenceChoices()
{
    QList<QPair<int, QString>> out;
    for (const CadenceChoice& c : kStreamCadenceChoices) out.append({c.minutes, QString::fromLatin1(c.label)});
    return out;
}

QString cadenceChoiceLabel(int minutes)
{
    for (const CadenceChoice& c : kStreamCadenceChoices)
        if (c.minutes == minutes) return QString::fromLatin1(c.label);
    return QStringLiteral("Every %1 min").arg(minutes);
}

int currentCadence(const InputStreamRow& row) { return row.cadenceMinutes.value_or(60); }

QList<RowAction> rowActions(const InputStreamRow& row)
{
    QList<RowAction> out;
    if (row.status == InputStreamRowStatus::archived) return out;
    if (row.status != InputStreamRowStatus::paused) out << RowAction::pause;
    if (row.status == InputStreamRowStatus::paused) out << RowAction::resume;
    if (row.kind == InputStreamKind::poll) out << RowAction::changeCadence;
    out << RowAction::stop;
    return out;
}

QString rowActionLabel(RowAction action)
{
    switch (action) {
    case RowAction::pause: return QStringLiteral("Pause");
    case RowAction::resume: return QStringLiteral("Resume");
    case RowAction::changeCadence: return QStringLiteral("Change cadence");
    case RowAction::stop: break;
    }
    return QStringLiteral("Stop watching");
}

QString statusLabel(InputStreamRowStatus status)
{
    switch (status) {
    case InputStreamRowStatus::active: return QStringLiteral("Watching");
    case InputStreamRowStatus::paused: return QStringLiteral("Paused");
    case InputStreamRowStatus::failed: return QStringLiteral("Failing");
    case InputStreamRowStatus::archived: break;
    }
    return QStringLiteral("Stopped");
}

int statusTone(InputStreamRowStatus status)
{
    switch (status) {
    case InputStreamRowStatus::paused: return ElegantTone::Warning;
    case InputStreamRowStatus::failed: return ElegantTone::Critical;
    case InputStreamRowStatus::active:
    case InputStreamRowStatus::archived: break;
    }
    return ElegantTone::Success;
}

QString anchorText(const std::optional<QString>& subjectName)
{
    const QString name = subjectName.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("Anchored to a subject") : QStringLiteral("Watching: ") + name;
}

QList<QPair<QString, QString>> detailRows(const InputStreamRow& row)
{
    QList<QPair<QString, QString>> out;
    out.append({QStringLiteral("Provider"), row.provider.label()});
    const QString source = shownSource(row.source);
    out.append({QStringLiteral("Source"), source.isEmpty() ? QStringLiteral("\u2014") : source});
    QString how;
    switch (row.kind) {
    case InputStreamKind::webhook: how = QStringLiteral("Push (webhook)"); break;
    case InputStreamKind::poll: how = QStringLiteral("Poll"); break;
    case InputStreamKind::clock: how = QStringLiteral("Scheduled"); break;
    case InputStreamKind::push: how = QStringLiteral("Live connection"); break;
    case InputStreamKind::manual: how = QStringLiteral("Manual upload"); break;
    }
    out.append({QStringLiteral("How"), how});
    if (row.kind == InputStreamKind::poll && row.cadenceMinutes) {
        out.append({QStringLiteral("Cadence"), QStringLiteral("%1 min").arg(*row.cadenceMinutes)});
    }
    if (row.kind == InputStreamKind::webhook) {
        const bool realtime = row.webhookMode && *row.webhookMode == InputStreamWebhookMode::realtime;
        out.append({QStringLiteral("Mode"), realtime ? QStringLiteral("Real-time") : QStringLiteral("Batched")});
        if (!realtime) out.append({QStringLiteral("Window"), QStringLiteral("%1 min").arg(row.aggregationWindowMinutes.value_or(10))});
    }
    if (!row.tags.isEmpty()) out.append({QStringLiteral("Tags"), row.tags.join(QStringLiteral(", "))});
    if (row.subjectId) {
        const QString name = row.subjectName.value_or(QString()).trimmed();
        out.append({QStringLiteral("Anchored to"), name.isEmpty() ? QStringLiteral("a subject") : name});
    }
    return out;
}

int boundRuleCount(const QList<InputStreamRow>& rows)
{
    QSet<QString> ids;
    for (const InputStreamRow& row : rows)
        for (const StreamBoundRule& rule : row.boundDecisions)
            if (!rule.id.isEmpty()) ids.insert(rule.id);
    return int(ids.size());
}

bool showsRulesLink(const QList<InputStreamRow>& rows)
{
    bool tracking = false;
    for (const InputStreamRow& row : rows) tracking = tracking || row.trackingBehavior;
    return tracking && boundRuleCount(rows) > 0;
}

std::optional<QString> watchingScopeKey(const QString& provider)
{
    if (provider.isEmpty()) return std::nullopt;
    switch (InputStreamProvider::fromWire(provider)) {
    case InputStreamProvider::twitter: return QStringLiteral("watch:twitter");
    case InputStreamProvider::youtube: return QStringLiteral("watch:youtube");
    case InputStreamProvider::linkedin: return QStringLiteral("watch:linkedin");
    case InputStreamProvider::reddit: return QStringLiteral("watch:reddit");
    case InputStreamProvider::instagram: return QStringLiteral("watch:instagram");
    case InputStreamProvider::facebook: return QStringLiteral("watch:facebook");
    case InputStreamProvider::metaAds: return QStringLiteral("watch:meta-ads");
    case InputStreamProvider::news: return QStringLiteral("watch:news");
    default: break;
    }
    return std::nullopt;
}

QString rulesLocation(const QString& provider)
{
    const std::optional<QString> key = watchingScopeKey(provider);
    if (!key) return QStringLiteral("/decisions");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("scope"), QString::fromUtf8(QUrl::toPercentEncoding(*key, ":")));
    return QStringLiteral("/decisions?") + query.toString(QUrl::FullyEncoded);
}

Json snapshotItem(const InputStreamRow& row)
{
    Json out = Json::object();
    json::put(out, "id", row.id);
    json::put(out, "name", focalHeading(row));
    json::put(out, "provider", row.provider.label());
    json::put(out, "status", row.status.name());
    json::put(out, "kind", kindName(row.kind));
    json::putIf(out, "cadenceMinutes", row.cadenceMinutes);
    const QString anchored = row.subjectName.value_or(QString()).trimmed();
    if (!anchored.isEmpty()) json::put(out, "anchoredTo", anchored);
    return out;
}

std::optional<QString> snapshotSummary(const QList<InputStreamRow>& rows)
{
    int active = 0;
    int paused = 0;
    int failing = 0;
    for (const InputStreamRow& row : rows) {
        if (row.status == InputStreamRowStatus::active) ++active;
        else if (row.status == InputStreamRowStatus::paused) ++paused;
        else if (row.status == InputStreamRowStatus::failed) ++failing;
    }
    QStringList parts;
    if (active) parts << QStringLiteral("%1 active").arg(active);
    if (paused) parts << QStringLiteral("%1 paused").arg(paused);
    if (failing) parts << QStringLiteral("%1 failing").arg(failing);
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

} // namespace stream_rules
