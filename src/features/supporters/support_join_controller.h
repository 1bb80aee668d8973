#pragma once

// The public join page: the card loaded by the route's id, the pledge, and after it the office
// bot registration or the way home (each refreshing the session first). A missing card is told
// apart by the failure's status (404), a second pledge by the server's message.

#include "features/supporters/records/supporter_records.h"
#include "net/client_reply.h"

#include <QCoroTask>

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class SupporterRepository;
class ToastQueue;

class SupportJoinController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(bool mayPledge READ mayPledge CONSTANT)
    Q_PROPERTY(QString leaderName READ leaderName NOTIFY changed)
    Q_PROPERTY(QString leaderIntroduction READ leaderIntroduction NOTIFY changed)
    Q_PROPERTY(QString avatarInitial READ avatarInitial NOTIFY changed)
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY changed)
    Q_PROPERTY(QString successText READ successText NOTIFY changed)
public:
    enum class State { Loading, Error, Pledged, Form };
    Q_ENUM(State)

    struct Deps {
        SupporterRepository& repository;
        ToastQueue& toasts;
        // Refreshes the session context; its result is not looked at.
        std::function<QCoro::Task<void>()> refreshSession;
        std::function<void(const QString&)> go;
        std::function<void()> back;
        // Whether the user may pledge (a member acting for a leader needs the leader's grant).
        bool mayPledge = true;
    };
    SupportJoinController(Deps deps, QString cardId, QObject* parent = nullptr);

    State state() const;
    QString errorText() const { return m_error; }
    bool submitting() const { return m_submitting; }
    bool mayPledge() const { return m_deps.mayPledge; }
    QString leaderName() const;
    QString leaderIntroduction() const;
    // The leader name's first letter in upper case; "?" for an empty name.
    QString avatarInitial() const;
    QUrl avatarUrl() const;
    bool hasAvatar() const { return !avatarUrl().isEmpty(); }
    QString successText() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void pledge();
    Q_INVOKABLE void registerOfficeBot();
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void changed();
    // A submission ended (for tests).
    void settled();

private:
    QCoro::Task<void> runLoad();
    // Marks the page submitting and sends a pledge at the level.
    QCoro::Task<ClientReply<SupporterRelationship>> submit(SupportLevel level, QString subcategory);
    QCoro::Task<void> runPledge();
    QCoro::Task<void> runOfficeBot();
    QCoro::Task<void> runGoHome();

    Deps m_deps;
    QString m_cardId;
    std::optional<MorvaneCard> m_card;
    bool m_loading = true;
    bool m_submitting = false;
    bool m_pledged = false;
    QString m_error;
    quint64 m_loadGeneration = 0;
};
