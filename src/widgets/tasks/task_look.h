#pragma once

// The shared task look for the views: a status word's label and colour, a tag's colour, and how
// many tags a chip row shows. The rules themselves are in models/task_visuals.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class TaskLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // The status colour: the fixed tone of a coloured status, else the theme colour it names.
    Q_INVOKABLE static QColor statusColor(const QString& status, const QColor& secondary, const QColor& tertiary);
    Q_INVOKABLE static QString statusLabel(const QString& status);
    Q_INVOKABLE static QColor tagColor(const QString& tag);
    // The first `most` tags, and the "+N" of those not shown (empty when all are).
    Q_INVOKABLE static QStringList shownTags(const QStringList& tags, int most);
    Q_INVOKABLE static QString overflowLabel(const QStringList& tags, int most);
};
