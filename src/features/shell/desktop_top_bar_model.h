#pragma once

#include "state/page_chrome_registry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppServices;

// The shell's top bar: it shows the current page chrome and holds the root's "top bar mounted"
// flag while its view is on screen, from the first frame after the view came until it goes. A
// page publishes its chrome while it is being built; the bar takes it when the next frame
// begins, after that build and before the items are drawn, so the frame that first shows the
// page shows its title and controls. Each part notifies only when it changed: the same actions
// keep the bar's buttons. Made by the shell's controller, which outlives the bar's views.
class DesktopTopBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell's controller")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool hasTitle READ hasTitle NOTIFY titleChanged)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(bool showBack READ showBack NOTIFY backChanged)
    Q_PROPERTY(QVariant backAction READ backAction NOTIFY backChanged)
    Q_PROPERTY(bool hidePanelToggles READ hidePanelToggles NOTIFY hidePanelTogglesChanged)
    // The files state of the conversation on screen, for the bar's files icon: made once by the
    // root's ConversationFilesMaking; null where the root has no chat to make it.
    Q_PROPERTY(QObject* conversationFiles READ conversationFiles CONSTANT)
public:
    // Follows the pages' chrome and the router of the given root.
    explicit DesktopTopBarModel(AppServices& services, QObject* parent = nullptr);
    ~DesktopTopBarModel() override;

    QString title() const { return m_chrome.title.value_or(QString()); }
    bool hasTitle() const { return m_chrome.title.has_value(); }
    QVariantList actions() const { return m_chrome.actions; }
    bool showBack() const;
    QVariant backAction() const { return m_chrome.backAction; }
    bool hidePanelToggles() const { return m_chrome.hidePanelToggles; }
    QObject* conversationFiles() const { return m_conversationFiles; }

    // The bar's view came (counted from the frame after) and went; a view comes and goes with
    // the wide frame, while this model stays with the shell.
    Q_INVOKABLE void viewShown();
    Q_INVOKABLE void viewGone();
    bool mounted() const { return m_mounted; }

Q_SIGNALS:
    void titleChanged();
    void actionsChanged();
    void backChanged();
    void hidePanelTogglesChanged();

private:
    void scheduleTake();
    void take();
    void unmount();

    QPointer<AppServices> m_services;
    QObject* m_conversationFiles = nullptr;
    PageChrome m_chrome;
    bool m_pending = false;
    // A view is on screen; mounted once a frame has shown it.
    bool m_viewShown = false;
    bool m_mounted = false;
};
