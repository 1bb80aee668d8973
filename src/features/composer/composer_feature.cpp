#include "features/composer/composer_feature.h"

#include "routing/page_registry.h"

ComposerFeature::ComposerFeature(Core& core)
{
    // The speech page still makes its own controller.
    core.made<PageRegistry>().add(QStringLiteral("SpeechPage"),
                                  QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Composer/speech/SpeechPage.qml")));
}
