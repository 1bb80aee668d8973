/*
 * Lists the home presets' prompts as tiles and turns a tapped tile into the composer's draft; both
 * read the same preset list, so a tile's position is the index that finds its prompt.
 */
#include "features/home/landing/desktop_home_controller.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "state/floating_composer_session.h"
#include "features/chat/conversations/suggestion_chips.h"

DesktopHomeController::DesktopHomeController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

QStringList DesktopHomeController::prompts()
{
    QStringList out;
    for (const InteractionPreset& preset : suggestion_chips::homePresets()) out << preset.prompt;
    return out;
}

QString DesktopHomeController::monogramSource() { return QStringLiteral("qrc:/") + BrandConfig::asset(QStringLiteral("monogram.svg")); }

void DesktopHomeController::choose(int index)
{
    const QList<InteractionPreset> presets = suggestion_chips::homePresets();
    // A negative index, or one equal to the list's size, leaves the draft untouched.
    if (!m_services || index < 0 || index >= presets.size()) return;
    m_services->composerSession().setDraft(presets.at(index).prompt);
}
