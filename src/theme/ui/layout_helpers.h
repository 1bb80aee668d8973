#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace layout {

// The wide desktop layout begins at 840 logical px.
constexpr double kExpandedWidth = 840;
bool isExpanded(double width);

// Width of the centred content box in an expanded area W wide: W - 2 x margin clamped to
// 0..maxWidth while that is positive, else maxWidth.
double centeredContentWidth(double available, double maxWidth = 1280, double margin = 96);

// SVG asset of a platform or connector key, compared in lower case; the fallback for an empty
// or unknown key.
std::optional<QString> providerIconAsset(const QString& provider, const std::optional<QString>& fallback = {});

// h = (h x 31 + code point) AND 0x7FFFFFFF over the key's code points, unchanged.
quint32 paletteHash(const QString& key);
// A stable colour of twelve for a key.
QColor stripColorFor(const QString& key);
// The colour of one of the twelve slots (taken modulo 12).
QColor stripPaletteColor(int slot);

} // namespace layout

// The helpers above for QML views.
class PageLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static bool isExpanded(qreal width) { return layout::isExpanded(width); }
    Q_INVOKABLE static qreal centeredContentWidth(qreal available, qreal maxWidth, qreal margin)
    {
        return layout::centeredContentWidth(available, maxWidth, margin);
    }
    // Empty when there is no icon.
    Q_INVOKABLE static QString providerIconAsset(const QString& provider, const QString& fallback = {});
    Q_INVOKABLE static QColor stripColorFor(const QString& key) { return layout::stripColorFor(key); }
    // The version line of the brand footer ("v1.2.3 (45)"); empty while the version is unknown.
    Q_INVOKABLE static QString appVersionDisplay();
    // How many of `count` actions a card with `slotCount` slots shows by themselves: all when they
    // fit, else slotCount - 1 and an overflow menu in the last slot.
    Q_INVOKABLE static int visibleActionCount(int count, int slotCount)
    {
        return count > slotCount ? qMax(0, slotCount - 1) : count;
    }
};
