#include "support/test_main.h"

#include "chat/chat_stories.h"

#include <QTest>

// The local backend's scripted chat stories, read from their files: which story a turn's words
// ask for (the first whose trigger holds, in the stories' order), and what a story puts in.
class ChatStoryTest : public QObject {
    Q_OBJECT
private slots:
    void picksTheStoryOfTheTrigger_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("story"); // the story file's key; empty for none
        QTest::newRow("a plain turn") << "What is new today?" << "";
        QTest::newRow("a broadcast to the big list") << "Send the broadcast to the big list" << "broadcast-big";
        QTest::newRow("one broadcast post") << "Draft a broadcast" << "broadcast";
        QTest::newRow("a broadcast for every channel") << "Draft a broadcast for every channel" << "broadcast-batch";
        QTest::newRow("a camera to connect first") << "connect the camera" << "connect-camera";
        QTest::newRow("an account to connect first") << "connect my account" << "connect";
        // The prerequisite before the subject proposal, the playbook before the rule.
        QTest::newRow("a subject to create first") << "Add a create subject step" << "create-subject";
        QTest::newRow("a subject to watch") << "Watch this subject" << "subject";
        QTest::newRow("a playbook rule") << "Save this as a playbook rule" << "playbook";
        QTest::newRow("a rule") << "Add a rule for launches" << "rule";
        QTest::newRow("a question of several answers") << "Ask me a question with several answers" << "question-several";
        QTest::newRow("a yes or no question") << "Ask me a yes or no question" << "question-yes-or-no";
        QTest::newRow("any other question") << "Ask me a question" << "question";
        QTest::newRow("a first strategy") << "Draft my first strategy" << "strategy-first";
        QTest::newRow("a strategy again") << "Help me restrategize" << "strategy";
        QTest::newRow("five sources") << "Watch five sources" << "batch";
        QTest::newRow("one source") << "Add a stream" << "stream";
        QTest::newRow("a goal") << "Set me a goal" << "goal";
    }
    void picksTheStoryOfTheTrigger()
    {
        QFETCH(QString, command);
        QFETCH(QString, story);
        const std::optional<ChatStoryScript> told = chatStoryFor(command.toStdString(), "conv-1");
        QCOMPARE(told ? QString::fromStdString(told->key) : QString(), story);
        if (!told) return;
        QVERIFY(!told->kind.empty());
        QVERIFY(!told->headline.empty());
        QVERIFY(!told->payload.is_null());
        QVERIFY(told->opening.empty());
    }

    // A first draft carries the turn's conversation; a goal's planning session opens with a word
    // before its draft.
    void fillsInTheTurn()
    {
        const std::optional<ChatStoryScript> first = chatStoryFor("Draft my first strategy", "conv-7");
        QVERIFY(first);
        QCOMPARE(first->payload.value("conversationId", std::string()), std::string("conv-7"));

        const std::optional<ChatStoryScript> planning = chatStoryFor("Help me build a strategy for: more egg orders", "conv-7");
        QVERIFY(planning);
        QCOMPARE(planning->kind, std::string("strategy-draft-v2"));
        QVERIFY(planning->opening.rfind("Here is a first plan for that goal.", 0) == 0);
    }
};

MORVANE_TEST(ChatStoryTest)
#include "chat_story_tests.moc"
