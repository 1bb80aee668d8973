/*
 * Registers the page "ShellHost" with the page registry, together with a factory that makes its
 * ShellController. The factory looks up the root bridge when it runs, hands the controller the
 * bridge's current artifact panel, and passes on a new panel after each providersChanged signal.
 */
#include "features/shell/shell_feature.h"

#include "core/artifact_panel/abstract_artifact_panel.h"
#include "features/shell/shell_controller.h"
#include "routing/page_registry.h"
#include "widgets/app/app_root_bridge.h"

#include "features/shell/artifact_panel_session_guard.h"

#include <QUrl>

namespace {
// Null when the bridge's object is not an AbstractArtifactPanel.
AbstractArtifactPanel* shellPanelOf(AppRootBridge& bridge)
{
    return qobject_cast<AbstractArtifactPanel*>(bridge.artifactPanel());
}
} // namespace

ShellFeature::ShellFeature(Core& core)
{
    // The factory keeps a reference to core, so core must live as long as the factory can be
    // called.
    core.made<PageRegistry>().add(
        QStringLiteral("ShellHost"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Shell/ShellHost.qml")),
        [&core](const RouteState&, const QVariantMap&) -> QObject* {
            AppRootBridge& bridge = AppRootBridge::of(core);
            // The controller is also the context of the connection below, which therefore ends
            // with it.
            auto* controller = new ShellController(core, shellPanelOf(bridge));
            // The root's panel, also when the root's providers are replaced under the shell.
            QObject::connect(&bridge, &AppRootBridge::providersChanged, controller,
                             [controller, &bridge] { controller->panelGuard().setPanel(shellPanelOf(bridge)); });
            return controller;
        });
}

ShellFeature::~ShellFeature() = default;
