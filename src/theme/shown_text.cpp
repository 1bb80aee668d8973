/*
 * Records which characters a window draws in which font and keeps that record in a small text
 * file. collect() walks the item tree, tallies characters per font and returns them ordered by
 * use; write() and read() turn that list into text and back, and save() and load() do the same
 * with a file. The list has the type FontWarmup is built from, and both sides use drawsGlyph() to
 * decide which characters count.
 */
#include "theme/shown_text.h"

#include "theme/ui/drawn_text.h"
#include "utils/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>

#include <algorithm>

namespace shown_text {
namespace {

// Per font: how often each character is drawn, and how many characters in all.
struct Tally {
    QFont font;
    QHash<char32_t, int> counts;
    int total = 0;
};

void add(QHash<QString, Tally>& tallies, const QFont& font, const QString& text)
{
    if (text.isEmpty()) return;
    // Spacing moves glyphs but makes no other engine: fonts that differ only in it are one.
    QFont engineFont = font;
    engineFont.setLetterSpacing(QFont::PercentageSpacing, 100);
    engineFont.setWordSpacing(0);
    // Keyed by the normalised font's description, so items with equal fonts share one tally.
    Tally& tally = tallies[engineFont.toString()];
    tally.font = engineFont;
    for (const char32_t c : text.toUcs4()) {
        // A text of spaces alone still creates a tally, but its total stays 0 and collect() drops
        // it.
        if (!FontWarmup::drawsGlyph(c)) continue;
        ++tally.counts[c];
        ++tally.total;
    }
}

// Compares class names because these item types are not in Qt's public headers; inherits() also
// accepts classes derived from them.
bool textItem(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

void walk(const QQuickItem* item, const QRectF& window, QHash<QString, Tally>& tallies)
{
    // Returning here skips the whole subtree, since hidden or fully transparent items hide their
    // children too.
    if (!item->isVisible() || item->opacity() <= 0) return;
    const bool inWindow = item->mapRectToScene(item->boundingRect()).intersects(window);
    if (inWindow && textItem(item)) {
        add(tallies, item->property("font").value<QFont>(), item->property("text").toString());
    } else if (inWindow) {
        if (const auto* drawn = qobject_cast<const DrawnTextItem*>(item)) {
            for (const DrawnLine* line : drawn->shownLines()) add(tallies, line->font, line->text);
        }
    }
    // Children are visited even when the item itself lies outside the window, because a child may
    // extend beyond its parent's bounds.
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children) walk(child, window, tallies);
}

} // namespace

QList<FontCharacters> collect(QQuickWindow* window)
{
    QHash<QString, Tally> tallies;
    if (window && window->contentItem())
        walk(window->contentItem(), QRectF(QPointF(0, 0), window->size()), tallies);
    QList<const Tally*> order;
    // The pointers refer into the hash, which must not be modified while they are in use.
    for (const Tally& tally : std::as_const(tallies))
        if (tally.total > 0) order.append(&tally);
    // Ties go by the font's description, so that equal windows give equal files.
    std::sort(order.begin(), order.end(), [](const Tally* a, const Tally* b) {
        return a->total != b->total ? a->total > b->total : a->font.toString() < b->font.toString();
    });
    QList<FontCharacters> faces;
    for (const Tally* tally : std::as_const(order)) {
        QList<char32_t> characters = tally->counts.keys();
        std::sort(characters.begin(), characters.end(), [tally](char32_t a, char32_t b) {
            // QHash gives its keys in no fixed order, so equal counts fall back to the code point:
            // with 'e' and 'a' drawn five times each, 'a' comes first.
            const int ca = tally->counts.value(a), cb = tally->counts.value(b);
            return ca != cb ? ca > cb : a < b;
        });
        faces.append({tally->font, QString::fromUcs4(characters.constData(), characters.size())});
    }
    return faces;
}

QByteArray write(const QList<FontCharacters>& faces)
{
    QByteArray out;
    for (const FontCharacters& face : faces) {
        if (face.characters.isEmpty()) continue;
        out += face.font.toString().toUtf8() + '\t' + face.characters.toUtf8() + '\n';
    }
    return out;
}

QList<FontCharacters> read(const QByteArray& text)
{
    QList<FontCharacters> faces;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // Covers a missing tab (-1), an empty font description (0) and the empty piece after the
        // final newline.
        if (tab <= 0) continue;
        QFont font;
        if (!font.fromString(QString::fromUtf8(line.left(tab)))) continue;
        const QString characters = QString::fromUtf8(line.mid(tab + 1));
        if (characters.isEmpty()) continue;
        faces.append({font, characters});
    }
    return faces;
}

void save(const QString& path, const QList<FontCharacters>& faces)
{
    // Most streams end on the characters the file already holds: reading a small file is
    // cheaper on the UI thread than writing it again, which syncs it to the disk.
    const QByteArray text = write(faces);
    // A missing file fails to open and so falls through to the write. The file is closed again
    // when this statement ends, before it is replaced.
    if (QFile kept(path); kept.open(QIODevice::ReadOnly) && kept.readAll() == text) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The steps run in order and stop at the first failure; without a successful commit()
    // QSaveFile leaves the existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit())
        qCWarning(lcUi).noquote() << "[ShownText] could not keep the shown characters:" << file.errorString();
}

QList<FontCharacters> load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return read(file.readAll());
}

} // namespace shown_text
