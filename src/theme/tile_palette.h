#pragma once

// The colours of the dashboard's rich tiles: the tones of rows, trailing texts, meters and
// suggested actions, the stat grid's figures and pills, the stream's overlay chips, the date
// chips, the chart platforms and the tints of the analysis and next-step bands. The mode-bound
// colour a tone falls back to (the secondary text, the primary text, the tile's accent) is given
// by the caller, so the same rule serves both modes and a QML binding re-evaluates on a change.

#include "models/widget_preview/widget_preview_records.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tile_palette {

inline constexpr quint32 kDashboardAccent = 0xFFD97548u;
inline constexpr quint32 kAnalysisTint = 0x0A4A7FBFu;    // the "What I am seeing" band
inline constexpr quint32 kSuggestionsTint = 0x0AE53E3Eu; // suggested actions, "What I would do next"
inline constexpr quint32 kOtherEventAccent = 0xFF8B7BB8u;
inline constexpr quint32 kChartOtherPlatform = 0xFF0078D4u;

// Rows, trailing texts, meters and suggested actions: neutral takes `neutral`.
QColor toneColor(PreviewTone tone, const QColor& neutral);
// A stat's figure (neutral: `primaryText`) and its delta pill (neutral: `accent`).
QColor statValueColor(PreviewTone tone, const QColor& primaryText);
QColor statPillColor(PreviewTone tone, const QColor& accent);
// The border of a stream overlay chip, before its 45 % opacity.
QColor overlayChipColor(PreviewTone tone);

} // namespace tile_palette

// The same colours for the tile's QML, by PreviewTone value.
class TilePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor analysisTint READ analysisTint CONSTANT)
    Q_PROPERTY(QColor suggestionsTint READ suggestionsTint CONSTANT)
    Q_PROPERTY(QColor dashboardAccent READ dashboardAccent CONSTANT)
public:
    using QObject::QObject;

    Q_INVOKABLE static QColor tone(int tone, const QColor& neutral);
    Q_INVOKABLE static QColor statValue(int tone, const QColor& primaryText);
    Q_INVOKABLE static QColor statPill(int tone, const QColor& accent);
    Q_INVOKABLE static QColor overlayChip(int tone);
    static QColor analysisTint() { return QColor::fromRgba(tile_palette::kAnalysisTint); }
    static QColor suggestionsTint() { return QColor::fromRgba(tile_palette::kSuggestionsTint); }
    static QColor dashboardAccent() { return QColor::fromRgba(tile_palette::kDashboardAccent); }
};
