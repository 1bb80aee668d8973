/*
 * Computes the sign-in frame's measures, tones and decoration positions from the header's
 * constants and each call's arguments. Nothing is stored between calls, so they can come in any
 * order; columnTop builds on topGap.
 */
#include "widgets/auth/auth_layout_style.h"

#include "config/env_config.h"

#include <QtGlobal>

#include <algorithm>

QString AuthLayoutStyle::logoSource() const
{
    return QStringLiteral("qrc:/") + BrandConfig::asset(QStringLiteral("splash_logo.png"));
}

qreal AuthLayoutStyle::contentWidth(qreal windowWidth)
{
    // 1000 gives 440 - 48 = 392, 300 gives 252, and anything under 48 gives 0 rather than a
    // negative width.
    return std::max<qreal>(0, std::min(windowWidth, kMaxColumnWidth) - 2 * kSidePadding);
}

qreal AuthLayoutStyle::topGap(qreal windowHeight) { return std::max<qreal>(0, windowHeight) * kTopGapShare; }

qreal AuthLayoutStyle::columnTop(qreal windowHeight, qreal viewportHeight, qreal columnHeight)
{
    // topGap is never negative, which std::clamp needs: its upper bound must not fall below 0.
    const qreal gap = std::clamp<qreal>(viewportHeight - columnHeight, 0, topGap(windowHeight));
    // With window and viewport 800, the full gap is 64: a 600 column starts at 64 + 68 = 132, a
    // 760 one at 40, a 900 one at 0.
    return gap + std::max<qreal>(0, (viewportHeight - gap - columnHeight) / 2);
}

QVariantMap AuthLayoutStyle::decorationColors(bool dark)
{
    auto tone = [](int r, int g, int b, qreal alpha) {
        QColor c(r, g, b);
        c.setAlphaF(float(alpha));
        return c;
    };
    if (dark) {
        return {{QStringLiteral("circleA"), tone(0x3A, 0x35, 0x30, 0.15)},
                {QStringLiteral("circleB"), tone(0x35, 0x30, 0x2A, 0.12)},
                {QStringLiteral("dots"), tone(0xFF, 0xFF, 0xFF, 0.05)},
                {QStringLiteral("lines"), tone(0xFF, 0xFF, 0xFF, 0.03)}};
    }
    return {{QStringLiteral("circleA"), tone(0xD4, 0xC4, 0xA8, 0.25)},
            {QStringLiteral("circleB"), tone(0xCA, 0xBF, 0xA5, 0.20)},
            {QStringLiteral("dots"), tone(0xCC, 0xC0, 0xA8, 0.18)},
            {QStringLiteral("lines"), tone(0xCB, 0xBF, 0xA4, 0.12)}};
}

QList<QPointF> AuthLayoutStyle::dotCenters(const QSizeF& area)
{
    QList<QPointF> centers;
    // The far edges are excluded: a 100 by 60 area gets dots at x 20 and 60, on the row y = 20
    // only.
    for (qreal y = kDotOffset; y < area.height(); y += kDotPitch) {
        for (qreal x = kDotOffset; x < area.width(); x += kDotPitch) centers << QPointF(x, y);
    }
    return centers;
}

QList<qreal> AuthLayoutStyle::hatchOffsets(qreal panelHeight)
{
    QList<qreal> offsets;
    for (qreal y = 0; y < panelHeight; y += kHatchPitch) offsets << y;
    return offsets;
}
