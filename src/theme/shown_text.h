#pragma once

// The characters a window shows, per font, and the small file that keeps them from one start to
// the next: the fonts and glyphs the first frame of the next start will most likely draw again
// (the same pages, the same cached cards), so that they can be made while the start-up waits.

#include "theme/font_warmup.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QQuickWindow;

namespace shown_text {

// The characters of the texts the window shows now, per font: Text, TextEdit and TextInput
// items and the lines of drawn-text items, each visible, not fully transparent and at least in
// part inside the window. Whitespace and control characters are left out. The fonts that draw
// the most characters come first; in each, the characters drawn most often.
QList<FontCharacters> collect(QQuickWindow* window);

// One line per font: the font's description (QFont::toString), a tab, its characters (UTF-8).
QByteArray write(const QList<FontCharacters>& faces);
// Lenient: a line without a tab, with a font that does not parse or without characters is left
// out; an empty or missing text gives no fonts.
QList<FontCharacters> read(const QByteArray& text);

// The file: written whole or not at all (a failure is logged and leaves the old file), and not
// written again while it holds the same characters; a missing or unreadable one reads as no
// fonts.
void save(const QString& path, const QList<FontCharacters>& faces);
QList<FontCharacters> load(const QString& path);

} // namespace shown_text
