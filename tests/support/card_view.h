#pragma once

// What the chat card tests share (interrupt, story and question cards): a card's metadata, the
// answers the cards send recorded instead of sent, and for their views the item of a name that
// is on screen, taps and typing.

#include "support/kit_harness.h"

#include "app/app_services.h"
#include "features/chat/interrupt_card/interrupt_card_view_model.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>

// The metadata a card reads: {"payloadKind": kind, "payload": payload}.
QString cardMetadata(const char* kind, const char* payload);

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

// The first item of the name that is on screen (a card may keep hidden forms of the same name).
QQuickItem* shownItem(const KitHarness& h, const QString& name);
// A click at the item's centre once the window is polished; false when there is no item.
[[nodiscard]] bool tapItem(QQuickWindow* window, QQuickItem* item);
// Key clicks of each character into the focused item.
void typeInto(QQuickWindow* window, const QString& text);
