#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// What a page shown in the desktop shell wants its header to show; the shell's single top
// bar draws it. Actions are the page's own controls (QML components), the back action a
// callable; both are carried opaquely.
struct PageChrome {
    std::optional<QString> title;
    QVariantList actions;
    std::optional<bool> showBack; // none: the top bar decides from the router
    QVariant backAction;          // invalid: none
    bool hidePanelToggles = false;

    bool hasBackAction() const { return backAction.isValid() && !backAction.isNull(); }
    // Whether two action lists hold the same components in the same order.
    static bool sameActions(const QVariantList& a, const QVariantList& b);
};

// The chrome of every mounted page, oldest first; the newest page's chrome is current. A page
// keeps the handle push gives it, replaces its chrome through it and pops it when it goes.
class PageChromeRegistry : public QObject {
    Q_OBJECT
public:
    using Handle = quint64;

    // Appends a new entry and makes its chrome current.
    Handle push(PageChrome chrome);
    // Stores the chrome in the entry; it becomes current only when the entry is the newest.
    void replace(Handle entry, PageChrome chrome);
    // Removes the entry wherever it is; current becomes the newest remaining entry's chrome,
    // or the empty chrome.
    void pop(Handle entry);

    const PageChrome& current() const { return m_current; }
    int size() const { return int(m_stack.size()); }

Q_SIGNALS:
    // Every time current is set, synchronously.
    void currentChanged();

private:
    friend class AppServices; // the root makes the one of its own
    PageChromeRegistry() = default;
    void setCurrent(PageChrome chrome);

    struct Entry {
        Handle handle;
        PageChrome chrome;
    };
    QList<Entry> m_stack;
    PageChrome m_current;
    Handle m_next = 1;
};
