#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace popup {

constexpr double kEdge = 8;       // least distance to the window's edges
constexpr double kGap = 4;        // between anchor and menu
constexpr double kRowEstimate = 48;

struct Placement {
    double left = 0;
    double top = 0;
    double estimatedHeight = 0;
    bool above = false;
    int align = 0; // the alignment actually used (PopupAlign); the clamp keeps the requested one
};

// Places a menu `menuWidth` wide with `rows` rows next to `anchor` in an area of `available`
// size: the requested alignment when it fits 8 px inside the edges, else the other side, else
// the requested one clamped; below the anchor unless the room below is short and smaller than
// the room above.
Placement placeMenu(const QRectF& anchor, const QSizeF& available, double menuWidth, int rows, int align);

// The plain context menu at a window point, kept 8 px inside the window.
QPointF placeContextMenu(const QPointF& position, const QSizeF& window, int rows, double width = 180,
                         double rowHeight = 40);

} // namespace popup

class PopupPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // { left, top, above, estimatedHeight, maxHeight }
    Q_INVOKABLE static QVariantMap placeMenu(const QRectF& anchor, const QSizeF& available, qreal menuWidth, int rows,
                                             int align);
    Q_INVOKABLE static QPointF placeContextMenu(const QPointF& position, const QSizeF& window, int rows)
    {
        return popup::placeContextMenu(position, window, rows);
    }
};
