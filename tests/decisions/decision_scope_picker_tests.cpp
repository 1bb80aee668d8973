// The scope picker over its selection: the mode a rule opens on, the rows of each mode, the drop
// warning, when Save may run and what it writes, the subjects (with the fallback of their
// fetch), and the detail page's scope save through the picker.

#include "support/json_literal.h"
#include "support/test_gate.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/decisions/decision_detail_controller.h"
#include "features/decisions/decision_scope_picker.h"
#include "repositories/subject_repository.h"

#include <QCoroSignal>
#include <QTest>
#include <QTimer>

namespace {

using Picker = DecisionScopePicker;

// The second subject has an id but no name, for the row that must fall back to "Unnamed".
QList<Subject> pickerSubjects()
{
    Subject asha;
    asha.id = QStringLiteral("subj-asha");
    asha.name = QStringLiteral("Asha Verma");
    Subject blank;
    blank.id = QStringLiteral("subj-blank");
    return {asha, blank};
}

// A picker whose subjects arrive at once.
std::unique_ptr<Picker> pickerOver(const QStringList& tokens)
{
    // The coroutine has no suspension point, so its list is ready as soon as the picker calls it.
    // It captures nothing, so it does not depend on the lambda object staying alive.
    return std::make_unique<Picker>(tokens, []() -> QCoro::Task<QList<Subject>> { co_return pickerSubjects(); });
}

// Keys of the ticked rows in row order. checkRows() gives the rows of the current mode alone, so
// choices held for another mode do not show here.
QStringList ticked(const Picker& picker)
{
    QStringList out;
    for (const QVariant& row : picker.checkRows())
        if (row.toMap().value("ticked").toBool()) out << row.toMap().value("key").toString();
    return out;
}

} // namespace

// Most slots drive the picker on its own through pickerOver(). The last two pairs use a TestEnv
// server, for the subject fetch and for the detail page.
class DecisionScopePickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheRulesModeWithItsWarning_data()
    {
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("warning");
        // Tokens of two modes are present and messaging is the one opened. With no provider token
        // to narrow the pipeline, the three channels are ticked, and News, which this mode cannot
        // hold, goes into the warning.
        QTest::newRow("messaging and news") << QStringList{"pipeline:messaging", "news.layer3"} << int(Picker::Messaging)
                                            << QStringList{"whatsapp", "instagram-dm", "facebook-messenger"} << "Saving will remove: News.";
        QTest::newRow("nothing") << QStringList{} << int(Picker::Everywhere) << QStringList{} << "";
        // The provider token narrows engagement to one platform. Subjects are counted in the
        // warning, not named, since the tokens hold just their ids.
        QTest::newRow("engagement narrowed, subjects") << QStringList{"pipeline:engagement", "provider:linkedin", "subject:a", "subject:b"}
                                                       << int(Picker::Engagement) << QStringList{"linkedin"}
                                                       << "Saving will remove: 2 people or topics.";
        // content.layer2 stands for everything watched, so tracking opens with that one row ticked
        // instead of a row per source.
        QTest::newRow("everything watched, a business tool") << QStringList{"content.layer2", "provider:razorpay"} << int(Picker::Tracking)
                                                             << QStringList{"everything"} << "Saving will remove: Razorpay.";
    }
    void opensOnTheRulesModeWithItsWarning()
    {
        QFETCH(QStringList, tokens);
        QFETCH(int, mode);
        QFETCH(QStringList, ticked);
        QFETCH(QString, warning);
        const auto picker = pickerOver(tokens);
        QCOMPARE(picker->modeInt(), mode);
        // The leading :: is needed because QFETCH declares a local variable named ticked, which
        // hides the function.
        QCOMPARE(::ticked(*picker), ticked);
        QCOMPARE(picker->dropWarning(), warning);
    }

    // Works through four pickers in turn, each opened on a token list, changed and submitted.
    // Expected values are wrapped in std::optional because QCOMPARE needs the same type on both
    // sides, and an empty optional means nothing to save.
    void savesWhatTheModeHolds()
    {
        // Messaging with news: saving writes the channel pipeline alone.
        auto picker = pickerOver({"pipeline:messaging", "news.layer3"});
        picker->submit();
        QCOMPARE(picker->result(), std::optional<QStringList>(QStringList{"pipeline:messaging"}));

        // Unticking every channel turns Save off; all three again writes the pipeline alone.
        picker = pickerOver({"pipeline:messaging", "provider:whatsapp"});
        // WhatsApp was the one ticked channel, so this leaves messaging with none.
        picker->toggle(QStringLiteral("whatsapp"));
        QVERIFY(!picker->canSave());
        // submit() must hold to the same condition as canSave(): called while Save is off, it
        // leaves no result.
        picker->submit();
        QVERIFY(!picker->result());
        // A full set is written as the bare pipeline, without three provider tokens, which has the
        // same meaning.
        for (const char* slug : {"whatsapp", "instagram-dm", "facebook-messenger"}) picker->toggle(QLatin1String(slug));
        QVERIFY(picker->canSave());
        picker->submit();
        QCOMPARE(picker->result(), std::optional<QStringList>(QStringList{"pipeline:messaging"}));

        // "Everything I watch" on and off leaves no pipeline: Save waits for one.
        picker = pickerOver({"news.layer3"});
        // Ticking this key collapses the list to its own row. Unticking it brings back 10 rows
        // with nothing ticked: the news choice the picker opened with is not restored.
        picker->toggle(Picker::kEverythingKey);
        QCOMPARE(picker->checkRows().size(), 1);
        picker->toggle(Picker::kEverythingKey);
        QVERIFY(!picker->canSave());
        QCOMPARE(picker->checkRows().size(), 10);
        picker->toggle(QStringLiteral("reddit"));
        // Keep off writes the layer2 form of the source, keep on writes layer3. Here reddit
        // becomes reddit.layer2.
        picker->setTrackingKeep(false);
        picker->submit();
        QCOMPARE(picker->result(), std::optional<QStringList>(QStringList{"reddit.layer2"}));

        // Everywhere drops the channels and keeps what the picker does not model.
        picker = pickerOver({"pipeline:messaging", "provider:whatsapp", "kind:CLOCK"});
        // kind:CLOCK belongs to none of the picker's modes. It is carried through the save and is
        // not listed in the warning.
        picker->selectMode(Picker::Everywhere);
        QCOMPARE(picker->dropWarning(), QStringLiteral("Saving will remove: WhatsApp messages."));
        picker->submit();
        QCOMPARE(picker->result(), std::optional<QStringList>(QStringList{"kind:CLOCK"}));
    }

    // Choices are held per mode, so a visit to another mode neither clears nor saves them.
    void switchingModesKeepsChoices()
    {
        const auto picker = pickerOver({"pipeline:messaging", "provider:whatsapp"});
        picker->toggle(QStringLiteral("facebook-messenger"));
        picker->selectMode(Picker::Business);
        QVERIFY(!picker->canSave());
        QCOMPARE(picker->checkRows().size(), 15);
        // The warning follows the current choices, not the tokens the picker opened with:
        // Messenger was ticked a moment ago and is listed too.
        QCOMPARE(picker->dropWarning(), QStringLiteral("Saving will remove: WhatsApp messages, Messenger messages."));
        picker->selectMode(Picker::Messaging);
        QCOMPARE(ticked(*picker), (QStringList{"whatsapp", "facebook-messenger"}));
        QCOMPARE(picker->dropWarning(), QString());
    }

    void subjects()
    {
        // The subjects arrive once the gate opens, so the spinner shows first.
        TestGate gate;
        // The gate is captured by reference and must outlive the waiting fetch, which is why it is
        // declared before the picker.
        const auto picker = std::make_unique<Picker>(QStringList{"subject:gone"}, [&gate]() -> QCoro::Task<QList<Subject>> {
            co_await qCoro(&gate, &TestGate::opened);
            co_return pickerSubjects();
        });
        QVERIFY(picker->loadingSubjects());
        // While the fetch is running an empty list must not yet read as "no subjects".
        QVERIFY(!picker->noSubjects());
        // Opens the gate from the event loop, which QTRY_VERIFY runs while it waits. The two
        // checks above therefore see the loading state.
        QTimer::singleShot(0, &gate, &TestGate::open);
        QTRY_VERIFY(!picker->loadingSubjects());
        QCOMPARE(picker->modeInt(), int(Picker::Subject));
        const QVariantList rows = picker->checkRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).toMap().value("label").toString(), QStringLiteral("Unnamed"));
        QVERIFY(ticked(*picker).isEmpty()); // the held id has no row
        // The selection still holds subject:gone although no row shows it, so Save stays on.
        QVERIFY(picker->canSave());
        picker->toggle(QStringLiteral("subj-asha"));
        picker->submit();
        // The held id is written first and the new one after it. A subject that no longer appears
        // in the list is not lost by saving.
        QCOMPARE(picker->result(), std::optional<QStringList>(QStringList{"subject:gone", "subject:subj-asha"}));
    }

    // Both lists mean the same scope as what the picker would write, pipeline:messaging with
    // provider:whatsapp. Order and repeats must not count as a change.
    void sameTokensGiveNothing_data()
    {
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("reordered") << QStringList{"provider:whatsapp", "pipeline:messaging"};
        QTest::newRow("repeated") << QStringList{"pipeline:messaging", "provider:whatsapp", "provider:whatsapp"};
    }
    void sameTokensGiveNothing()
    {
        QFETCH(QStringList, tokens);
        const auto picker = pickerOver(tokens);
        QSignalSpy finished(picker.get(), &Picker::finished);
        picker->submit();
        // finished is emitted even when there is nothing to save, so the owner can still close the
        // picker. The empty result tells it not to send anything.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!picker->result());
    }

    // The statuses belong to /subjects and then /user/operates-subjects. When both fail the caller
    // gets an empty list, not an exception.
    void subjectListFallsBack_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("first answers") << 200 << 500 << QStringList{"Asha Verma"};
        QTest::newRow("fallback") << 500 << 200 << QStringList{"Ravi Kumar"};
        QTest::newRow("both fail") << 404 << 500 << QStringList{};
    }
    void subjectListFallsBack()
    {
        QFETCH(int, firstStatus);
        QFETCH(int, secondStatus);
        QFETCH(QStringList, names);
        TestEnv env;
        env.services().http().init();
        // The two endpoints answer in different shapes, an object with a "subjects" list here and
        // a bare list below, and both must be readable.
        env.server().route("GET", "/subjects", loopback::Reply::json(firstStatus, R"({"status":"success","data":{"subjects":[{"id":"s1","name":"Asha Verma"}]}})"));
        env.server().route("GET", "/user/operates-subjects", loopback::Reply::json(secondStatus, R"({"status":"success","data":[{"id":"s2","name":"Ravi Kumar"}]})"));
        const QList<Subject> subjects = await(SubjectRepository(env.services().http()).listSubjects());
        QStringList got;
        for (const Subject& s : subjects) got << s.name;
        QCOMPARE(got, names);
        QCOMPARE(env.server().requestsTo("GET", "/subjects").first().queryValue("limit"), QStringLiteral("100"));
        // The second endpoint is asked just when the first one fails, so a good first answer costs
        // one request.
        QCOMPARE(env.server().count("GET", "/user/operates-subjects"), firstStatus == 200 ? 0 : 1);
    }

    // The page's scope save: sent through the picker, "Edit" held while it runs, the toast after.
    void pageSavesTheScope_data()
    {
        // Refused here means that the server answers the PUT with 500, not that the connection
        // fails.
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved") << false;
        QTest::newRow("refused") << true;
    }
    // Covers one page from load through a cancelled picker to a save. The request and toast checks
    // at the end span the whole run, so they would also catch something sent or shown by the
    // cancelled picker.
    void pageSavesTheScope()
    {
        QFETCH(bool, refused);
        TestEnv env;
        env.services().http().init();
        env.services().toasts().attachLayer();
        env.server().route("GET", "/decisions/r1",
                           loopback::Reply::json(200, R"({"status":"success","data":{"id":"r1","condition":"When","boundTo":["pipeline:messaging","news.layer3"]}})"));
        env.server().route("GET", "/subjects", loopback::Reply::json(200, R"({"status":"success","data":[]})"));
        env.server().route("PUT", "/decisions/r1",
                           refused ? loopback::Reply::json(500, "{}")
                                   : loopback::Reply::json(200, R"({"status":"success","data":{"id":"r1","condition":"When","boundTo":["pipeline:messaging"]}})"));
        {
            DecisionDetailController page(env.services());
            page.setRuleId(QStringLiteral("r1"));
            page.start();
            // The rule is fetched asynchronously. The scope must be loaded before the picker is
            // opened on it.
            QTRY_COMPARE(page.body(), DecisionDetailController::Body::Content);
            QCOMPARE(page.scopeChips(), (QStringList{"Every message channel", "News"}));

            // A cancelled picker sends nothing and says nothing.
            page.openScopePicker();
            QVERIFY(page.scopePicker());
            // Two toggles and two mode switches end where they began. They exercise the picker
            // before the cancel without depending on what it would have saved.
            page.scopePicker()->toggle(QStringLiteral("whatsapp"));
            page.scopePicker()->toggle(QStringLiteral("whatsapp"));
            page.scopePicker()->selectMode(Picker::Tracking);
            page.scopePicker()->selectMode(Picker::Messaging);
            page.openScopePicker(); // one picker at a time
            page.scopePicker()->cancel();
            QVERIFY(!page.scopePicker());

            page.openScopePicker();
            // Submitting without a change still saves, because messaging mode drops news.layer3
            // and the token list differs from the loaded one.
            page.scopePicker()->submit();
            QVERIFY(!page.scopePicker());
            // The saving flag is already set when submit() returns, leaving no moment in which a
            // second picker could open.
            QVERIFY(page.scopeSaving());
            page.openScopePicker(); // "Edit" waits for the save
            QVERIFY(!page.scopePicker());
            QTRY_VERIFY(!page.scopeSaving());
            QCOMPARE(toastLines(env.services().toasts()), refused ? QStringList{"error|Couldn't save|Please try again."} : QStringList{"success|Saved|"});
            // Just boundTo is sent, so a scope save leaves the rule's other fields alone.
            QCOMPARE(QString::fromUtf8(env.server().requestsTo("PUT", "/decisions/r1").first().body), QStringLiteral(R"({"boundTo":["pipeline:messaging"]})"));
            QCOMPARE(env.server().count("PUT", "/decisions/r1"), 1);
            // After a refused save the chips show the scope as it was loaded, not the one that
            // failed to save.
            QCOMPARE(page.scopeChips(), refused ? (QStringList{"Every message channel", "News"}) : QStringList{"Every message channel"});
        }
    }
};

MORVANE_TEST(DecisionScopePickerTest)
#include "decision_scope_picker_tests.moc"
