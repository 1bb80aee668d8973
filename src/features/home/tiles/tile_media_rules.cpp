/*
 * Reduces widget preview records and the host's audio state to small values a tile can draw
 * directly. Nothing is kept between calls, so a result goes stale when the audio state moves on
 * and has to be asked for again. The playbar gets its button from the same function as a row's
 * play button, and both time displays share one format, so they agree for the same state.
 */
#include "features/home/tiles/tile_media_rules.h"

#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <QUrl>

#include <cmath>

RichVisualView richVisualView(const HomeWidgetPreviewVisual& visual)
{
    switch (visual.kind) {
    case WidgetVisualKind::sparkline: return visual.series.size() >= 2 ? RichVisualView::miniChart : RichVisualView::nothing;
    case WidgetVisualKind::multiLine:
        return !visual.multiSeries.isEmpty() && visual.xAxisLabels && visual.xAxisLabels->size() >= 2
                   ? RichVisualView::trendChart
                   : RichVisualView::nothing;
    case WidgetVisualKind::stream:
        return visual.embedUrl && !visual.embedUrl->isEmpty() ? RichVisualView::stream : RichVisualView::nothing;
    case WidgetVisualKind::statGrid: return visual.stats.isEmpty() ? RichVisualView::nothing : RichVisualView::statGrid;
    case WidgetVisualKind::donut:
    case WidgetVisualKind::bars: break;
    }
    return RichVisualView::nothing;
}

QList<StatCell> statGridCells(qsizetype statCount)
{
    // The cut to four happens before narrowing to int, so a large count cannot wrap. Zero gives an
    // empty list.
    const int count = int(std::min<qsizetype>(statCount, kStatGridMax));
    const int columns = count == 1 ? 1 : 2;
    QList<StatCell> cells;
    for (int i = 0; i < count; ++i) {
        StatCell cell{i, i / columns, i % columns, 1};
        // With 3 stats, i = 2 lands in row 1, column 0 and spans both columns. A single stat has
        // one column and keeps a span of 1.
        if (columns == 2 && i == count - 1 && cell.column == 0) cell.columnSpan = 2;
        cells.append(cell);
    }
    return cells;
}

QString formatAudioDuration(std::chrono::milliseconds duration)
{
    // Part seconds are dropped and a negative time counts as 0. 3725000 ms is 3725 s: 1 hour, 62 %
    // 60 = 2 minutes and 5 seconds, read as 1:02:05.
    const qint64 total = std::max<qint64>(0, duration.count() / 1000);
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    if (hours > 0) return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

AudioButtonState audioButtonState(const QString& itemId, const WidgetTileAudioState& audio)
{
    if (!audio.isActive(itemId)) return AudioButtonState::play;
    if (audio.loading) return AudioButtonState::loading;
    return audio.playing ? AudioButtonState::pause : AudioButtonState::play;
}

PlaybarView playbarView(const HomeWidgetPlaybar& playbar, const WidgetTileAudioState& audio)
{
    PlaybarView out;
    out.active = audio.isActive(playbar.digestId);
    out.button = audioButtonState(playbar.digestId, audio);
    const qint64 total = audio.duration.count();
    // std::clamp needs its low bound not above its high one, so a negative total is raised to 0
    // first. 30000 of 120000 ms gives a fraction of 0.25.
    const qint64 elapsed = std::clamp<qint64>(audio.position.count(), 0, std::max<qint64>(total, 0));
    out.showProgress = out.active && total > 0;
    out.fraction = total > 0 ? double(elapsed) / double(total) : 0;
    out.positionText = formatAudioDuration(audio.position);
    out.durationText = formatAudioDuration(audio.duration);
    out.readText = QStringLiteral("Play or Read the %1 Digest").arg(playbar.title);
    if (!playbar.audioReady) out.readText += QStringLiteral("  (audio generating)");
    out.readRoute = QStringLiteral("/digest/") + playbar.digestId;
    return out;
}

HomeWidgetPreviewItem playbarItem(const HomeWidgetPlaybar& playbar)
{
    HomeWidgetPreviewItem item;
    item.id = playbar.digestId;
    item.title = playbar.title;
    // The flag must be a JSON boolean: resolveLeading ignores one of another type.
    item.meta = std::make_shared<const Json>(Json{{"audioPlayable", true}});
    return item;
}

AudioProgressView audioProgressView(const WidgetTileAudioState& audio)
{
    AudioProgressView out;
    out.timeText = formatAudioDuration(audio.position) + QStringLiteral(" / ") + formatAudioDuration(audio.duration);
    const qint64 total = audio.duration.count();
    // An unknown total leaves the strip disabled at 0 of 1, and keeps the clamp below from getting
    // a high bound under 0.
    if (total <= 0) return out;
    out.enabled = true;
    out.to = double(total);
    out.value = double(std::clamp<qint64>(audio.position.count(), 0, total));
    return out;
}

std::chrono::milliseconds seekTarget(double sliderValue)
{
    // NaN is not less than 0, so the finite test has to stop it before the integer conversion.
    if (!std::isfinite(sliderValue) || sliderValue < 0) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(qint64(std::trunc(sliderValue)));
}

bool streamOpensOutside(const QString& embedUrl)
{
    const QUrl url(embedUrl.trimmed(), QUrl::StrictMode);
    // A relative address such as /live/1 parses but has no host, so it does not open.
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
