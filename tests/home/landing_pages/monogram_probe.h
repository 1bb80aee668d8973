#pragma once

// Reads the brand monogram off a window's picture: the disc must show in the ink colour at the
// given strength over the page (so the mark is tinted, not drawn in its own colours) and the
// letter's stem must show the page through it (so the tint kept the mark's figure).

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QString>

#include <cstdlib>

inline QString landingMonogramFault(const QImage& shot, QQuickItem* mark, const QColor& ink, double strength)
{
    if (!mark) return QStringLiteral("no monogram");
    const QRectF box = mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height()));
    // The mark's own 64-unit grid: inside the disc above the letter, and the letter's stem.
    const auto at = [&](double u, double v) {
        return shot.pixelColor(int(box.left() + box.width() * u / 64), int(box.top() + box.height() * v / 64));
    };
    const QColor page = shot.pixelColor(int(box.left()) - 8, int(box.center().y()));
    const QColor disc = at(32, 8);
    const QColor stem = at(32, 38);
    const auto mixed = [&](int p, int i) { return int(p * (1 - strength) + i * strength + 0.5); };
    const auto near = [](const QColor& a, int r, int g, int b) {
        return std::abs(a.red() - r) <= 8 && std::abs(a.green() - g) <= 8 && std::abs(a.blue() - b) <= 8;
    };
    if (!near(disc, mixed(page.red(), ink.red()), mixed(page.green(), ink.green()), mixed(page.blue(), ink.blue())))
        return QStringLiteral("disc %1 over page %2, ink %3").arg(disc.name(), page.name(), ink.name());
    if (!near(stem, page.red(), page.green(), page.blue()))
        return QStringLiteral("stem %1 over page %2").arg(stem.name(), page.name());
    return {};
}
