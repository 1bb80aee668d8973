#pragma once

// The floating composer's measured height, so that pages can leave room for it.

#include <QObject>

class FloatingComposerMetrics : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal height READ height NOTIFY heightChanged)
public:
    explicit FloatingComposerMetrics(QObject* parent = nullptr);

    qreal height() const { return m_height; }
    // Changes of less than half a pixel are ignored, so layout jitter does not ripple through
    // every page that leaves room for the composer.
    Q_INVOKABLE void setHeight(qreal height);

Q_SIGNALS:
    void heightChanged();

private:
    qreal m_height = 0;
};
