#pragma once
// The number of lines a paragraph wraps to in a fixed-pitch face, as QTextLayout breaks it
// with WrapAtWordBoundaryOrAnywhere (at Qt's own line-break opportunities, spaces hanging at
// the end of a line, a word too wide for a line broken anywhere, a glyph's ink past its
// advance kept inside the line), from each character's advance instead of shaping the text.
// A paragraph holding what that cannot tell (a tab, a mark, right-to-left text, a character
// the face lacks, a run of spaces wider than the line, a face that is not fixed-pitch) gives
// nothing, and its caller lays it out in full.
#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <optional>
#include <vector>

class FixedPitchWrap {
public:
    FixedPitchWrap(const QFont& font, double lineWidth);

    std::optional<qint64> lineCount(QStringView paragraph);

private:
    struct Glyph {
        qint64 advance = 0;               // in 1/64 px, as the layout sums them
        qint64 negativeRightBearing = 0;  // how far the ink reaches past the advance
        bool known = false;
        bool usable = false;
    };
    const Glyph* glyphOf(QChar c);
    // Where the line that begins at `from` ends (the next line's start).
    qsizetype lineEnd(QStringView text, qsizetype from, bool anywhere) const;

    QFontMetricsF m_metrics;
    qint64 m_width;
    bool m_fixedPitch;
    std::vector<Glyph> m_glyphs;
    std::vector<qint64> m_advance;
    std::vector<qint64> m_bearing;
    std::vector<bool> m_breakBefore;
};
