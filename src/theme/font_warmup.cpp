#include "theme/font_warmup.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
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

void FontWarmup::step()
{
    const Step& s = m_steps.at(m_next++);
    // Laid out as a one-line Text item lays out (design metrics): that loads the engine for the
    // script and each glyph's advance.
    QTextLayout layout(s.text, s.font);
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
