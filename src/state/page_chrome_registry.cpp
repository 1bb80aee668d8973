/*
 * Keeps chrome entries in a list addressed by handle and passes the newest one's chrome to
 * setCurrent(), which stores and signals it.
 */
#include "state/page_chrome_registry.h"

#include <algorithm>

bool PageChrome::sameActions(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QObject* left = a.at(i).value<QObject*>();
        // Components are compared by identity; the variants themselves are compared only when the
        // left one holds no QObject.
        if (left != b.at(i).value<QObject*>() || (!left && a.at(i) != b.at(i))) return false;
    }
    return true;
}

PageChromeRegistry::Handle PageChromeRegistry::push(PageChrome chrome)
{
    const Handle handle = m_next++;
    m_stack.append({handle, chrome});
    setCurrent(std::move(chrome));
    return handle;
}

void PageChromeRegistry::replace(Handle entry, PageChrome chrome)
{
    auto it = std::find_if(m_stack.begin(), m_stack.end(), [entry](const Entry& e) { return e.handle == entry; });
    if (it == m_stack.end()) return;
    it->chrome = chrome;
    if (it->handle == m_stack.constLast().handle) setCurrent(std::move(chrome));
}

void PageChromeRegistry::pop(Handle entry)
{
    m_stack.removeIf([entry](const Entry& e) { return e.handle == entry; });
    // Current is set and signalled even when the handle was unknown or its entry was not the
    // newest.
    setCurrent(m_stack.isEmpty() ? PageChrome{} : m_stack.constLast().chrome);
}

void PageChromeRegistry::setCurrent(PageChrome chrome)
{
    m_current = std::move(chrome);
    Q_EMIT currentChanged();
}
