#pragma once

// The office views' colour of a tone: the kit's fixed tones, else the theme's text colours or
// accent that the view passes in.

#include "features/office/task_card_look.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class OfficeLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE static QColor toneColor(int tone, const QColor& secondary, const QColor& tertiary, const QColor& accent);
};
