#pragma once

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Shows a cursor over an item while that item is disabled. Qt Quick skips disabled items when
// it picks the cursor, so a disabled button cannot set one itself; this watches the pointer
// in the item's window instead and puts back whatever cursor it replaced when the pointer
// leaves (or the item is enabled again). It starts watching when it becomes active, so the
// cursor changes with the pointer's next move.
class DisabledCursor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(Qt::CursorShape shape READ shape WRITE setShape NOTIFY shapeChanged)
public:
    explicit DisabledCursor(QObject* parent = nullptr);
    ~DisabledCursor() override;

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);
    bool active() const { return m_active; }
    void setActive(bool active);
    Qt::CursorShape shape() const { return m_shape; }
    void setShape(Qt::CursorShape shape);

Q_SIGNALS:
    void targetChanged();
    void activeChanged();
    void shapeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    // Runs after the window has handled the pointer event, so Qt's own cursor choice is known.
    void apply();
    void restore();

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    bool m_active = false;
    Qt::CursorShape m_shape = Qt::ForbiddenCursor;
    bool m_applied = false;
    bool m_pointerInWindow = false;
    QPointF m_scenePos;
    QCursor m_saved;
};
