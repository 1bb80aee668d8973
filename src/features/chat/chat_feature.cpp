/*
 * Connects the chat to the rest of the program at construction: it registers two pages, each as a
 * QML file with a function that makes its controller, and sets the maker of the conversation files
 * state. Nothing is created until those functions are called.
 */
#include "features/chat/chat_feature.h"

#include "core/chat/conversation_files_making.h"
#include "features/chat/conversation/conversation_files.h"
#include "features/chat/conversations/chats_list_controller.h"
#include "features/chat/conversations/conversation_page_controller.h"
#include "routing/page_registry.h"

ChatFeature::ChatFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    const auto page = [](const char* file) {
        return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Chat/conversations/") + QLatin1String(file));
    };
    pages.add(QStringLiteral("ContentPage"), page("ContentPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new ChatsListController(core.http()); });
    // The stored functions hold core by reference, so Core must outlive every call to them.
    pages.add(QStringLiteral("ConversationDetailPage"), page("ConversationDetailPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  return new ConversationPageController(core, arguments);
              });
    // The shell's top bar shows the files of the conversation on screen.
    core.made<ConversationFilesMaking>().make = [&core](QObject* parent) -> QObject* { return new ConversationFilesState(core.http(), parent); };
}
