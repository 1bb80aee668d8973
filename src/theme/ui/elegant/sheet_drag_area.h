#pragma once

#include "theme/ui/elegant/sheet_snapping.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The gesture surface of a draggable sheet: it holds the sheet's chrome and content and decides,
// for every vertical drag on them, whether the sheet resizes or the inner list scrolls.
//
// A drag on the chrome resizes the sheet. A drag that starts on the content is watched through
// the children's events (the way a Flickable watches its delegates, so taps still reach them):
// below the largest size the sheet takes it; at the largest size the list scrolls, and a
// downward drag with the list at its start (or one that scrolls the list back to its start)
// moves the sheet. Whatever the sheet cannot take at its bounds scrolls the list. Release speeds
// come from the events' own timestamps. The sheet owns the list's `interactive` flag: the list
// scrolls by itself only at the largest size.
class SheetDragArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DraggableSheetModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The content's main scrolling list (a Flickable), when it has one.
    Q_PROPERTY(QQuickItem* scrollTarget READ scrollTarget WRITE setScrollTarget NOTIFY scrollTargetChanged)
    // The height the size fractions refer to (the window's).
    Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    // Height of the on-screen keyboard while one is shown (the sheet sits above it), else 0.
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
public:
    explicit SheetDragArea(QQuickItem* parent = nullptr);

    DraggableSheetModel* model() const { return m_model; }
    void setModel(DraggableSheetModel* model);
    QQuickItem* scrollTarget() const { return m_list; }
    void setScrollTarget(QQuickItem* list);
    qreal windowHeight() const { return m_windowHeight; }
    void setWindowHeight(qreal h);
    bool dragging() const { return m_state == State::Sheet; }
    qreal keyboardHeight() const;

Q_SIGNALS:
    void modelChanged();
    void scrollTargetChanged();
    void windowHeightChanged();
    void draggingChanged();
    void keyboardHeightChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;

private:
    enum class State { Idle, Pending, Sheet, List };

    void begin(qreal y, quint64 timestamp);
    // A move while the gesture is undecided: takes it for the sheet (true) or leaves it.
    bool decide(qreal y, qreal x, quint64 timestamp);
    void takeOver();
    void applyMove(qreal dy);
    void finish(qreal y, quint64 timestamp);
    void syncListInteractive();
    void setState(State state);
    bool listAtStart() const;
    void scrollList(qreal dy);

    QPointer<DraggableSheetModel> m_model;
    QPointer<QQuickItem> m_list;
    qreal m_windowHeight = 0;
    State m_state = State::Idle;
    QPointF m_pressPos;
    qreal m_lastY = 0;
    bool m_listMoved = false;
    DragVelocityTracker m_tracker;
};
