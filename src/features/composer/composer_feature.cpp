/*
 * Registers the speech page, with its QML address and controller factory, when the feature is
 * constructed.
 */
#include "features/composer/composer_feature.h"

#include "features/composer/speech/speech_page_controller.h"
#include "routing/page_registry.h"

ComposerFeature::ComposerFeature(Core& core)
{
    core.made<PageRegistry>().add(QStringLiteral("SpeechPage"),
                                  QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Composer/speech/SpeechPage.qml")),
                                  [&core](const RouteState&, const QVariantMap&) -> QObject* {
                                      // The factory holds core by reference, so core must outlive
                                      // the registration.
                                      return new SpeechPageController(core);
                                  });
}
