/*
 * Fakes that write each call down as a short string, which the tests compare with the text they
 * expect. The sender and the drafter can be told to fail, and the drafter can also be held at a
 * gate so that a test sees the state while a draft is on its way.
 */
#pragma once

// Stand-ins for the messaging side of the floating composer: a literal sender, the reply
// drafter and a thread's pending drafts, each recording what reached it.

#include "state/composer_messaging.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

#include <stdexcept>

// Opens a fake's pending call when the test says so.
class ComposerGate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

class FakeLiteralSender final : public LiteralSender {
public:
    QCoro::Task<void> send(LiteralSendBinding binding, QString text, QList<Attachment> attachments) override
    {
        // Recorded before the failure below, so a failed attempt still shows up, as in
        // "whatsapp_dm:On my way:0" with the attachment count last.
        sent << binding.kind() + QStringLiteral(":") + text + QStringLiteral(":") + QString::number(attachments.size());
        if (fail) throw std::runtime_error("channel down");
        // Makes this function a coroutine, so the exception above reaches whoever awaits the task.
        co_return;
    }
    QStringList sent;
    bool fail = false;
};

class FakeReplyDrafter final : public ReplyDraftApi {
public:
    enum class Outcome { ok, coldStart, fail };

    QCoro::Task<Json> draftForThread(QString threadId, QString platform, std::optional<QString> account,
                                     std::optional<QString> guidance) override
    {
        calls << QStringLiteral("draft %1 %2 %3 %4").arg(threadId, platform, account.value_or(QStringLiteral("-")),
                                                        guidance.value_or(QStringLiteral("<none>")));
        co_return co_await answer();
    }
    QCoro::Task<Json> regenerateDraft(QString pendingActionId, std::optional<QString> guidance) override
    {
        calls << QStringLiteral("regenerate %1 %2").arg(pendingActionId, guidance.value_or(QStringLiteral("<none>")));
        co_return co_await answer();
    }

    QStringList calls;
    Outcome outcome = Outcome::ok;
    ComposerGate* gate = nullptr; // when set, each call waits for it

private:
    QCoro::Task<Json> answer()
    {
        // The call is already recorded when it waits here. The outcome is read after the gate
        // opens, so a test may still change it meanwhile.
        if (gate) co_await qCoro(gate, &ComposerGate::opened);
        if (outcome == Outcome::coldStart) throw ColdStartNoSeedError();
        if (outcome == Outcome::fail) throw std::runtime_error("drafter down");
        co_return Json{{"id", "pa-new"}};
    }
};

class FakeThreadActions final : public QObject, public ThreadPendingActions {
public:
    // A snapshot without an id is recorded as an empty string.
    void upsertSnapshot(const Json& snapshot) override { upserts << QString::fromStdString(snapshot.value("id", std::string())); }
    QCoro::Task<void> decline(QString pendingActionId, QString reason) override
    {
        declines << pendingActionId + QStringLiteral(":") + reason;
        co_return;
    }
    QStringList upserts;
    QStringList declines;
};
