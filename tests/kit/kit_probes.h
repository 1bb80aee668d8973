#pragma once

// What the kit's tests read off the items they load.

#include <QColor>
#include <QObject>
#include <QVariant>

// The colour an item, or a grouped property of one (a border), paints with.
inline QColor colorOf(QObject* o) { return o->property("color").value<QColor>(); }
