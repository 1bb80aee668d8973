#include "support/card_view.h"

#include "utils/json.h"
#include "features/chat/rows/chat_card_rows.h"
#include "features/chat_cards/chat_cards_feature.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"

QString cardMetadata(const char* kind, const char* payload)
{
    return QStringLiteral(R"({"payloadKind":"%1","payload":%2})").arg(QLatin1String(kind), QString::fromUtf8(payload));
}

QObject* madeCardState(AppServices& root, ChatRowKind::Value kind, QObject* owner)
{
    const ChatCardsFeature cards(root);
    return root.made<ChatCardRowRegistry>().makeState(int(kind), owner);
}

QCoro::Task<bool> RecordingSink::answer(QString interruptId, QString action, std::shared_ptr<const ChatResumeEvent> resumeEvent)
{
    answers << interruptId + ' ' + action + ' ' + (resumeEvent ? json::dumpQ(resumeEvent->toJson()) : QStringLiteral("-"));
    co_return true;
}

void RecordedAnswers::answerFor(AppServices& services)
{
    services.made<InterruptAnswerSinks>().factory = [sink = sink](ChatService&) { return sink; };
}
