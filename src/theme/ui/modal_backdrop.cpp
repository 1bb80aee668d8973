/*
 * Hands QML the backdrop held by the engine's services, tracks the page to blur and tells whether
 * blurring can work.
 */
#include "theme/ui/modal_backdrop.h"

#include "app/app_services.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

struct ModalBackdrop::Owned {
    ModalBackdrop backdrop;
};

ModalBackdrop& ModalBackdrop::of(AppServices& services) { return services.made<Owned>().backdrop; }

ModalBackdrop* ModalBackdrop::create(QQmlEngine* engine, QJSEngine*)
{
    AppServices* services = AppServices::of(engine);
    if (!services) return nullptr;
    ModalBackdrop* backdrop = &of(*services);
    // The services hold this object, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(backdrop, QJSEngine::CppOwnership);
    return backdrop;
}

void ModalBackdrop::setPage(QQuickItem* page)
{
    if (m_page == page) return;
    if (m_page) disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    // QPointer turns null silently when the page dies, so the destruction is passed on as
    // pageChanged.
    if (m_page) connect(m_page, &QObject::destroyed, this, &ModalBackdrop::pageChanged);
    Q_EMIT pageChanged();
}

bool ModalBackdrop::blurs(QQuickItem* item) const
{
    // Two items without a window would compare equal, hence the last test.
    if (!item || !m_page || item->window() != m_page->window() || !item->window()) return false;
    const QSGRendererInterface* renderer = item->window()->rendererInterface();
    return renderer && QSGRendererInterface::isApiRhiBased(renderer->graphicsApi());
}
