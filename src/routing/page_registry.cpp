#include "routing/page_registry.h"

void PageRegistry::add(const QString& page, const QUrl& component, ControllerBuilder builder)
{
    m_pages.insert(page, Page{component, std::move(builder)});
}

QUrl PageRegistry::component(const QString& page) const
{
    const auto it = m_pages.constFind(page);
    return it == m_pages.constEnd() ? QUrl() : it->component;
}

std::shared_ptr<QObject> PageRegistry::makeController(const PageEntry& entry) const
{
    const auto it = m_pages.constFind(entry.page);
    if (it == m_pages.constEnd() || !it->builder) return nullptr;
    QObject* made = it->builder(entry.state, entry.arguments);
    if (!made) return nullptr;
    return std::shared_ptr<QObject>(made, [](QObject* object) { object->deleteLater(); });
}

void PageRegistry::attach(Router& router) const
{
    router.setControllerMaker([this](const PageEntry& entry) { return makeController(entry); });
}
