#pragma once

// The chats list: the user's conversations in pages of 20, in the server's order, each row
// with its title, last message, source icon and update time.

#include "view_models/paged_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class DioClient;

class ChatsListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PagedListModel* list READ list CONSTANT)
public:
    enum Role { ConversationIdRole = PagedListModel::ItemRole + 1, TitleRole, PreviewRole, IconAssetRole, UpdatedAtRole };

    // The pages come through http, the root's client, which outlives the page.
    explicit ChatsListController(DioClient& http, QObject* parent = nullptr);
    PagedListModel* list() const { return m_list; }
    // The route a row opens.
    Q_INVOKABLE static QString conversationRoute(const QString& conversationId);

private:
    PagedListModel* m_list;
};
