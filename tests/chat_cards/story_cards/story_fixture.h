#pragma once

// One interrupt card made straight from a payload, answered into a recording sink.

#include "../interrupt_cards/card_fixture.h"

#include <QCoroTask>
#include <QVariant>

#include <memory>

struct StoryCardRun {
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::unique_ptr<InterruptCardViewModel> card;

    StoryCardRun(AppServices& services, const QString& kind, const char* payload,
                 const QString& interruptId = QStringLiteral("int-1"))
        : card(std::make_unique<InterruptCardViewModel>(nullptr, sink, interruptMessage(kind, payload, interruptId), services))
    {
    }

    template<typename State>
    State* state() const
    {
        return qobject_cast<State*>(card->cards().value(0).value<QObject*>());
    }

    // The answer Approve sends, as "<id> <action> <event>"; empty when nothing went out.
    QString approve()
    {
        sink->answers.clear();
        QCoro::waitFor(card->handleApprove());
        return sink->answers.value(0);
    }
    QString decline()
    {
        sink->answers.clear();
        QCoro::waitFor(card->handleReject());
        return sink->answers.value(0);
    }
};
