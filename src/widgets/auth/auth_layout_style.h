#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The measures and tones of the frame around the sign-in pages and the contact page: the
// width of the centred column, the gap above the logo, the decoration tones of each theme and
// the fixed colours of the shared fields and banners. The decorations' geometry (dot grid,
// hatch lines) is computed here so that the painters only draw.
class AuthLayoutStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON // made by QML for each engine, which deletes it: it holds nothing but constants
    Q_PROPERTY(qreal maxColumnWidth READ maxColumnWidth CONSTANT)
    Q_PROPERTY(qreal sidePadding READ sidePadding CONSTANT)
    Q_PROPERTY(qreal logoSize READ logoSize CONSTANT)
    Q_PROPERTY(QString logoSource READ logoSource CONSTANT)
    Q_PROPERTY(QColor errorRed READ errorRed CONSTANT)
    Q_PROPERTY(QColor successGreen READ successGreen CONSTANT)
    Q_PROPERTY(QColor successText READ successText CONSTANT)
    Q_PROPERTY(QColor focusAccent READ focusAccent CONSTANT)
public:
    static constexpr qreal kMaxColumnWidth = 440;
    static constexpr qreal kSidePadding = 24;
    static constexpr qreal kTopGapShare = 0.08;
    static constexpr qreal kDotPitch = 40;
    static constexpr qreal kDotOffset = 20;
    static constexpr qreal kDotRadius = 1.2;
    static constexpr qreal kHatchPitch = 8;
    static constexpr qreal kHatchWidth = 0.8;

    qreal maxColumnWidth() const { return kMaxColumnWidth; }
    qreal sidePadding() const { return kSidePadding; }
    qreal logoSize() const { return 120; }
    // The brand's logo as a resource URL.
    QString logoSource() const;

    QColor errorRed() const { return QColor(0xE5, 0x3E, 0x3E); }
    QColor successGreen() const { return QColor(0x2D, 0x8B, 0x3D); }
    QColor successText() const { return QColor(0x0F, 0x7B, 0x0F); }
    QColor focusAccent() const { return QColor(0xD9, 0x75, 0x48); }

    // The width of the content inside the column: the column is at most 440 wide and keeps 24
    // on each side, so a narrow window only narrows it.
    Q_INVOKABLE static qreal contentWidth(qreal windowWidth);
    // The empty gap above the logo: 8% of the window height.
    Q_INVOKABLE static qreal topGap(qreal windowHeight);
    // Where the column (logo to version line, without the gap above the logo) starts in the
    // scrolling area. A column that fits with the whole gap is centred under it; one that
    // fits only without all of it gives up as much of the gap as it needs, so the form and
    // the footer are never pushed below the window's edge by empty space; a column taller
    // than the area starts at its top and scrolls.
    Q_INVOKABLE static qreal columnTop(qreal windowHeight, qreal viewportHeight, qreal columnHeight);

    // The background's tones for a theme: "circleA", "circleB" (the warm tone at full
    // strength of its opacity), "dots" and "lines".
    Q_INVOKABLE static QVariantMap decorationColors(bool dark);

    // Centres of the dot grid: 20 plus multiples of 40 on both axes, inside the area.
    static QList<QPointF> dotCenters(const QSizeF& area);
    // The hatch lines' y positions inside a panel of the given height: 0, 8, 16, ...
    static QList<qreal> hatchOffsets(qreal panelHeight);
};
