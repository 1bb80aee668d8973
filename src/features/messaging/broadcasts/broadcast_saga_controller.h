#pragma once

// One broadcast at "/broadcast/saga/<id>": its header (title, badge, who started it, when it was
// created and completed, the conversation it came from) and every post it produced. Live links
// open only web addresses, pictures come only from web addresses, and the assistant reads the
// saga from the page once it has loaded.

#include "features/messaging/broadcasts/broadcast_saga.h"
#include "state/screen_context_mixins.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class BroadcastActivityClient;

class SagaPostModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the broadcast page")
public:
    enum Role { NumberRole = Qt::UserRole + 1, PlatformNameRole, PlatformColorRole, PlatformIconRole, PlatformPictureRole, ActionRole,
                AuthorRole, AuthorInitialRole, StatusTextRole, StatusColorRole, StatusNeutralRole, StatusIconRole, TextRole, MediaRole,
                PostUrlRole, ErrorRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_posts.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setPosts(QList<SagaPost> posts);
    const QList<SagaPost>& posts() const { return m_posts; }

private:
    QList<SagaPost> m_posts;
};

class BroadcastSagaDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
public:
    enum class View { Loading, Error, NoData, Ready };
    Q_ENUM(View)
private:
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString starter READ starter NOTIFY changed)
    Q_PROPERTY(QString starterInitial READ starterInitial NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY changed)
    Q_PROPERTY(bool badgeNeutral READ badgeNeutral NOTIFY changed)
    Q_PROPERTY(QString badgeIcon READ badgeIcon NOTIFY changed)
    Q_PROPERTY(QString createdText READ createdText NOTIFY changed)
    Q_PROPERTY(QString completedText READ completedText NOTIFY changed)
    Q_PROPERTY(bool hasConversation READ hasConversation NOTIFY changed)
    Q_PROPERTY(QString postsLabel READ postsLabel NOTIFY changed)
    Q_PROPERTY(SagaPostModel* posts READ posts CONSTANT)
public:
    struct Deps {
        BroadcastActivityClient& client;
        QString sagaId;
        std::optional<QString> conversationId; // the route's, when it gave one
        std::function<void(const QString&)> push;
        std::function<bool(const QUrl&)> openUrl; // the system's opener of web addresses
        ScreenContextPublisher::Environment screen;
    };
    explicit BroadcastSagaDetailController(Deps deps, QObject* parent = nullptr);
    ~BroadcastSagaDetailController() override;

    View view() const;
    QString errorText() const { return m_error; }
    QString title() const { return m_saga ? m_saga->title : QString(); }
    QString starter() const { return m_saga ? m_saga->starter : QString(); }
    QString starterInitial() const;
    QString badgeText() const;
    QColor badgeColor() const;
    bool badgeNeutral() const { return !badgeColor().isValid(); }
    QString badgeIcon() const;
    // "Created: " and the time ("Created: " alone without one).
    QString createdText() const;
    // "Completed: " and the time; "" when the saga has not completed.
    QString completedText() const;
    bool hasConversation() const { return conversation().has_value(); }
    QString postsLabel() const;
    SagaPostModel* posts() const { return m_posts; }
    const std::optional<SagaDetail>& saga() const { return m_saga; }
    std::optional<QString> conversation() const;
    // What the assistant reads of the page; none before the saga loaded.
    std::optional<Json> snapshotEnvelope() const;

    // The page's first frame: the snapshot published and the saga loaded.
    void start();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openConversation();
    // "View live post": opened only when it is an http or https address.
    Q_INVOKABLE bool openPost(int row);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(quint64 generation);

    Deps m_deps;
    SagaPostModel* m_posts;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    bool m_loading = true;
    QString m_error;
    std::optional<SagaDetail> m_saga;
    quint64 m_generation = 0;
};
