#include "theme/ui/modal_backdrop.h"

#include <QJSEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

ModalBackdrop& ModalBackdrop::instance()
{
    static ModalBackdrop backdrop;
    return backdrop;
}

ModalBackdrop* ModalBackdrop::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ModalBackdrop::setPage(QQuickItem* page)
{
    if (m_page == page) return;
    if (m_page) disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    if (m_page) connect(m_page, &QObject::destroyed, this, &ModalBackdrop::pageChanged);
    Q_EMIT pageChanged();
}

bool ModalBackdrop::blurs(QQuickItem* item) const
{
    if (!item || !m_page || item->window() != m_page->window() || !item->window()) return false;
    const QSGRendererInterface* renderer = item->window()->rendererInterface();
    return renderer && QSGRendererInterface::isApiRhiBased(renderer->graphicsApi());
}
