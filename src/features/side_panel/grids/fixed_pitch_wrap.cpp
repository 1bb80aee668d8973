#include "features/side_panel/grids/fixed_pitch_wrap.h"

#include <QFontInfo>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {
// Characters past these (CJK, Hangul with its own break tailoring, the private and compatibility
// areas) are left to the full layout.
constexpr char16_t kFixedPitchWrapLast = 0x2FFF;
} // namespace

FixedPitchWrap::FixedPitchWrap(const QFont& font, double lineWidth)
    : m_metrics(font)
    , m_width(std::lround(lineWidth * 64))
    , m_fixedPitch(QFontInfo(font).fixedPitch())
    , m_glyphs(std::size_t(kFixedPitchWrapLast) + 1)
{
}

const FixedPitchWrap::Glyph* FixedPitchWrap::glyphOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u > kFixedPitchWrapLast) return nullptr;
    Glyph& glyph = m_glyphs[u];
    if (!glyph.known) {
        glyph.known = true;
        const QChar::Direction direction = c.direction();
        // One glyph of its own width per character: the plain space, or a printable character
        // that is no mark, no other space, no soft hyphen and reads left to right or neutral.
        glyph.usable = (u == u' ' || (c.isPrint() && !c.isSpace() && !c.isMark() && u != 0xAD))
                       && direction != QChar::DirR && direction != QChar::DirAL && !c.isSurrogate()
                       && c.decompositionTag() != QChar::NoBreak && m_metrics.inFont(c);
        if (glyph.usable) {
            glyph.advance = std::lround(m_metrics.horizontalAdvance(c) * 64);
            glyph.negativeRightBearing = std::max<qint64>(0, -std::lround(m_metrics.rightBearing(c) * 64));
        }
    }
    return glyph.usable ? &glyph : nullptr;
}

std::optional<qint64> FixedPitchWrap::lineCount(QStringView paragraph)
{
    if (!m_fixedPitch || m_width <= 0) return std::nullopt;
    if (paragraph.isEmpty()) return 1;
    const qsizetype n = paragraph.size();
    m_advance.resize(std::size_t(n));
    m_bearing.resize(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const Glyph* glyph = glyphOf(paragraph[i]);
        if (!glyph) return std::nullopt;
        m_advance[std::size_t(i)] = glyph->advance;
        m_bearing[std::size_t(i)] = glyph->negativeRightBearing;
    }
    m_breakBefore.assign(std::size_t(n) + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph.data(), int(n));
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) m_breakBefore[std::size_t(at)] = true;
    qint64 lines = 0;
    for (qsizetype at = 0; at < n;) {
        const qsizetype next = lineEnd(paragraph, at, false);
        if (next < 0) return std::nullopt;
        ++lines;
        at = next;
    }
    return std::max<qint64>(lines, 1);
}

qsizetype FixedPitchWrap::lineEnd(QStringView text, qsizetype from, bool anywhere) const
{
    const qsizetype n = text.size();
    qint64 line = 0;
    qint64 spaces = 0;
    bool started = false;
    qsizetype at = from;
    while (at < n) {
        if (text[at] == u' ') {
            // Spaces count only before a word that follows them on the same line.
            while (at < n && text[at] == u' ') spaces += m_advance[std::size_t(at++)];
            if (spaces > m_width) return -1;
            continue;
        }
        const qsizetype wordStart = at;
        qint64 word = 0;
        do {
            word += m_advance[std::size_t(at++)];
        } while (!anywhere && at < n && text[at] != u' ' && !m_breakBefore[std::size_t(at)]);
        if (started && line + spaces + word + m_bearing[std::size_t(at - 1)] > m_width) return wordStart;
        line += spaces + word;
        spaces = 0;
        started = true;
        // A first word wider than the line: that line is broken anywhere instead.
        if (!anywhere && line > m_width) return lineEnd(text, from, true);
    }
    return n;
}
