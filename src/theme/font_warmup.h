#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QTimer>

// A font and the characters to make ready in it (none: only the font's engine).
struct FontCharacters {
    QFont font;
    QString characters;
    bool operator==(const FontCharacters& o) const { return font == o.font && characters == o.characters; }
};

// Makes fonts and their glyphs ready ahead of the text that will use them, a small piece per
// turn of the event loop, so that nothing waits on it. Qt keeps each font engine, with the
// glyphs it loaded and rasterised, in this thread's font cache, where the first layout and the
// first drawing with an equal font then find them:
// - a font's engine costs about a millisecond (fontconfig's match, the font file's face, the
//   shaper's plan);
// - each new glyph costs FreeType a load for its advance when it is laid out, and one load and
//   rasterisation for each quarter pixel it is drawn at (the raster engine keeps a glyph per
//   horizontal quarter-pixel position), some 50 microseconds in all for a glyph of Inter.
// With the characters a window last drew, its first frame then draws from ready glyphs.
class FontWarmup {
public:
    // The pieces of work, in order: a font's engine, or up to this many characters of a font,
    // laid out and drawn at each quarter pixel.
    static constexpr int kCharactersPerStep = 4;
    struct Step {
        QFont font;
        QString text;
        bool drawn = false; // false: the engine alone
    };

    explicit FontWarmup(QList<FontCharacters> faces);

    // Goes on from the next step not taken yet; returns at once.
    void start();
    void stop();
    int warmed() const { return int(m_next); }
    bool finished() const { return m_next >= m_steps.size(); }
    const QList<Step>& steps() const { return m_steps; }

    // The steps for these faces: each face's characters (whitespace and control characters left
    // out) in pieces of kCharactersPerStep, never splitting a surrogate pair; a face without
    // any only makes its engine.
    static QList<Step> plan(const QList<FontCharacters>& faces);
    // The fonts as faces whose engines alone are made.
    static QList<FontCharacters> enginesOnly(const QList<QFont>& fonts);
    // What an engine-only step lays out in the font: its text where the font itself has every
    // character, else nothing (the font's engine is made without a layout).
    static QString engineText(const QFont& font, const QString& text);
    // Whether the character has a glyph to make ready: not whitespace, not a control character.
    static bool drawsGlyph(char32_t c) { return !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control; }

private:
    void step();
    QList<Step> m_steps;
    qsizetype m_next = 0;
    QImage m_scratch;
    QTimer m_timer;
};
