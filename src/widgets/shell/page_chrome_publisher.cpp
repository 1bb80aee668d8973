/*
 * Keeps one registry entry in step with a page's properties. The value setters store, emit and
 * then call republish, which replaces the entry under m_handle with a fresh snapshot. A handle of
 * 0 means there is no entry, so values set meanwhile are only stored, and setActive publishes them
 * when it pushes again.
 */
#include "widgets/shell/page_chrome_publisher.h"

#include <QJSValue>

namespace {
// A QVariant that wraps an undefined or null QJSValue is itself valid, so the wrapped value has to
// be examined too, or snapshot would take it for a given value.
bool isAbsent(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return true;
    if (value.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue js = value.value<QJSValue>();
        return js.isUndefined() || js.isNull();
    }
    return false;
}
} // namespace

PageChromePublisher::PageChromePublisher(PageChromeRegistry* registry, QObject* parent)
    : QObject(parent)
    , m_registry(registry)
{
    if (m_registry) m_handle = m_registry->push(snapshot());
}

PageChromePublisher::~PageChromePublisher()
{
    // The weak pointer is null if the registry was destroyed first, and then there is nothing to
    // pop.
    if (m_handle && m_registry) m_registry->pop(m_handle);
}

void PageChromePublisher::setTitle(const QVariant& title)
{
    if (title == m_title) return;
    m_title = title;
    Q_EMIT titleChanged();
    republish();
}

void PageChromePublisher::setActions(const QVariantList& actions)
{
    // A binding gives a new list at every evaluation: the same components change nothing.
    if (PageChrome::sameActions(actions, m_actions)) return;
    m_actions = actions;
    Q_EMIT actionsChanged();
    republish();
}

void PageChromePublisher::setShowBack(const QVariant& showBack)
{
    if (showBack == m_showBack) return;
    m_showBack = showBack;
    Q_EMIT showBackChanged();
    republish();
}

void PageChromePublisher::setBackAction(const QVariant& action)
{
    // Unlike the other setters this one does not compare, so assigning the same function again
    // still emits and republishes.
    m_backAction = action;
    Q_EMIT backActionChanged();
    republish();
}

QJSValue PageChromePublisher::backActionValue() const
{
    return m_backAction.metaType() == QMetaType::fromType<QJSValue>() ? m_backAction.value<QJSValue>() : QJSValue();
}

void PageChromePublisher::setHidePanelToggles(bool hide)
{
    if (hide == m_hidePanelToggles) return;
    m_hidePanelToggles = hide;
    Q_EMIT hidePanelTogglesChanged();
    republish();
}

PageChrome PageChromePublisher::snapshot() const
{
    PageChrome chrome;
    if (!isAbsent(m_title)) chrome.title = m_title.toString();
    chrome.actions = m_actions;
    if (!isAbsent(m_showBack)) chrome.showBack = m_showBack.toBool();
    if (!isAbsent(m_backAction)) chrome.backAction = m_backAction;
    chrome.hidePanelToggles = m_hidePanelToggles;
    return chrome;
}

void PageChromePublisher::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    Q_EMIT activeChanged();
    if (!m_registry) return;
    if (active && !m_handle) {
        m_handle = m_registry->push(snapshot());
    } else if (!active && m_handle) {
        m_registry->pop(m_handle);
        // Clearing the handle keeps republish and the destructor from using an entry that is
        // already popped.
        m_handle = 0;
    }
}

void PageChromePublisher::republish()
{
    if (m_handle && m_registry) m_registry->replace(m_handle, snapshot());
}
