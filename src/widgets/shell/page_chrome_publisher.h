#pragma once

#include "state/page_chrome_registry.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A page's chrome as PageScaffold publishes it: pushed when it is made (the view binds its values
// within the same build, before the top bar takes it at the next frame), replaced when one of its
// values changes, popped when the page goes.
class PageChromePublisher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by KitParts.pageChrome, over the root's page chrome")
    // Text, or undefined for none.
    Q_PROPERTY(QVariant title READ title WRITE setTitle NOTIFY titleChanged)
    // The page's controls for the right of the top bar (components).
    Q_PROPERTY(QVariantList actions READ actions WRITE setActions NOTIFY actionsChanged)
    // true, false, or undefined to let the top bar decide.
    Q_PROPERTY(QVariant showBack READ showBack WRITE setShowBack NOTIFY showBackChanged)
    // A function replacing the default back behaviour, or undefined. A QJSValue, because QML binds a
    // function (`backAction: root.backAction`) to no other type but var.
    Q_PROPERTY(QJSValue backAction READ backActionValue WRITE setBackActionValue NOTIFY backActionChanged)
    Q_PROPERTY(bool hidePanelToggles READ hidePanelToggles WRITE setHidePanelToggles NOTIFY hidePanelTogglesChanged)
    // Off: nothing is published (a page that draws its own bar at the moment).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    // Publishes to the given registry at once; without one (no root) publishes nothing.
    explicit PageChromePublisher(PageChromeRegistry* registry, QObject* parent = nullptr);
    ~PageChromePublisher() override;

    QVariant title() const { return m_title; }
    void setTitle(const QVariant& title);
    QVariantList actions() const { return m_actions; }
    void setActions(const QVariantList& actions);
    QVariant showBack() const { return m_showBack; }
    void setShowBack(const QVariant& showBack);
    QVariant backAction() const { return m_backAction; }
    void setBackAction(const QVariant& action);
    QJSValue backActionValue() const;
    void setBackActionValue(const QJSValue& action) { setBackAction(QVariant::fromValue(action)); }
    bool hidePanelToggles() const { return m_hidePanelToggles; }
    void setHidePanelToggles(bool hide);
    bool active() const { return m_active; }
    void setActive(bool active);

    // The chrome of the current values.
    PageChrome snapshot() const;
    bool published() const { return m_handle != 0; }

Q_SIGNALS:
    void titleChanged();
    void actionsChanged();
    void showBackChanged();
    void backActionChanged();
    void hidePanelTogglesChanged();
    void activeChanged();

private:
    void republish();

    QVariant m_title;
    QVariantList m_actions;
    QVariant m_showBack;
    QVariant m_backAction;
    bool m_hidePanelToggles = false;
    bool m_active = true;
    // Weak: a view kept past its root publishes nothing more.
    QPointer<PageChromeRegistry> m_registry;
    PageChromeRegistry::Handle m_handle = 0;
};
