#pragma once

// What the chat card tests share (interrupt, story and question cards): a card's metadata and
// the answers the cards send recorded instead of sent. The views' taps and typing are the kit
// harness's.

#include "support/kit_harness.h"

#include "app/app_services.h"
#include "features/chat/rows/chat_row_info.h"
#include "features/chat_cards/interrupt_card/interrupt_card_view_model.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>

// The metadata a card reads: {"payloadKind": kind, "payload": payload}.
QString cardMetadata(const char* kind, const char* payload);

// The view model the chat cards installed on the root give a transcript row of the kind, as the
// row is given it (the cards are installed on the root first); owned by owner, null for a kind
// whose card takes none.
QObject* madeCardState(AppServices& root, ChatRowKind::Value kind, QObject* owner);
template <class T>
T* madeCardState(AppServices& root, ChatRowKind::Value kind, QObject* owner)
{
    return qobject_cast<T*>(madeCardState(root, kind, owner));
}

// Records every answer as "<id> <action> <event>" and answers true at once.
class RecordingSink final : public InterruptAnswerSink {
public:
    QStringList answers;
    QCoro::Task<bool> answer(QString interruptId, QString action, std::shared_ptr<const ChatResumeEvent> resumeEvent) override;
};

// Every interrupt card a chat of the given roots makes answers into one RecordingSink.
class RecordedAnswers {
public:
    RecordedAnswers() = default;
    // The cards of the root's chats answer into the sink from now on.
    void answerFor(AppServices& services);
    RecordedAnswers(const RecordedAnswers&) = delete;
    RecordedAnswers& operator=(const RecordedAnswers&) = delete;

    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    QStringList& answers = sink->answers;
};
