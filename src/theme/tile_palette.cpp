/*
 * Gives a tone its fixed opaque colour, through a separate table for rows, stat pills and overlay
 * chips. Neutral has no colour of its own in the first two and takes the one the caller passes,
 * while a chip falls back to white. The TilePalette methods receive the tone as a plain int, pass
 * it through paletteTone() and hand it to the matching free function, so no state is kept between
 * calls.
 */
#include "theme/tile_palette.h"

namespace tile_palette {
namespace {
// fromRgba() takes the alpha from the top byte, which the QColor constructor for a QRgb would
// ignore.
QColor argb(quint32 value) { return QColor::fromRgba(value); }
} // namespace

QColor toneColor(PreviewTone tone, const QColor& neutral)
{
    switch (tone) {
    case PreviewTone::warning: return argb(0xFFCA5D00u);
    case PreviewTone::critical: return argb(0xFFE53E3Eu);
    case PreviewTone::success: return argb(0xFF0F7B0Fu);
    case PreviewTone::info: return argb(0xFF0078D4u);
    case PreviewTone::neutral: break;
    }
    return neutral;
}

QColor statValueColor(PreviewTone tone, const QColor& primaryText)
{
    // A figure shares its pill's colours and differs only in the neutral fallback.
    return tone == PreviewTone::neutral ? primaryText : statPillColor(tone, primaryText);
}

QColor statPillColor(PreviewTone tone, const QColor& accent)
{
    switch (tone) {
    case PreviewTone::warning: return argb(0xFFD97548u);
    case PreviewTone::critical: return argb(0xFFFF5A5Au);
    case PreviewTone::success: return argb(0xFF2D8B3Du);
    case PreviewTone::info: return argb(0xFF0078D4u);
    case PreviewTone::neutral: break;
    }
    return accent;
}

QColor overlayChipColor(PreviewTone tone)
{
    switch (tone) {
    case PreviewTone::warning: return argb(0xFFFFB454u);
    case PreviewTone::critical: return argb(0xFFFF5A5Au);
    case PreviewTone::success: return argb(0xFF4ADE80u);
    case PreviewTone::info: return argb(0xFF7DD3FCu);
    case PreviewTone::neutral: break;
    }
    return argb(0xFFFFFFFFu);
}

} // namespace tile_palette

namespace {
PreviewTone paletteTone(int value)
{
    // This relies on neutral being the lowest value and info the highest; a tone added above info
    // would turn neutral here until the bound moves.
    if (value < PreviewTone::neutral || value > PreviewTone::info) return PreviewTone::neutral;
    return PreviewTone(PreviewTone::Value(value));
}
} // namespace

QColor TilePalette::tone(int tone, const QColor& neutral) { return tile_palette::toneColor(paletteTone(tone), neutral); }
QColor TilePalette::statValue(int tone, const QColor& primaryText)
{
    return tile_palette::statValueColor(paletteTone(tone), primaryText);
}
QColor TilePalette::statPill(int tone, const QColor& accent) { return tile_palette::statPillColor(paletteTone(tone), accent); }
QColor TilePalette::overlayChip(int tone) { return tile_palette::overlayChipColor(paletteTone(tone)); }
