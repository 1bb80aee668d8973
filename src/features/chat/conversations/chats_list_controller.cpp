/*
 * Fills a paged list model with conversations fetched through the HTTP client and exposes them to
 * the view by named roles. The constructor does nearly all the work: it sets the paging, the typed
 * fetch and the function that turns one item and one role into a value. The rest is a helper that
 * builds the route for a conversation id.
 */
#include "features/chat/conversations/chats_list_controller.h"

#include "models/conversation.h"
#include "features/chat/conversations/conversation_source_utils.h"
#include "services/conversation_service.h"
#include "utils/path_segment.h"

#include <QUrl>

Q_DECLARE_METATYPE(Conversation)

ChatsListController::ChatsListController(DioClient& http, QObject* parent)
    : QObject(parent)
    , m_list(new PagedListModel(this))
{
    m_list->setPageSize(20);
    m_list->setLoadMoreThreshold(0.8);
    m_list->setWhatFailed(QStringLiteral("your conversations"));
    // The lambda holds http by reference, so the client must outlive the model and each fetch it
    // starts.
    m_list->setTypedFetch<Conversation>([&http](PaginationParams params) { return ConversationService::getConversations(http, params); });
    m_list->setRoles({{ConversationIdRole, "conversationId"},
                      {TitleRole, "title"},
                      {PreviewRole, "preview"},
                      {IconAssetRole, "iconAsset"},
                      {UpdatedAtRole, "updatedAt"}},
                     [](const QVariant& item, int role) -> QVariant {
                         const Conversation c = item.value<Conversation>();
                         switch (role) {
                         case ConversationIdRole: return c.id;
                         case TitleRole: return c.title;
                         case PreviewRole:
                             // messages is optional and may also be empty; last() needs an
                             // element, so both are tested first and either case gives an empty
                             // preview.
                             return c.messages && !c.messages->isEmpty() ? c.messages->last().content : QString();
                         case IconAssetRole:
                             return ConversationSourceUtils::assetFor(c.source).value_or(QStringLiteral("assets/icons/conversation.svg"));
                         case UpdatedAtRole: return c.updatedAt;
                         default: return {};
                         }
                     });
}

QString ChatsListController::conversationRoute(const QString& conversationId)
{
    return QStringLiteral("/conversation/") + pathSegment(conversationId);
}
