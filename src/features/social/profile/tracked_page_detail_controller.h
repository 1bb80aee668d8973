#pragma once

// The page of one tracked Facebook page or Instagram account: its header from the tracked
// record and its latest public posts, fetched live. It has no route: the tracker list pushes it
// with the platform word and the record. Every load carries a generation, so an overtaken
// refresh is dropped, and an answer for a closed page changes nothing. A failed load keeps the
// posts of an earlier one. While shown, it tells the assistant which page this is.

#include "features/social/posts/social_post_list.h"
#include "state/screen_context_mixins.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class SMAccountService;
class ToastQueue;

class TrackedPageDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that pushes it")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariantMap header READ header CONSTANT)
    // The tracked record, for the header card.
    Q_PROPERTY(QVariantMap record READ record CONSTANT)
    Q_PROPERTY(int headerPlatform READ headerPlatform CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(SocialPostListController* postList READ postList CONSTANT)
public:
    struct Needs {
        SMAccountService& service;
        ToastQueue& toasts;
        Clock& clock;
        std::shared_ptr<FrameScheduler> frames;
        ScreenContextPublisher::Environment screen;
    };
    // platform: the tracker type word ("facebook", "instagram"); record: as the tracking
    // service returned it.
    TrackedPageDetailController(Needs needs, QString platform, Json record, QObject* parent = nullptr);
    ~TrackedPageDetailController() override;

    // The record's "name", else "username", else "Facebook Page" or "Instagram Account".
    QString title() const;
    QVariantMap header() const;
    QVariantMap record() const;
    // The header's SocialPlatform: facebook for Facebook, instagram otherwise.
    int headerPlatform() const;
    bool loading() const { return m_loading; }
    QString error() const { return m_error.value_or(QString()); }
    SocialPostListController* postList() { return &m_postList; }
    const QList<Json>& posts() const { return m_posts; }

    // The snapshot's envelope: "id" (from "id", else "username", else "url", else "", as
    // text), "platform", then each of "name", "username", "handle", "url", "followerCount"
    // the record has.
    static Json serialize(const QString& platform, const Json& record);
    std::optional<ScreenSnapshot> buildSnapshot() const { return m_screen->buildSnapshot(); }

    // The page is up: the snapshot after its first frame, then the posts.
    Q_INVOKABLE void start();
    // Pull-to-refresh and the post list's retry: loading again, the error cleared first.
    Q_INVOKABLE void refresh();
    QCoro::Task<void> loadPosts();

Q_SIGNALS:
    void changed();

private:
    void feedList(bool postsChanged);

    SMAccountService& m_service;
    QString m_platform;
    Json* m_record; // owned; a pointer keeps the JSON header out of this one
    SocialPostListController m_postList;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    QList<Json> m_posts;
    std::optional<QString> m_error;
    int m_generation = 0;
    bool m_loading = true;
    bool m_started = false;
};
