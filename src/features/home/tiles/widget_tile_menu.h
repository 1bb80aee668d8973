#pragma once

// The rows of a dashboard tile's more menu as its QML tells them apart: each row's "value" is
// one of these, so the tile compares with the enum rather than a word.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace WidgetTileMenu {
Q_NAMESPACE
QML_ELEMENT
enum Row { Refresh, Reorder, Catalog, Dismiss, Remove };
Q_ENUM_NS(Row)
} // namespace WidgetTileMenu
