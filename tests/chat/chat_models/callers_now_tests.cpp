/*
 * Checks that record readers fill in a missing or unreadable time with the now passed by their
 * caller. A table pairs a row name with a small function that parses a minimal record and returns
 * one time field. The single test runs once per table entry, with an application root alive whose
 * clock shows a different year, so a reader that took its time from there would give 2020 instead
 * of 2026.
 */
#include "chat_model_tests.h"

#include "models/conversation.h"
#include "models/decision.h"
#include "models/goal.h"
#include "models/message.h"
#include "models/social_messaging.h"
#include "models/task.h"
#include "models/widget_action_queue.h"
#include "services/pending_actions_for_thread_service.h"
#include "support/clock_root.h"
#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include <QTest>

namespace {

// One reader, given the caller's now, and the time it filled in.
struct TimeReader {
    // Becomes the data row's name, so a failure points at the record and field concerned.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. The time they
    // are given is the now argument.
    QDateTime (*read)(const QDateTime& now);
};

// Most records here simply lack the time, while "soon" and "x" are present but unreadable and must
// end the same way. Nested records, such as a conversation's message or a listed task's step, show
// that the parent hands its now down. A new reader needs just one more entry.
const TimeReader kReaders[] = {
    {"message createdAt", [](const QDateTime& now) { return Message::fromJson(J(R"({"id":"m"})"), now).createdAt; }},
    {"message updatedAt", [](const QDateTime& now) { return Message::fromJson(J(R"({"id":"m"})"), now).updatedAt; }},
    {"conversation createdAt", [](const QDateTime& now) { return Conversation::fromJson(J(R"({"id":"c"})"), now).createdAt; }},
    {"conversation updatedAt", [](const QDateTime& now) { return Conversation::fromJson(J(R"({"id":"c"})"), now).updatedAt; }},
    {"conversation's message",
     [](const QDateTime& now) { return Conversation::fromJson(J(R"({"id":"c","messages":[{"id":"m"}]})"), now).messages->first().createdAt; }},
    {"task createdAt", [](const QDateTime& now) { return Task::fromJson(J(R"({"id":"t"})"), now).createdAt; }},
    {"task updatedAt", [](const QDateTime& now) { return Task::fromJson(J(R"({"id":"t"})"), now).updatedAt; }},
    {"task's progress note",
     [](const QDateTime& now) { return Task::fromJson(J(R"({"id":"t","lastProgressNote":{"comment":"c"}})"), now).lastProgressNote->createdAt; }},
    {"task's history entry",
     [](const QDateTime& now) { return Task::fromJson(J(R"({"id":"t","history":[{"changeType":"created"}]})"), now).history->first().createdAt; }},
    {"listed task's step",
     [](const QDateTime& now) { return Task::fromListedJson(J(R"({"id":"t","childTasks":[{"id":"s"}]})"), now).childTasks.first().createdAt; }},
    {"history entry", [](const QDateTime& now) { return TaskHistoryEntry::fromJson(J(R"({"changeType":"created"})"), now).createdAt; }},
    {"goal authoredAt", [](const QDateTime& now) { return Goal::fromJson(J(R"({"id":"g"})"), now).authoredAt.at; }},
    {"goal updatedAt", [](const QDateTime& now) { return Goal::fromJson(J(R"({"id":"g"})"), now).updatedAt.at; }},
    {"decision createdAt", [](const QDateTime& now) { return Decision::fromJson(J(R"({"id":"r"})"), now).createdAt; }},
    {"decision updatedAt", [](const QDateTime& now) { return Decision::fromJson(J(R"({"id":"r"})"), now).updatedAt; }},
    {"decision execution", [](const QDateTime& now) { return DecisionExecution::fromJson(J(R"({"createdAt":"soon"})"), now).createdAt; }},
    {"direct message", [](const QDateTime& now) { return SocialDMMessage::fromJson(J(R"({"id":"m","created_time":"x"})")).createdAt(now); }},
    {"pending action", [](const QDateTime& now) { return PendingActionSnapshot::fromJson(J(R"({"id":"p"})"), now).createdAt; }},
    {"queued action", [](const QDateTime& now) { return ActionItem::fromJson(J(R"({"id":"a"})"), now).sourceTimestamp; }},
};

} // namespace

void CallersNowTest::absentTimeIsTheCallersNow_data()
{
    QTest::addColumn<int>("reader");
    // The row carries the index into the table, since a function pointer would need its own
    // registration as a metatype.
    for (int i = 0; i < int(std::size(kReaders)); ++i) QTest::newRow(kReaders[i].name) << i;
}

void CallersNowTest::absentTimeIsTheCallersNow()
{
    QFETCH(int, reader);
    // A live root whose clock says another time: the reader must not look there.
    auto rootClock = std::make_shared<FakeClock>(QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC));
    // Held in a variable so that the root stays alive while the reader runs; as a temporary it
    // would be gone before the read.
    const auto root = rootOverClock(rootClock);
    // The odd 123 milliseconds make the comparison exact: a reader that cut the time to whole
    // seconds would return 09:15:02.000 and fail.
    const QDateTime now(QDate(2026, 3, 4), QTime(9, 15, 2, 123), Qt::UTC);
    const QDateTime filled = kReaders[reader].read(now);
    QCOMPARE(filled, now);
    // Guards the test itself: if both clocks showed the same time, the check above could not tell
    // which one was used.
    QVERIFY(filled != rootClock->now());
}
MORVANE_TEST(CallersNowTest)
