#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class AppServices;

// What the standard and draggable sheets blur behind them: the window's page (shell included),
// which the window names once. Blurring needs shader effects, which the software renderer does
// not have; there the sheets keep only their light tint.
class ModalBackdrop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)
public:
    // One per composition root, the one of the engine's root for QML.
    static ModalBackdrop& of(AppServices& services);
    static ModalBackdrop* create(QQmlEngine* engine, QJSEngine*);

    QQuickItem* page() const { return m_page; }
    void setPage(QQuickItem* page);

    // Whether a backdrop shown from `item` can blur the page: both are in the same window and
    // that window draws with a renderer that has shader effects.
    Q_INVOKABLE bool blurs(QQuickItem* item) const;

Q_SIGNALS:
    void pageChanged();

private:
    // Private, so QML takes the root's backdrop from create() instead of making its own; the
    // root makes it through Owned.
    struct Owned;
    ModalBackdrop() = default;
    QPointer<QQuickItem> m_page;
};
