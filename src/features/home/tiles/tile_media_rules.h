#pragma once

// What a rich tile's visual and audio pieces show: which view a preview visual gets, where the
// stat grid puts its cards, what the playbar, a row's play button and the progress strip of the
// playing row read. All of it is drawn from the host's audio state: the tile never plays
// anything, it reports taps and seeks through the state's callbacks.

#include "models/widget_preview/widget_preview_records.h"
#include "features/home/tiles/widget_tile_audio_state.h"

#include <QList>
#include <QString>

#include <chrono>

enum class RichVisualView { nothing, miniChart, trendChart, stream, statGrid };

// A sparkline needs 2 values, a trend chart a series and 2 axis labels, a stream an address, a
// grid a stat; donut and bars are not drawn in a tile.
RichVisualView richVisualView(const HomeWidgetPreviewVisual& visual);

// One card of the stat grid: the first four stats, two columns (one when there is a single stat),
// a lone last card of an odd count spanning its row.
struct StatCell {
    int index = 0;
    int row = 0;
    int column = 0;
    int columnSpan = 1;
};
QList<StatCell> statGridCells(qsizetype statCount);
inline constexpr int kStatGridMax = 4;

// "0:00", "1:35"; from one hour on "1:02:05".
QString formatAudioDuration(std::chrono::milliseconds duration);

enum class AudioButtonState { play, pause, loading };
// A row's play button (and the playbar's): loading wins over playing, for the active item only.
AudioButtonState audioButtonState(const QString& itemId, const WidgetTileAudioState& audio);

struct PlaybarView {
    bool active = false;
    AudioButtonState button = AudioButtonState::play;
    bool showProgress = false; // active and the duration known
    double fraction = 0;       // elapsed / total, clamped to 0..1
    QString positionText;      // the unclamped position
    QString durationText;
    QString readText; // "Play or Read the <title> Digest", with "  (audio generating)" while not ready
    QString readRoute; // "/digest/<id>"
};
PlaybarView playbarView(const HomeWidgetPlaybar& playbar, const WidgetTileAudioState& audio);
// What the playbar's button toggles: an item of the digest's id and title, playable, nothing else.
HomeWidgetPreviewItem playbarItem(const HomeWidgetPlaybar& playbar);

struct AudioProgressView {
    QString timeText; // "<position> / <duration>", the position unclamped
    bool enabled = false;
    double to = 1;    // the slider's end: the total in milliseconds, 1 while unknown
    double value = 0; // the elapsed milliseconds clamped to the total
};
AudioProgressView audioProgressView(const WidgetTileAudioState& audio);
// A seek to a slider value, cut to whole milliseconds.
std::chrono::milliseconds seekTarget(double sliderValue);

// Whether a tap on the stream poster opens its address outside: only http and https.
bool streamOpensOutside(const QString& embedUrl);
