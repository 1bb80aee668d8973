// The detail page's pure rules: the history's one-line summaries, read from values given as
// maps or text, and who a task reads as assigned to.

#include "support/test_main.h"
#include "support/fake_clock.h"

#include "features/office/task_detail_rules.h"

#include <QTest>

#include <string_view>

namespace {
// An entry's missing time reads as the rig clock's start.
TaskHistoryEntry historyEntry(const char* text) { return TaskHistoryEntry::fromJson(*json::parse(std::string_view(text)), FakeClock().now()); }
} // namespace

// Each row feeds one history entry, written as the server would send it, to summarize() and
// compares the whole sentence. Rows differ by one feature at a time, so a failing row name points
// at the rule that changed.
class TaskDetailRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void summaries_data()
    {
        // The entry must be valid JSON, because historyEntry() dereferences the parse result
        // without a check.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("summary");
        // Today is 5 March 2026.
        QTest::newRow("created") << R"({"changeType":"TASK_CREATED","userName":"Alex Morgan"})" << "Alex Morgan created this";
        // The change type is matched whatever its case, and the raw status is turned into its
        // shown word: BLOCKED reads as 'Stuck'.
        QTest::newRow("status in capitals, a map") << R"({"changeType":"STATUS_CHANGED","userName":"Alex Morgan","newValue":{"status":"BLOCKED"}})"
                                                   << "Alex Morgan changed the status to 'Stuck'";
        // A status may come as plain text instead of a map, and status_updated reads the same as
        // STATUS_CHANGED.
        QTest::newRow("status as text") << R"({"changeType":"status_updated","userName":"Ana","newValue":"COMPLETED"})"
                                        << "Ana changed the status to 'Done'";
        // The number 3 is not a status text, so the sentence drops its "to" part instead of
        // printing the number.
        QTest::newRow("status without a value") << R"({"changeType":"status_updated","userName":"Ana","newValue":{"status":3}})"
                                                << "Ana changed the status";
        // A name of blanks counts as no name, just like the missing one in "file removed".
        QTest::newRow("note, no author") << R"({"changeType":"progress_note","userName":"  "})" << "Someone added a note";
        QTest::newRow("file added") << R"({"changeType":"attachment_added","userName":"Ana"})" << "Ana added a file";
        QTest::newRow("file removed") << R"({"changeType":"attachment_removed"})" << "Someone removed a file";
        // Names are trimmed: " Cy " reads as Cy.
        QTest::newRow("reassigned") << R"({"changeType":"assignee_changed","userName":"Ana","oldValue":{"name":"Bo"},"newValue":{"name":" Cy "}})"
                                    << "Ana reassigned this from Bo to Cy";
        QTest::newRow("assigned") << R"({"changeType":"assignee_changed","userName":"Ana","newValue":{"name":"Cy"}})"
                                  << "Ana assigned this to Cy";
        QTest::newRow("empty new name: unassigned") << R"({"changeType":"assignee_changed","userName":"Ana","oldValue":{"name":"Bo"},"newValue":{"name":""}})"
                                                    << "Ana unassigned Bo";
        // Unlike a status, a name is not taken from plain text, so "Cy" is ignored here and both
        // names are missing.
        QTest::newRow("no names") << R"({"changeType":"assignee_changed","userName":"Ana","newValue":"Cy"})" << "Ana unassigned this";
        QTest::newRow("deadline cleared") << R"({"changeType":"due_date_changed","userName":"Ana","oldValue":{"dueDate":"2026-03-06T12:00:00Z"},"newValue":{"dueDate":null}})"
                                          << "Ana cleared the deadline";
        // With today on 5 March, 6 March reads as Tomorrow, while 14 March in the next row reads
        // as a date. The old date decides between "set" and "moved".
        QTest::newRow("deadline set") << R"({"changeType":"due_date_changed","userName":"Ana","oldValue":{"dueDate":null},"newValue":{"dueDate":"2026-03-06T12:00:00Z"}})"
                                      << "Ana set the deadline to Tomorrow";
        QTest::newRow("deadline moved") << R"({"changeType":"due_date_changed","userName":"Ana","oldValue":{"dueDate":"2026-03-06T12:00:00Z"},"newValue":{"dueDate":"2026-03-14T12:00:00Z"}})"
                                        << "Ana moved the deadline to 14 Mar";
        // An unreadable new date counts as none, the same as null, even when there was no old
        // date.
        QTest::newRow("a date that does not read") << R"({"changeType":"due_date_changed","userName":"Ana","newValue":{"dueDate":"soon"}})"
                                                   << "Ana cleared the deadline";
        QTest::newRow("unknown type") << R"({"changeType":"merged","userName":"Ana"})" << "Ana updated this";
    }
    void summaries()
    {
        QFETCH(QString, entry);
        // Today is passed in as a fixed date, so "Tomorrow" does not depend on the day the test
        // runs.
        QTEST(task_detail::summarize(historyEntry(entry.toUtf8().constData()), QDate(2026, 3, 5)), "summary");
    }
};

MORVANE_TEST(TaskDetailRulesTest)
#include "task_detail_rules_tests.moc"
