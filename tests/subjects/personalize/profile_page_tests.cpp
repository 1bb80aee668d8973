// The Personalize page over the loopback server: the previews' limits, the decisions shown and
// their footer (read again on every load and layout switch), the profile, prompts and
// decisions read with their failures, an earlier load that answers after a later one, an
// instruction saved (and put back when refused), the add-tracker form's answer, the back
// control: a pop when it can, else the exit question with its three answers, the system's step
// back taken as the back control, and every way of leaving while an editor is open.

#include "subjects_rig.h"

#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/subjects/profile_page_controller.h"
#include "routing/router.h"
#include "storage/data_cache.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Five rules fill the page size of 5 that the controller asks for, and are more than either layout
// shows. The tests lean on the order: d1 gives the "Urgent" preview and the description that is
// later renamed, d2 the paused one.
const QByteArray personalizeDecisions = R"({"status":"success","data":{"items":[
 {"id":"d1","condition":"c1","action":"a1","description":"First","status":"ACTIVE","priority":"CRITICAL"},
 {"id":"d2","condition":"c2","action":"a2","description":"","status":"PAUSED","priority":"LOW"},
 {"id":"d3","condition":"c3","action":"a3","description":"Third","status":"COMPLETED","priority":"MEDIUM"},
 {"id":"d4","condition":"c4","action":"a4","description":"Fourth","status":"ARCHIVED","priority":"HIGH"},
 {"id":"d5","condition":"c5","action":"a5","description":"Fifth","status":"ACTIVE","priority":"LOW"}],
 "pagination":{"page":1,"limit":5,"total":5,"totalPages":1}}})";

// The "[ProfilePage]" lines from its making on.
class ProfileLines {
public:
    // The list is set before the handler is installed, so the handler has somewhere to write from
    // its first message. Both pointers are static, so only one of these may exist at a time.
    ProfileLines()
    {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&ProfileLines::handle);
    }
    // The earlier handler goes back in before the list pointer is cleared, because the list itself
    // dies with this object.
    ~ProfileLines()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    // A copy's destructor would put the old handler back and clear the shared pointer while the
    // first object was still listening.
    ProfileLines(const ProfileLines&) = delete;
    ProfileLines& operator=(const ProfileLines&) = delete;
    // Only the start of a line has to match, so a caller can leave out whatever varies after it.
    bool has(const QString& start) const
    {
        for (const QString& line : m_lines) {
            if (line.startsWith(start)) return true;
        }
        return false;
    }

private:
    // Qt takes a plain function pointer as its message handler, hence the static function and
    // static state. Each message is passed on to the earlier handler, if there was one, so the
    // test's normal output is kept.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_lines && message.startsWith(u"[ProfilePage]")) s_lines->append(message);
        if (s_previous) s_previous(type, context, message);
    }
    QStringList m_lines;
    static inline QStringList* s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// The page holds pointers into the rig, so the rig is declared first and destroyed last. The page
// member stays null in tests that open the page through the router instead.
struct PersonalizeFixture {
    SubjectsRig rig;
    std::unique_ptr<ProfilePageController> page;

    // The cached profile and prompts are cleared before anything loads, so that a test sees the
    // server's replies and not what an earlier test left. A test that needs another reply sets the
    // same route again before it loads.
    PersonalizeFixture()
    {
        DataCache::clear(rig.core().preferences(), QStringLiteral("profile"));
        DataCache::clear(rig.core().preferences(), QStringLiteral("user_prompts"));
        startSignedInClient(rig.env());
        rig.server().route("GET", "/user/profile", loopback::Reply::json(200, R"({"name":"Mira","email":"mira@example.org","researchContext":"Known for colour."})"));
        // The three prompts cover three kinds of value: a text, a null and a number.
        // loadReadsTheThree expects them as "Salon news", an empty text and "5".
        rig.server().route("GET", "/user/prompts", loopback::Reply::json(200, R"({"relevancePrompt":"Salon news","tweetCreationPrompt":null,"memeCreationPrompt":5})"));
        rig.server().route("GET", "/decisions", loopback::Reply::json(200, personalizeDecisions));
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, R"({"status":"success","data":{"items":[]}})"));
    }
    // The page goes first, while the rig it points into is still whole, and the caches are cleared
    // after it so that nothing is left for the next test.
    ~PersonalizeFixture()
    {
        page.reset();
        DataCache::clear(rig.core().preferences(), QStringLiteral("profile"));
        DataCache::clear(rig.core().preferences(), QStringLiteral("user_prompts"));
    }
    // Makes the page directly, without the router, and waits up to ten seconds for loading to end.
    // True means only that the load is over, not that it succeeded: firstFailureHasNoProfile gets
    // true as well. Calling it again replaces the page.
    bool loaded()
    {
        page = std::make_unique<ProfilePageController>(&rig.core(), &rig.router());
        page->start();
        return QTest::qWaitFor([this] { return !page->loading(); }, 10000);
    }
    // Gives the titles of the toasts queued at this moment. A toast that follows a reply has to be
    // polled for.
    QStringList toasts()
    {
        QStringList out;
        for (quint64 id : rig.core().toasts().ids()) out << rig.core().toasts().titleOf(id);
        return out;
    }
};

} // namespace

// Tests of content make the page on its own through the fixture. Tests of leaving or of a form's
// result open it through the router, because there the page has to be an entry of the router's
// stack.
class ProfilePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows sit on both sides of each limit, 200 characters in the narrow layout and 800 in the
    // expanded one. A text of exactly the limit is shown whole.
    void previews_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("shown"); // characters before any "..."
        QTest::addColumn<bool>("cut");
        QTest::newRow("200 on the phone") << 200 << false << 200 << false;
        QTest::newRow("201 on the phone") << 201 << false << 200 << true;
        QTest::newRow("801 on the desktop") << 801 << true << 800 << true;
        QTest::newRow("800 on the desktop") << 800 << true << 800 << false;
    }
    void previews()
    {
        QFETCH(int, length);
        QFETCH(bool, expanded);
        QFETCH(int, shown);
        QFETCH(bool, cut);
        const QString text(length, u'a');
        const QString preview = personalize_rules::researchPreview(text, expanded);
        QCOMPARE(preview.endsWith(u"..."), cut);
        // The dots come on top of the limit and are not counted in it: 201 characters become 200 +
        // 3 = 203, which is longer than the text itself.
        QCOMPARE(preview.size(), shown + (cut ? 3 : 0));
        // The relevance text has a single limit of 300 for both layouts, so the function takes no
        // layout.
        QCOMPARE(personalize_rules::relevancePreview(QString(300, u'r')), QString(300, u'r'));
        QCOMPARE(personalize_rules::relevancePreview(QString(301, u'r')), QString(300, u'r') + QStringLiteral("..."));
    }

    // The footer depends on whether rules stay hidden, not on their number alone. Three loaded
    // rules are all shown on the desktop, giving "Manage decisions", but the phone shows two and
    // hides one, giving "View all decisions".
    void decisionsShownAndFooter_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("footer");
        QTest::newRow("5 on the desktop") << 5 << true << 3 << "View all decisions";
        QTest::newRow("3 on the desktop") << 3 << true << 3 << "Manage decisions";
        QTest::newRow("3 on the phone") << 3 << false << 2 << "View all decisions";
    }
    void decisionsShownAndFooter()
    {
        QFETCH(int, loaded);
        QFETCH(bool, expanded);
        QFETCH(int, shown);
        QFETCH(QString, footer);
        // decisionsShown() gives the layout's limit and knows nothing of how many were loaded, so
        // the smaller of the two numbers is what appears.
        QCOMPARE(qMin(loaded, personalize_rules::decisionsShown(expanded)), shown);
        QCOMPARE(personalize_rules::decisionsFooter(loaded, expanded), footer);
    }

    // One load reads the profile, the prompts and the decisions, and ends with all three in place.
    void loadReadsTheThree()
    {
        PersonalizeFixture f;
        QVERIFY(f.loaded());
        QVERIFY(f.page->hasProfile());
        QCOMPARE(f.page->name(), QStringLiteral("Mira"));
        // The profile reply has no avatar, which reads as an empty string.
        QCOMPARE(f.page->avatar(), QString());
        // The reply names three prompts, yet the page holds six, so a prompt the reply leaves out
        // still has its entry.
        QCOMPARE(f.page->prompts().size(), 6);
        QCOMPARE(f.page->prompts().value("tweetCreationPrompt"), QString());
        QCOMPARE(f.page->prompts().value("memeCreationPrompt"), QStringLiteral("5"));
        QCOMPARE(f.page->relevance(), QStringLiteral("Salon news"));
        // The layout is passed in here, so the result does not hang on the page's own expanded
        // state. The calls without an argument in previewsFollowEveryLoadAndTheLayout follow
        // setExpanded().
        const QVariantList previews = f.page->decisionPreviews(true);
        QCOMPARE(previews.size(), 3);
        // The previews carry display words and not the server's values: CRITICAL is shown as
        // "Urgent" and PAUSED as "Paused".
        QCOMPARE(previews.at(0).toMap().value("priority").toString(), QStringLiteral("Urgent"));
        QCOMPARE(previews.at(1).toMap().value("status").toString(), QStringLiteral("Paused"));
        QVERIFY(!previews.at(1).toMap().value("statusActive").toBool());
        QCOMPARE(f.page->decisionsFooter(true), QStringLiteral("View all decisions"));
        const loopback::Request decisions = f.rig.server().requestsTo("GET", "/decisions").first();
        QCOMPARE(decisions.queryValue("page"), QStringLiteral("1"));
        QCOMPARE(decisions.queryValue("limit"), QStringLiteral("5"));
    }

    // Only the profile decides whether the page has content. The other two parts may fail and the
    // load still counts, with their places left empty.
    void failuresOfTheParts()
    {
        PersonalizeFixture f;
        // A prompts reply that is a list and a failed decision load: six empty texts, no decisions.
        f.rig.server().route("GET", "/user/prompts", loopback::Reply::json(200, R"(["x"])"));
        f.rig.server().route("GET", "/decisions", loopback::Reply::json(500, R"({"message":"down"})"));
        QVERIFY(f.loaded());
        QVERIFY(f.page->hasProfile());
        for (const QString& text : f.page->prompts()) QVERIFY(text.isEmpty());
        QCOMPARE(f.page->decisionCount(), 0);
        // A failed later load keeps the content.
        f.rig.server().route("GET", "/user/profile", loopback::Reply::json(500, R"({"message":"down"})"));
        // This time the profile itself fails. Since an earlier load succeeded, its name has to
        // stay on show, unlike in firstFailureHasNoProfile, where there is nothing to keep.
        f.page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!f.page->loading(), 10000);
        QCOMPARE(f.page->name(), QStringLiteral("Mira"));
    }

    void firstFailureHasNoProfile()
    {
        PersonalizeFixture f;
        f.rig.server().route("GET", "/user/profile", loopback::Reply::json(500, R"({"message":"down"})"));
        // A failed profile must still end the loading state, or the page would wait for ever.
        QVERIFY(f.loaded());
        QVERIFY(!f.page->hasProfile());
    }

    // Two loads overlap and the first one's answer comes last. The page must go by which load was
    // started later, not by which answer arrived later.
    void earlierLoadAnsweringLaterIsDropped()
    {
        // Declared before the fixture, so it is destroyed after it and still hears what the page
        // logs while it is torn down.
        ProfileLines lines;
        PersonalizeFixture f;
        // The queued reply is used once and ahead of the route, so the first load gets "Old" after
        // 400 ms and the next one gets "New" at once.
        f.rig.server().enqueue("GET", "/user/profile", loopback::Reply::json(200, R"({"name":"Old"})").withDelay(400));
        f.rig.server().route("GET", "/user/profile", loopback::Reply::json(200, R"({"name":"New"})"));
        f.page = std::make_unique<ProfilePageController>(&f.rig.core(), &f.rig.router());
        f.page->start();
        // The refresh waits until the server has had a request. If it overtook the first load, the
        // slow "Old" reply would go to the wrong one.
        QVERIFY(f.rig.server().waitForRequests(1, 10000));
        f.page->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(f.page->name(), QStringLiteral("New"), 10000);
        // The first answer arrives afterwards and changes nothing.
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.server().count("GET", "/user/profile"), 2, 10000);
        // The dropped answer changes nothing on the page, so this log line is the sign that it has
        // arrived. Without the wait, the last check could pass before "Old" was even there.
        QTRY_VERIFY_WITH_TIMEOUT(lines.has(QStringLiteral("[ProfilePage] an earlier load answered")), 10000);
        QCOMPARE(f.page->name(), QStringLiteral("New"));
    }

    // The last column is what the page shows once the server has answered. After a refusal that is
    // the loaded "Salon news" again. Saving the text unchanged still sends a request, so no
    // comparison may cut it short.
    void instructionSaves_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("saved") << 200 << "Only salon news" << "Only salon news";
        QTest::newRow("same text still sent") << 200 << "Salon news" << "Salon news";
        QTest::newRow("refused") << 500 << "Only salon news" << "Salon news";
    }
    void instructionSaves()
    {
        QFETCH(int, status);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        PersonalizeFixture f;
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(status, status == 200 ? R"({"status":"success"})" : R"({"message":"no"})"));
        QVERIFY(f.loaded());
        f.page->openInstructions(QStringLiteral("relevancePrompt"));
        QVERIFY(f.page->instructionsEditor());
        QCOMPARE(f.page->instructionsEditor()->title(), QStringLiteral("Relevance Prompt"));
        f.page->instructionsEditor()->setText(typed);
        f.page->instructionsEditor()->save();
        // Nothing runs the event loop between save() and this line, so the page has to show the
        // new text before any reply can have come.
        QCOMPARE(f.page->relevance(), typed); // at once
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.server().count("PUT", "/user/prompts"), 1, 10000);
        // The body holds the edited prompt alone, not all six, so a save leaves the others
        // untouched.
        QCOMPARE(f.rig.server().requestsTo("PUT", "/user/prompts").first().body, QByteArray(R"({"relevancePrompt":")") + typed.toUtf8() + "\"}");
        if (status != 200) QTRY_VERIFY_WITH_TIMEOUT(f.toasts().contains(QStringLiteral("Failed to update")), 10000);
        // With a refusal, the old text comes back only when the reply is in, hence the polling.
        // With a success, the typed text is already there and has to stay.
        QTRY_COMPARE_WITH_TIMEOUT(f.page->relevance(), after, 10000);
    }

    // Discarding closes the editor without a PUT.
    void leavingTheEditorSendsNothing()
    {
        PersonalizeFixture f;
        QVERIFY(f.loaded());
        f.page->openInstructions(QStringLiteral("linkedinPostCreationPrompt"));
        QCOMPARE(f.page->instructionsEditor()->title(), QStringLiteral("LinkedIn Post"));
        f.page->instructionsEditor()->discard();
        QTRY_VERIFY(!f.page->instructionsEditor());
        // A count of zero proves something only after pending work has had its chance to run, so
        // the test settles before it counts.
        QVERIFY(settle());
        QCOMPARE(f.rig.server().count("PUT", "/user/prompts"), 0);
    }

    // Follows one signal count through the whole test: the refresh makes it 1, the plain load 2
    // and the layout switch 3. The repeated switch and the failed load leave it at 3.
    void previewsFollowEveryLoadAndTheLayout()
    {
        PersonalizeFixture f;
        QVERIFY(f.loaded());
        // The layout is set before the spy is attached, so this switch is not part of the count.
        f.page->setExpanded(true);
        QSignalSpy previewsChanged(f.page.get(), &ProfilePageController::decisionsChanged);
        // The same number of rules, other contents: the previews are read again all the same.
        QByteArray renamed = personalizeDecisions;
        // The list keeps its five rules and only one description differs. A page that signalled
        // only on a changed number of rules would go on showing "First".
        renamed.replace("\"description\":\"First\"", "\"description\":\"Renamed\"");
        f.rig.server().route("GET", "/decisions", loopback::Reply::json(200, renamed));
        f.page->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(previewsChanged.count(), 1, 10000);
        QCOMPARE(f.page->decisionCount(), 5);
        QCOMPARE(f.page->decisionPreviews().first().toMap().value("description").toString(), QStringLiteral("Renamed"));
        // An added tracker's reload without clearing the caches is read too.
        f.page->load();
        QTRY_COMPARE_WITH_TIMEOUT(previewsChanged.count(), 2, 10000);
        // Crossing 840 px: two previews below, three again above.
        f.page->setExpanded(false);
        // The switch signals within the call itself, so the count is compared without waiting.
        QCOMPARE(previewsChanged.count(), 3);
        QCOMPARE(f.page->decisionPreviews().size(), 2);
        QCOMPARE(f.page->decisionsFooter(), QStringLiteral("View all decisions"));
        // Setting the layout it already has must not signal again.
        f.page->setExpanded(false);
        QCOMPARE(previewsChanged.count(), 3);
        // A later load that fails keeps the previews without reading them again.
        f.rig.server().route("GET", "/user/profile", loopback::Reply::json(500, R"({"message":"down"})"));
        f.page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!f.page->loading(), 10000);
        QCOMPARE(previewsChanged.count(), 3);
        QCOMPARE(f.page->decisionPreviews().size(), 2);
    }

    // Only a result of true means that something was added. An invalid QVariant stands for leaving
    // without any result, which the test does by a plain pop.
    void addTrackerReloadsOnlyWhenAdded_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("a source added") << QVariant(true) << true;
        QTest::newRow("closed without adding") << QVariant(false) << false;
        QTest::newRow("left by the back arrow") << QVariant() << false;
    }
    void addTrackerReloadsOnlyWhenAdded()
    {
        QFETCH(QVariant, result);
        QFETCH(bool, reloads);
        PersonalizeFixture f;
        // The page is opened through the router because the form's result comes back to it that
        // way when the form closes.
        auto* page = f.rig.open<ProfilePageController>(QStringLiteral("/profile"));
        QVERIFY(page);
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.server().count("GET", "/competitors"), 1, 10000);
        // The count is taken after the first load has ended, so the checks below measure only what
        // the form's closing caused.
        const int decisions = f.rig.server().count("GET", "/decisions");
        page->addTracker(QStringLiteral("news"));
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.router().currentPath(), QStringLiteral("/profile/track/news/add"), 10000);
        // closeTop() hands the result to the page beneath, while pop() closes the form with none.
        // Both must end on the profile page.
        if (result.isValid()) QVERIFY(f.rig.router().closeTop(result));
        else QVERIFY(f.rig.router().pop());
        QTRY_COMPARE_WITH_TIMEOUT(f.rig.router().currentPath(), QStringLiteral("/profile"), 10000);
        if (reloads) QTRY_COMPARE_WITH_TIMEOUT(f.rig.server().count("GET", "/decisions"), decisions + 1, 10000);
        // The wait above stops at the first extra read. Settling gives a second one, or an
        // unwanted one in the other rows, time to show before the exact count is compared.
        QVERIFY(settle());
        QCOMPARE(f.rig.server().count("GET", "/decisions"), decisions + (reloads ? 1 : 0));
        // A reload, not a refresh: the competitors section is not read again.
        QCOMPARE(f.rig.server().count("GET", "/competitors"), 1);
        QVERIFY(!page->loading());
    }

    // Only an explicit yes exits. "Cancel" and a tap outside, which brings no value, both put the
    // question away and stay.
    void onlyPageAsksToExit_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("exits");
        QTest::newRow("Exit") << QVariant(true) << true;
        QTest::newRow("Cancel") << QVariant(false) << false;
        QTest::newRow("a tap outside") << QVariant() << false;
    }
    void onlyPageAsksToExit()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, exits);
        PersonalizeFixture f;
        auto* page = f.rig.open<ProfilePageController>(QStringLiteral("/profile"));
        QVERIFY(page);
        QSignalSpy exitConfirmed(page, &ProfilePageController::exitConfirmed);
        // back() answers false because nothing was popped: with no page beneath, it puts up the
        // exit question instead. The page is never started here, so the question does not depend
        // on loaded content.
        QVERIFY(!page->back());
        QVERIFY(page->askingExit());
        QCOMPARE(page->exitTitle(), QStringLiteral("Exit App"));
        QCOMPARE(page->exitBody(), QStringLiteral("Are you sure you want to exit?"));
        QCOMPARE(page->exitConfirmLabel(), QStringLiteral("Exit"));
        QCOMPARE(page->exitCancelLabel(), QStringLiteral("Cancel"));
        page->answerExit(answer);
        QVERIFY(!page->askingExit());
        // The page only signals that the exit was confirmed and does not move the router itself,
        // so the path stays the same in all three rows.
        QCOMPARE(exitConfirmed.count(), exits ? 1 : 0);
        QCOMPARE(f.rig.router().currentPath(), QStringLiteral("/profile"));
    }

    void backPopsWhenThereIsAPageBeneath()
    {
        PersonalizeFixture f;
        // go() lays the competitors page down as the base and push() puts the profile on top of
        // it, which gives back() something to return to.
        f.rig.router().go(QStringLiteral("/profile/competitors"));
        auto* page = f.rig.push<ProfilePageController>(QStringLiteral("/profile"));
        QVERIFY(page);
        // A popped page may be deleted at once or a little later. The guarded pointer lets the
        // last check accept either, as long as no exit question was put up.
        QPointer<ProfilePageController> alive(page);
        QVERIFY(page->back());
        QCOMPARE(f.rig.router().currentPath(), QStringLiteral("/profile/competitors"));
        QVERIFY(!alive || !alive->askingExit());
    }

    // The router's own step back (the history's back, the window's back keys) is the back
    // control: a pop when there is a page beneath, else refused with the exit question; and the
    // page keeps its guard after a page shown over it has gone.
    void systemBackIsTheBackControl_data()
    {
        QTest::addColumn<bool>("beneath");
        QTest::newRow("alone") << false;
        QTest::newRow("over another page") << true;
    }
    void systemBackIsTheBackControl()
    {
        QFETCH(bool, beneath);
        PersonalizeFixture f;
        Router& router = f.rig.router();
        if (beneath) router.go(QStringLiteral("/profile/competitors"));
        auto* page = beneath ? f.rig.push<ProfilePageController>(QStringLiteral("/profile"))
                             : f.rig.open<ProfilePageController>(QStringLiteral("/profile"));
        QVERIFY(page);
        QPointer<ProfilePageController> alive(page);
        // With a page beneath, the router's pop must go through without a question. The rest of
        // the test is for the page that stands alone.
        if (beneath) {
            QVERIFY(router.pop());
            QCOMPARE(router.currentPath(), QStringLiteral("/profile/competitors"));
            QVERIFY(!alive || !alive->askingExit());
            return;
        }
        // Another page is shown over this one and popped again first. A guard that was given up
        // when the page was covered would let the next pop through.
        router.push(QStringLiteral("/profile/competitors"));
        QVERIFY(router.pop());
        QCOMPARE(router.currentPath(), QStringLiteral("/profile"));
        // The router has to refuse both when asked whether it may leave and when it is told to
        // pop, and the path must not move.
        QVERIFY(!router.mayLeave());
        QVERIFY(!router.pop());
        QCOMPARE(router.currentPath(), QStringLiteral("/profile"));
        QVERIFY(page->askingExit());
        // The question is up once: a second step back adds nothing.
        QSignalSpy asked(page, &ProfilePageController::askingExitChanged);
        QVERIFY(!router.pop());
        QCOMPARE(asked.count(), 0);
        // Answering no takes the question down and leaves the page where it is.
        page->answerExit(QVariant(false));
        QVERIFY(!page->askingExit());
    }

    // With an editor open over the page, the system's back is the editor's back (it closes at
    // once without changes, else asks, and never pops the page), and a navigation elsewhere waits
    // for the question's answer: "Discard" and "Save" carry it out, "Cancel" stays. Once the
    // editor has closed on the page, its own back handling answers the step back again.
    void openEditorGuardsThePage_data()
    {
        // The last two columns describe the state after the answer: whether the editor is still
        // open and which path is shown. An empty answer belongs to the unchanged rows, where no
        // question comes up. With "elsewhere, save", for example, the editor closes and the held
        // navigation ends at /decisions.
        QTest::addColumn<bool>("research");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("elsewhere"); // else the system's back
        QTest::addColumn<QString>("answer");  // "discard", "save", "cancel"
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<QString>("endsAt");
        const QString page = QStringLiteral("/profile");
        QTest::newRow("back, unchanged") << false << false << false << "" << false << page;
        QTest::newRow("back, cancel") << false << true << false << "cancel" << true << page;
        QTest::newRow("back, discard") << false << true << false << "discard" << false << page;
        QTest::newRow("research, back, save") << true << true << false << "save" << false << page;
        QTest::newRow("elsewhere, unchanged") << false << false << true << "" << false << "/decisions";
        QTest::newRow("elsewhere, cancel") << false << true << true << "cancel" << true << page;
        QTest::newRow("elsewhere, save") << false << true << true << "save" << false << "/decisions";
        QTest::newRow("research, elsewhere, discard") << true << true << true << "discard" << false << "/decisions";
        QTest::newRow("research, elsewhere, save") << true << true << true << "save" << false << "/decisions";
    }
    void openEditorGuardsThePage()
    {
        QFETCH(bool, research);
        QFETCH(bool, edited);
        QFETCH(bool, elsewhere);
        QFETCH(QString, answer);
        QFETCH(bool, editorOpen);
        QFETCH(QString, endsAt);
        PersonalizeFixture f;
        // Both PUT routes are set for every row, since the research text is saved to the profile
        // and an instruction to the prompts.
        f.rig.server().route("PUT", "/user/profile", loopback::Reply::json(200, R"({"status":"success"})"));
        f.rig.server().route("PUT", "/user/prompts", loopback::Reply::json(200, R"({"status":"success"})"));
        Router& router = f.rig.router();
        // The rows that navigate elsewhere may destroy the page, so it is held by a guarded
        // pointer and tested before use once the navigation has been asked for.
        QPointer<ProfilePageController> page = f.rig.open<ProfilePageController>(QStringLiteral("/profile"));
        QVERIFY(page);
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        // Both editors are handled through their shared type, and only the way of opening and
        // answering them differs by kind.
        ProfileTextSession* editor = nullptr;
        if (research) {
            page->openResearchContext();
            editor = page->researchEditor();
        } else {
            page->openInstructions(QStringLiteral("relevancePrompt"));
            editor = page->instructionsEditor();
        }
        QVERIFY(editor);
        // The property is read by name, and an editor that has none gives an invalid value, which
        // counts as not loading. Text is typed only after this, so that a load still under way
        // cannot replace it.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->property("loading").toBool(), 10000);
        if (edited) editor->setText(QStringLiteral("Local only"));
        QSignalSpy asked(editor, &ProfileTextSession::unsavedChangesAsked);
        // The pop is refused in every row, even without changes, because the step back is spent on
        // the editor and not on the page. The navigation by go() is either carried out or held
        // back.
        if (elsewhere) router.go(QStringLiteral("/decisions"));
        else QVERIFY(!router.pop());
        // The question must have come up within the call itself, once for an edited text and not
        // at all for an unchanged one.
        QCOMPARE(asked.size(), edited ? 1 : 0);
        // Nothing leaves while the question is up, and the page's own exit question stays down.
        if (edited) QCOMPARE(router.currentPath(), QStringLiteral("/profile"));
        // The guard on the pointer matters for an unchanged editor with a navigation elsewhere,
        // where the page may already be gone.
        QVERIFY(!page || !page->askingExit());
        // The two kinds of editor name their answers differently, so the methods are called by
        // name through the meta-object. "cancel" calls nothing at all: the editor stays open and
        // the navigation stays held.
        if (answer == QLatin1String("discard")) {
            if (research) QMetaObject::invokeMethod(editor, "leave");
            else QMetaObject::invokeMethod(editor, "discard");
        } else if (answer == QLatin1String("save")) {
            if (research) QMetaObject::invokeMethod(editor, "saveAndLeave");
            else QMetaObject::invokeMethod(editor, "save");
        }
        // A save carries the navigation out only in its own time, so the path is polled and not
        // compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(router.currentPath(), endsAt, 10000);
        if (endsAt == QLatin1String("/profile") && !editorOpen)
            QTRY_VERIFY_WITH_TIMEOUT(!page->instructionsEditor() && !page->researchEditor(), 10000);
        // The path is compared a second time after settling, which catches a navigation that was
        // held back and then went through late.
        QVERIFY(settle());
        QCOMPARE(router.currentPath(), endsAt);
        // The two counts are added up, so the same check serves both kinds of editor: one PUT in
        // all for a save and none for any other answer.
        auto puts = [&f] { return f.rig.server().count("PUT", "/user/prompts") + f.rig.server().count("PUT", "/user/profile"); };
        QTRY_COMPARE_WITH_TIMEOUT(puts(), answer == QLatin1String("save") ? 1 : 0, 10000);
        // From here on the page is used directly, which only the rows that end on it allow.
        if (endsAt != QLatin1String("/profile")) return;
        QVERIFY(page);
        // Exactly the rows answered with "cancel" still have an editor here. They stop at the next
        // line, because the step back would go to that editor again.
        QCOMPARE(page->instructionsEditor() != nullptr || page->researchEditor() != nullptr, editorOpen);
        if (editorOpen) return;
        // The editor has gone: the step back is the page's again, and nothing else holds it.
        QVERIFY(!router.pop());
        QVERIFY(page->askingExit());
        // An answer without a value puts the exit question away. The navigation after it must go
        // straight through, which shows that the closed editor left no hold on the router and that
        // the page's own guard stops a step back but not a go().
        page->answerExit(QVariant());
        router.go(QStringLiteral("/decisions"));
        QCOMPARE(router.currentPath(), QStringLiteral("/decisions"));
    }
};

MORVANE_TEST(ProfilePageTest)
#include "profile_page_tests.moc"
