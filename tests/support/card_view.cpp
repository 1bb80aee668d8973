#include "support/card_view.h"

#include "support/quick_items.h"

#include "utils/json.h"
#include "features/chat/interrupt_card/interrupt_cards.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

QString cardMetadata(const char* kind, const char* payload)
{
    return QStringLiteral(R"({"payloadKind":"%1","payload":%2})").arg(QLatin1String(kind), QString::fromUtf8(payload));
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

QQuickItem* shownItem(const KitHarness& h, const QString& name)
{
    for (QQuickItem* item : h.items(name)) {
        if (shownOnScreen(item)) return item;
    }
    return nullptr;
}

bool tapItem(QQuickWindow* window, QQuickItem* item)
{
    if (!item || !QQuickTest::qWaitForPolish(window)) return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, KitHarness::centre(item));
    return true;
}

void typeInto(QQuickWindow* window, const QString& text)
{
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}
