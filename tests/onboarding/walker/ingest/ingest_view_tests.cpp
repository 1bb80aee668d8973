// The views: the team invites page under the onboarding frame (rows, remove buttons, the role
// menu, the look in both themes), the key field's paste and reveal, and the walker page handing
// the ingestion strip to the frame with the file card as its substep.

#include "support/json_literal.h"
#include "support/kit_harness.h"
#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "support/sent_requests.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "theme/app_theme.h"
#include "features/onboarding/walker/substeps/api_key_paste_card.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

// Drives real QML pages through clicks, typed text and a fake clock, with a loopback server
// standing in for the backend. Before each test, and each data row, a fresh environment gets its
// standing replies and then the shell window is opened over its services; afterwards the window
// goes first and the environment second. Two tests navigate with the router bridge and look up
// items by object name in the shell's window, while the key field test loads its card in a window
// of its own. Much of the interface updates through the event loop, so checks that follow an
// action mostly retry instead of reading once.
class IngestViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Lives as long as the test object, but is opened and closed around each run, so the helpers
    // that go through its window work only between init() and cleanup().
    OnboardingShell m_shell;

    QList<QQuickItem*> shownAll(const QString& name) const
    {
        QList<QQuickItem*> out;
        // Items of zero width are dropped, so a match that is laid out with no room does not count
        // as shown. The counts in the tests rely on this.
        for (QQuickItem* item : shownVisualItems(m_shell.window->window()->contentItem(), name))
            if (item->width() > 0) out << item;
        return out;
    }
    // Polls shownAll() for up to 5 seconds and returns the first match. On a timeout it warns with
    // the name and returns null, so callers check the result or pass it to tap(), which does.
    QQuickItem* waitShown(const QString& name) const
    {
        QQuickItem* found = nullptr;
        // The lookup runs again on each try because pages and rows may be created late; the
        // assignment inside the condition keeps the item that ended the wait.
        if (!QTest::qWaitFor([&] { return !shownAll(name).isEmpty() && (found = shownAll(name).first()); }, 5000))
            qWarning("%s is not shown", qPrintable(name));
        return found;
    }
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        // Lets the window settle before clicking, so that the click lands on the item's final
        // position and not where it was during a layout change or transition.
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void save(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        // QImage::save() creates no folders and returns false if it cannot write, so the output
        // directory has to exist before the run.
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    // Sets a standing reply that answers repeated requests to the path, unlike enqueue() on the
    // server, which supplies a reply to be used up first.
    void route(const char* method, const char* path, Reply reply)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), std::move(reply));
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        // The answer type "file-upload" is what makes the walker page show the file card that
        // walkerWithStrip() waits for.
        route("GET", "/onboarding/state",
              Reply::json(200, R"({"currentSubstep":{"moduleId":"profile","substepId":"menu","kind":"module",)"
                               R"("answerType":"file-upload","title":"Share your menu",)"
                               R"("config":{"question":"Upload your current menu","rationale":"A PDF or a photo is fine.",)"
                               R"("acceptedFormats":["pdf","png"]}},"progress":{"completed":6,"total":12},"personaSet":true})"));
        route("POST", "/onboarding/team-invites", Reply::json(200, R"({"teamInvites":{"invites":[]},"dispatch":{"sent":2}})"));
        // Opened last, so the client is initialised and the replies are in place before a page can
        // send its first request.
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 900)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The shell was opened over the environment's services, so it must be closed while they
        // still exist. The warning check comes after both are gone.
        m_shell.close();
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void teamInvitesPage_data()
    {
        QTest::addColumn<bool>("dark");
        // A separate file name for each theme keeps the second row from overwriting the first
        // one's picture.
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "team_invites_light.png";
        QTest::newRow("dark") << true << "team_invites_dark.png";
    }
    void teamInvitesPage()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        AppTheme::of(m_env->services()).setDark(dark);
        RouterBridge::of(m_env->services()).go(QStringLiteral("/onboarding/team-invites"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_TeamInvitesPage"));
        QVERIFY(waitShown(QStringLiteral("teamInvitesCard")));
        QVERIFY(waitShown(QStringLiteral("topBarBack")));
        // One row: no remove button; two: both have one.
        QCOMPARE(shownAll(QStringLiteral("teamInviteRemove")).size(), 0);
        tap(waitShown(QStringLiteral("teamInvitesAdd")));
        QTRY_COMPARE(shownAll(QStringLiteral("teamInviteRemove")).size(), 2);
        // These item pointers are used again after the failed send, so the test also depends on
        // the rows not being rebuilt when errors appear.
        const QList<QQuickItem*> fields = shownAll(QStringLiteral("teamInviteEmail"));
        QCOMPARE(fields.size(), 2);
        m_shell.window->type(fields[0], QStringLiteral("sam@bakery.co"));
        // Left without a dot in the domain so that the first send is refused; the other row is
        // valid, which is why exactly one row error is expected below.
        m_shell.window->type(fields[1], QStringLiteral("alex@bakery"));
        // The second row's role: Viewer, from the chip's menu.
        tap(shownAll(QStringLiteral("teamInviteRoleChip")).at(1));
        QQuickItem* viewer = nullptr;
        // The lambda is called inside the macro, so each retry walks the menu rows afresh until
        // the menu has opened. The match is kept in the outer variable for the tap that follows.
        QTRY_VERIFY([&] {
            for (QQuickItem* row : shownAll(QStringLiteral("menuRow"))) {
                QQuickItem* label = findVisualItem(row, QStringLiteral("rowLabel"));
                if (label && label->property("text").toString() == QLatin1String("Viewer")) viewer = row;
            }
            return viewer != nullptr;
        }());
        tap(viewer);
        tap(waitShown(QStringLiteral("teamInvitesSend")));
        QTRY_COMPARE(shownAll(QStringLiteral("teamInviteRowError")).size(), 1);
        QCOMPARE(shownAll(QStringLiteral("teamInviteRowError")).first()->property("text").toString(),
                 QStringLiteral("Looks malformed"));
        QVERIFY(waitShown(QStringLiteral("teamInvitesError")));
        save(file);

        m_shell.window->type(fields[1], QStringLiteral(".co"));
        tap(waitShown(QStringLiteral("teamInvitesSend")));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWalkerPage"));
        const auto sent = m_env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/team-invites"));
        // Send was tapped twice but one request arrived, which shows that the refused attempt
        // never reached the server.
        QCOMPARE(sent.size(), 1);
        // The first row's role was never touched, so EDITOR is the default, while VIEWER proves
        // that the menu choice went to the second row alone.
        QCOMPARE(dumped(requestJson(sent.first())),
                 QStringLiteral(R"({"invites":[{"email":"sam@bakery.co","role":"EDITOR","moduleIds":[]},)"
                                R"({"email":"alex@bakery.co","role":"VIEWER","moduleIds":[]}]})"));
    }

    // The walker hands its ingestion strip to the frame: docked at the bottom left on a wide
    // window, with the file card as the substep; once all settled, the close icon hides it.
    void walkerWithStrip()
    {
        // The queued reply serves the first poll and the standing one below serves the next: three
        // rows with two still active, then a single finished row.
        m_env->server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/ingestion-status"),
                                Reply::json(200, R"({"connectors":[{"connector":"linkedin","state":"learning","label":"Reading your LinkedIn posts"},)"
                                                 R"({"connector":"instagram","state":"queued","label":"Your captions and comments"},)"
                                                 R"({"connector":"website","state":"done","label":""}]})"));
        route("GET", "/onboarding/ingestion-status",
              Reply::json(200, R"({"connectors":[{"connector":"linkedin","state":"done","label":"Read 48 posts"}]})"));
        RouterBridge::of(m_env->services()).go(QStringLiteral("/onboarding/walker"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWalkerPage"));
        QVERIFY(waitShown(QStringLiteral("fileUploadCard")));
        QTRY_COMPARE(shownAll(QStringLiteral("ingestionDockRow")).size(), 3);
        // Two connectors are still learning or queued, so the strip is not settled and offers no
        // close icon.
        QCOMPARE(shownAll(QStringLiteral("ingestionClose")).size(), 0);
        QVERIFY(findVisualItem(m_shell.window->window()->contentItem(), QStringLiteral("onboardingDockedIngestion"))
                    ->childItems().size() == 1);
        // The shimmer and the spinners keep moving: the picture is taken once the rest has settled.
        QVERIFY(settleWindow(m_shell.window->window()));
        QVERIFY(m_shell.window->window()->grabWindow().save(
            QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(QStringLiteral("walker_ingestion_file_card.png"))));
        // Four seconds is the strip's polling interval, so this step triggers exactly the second
        // request. The clock is fake and moves only here.
        m_env->clock().advance(std::chrono::milliseconds(4000));
        QTRY_COMPARE(shownAll(QStringLiteral("ingestionDockRow")).size(), 1);
        tap(waitShown(QStringLiteral("ingestionClose")));
        // The clock has not moved since the poll, so the 10 second linger cannot have run out: the
        // row disappears because of the click.
        QTRY_COMPARE(shownAll(QStringLiteral("ingestionDockRow")).size(), 0);
    }

    // The key field: a paste replaces what was typed and puts the caret at its end; reveal and
    // hide keep the text and the caret; Save commits the trimmed key.
    void keyField()
    {
        QList<Json> commits;
        // Declared before the harness and therefore destroyed after it, so the card never outlives
        // the state it points to. The last argument supplies the pasted text, which keeps the test
        // off the system clipboard.
        ApiKeyPasteCardState state(SubstepDescriptor{QStringLiteral("m"), QStringLiteral("s"), SubstepAnswerType::ApiKeyPaste,
                                                     J(R"({"providerLabel":"Square"})")},
                                   [&commits](SubstepResult r) { commits << r.editedOutputs; },
                                   [] { return QStringLiteral(" key-123\n"); });
        KitHarness kit(m_env->services());
        QQuickWindow* window = kit.load("ApiKeyPasteCard { objectName: \"card\"; width: 560 }", 600, 300, kOnboardingImports);
        QVERIFY2(window, qPrintable(kit.errors()));
        kit.object(QStringLiteral("card"))->setProperty("cardState", QVariant::fromValue(static_cast<QObject*>(&state)));
        QQuickItem* field = kit.item(QStringLiteral("api-key-field"));
        QVERIFY(field);
        QCOMPARE(kit.item(QStringLiteral("apiKeyTitle"))->property("text").toString(), QStringLiteral("Connect Square"));
        QVERIFY(!kit.item(QStringLiteral("apiKeySave"))->isEnabled());
        field->setProperty("text", QStringLiteral("typed"));
        // Puts the caret in the middle of "typed", so a paste that inserted at the caret would
        // give a different text from the one expected.
        field->setProperty("cursorPosition", 2);
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("api-key-paste"))));
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("key-123"));
        // " key-123\n" is trimmed to "key-123", whose length of 7 is the caret position at its
        // end.
        QCOMPARE(field->property("cursorPosition").toInt(), 7);
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
        // Position 3 is neither the start nor the end, so a caret reset by either switch of the
        // echo mode would be noticed.
        field->setProperty("cursorPosition", 3);
        QQuickItem* reveal = kit.item(QStringLiteral("api-key-reveal-toggle"));
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(reveal));
        QTRY_COMPARE(field->property("echoMode").toInt(), 0);
        QCOMPARE(reveal->property("tooltip").toString(), QStringLiteral("Hide"));
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(reveal));
        QTRY_COMPARE(field->property("echoMode").toInt(), 2);
        QCOMPARE(field->property("text").toString(), QStringLiteral("key-123"));
        QCOMPARE(field->property("cursorPosition").toInt(), 3);
        // Set directly, so the trailing spaces bypass the trimming done on paste and the commit
        // itself has to remove them.
        field->setProperty("text", QStringLiteral("key-123   "));
        QTRY_VERIFY(kit.item(QStringLiteral("apiKeySave"))->isEnabled());
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("apiKeySave"))));
        QTRY_COMPARE(commits.size(), 1);
        QCOMPARE(dumped(commits.first()), QStringLiteral(R"({"apiKey":"key-123"})"));
    }
};

MORVANE_TEST(IngestViewTest)

#include "ingest_view_tests.moc"
