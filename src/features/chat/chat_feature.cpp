#include "features/chat/chat_feature.h"

#include "routing/page_registry.h"

ChatFeature::ChatFeature(Core& core)
{
    // These pages still make their own controllers.
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("ContentPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Chat/conversations/ContentPage.qml")));
    pages.add(QStringLiteral("ConversationDetailPage"),
              QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Chat/conversations/ConversationDetailPage.qml")));
}
