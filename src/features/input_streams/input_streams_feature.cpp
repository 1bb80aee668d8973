#include "features/input_streams/input_streams_feature.h"

#include "features/input_streams/input_streams_page_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"

InputStreamsFeature::InputStreamsFeature(Core& core)
    : m_streams(core.http())
{
    core.made<PageRegistry>().add(
        QStringLiteral("InputStreamsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/InputStreams/InputStreamsPage.qml")),
        [this, &core](const RouteState&, const QVariantMap& arguments) -> QObject* {
            return new InputStreamsPageController({m_streams, core.entityRefresh(), &core.composerSession(), core.held<Router>(),
                                                   &core.activeScreen(), core.frames()}, arguments.value(QStringLiteral("provider")).toString(),
                                                  arguments.value(QStringLiteral("health")).toString());
        });
}
