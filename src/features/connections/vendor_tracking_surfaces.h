#pragma once

// What can be watched on a connected account, per product or provider: the surfaces shown on
// the connection settings page and preset in a first-time setup. One constant table; the
// calendar and contacts surfaces of the two office suites are shared rows.

#include <QList>
#include <QString>
#include <QStringList>

struct TrackingSurface {
    QString id; // the wire word stored in watchedSurfaces
    QString label;
    QString description;
    bool defaultOn = false; // selected when a first-time setup starts
};

// The product's surfaces when the product is given and in the table, else the provider's, else
// none (no watch section, no first-time setup).
QList<TrackingSurface> trackingSurfacesFor(const QString& product, const QString& provider);

// The table's keys in its order (for checks of the table itself).
QStringList trackingSurfaceKeys();
