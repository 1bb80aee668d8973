#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// What the standard and draggable sheets blur behind them: the window's page (shell included),
// which the window names once. Blurring needs shader effects, which the software renderer does
// not have; there the sheets keep only their light tint.
class ModalBackdrop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)
public:
    static ModalBackdrop& instance();
    static ModalBackdrop* create(QQmlEngine*, QJSEngine*);

    QQuickItem* page() const { return m_page; }
    void setPage(QQuickItem* page);

    // Whether a backdrop shown from `item` can blur the page: both are in the same window and
    // that window draws with a renderer that has shader effects.
    Q_INVOKABLE bool blurs(QQuickItem* item) const;

Q_SIGNALS:
    void pageChanged();

private:
    // Private, so QML takes the one instance from create() instead of making its own.
    ModalBackdrop() = default;
    QPointer<QQuickItem> m_page;
};
