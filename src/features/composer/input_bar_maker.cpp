/*
 * Builds a wide input bar's controller over a weakly held root, parents it to the given owner or
 * else to the maker, and marks it as C++-owned so that the QML engine does not collect it.
 */
#include "features/composer/input_bar_maker.h"

#include "app/app_services.h"
#include "features/composer/input_bar_controller.h"

#include <QQmlEngine>

InputBarMaker::InputBarMaker(AppServices& root, QObject* parent) : QObject(parent), m_root(&root) {}

DesktopInputBarController* InputBarMaker::make(QObject* owner)
{
    if (!m_root) return nullptr;
    auto* made = new DesktopInputBarController(*m_root, owner ? owner : this);
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    return made;
}
