// The steering editors as pages over the loopback server: an instruction read, saved in place
// ("Saved", the page stays), refused (the edit still unsaved, and a save from the leave question
// stays), an unknown key as its own title, the research-context page reading the profile afresh,
// two quick saves sending one PUT, leaving a page reached directly, and every way of leaving an
// edited page (the back control, the system's back, a navigation elsewhere) asking first.

#include "subjects_rig.h"

#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/subjects/profile_editor_routes.h"
#include "routing/router.h"
#include "storage/data_cache.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The cached "user_prompts" entry is cleared before and after the test, so a text stored by one
// data row cannot be read by the next.
struct EditorRoutesFixture {
    SubjectsRig rig;
    EditorRoutesFixture()
    {
        DataCache::clear(rig.core().preferences(), QStringLiteral("user_prompts"));
        startSignedInClient(rig.env());
        // One prompt with a text and one that is null; a key missing from this reply is the third
        // case the tests load.
        rig.server().route("GET", "/user/prompts", loopback::Reply::json(200, R"({"tweetCreationPrompt":"Short and warm","memeCreationPrompt":null})"));
    }
    ~EditorRoutesFixture() { DataCache::clear(rig.core().preferences(), QStringLiteral("user_prompts")); }
    // The titles of the toasts in the queue at this moment. Callers poll it with contains(), so
    // other toasts do not disturb them.
    QStringList toasts()
    {
        QStringList out;
        for (quint64 id : rig.core().toasts().ids()) out << rig.core().toasts().titleOf(id);
        return out;
    }
};
} // namespace

class EditorRoutesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void instructionLoads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The three rows cover a stored text, a null and a key the reply does not hold. The last
        // two both read as an empty text, and the unknown key serves as its own title.
        QTest::newRow("known") << "tweetCreationPrompt" << "Tweet Creation" << "Short and warm";
        QTest::newRow("null") << "memeCreationPrompt" << "Meme Creation" << "";
        QTest::newRow("unknown key") << "haikuPrompt" << "haikuPrompt" << "";
    }
    void instructionLoads()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, text);
        EditorRoutesFixture f;
        auto* page = f.rig.open<InstructionsRouteController>(QStringLiteral("/profile/instructions/") + key);
        QVERIFY(page);
        page->start();
        // Checked before the load has finished: the title comes from the key in the route, not
        // from the reply.
        QCOMPARE(page->title(), title);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        QCOMPARE(page->text(), text);
        // Filling in the loaded text, even an empty one for a null or absent prompt, does not
        // count as an edit.
        QVERIFY(!page->hasUnsavedChanges());
        // Saved under its own key, whatever it is.
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(200, R"({"status":"success"})"));
        page->setText(QStringLiteral("New"));
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Saved")), 10000);
        // The body is compared byte for byte, so it holds the edited key and no other prompt: for
        // the first row {"tweetCreationPrompt":"New"}.
        QCOMPARE(f.rig.server().requestsTo("PUT", "/user/prompts").first().body, QByteArray("{\"") + key.toUtf8() + "\":\"New\"}");
        // The saved text has become the one that edits are measured against, which is why the back
        // control below has nothing to ask.
        QVERIFY(!page->hasUnsavedChanges());
        // Back after the save leaves without asking; reached directly, it goes to "/profile".
        QSignalSpy asked(page, &InstructionsRouteController::unsavedChangesAsked);
        page->backPressed();
        QCOMPARE(asked.size(), 0);
        QTRY_COMPARE(f.rig.router().currentPath(), QStringLiteral("/profile"));
    }

    void refusedSaves()
    {
        EditorRoutesFixture f;
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(500, R"({"message":"no"})"));
        // With "/profile" underneath, a page that left by mistake would have somewhere to go, and
        // the check of the top page would notice it.
        f.rig.open<InstructionsRouteController>(QStringLiteral("/profile"));
        auto* page = f.rig.push<InstructionsRouteController>(QStringLiteral("/profile/instructions/tweetCreationPrompt"));
        QVERIFY(page);
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        page->setText(QStringLiteral("Longer and colder"));
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Failed to save")), 10000);
        // The text measured against moves when a save succeeds, not when it is sent, so after the
        // refusal the edit still counts as unsaved.
        QVERIFY(page->hasUnsavedChanges());
        // "Save" in the leave question: refused again, the page stays with the text.
        QSignalSpy asked(page, &InstructionsRouteController::unsavedChangesAsked);
        page->backPressed();
        QCOMPARE(asked.size(), 1);
        page->saveAndLeave();
        // The first PUT came from the plain save, the second from saveAndLeave(). Waiting for the
        // second to arrive ties the saving() check below to that save and not to the earlier one.
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.server().count("PUT", "/user/prompts"), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->saving(), 10000);
        // The page would leave after the reply, so the event loop gets time to run before the page
        // is found still on top.
        QVERIFY(settle());
        QCOMPARE(f.rig.top<InstructionsRouteController>(), page);
        QCOMPARE(page->text(), QStringLiteral("Longer and colder"));
    }

    void researchContextPages_data()
    {
        QTest::addColumn<QString>("location");
        // Two addresses for the same page; both rows expect the same controller and the same
        // requests.
        QTest::newRow("route") << "/profile/research-context";
        QTest::newRow("relevance") << "/profile/relevance";
    }
    void researchContextPages()
    {
        QFETCH(QString, location);
        EditorRoutesFixture f;
        f.rig.server().route("GET", "/user/profile", loopback::Reply::json(200, R"({"researchContext":"Runs two salons."})"));
        // The delay holds the first PUT open, so the second save() finds one still running.
        f.rig.server().route("PUT", "/user/profile", loopback::Reply::json(200, R"({"status":"success"})").withDelay(200));
        auto* page = f.rig.open<ResearchContextRouteController>(location);
        QVERIFY(page);
        page->start();
        // The editor may not exist yet right after start(), so it is tested for null on each poll
        // before its loading state is read.
        QTRY_VERIFY_WITH_TIMEOUT(page->editor() && !page->editor()->loading(), 10000);
        QCOMPARE(page->editor()->text(), QStringLiteral("Runs two salons."));
        QCOMPARE(f.rig.server().count("GET", "/user/profile"), 1);
        page->editor()->setText(QStringLiteral("Runs three salons."));
        page->editor()->save();
        page->editor()->save();
        QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Research context saved")), 10000);
        // Two calls to save() but one PUT: the second is dropped while the first runs, not queued
        // behind it.
        QCOMPARE(f.rig.server().count("PUT", "/user/profile"), 1);
        QVERIFY(page->editor()); // it stays after a save
    }

    // Each way of leaving with an edited text puts the question and keeps the page; the answer
    // then decides: "Discard" and "Save" carry out that very leave, "Cancel" stays, and a later
    // back control leaves by a step back, not by the navigation that was cancelled.
    void everyWayOfLeavingAsks_data()
    {
        // A row reads as a path through the test: edit or not, leave in this way, give this
        // answer, then expect this address and this number of PUTs to both endpoints together.
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("way");    // "back control", "system back", "elsewhere"
        QTest::addColumn<QString>("answer"); // "discard", "save", "cancel then back"
        QTest::addColumn<QString>("endsAt");
        QTest::addColumn<int>("puts");
        const QString instruction = QStringLiteral("/profile/instructions/tweetCreationPrompt");
        const QString research = QStringLiteral("/profile/research-context");
        QTest::newRow("instruction, back control, discard") << instruction << true << "back control" << "discard" << "/profile" << 0;
        QTest::newRow("instruction, system back, save") << instruction << true << "system back" << "save" << "/profile" << 1;
        QTest::newRow("instruction, elsewhere, discard") << instruction << true << "elsewhere" << "discard" << "/decisions" << 0;
        QTest::newRow("instruction, elsewhere, save") << instruction << true << "elsewhere" << "save" << "/decisions" << 1;
        // The way is "elsewhere" but the row ends at "/profile": the cancelled move to
        // "/decisions" must be forgotten, so that the later back control steps down to the page
        // below.
        QTest::newRow("instruction, elsewhere, cancel") << instruction << true << "elsewhere" << "cancel then back" << "/profile" << 0;
        // The answer is empty because an unchanged text raises no question; the navigation goes
        // straight through.
        QTest::newRow("instruction unchanged, elsewhere") << instruction << false << "elsewhere" << "" << "/decisions" << 0;
        QTest::newRow("research, system back, discard") << research << true << "system back" << "discard" << "/profile" << 0;
        QTest::newRow("research, elsewhere, save") << research << true << "elsewhere" << "save" << "/decisions" << 1;
        QTest::newRow("research unchanged, system back") << research << false << "system back" << "" << "/profile" << 0;
    }
    void everyWayOfLeavingAsks()
    {
        QFETCH(QString, location);
        QFETCH(bool, edited);
        QFETCH(QString, way);
        QFETCH(QString, answer);
        QFETCH(QString, endsAt);
        QFETCH(int, puts);
        EditorRoutesFixture f;
        f.rig.server().route("GET", "/user/profile", loopback::Reply::json(200, R"({"researchContext":"Runs two salons."})"));
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(200, R"({"status":"success"})"));
        f.rig.server().route("PUT", "/user/profile", loopback::Reply::json(200, R"({"status":"success"})"));
        // Opened first so that a step back from the edited page has "/profile" to land on, the end
        // of the back rows.
        f.rig.open<QObject>(QStringLiteral("/profile"));
        Router& router = f.rig.router();
        router.push(location);
        QCOMPARE(router.currentPath(), location);
        // The text being edited, whichever page holds it.
        ProfileTextSession* session = nullptr;
        // The two kinds of page are left through objects of different types, so the calls are
        // wrapped here and the rest of the test drives both alike.
        std::function<void()> discard;
        std::function<void()> save;
        // top() gives null when the page on top is of another type, which is how the test tells
        // the two kinds apart.
        if (auto* instructions = f.rig.top<InstructionsRouteController>()) {
            instructions->start();
            QTRY_VERIFY_WITH_TIMEOUT(!instructions->loading(), 10000);
            // The instructions page is itself the text session, while the research page holds its
            // session in a separate editor that exists once the page has started.
            session = instructions;
            discard = [instructions] { instructions->leave(); };
            save = [instructions] { instructions->saveAndLeave(); };
        } else {
            auto* research = f.rig.top<ResearchContextRouteController>();
            QVERIFY(research);
            research->start();
            QTRY_VERIFY_WITH_TIMEOUT(research->editor() && !research->editor()->loading(), 10000);
            ResearchContextEditor* editor = research->editor();
            session = editor;
            discard = [editor] { editor->leave(); };
            save = [editor] { editor->saveAndLeave(); };
        }
        if (edited) session->setText(QStringLiteral("Something new"));
        // The signal is declared in the shared base, so one spy serves both kinds of page.
        QSignalSpy asked(session, &ProfileTextSession::unsavedChangesAsked);
        // The result of pop() is not looked at, because a guarded page may refuse it; the address
        // is compared afterwards instead.
        auto leaveBy = [&](const QString& how) {
            if (how == QLatin1String("back control")) session->backPressed();
            else if (how == QLatin1String("system back")) router.pop();
            else router.go(QStringLiteral("/decisions"));
        };
        leaveBy(way);
        if (edited) {
            // Compared without waiting: the question is raised, and the navigation held, within
            // the call that tried to leave.
            QCOMPARE(asked.size(), 1);
            QCOMPARE(router.currentPath(), location);
            if (answer == QLatin1String("discard")) {
                discard();
            } else if (answer == QLatin1String("save")) {
                save();
            } else {
                // "Cancel" is played by giving no answer at all. After the wait the page must
                // still be there, with the held navigation not carried out by itself.
                QVERIFY(settle());
                QCOMPARE(router.currentPath(), location);
                leaveBy(QStringLiteral("back control"));
                // The spy has counted since before the first attempt, so the second question
                // brings it to 2.
                QCOMPARE(asked.size(), 2);
                discard();
            }
        } else {
            QCOMPARE(asked.size(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(router.currentPath(), endsAt, 10000);
        // The address can be right before a stray second PUT has arrived, so the count is taken
        // after things have settled.
        QVERIFY(settle());
        // Summed over both endpoints, so a PUT sent to the wrong one shows up as well: the discard
        // rows expect 0 and the save rows 1.
        QCOMPARE(f.rig.server().count("PUT", "/user/prompts") + f.rig.server().count("PUT", "/user/profile"), puts);
    }

    // "Save" in the question for a navigation elsewhere: a refused save keeps the page and the
    // text (nothing typed is lost), and the next save that goes through carries the navigation out.
    void refusedSaveHoldsTheNavigation()
    {
        EditorRoutesFixture f;
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(500, R"({"message":"no"})"));
        f.rig.open<QObject>(QStringLiteral("/profile"));
        auto* page = f.rig.push<InstructionsRouteController>(QStringLiteral("/profile/instructions/tweetCreationPrompt"));
        QVERIFY(page);
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        page->setText(QStringLiteral("Longer and colder"));
        // The move is held by the unsaved text and stays pending through the refused save below.
        f.rig.router().go(QStringLiteral("/decisions"));
        page->saveAndLeave();
        QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Failed to save")), 10000);
        // The toast alone does not say that the save has ended, so its flag is awaited too before
        // the page is examined.
        QTRY_VERIFY_WITH_TIMEOUT(!page->saving(), 10000);
        QVERIFY(settle());
        QCOMPARE(f.rig.top<InstructionsRouteController>(), page);
        QCOMPARE(page->text(), QStringLiteral("Longer and colder"));
        // Routing the same method and path again replaces the earlier reply, so the next save is
        // accepted.
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(200, R"({"status":"success"})"));
        page->saveAndLeave();
        // Ending at "/decisions" and not at "/profile", which lies underneath, shows that the held
        // navigation was carried out rather than a plain step back.
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.router().currentPath(), QStringLiteral("/decisions"), 10000);
    }
};

MORVANE_TEST(EditorRoutesTest)
#include "editor_routes_tests.moc"
