#include "features/chat/view/chat_view_maker.h"

#include "app/app_services.h"
#include "features/chat/view/chat_view_controller.h"

#include <QQmlEngine>

ChatViewMaker::ChatViewMaker(AppServices& services, SetUp setUp, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_setUp(std::move(setUp))
{
}

ChatViewMaker::~ChatViewMaker() = default;

ChatViewController* ChatViewMaker::latest() const { return static_cast<ChatViewController*>(m_latest.data()); }

ChatViewController* ChatViewMaker::make()
{
    // The former view's item is already on its way out; its controller follows it, after it.
    if (m_latest) m_latest->deleteLater();
    if (!m_services) return nullptr;
    auto* made = new ChatViewController(*m_services, nullptr, nullptr, this);
    if (m_setUp) m_setUp(*made);
    // Its maker keeps it, not the view that asks for it.
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    m_latest = made;
    return made;
}
