#pragma once

#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

class QAbstractAnimation;
class QQmlComponent;

// The stack of page items a router view shows: it builds each page from its file, shows the
// top one (which takes the focus), animates the page that ends on top in and the one that was
// on top out, and destroys the pages it takes off once they are off the screen. It runs the
// steps of a RouterStack as they come (see RouterStack::stepped for the step's map); a step that
// comes while a page's file is still loading waits for it, behind the steps before it.
//
// Built on Qt Quick's own item alone, so that a window showing only the sign-in page loads no
// control templates.
class PageStack : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* currentItem READ currentItem NOTIFY currentItemChanged)
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    // A transition runs (or a step waits for a page's file).
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit PageStack(QQuickItem* parent = nullptr);
    ~PageStack() override;

    QQuickItem* currentItem() const;
    int depth() const { return int(m_items.size()); }
    bool busy() const { return m_busy; }

    // Runs one step: its action (RouterStack::StepAction), its items [url, properties, ...]
    // and the enter and leave animation values of RouterBridge.transition.
    Q_INVOKABLE void run(const QVariantMap& step);

Q_SIGNALS:
    void currentItemChanged();
    void depthChanged();
    void busyChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void runNext();
    void perform(const QVariantMap& step);
    QList<QQuickItem*> build(const QVariantList& items);
    // Hides `item` and destroys it on a later turn of the event loop.
    void discard(QQuickItem* item);
    void animateIn(QQuickItem* item, const QVariantMap& values);
    // Takes `item` out with the leave values, then discards it.
    void animateOut(QQuickItem* item, const QVariantMap& values);
    // Keeps a covered page shown for `ms`, then hides it unless it is on top again.
    void holdVisible(QQuickItem* item, int ms);
    void track(QAbstractAnimation* animation, QQuickItem* item);
    void finishOn(QQuickItem* item);
    void setCurrent(QQuickItem* previous);
    void updateBusy();
    QQmlComponent* component(const QUrl& url);

    QList<QQuickItem*> m_items;
    QList<QVariantMap> m_queue;
    QList<QPointer<QAbstractAnimation>> m_running;
    QHash<QAbstractAnimation*, QPointer<QQuickItem>> m_targets;
    QHash<QUrl, QQmlComponent*> m_components;
    bool m_waiting = false;
    bool m_busy = false;
};
