#pragma once

// The digests: the page of one digest with its player ("/digest/latest", "/digest/:id") and the
// list of past digests ("/digests"). Each page gets its own repository over the shared client.

#include "app/core.h"

#include <QString>
#include <QUrl>

class DigestsFeature {
public:
    explicit DigestsFeature(Core& core);
    DigestsFeature(const DigestsFeature&) = delete;
    DigestsFeature& operator=(const DigestsFeature&) = delete;

    // qrc:/qt/qml/Morvane/Digests/<file>
    static QUrl page(const QString& file);

private:
    void push(const QString& location) const;

    Core& m_core;
};
