#include "theme/font_warmup.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

FontWarmup::FontWarmup(QList<FontCharacters> faces)
    : m_steps(plan(faces))
{
    // A zero interval fires once per pass of the event loop, after what is already queued.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
}

QList<FontCharacters> FontWarmup::enginesOnly(const QList<QFont>& fonts)
{
    QList<FontCharacters> faces;
    faces.reserve(fonts.size());
    for (const QFont& font : fonts) faces.append({font, {}});
    return faces;
}

QList<FontWarmup::Step> FontWarmup::plan(const QList<FontCharacters>& faces)
{
    QList<Step> steps;
    for (const FontCharacters& face : faces) {
        QString piece;
        int count = 0;
        const auto flush = [&] {
            if (count > 0) steps.append({face.font, piece, true});
            piece.clear();
            count = 0;
        };
        for (const char32_t c : face.characters.toUcs4()) {
            if (!drawsGlyph(c)) continue;
            if (count == kCharactersPerStep) flush();
            piece += QString::fromUcs4(&c, 1);
            ++count;
        }
        flush();
        if (face.characters.isEmpty()) steps.append({face.font, QStringLiteral("Aa"), false});
    }
    return steps;
}

void FontWarmup::start()
{
    if (!finished()) m_timer.start();
}

void FontWarmup::stop() { m_timer.stop(); }

QString FontWarmup::engineText(const QFont& font, const QString& text)
{
    // A character the font lacks would load the fallback fonts that have it, which the pages
    // never draw in that font (an icon font's letters). The font's own engine alone is asked
    // (font metrics would ask the fallbacks too).
    const QRawFont own = QRawFont::fromFont(font);
    for (const QChar c : text) {
        if (!own.supportsCharacter(c)) return {};
    }
    return text;
}

void FontWarmup::step()
{
    const Step& s = m_steps.at(m_next++);
    const QString text = s.drawn ? s.text : engineText(s.font, s.text);
    if (text.isEmpty()) {
        // Asking the font made its own engine; that is all its pages need of it.
        if (finished()) m_timer.stop();
        return;
    }
    // Laid out as a one-line Text item lays out (design metrics): that loads the engine for the
    // script and each glyph's advance.
    QTextLayout layout(text, s.font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    if (s.drawn) {
        // Drawn onto an image, as a window's backing store is drawn (the glyph images are kept per
        // engine, for image targets alike): four places a quarter pixel apart put each glyph at
        // every quarter-pixel position.
        if (m_scratch.isNull()) m_scratch = QImage(512, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&m_scratch);
        const QList<QGlyphRun> runs = layout.glyphRuns();
        for (const qreal dx : {0.0, 0.25, 0.5, 0.75})
            for (const QGlyphRun& run : runs) painter.drawGlyphRun(QPointF(dx, 40), run);
    }
    if (finished()) m_timer.stop();
}
