// The steering editors as pages over the loopback server: an instruction read, saved in place
// ("Saved", the page stays), refused (the edit still unsaved, and a save from the leave question
// stays), an unknown key as its own title, the research-context page reading the profile afresh,
// two quick saves sending one PUT, and leaving a page reached directly.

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
// Drives the page controllers behind the two steering editors by calling them directly. A case
// builds a signed-in rig, lets the loopback server answer the profile or prompts calls, opens a
// location, calls start() and waits for loading to end before it edits. Results are read from the
// controller, from the toast titles and from the requests the server recorded. The prompts cache
// is reached through static calls and so is shared between cases, which is why the fixture clears
// it on the way in and on the way out.
struct EditorRoutesFixture {
    SubjectsRig rig;
    EditorRoutesFixture()
    {
        DataCache::clear(QStringLiteral("user_prompts"));
        startSignedInClient(rig.env());
        // One key with text and one that is null; haikuPrompt is left out on purpose of the table
        // below, to stand for a key the reply doesn't have.
        rig.server().route("GET", "/user/prompts", loopback::Reply::json(200, R"({"tweetCreationPrompt":"Short and warm","memeCreationPrompt":null})"));
    }
    ~EditorRoutesFixture() { DataCache::clear(QStringLiteral("user_prompts")); }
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
    // A null prompt and a key missing from the reply both read as empty text, but they differ in
    // title: the unknown key is shown as it stands.
    void instructionLoads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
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
        QCOMPARE(page->title(), title);
        // The title is compared before this wait because it doesn't need the reply; the text does.
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        QCOMPARE(page->text(), text);
        // Filling in the loaded text must not count as an edit, or leaving an untouched page would
        // raise the question.
        QVERIFY(!page->hasUnsavedChanges());
        // Saved under its own key, whatever it is.
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(200, R"({"status":"success"})"));
        page->setText(QStringLiteral("New"));
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Saved")), 10000);
        // The body is compared byte for byte, so a second key or extra spacing fails. For the
        // unknown key it is {"haikuPrompt":"New"}.
        QCOMPARE(f.rig.server().requestsTo("PUT", "/user/prompts").first().body, QByteArray("{\"") + key.toUtf8() + "\":\"New\"}");
        QVERIFY(!page->hasUnsavedChanges());
        // Back after the save leaves without asking; reached directly, it goes to "/profile".
        QSignalSpy asked(page, &InstructionsRouteController::unsavedChangesAsked);
        page->backPressed();
        // Read without a wait: the question, when there is one, is raised inside backPressed(), as
        // refusedSaves() shows with its count of 1.
        QCOMPARE(asked.size(), 0);
        QTRY_COMPARE(f.rig.router().currentPath(), QStringLiteral("/profile"));
    }

    void refusedSaves()
    {
        EditorRoutesFixture f;
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(500, R"({"message":"no"})"));
        // Puts a page underneath the editor, so that leaving has somewhere to go and the top()
        // check at the end can tell staying from leaving.
        f.rig.open<InstructionsRouteController>(QStringLiteral("/profile"));
        auto* page = f.rig.push<InstructionsRouteController>(QStringLiteral("/profile/instructions/tweetCreationPrompt"));
        QVERIFY(page);
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        page->setText(QStringLiteral("Longer and colder"));
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Failed to save")), 10000);
        QVERIFY(page->hasUnsavedChanges());
        // "Save" in the leave question: refused again, the page stays with the text.
        QSignalSpy asked(page, &InstructionsRouteController::unsavedChangesAsked);
        page->backPressed();
        QCOMPARE(asked.size(), 1);
        page->saveAndLeave();
        // The first PUT came from save(), the second from saveAndLeave(); both get the 500.
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.server().count("PUT", "/user/prompts"), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->saving(), 10000);
        // A page that left a moment after the refusal would be missed without this pause before
        // the check.
        QVERIFY(settle());
        QCOMPARE(f.rig.top<InstructionsRouteController>(), page);
        QCOMPARE(page->text(), QStringLiteral("Longer and colder"));
    }

    void researchContextPages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("route") << "/profile/research-context";
        QTest::newRow("relevance") << "/profile/relevance";
    }
    void researchContextPages()
    {
        QFETCH(QString, location);
        EditorRoutesFixture f;
        f.rig.server().route("GET", "/user/profile", loopback::Reply::json(200, R"({"researchContext":"Runs two salons."})"));
        // The delay keeps the first PUT unanswered while the second save() is called, so the
        // second has to be dropped for the count to stay at 1.
        f.rig.server().route("PUT", "/user/profile", loopback::Reply::json(200, R"({"status":"success"})").withDelay(200));
        auto* page = f.rig.open<ResearchContextRouteController>(location);
        QVERIFY(page);
        page->start();
        // The editor may not exist yet while the profile is being read, so the pointer is tested
        // before loading().
        QTRY_VERIFY_WITH_TIMEOUT(page->editor() && !page->editor()->loading(), 10000);
        QCOMPARE(page->editor()->text(), QStringLiteral("Runs two salons."));
        QCOMPARE(f.rig.server().count("GET", "/user/profile"), 1);
        page->editor()->setText(QStringLiteral("Runs three salons."));
        page->editor()->save();
        page->editor()->save();
        QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Research context saved")), 10000);
        QCOMPARE(f.rig.server().count("PUT", "/user/profile"), 1);
        QVERIFY(page->editor()); // it stays after a save
    }
};

MORVANE_TEST(EditorRoutesTest)
#include "editor_routes_tests.moc"
