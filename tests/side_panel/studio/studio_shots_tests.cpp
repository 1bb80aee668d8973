/*
 * Renders the studio page from its QML in a window and saves pictures of it: the full workspace in
 * each theme, and the message after a failed read. Each test scripts the loopback replies first,
 * then starts a StudioWorkspaceController over the artifact panel taken from the root bridge and
 * hands it to the page as an initial property. The page only borrows that controller, so the page
 * is destroyed first. Items are looked up by name through the harness, whose error list has to be
 * empty at the end.
 */
#include "studio_fixture.h"

#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_main.h"

#include "widgets/app/app_root_bridge.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using loopback::Reply;

// The studio page in both themes: a manuscript with its chapter sidebar, the "About this work"
// rail of its project and the assistant dock, opened from the panel inside a conversation.
class StudioShotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void shots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "studio_light.png";
        QTest::newRow("dark") << true << "studio_dark.png";
    }
    void shots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // The docked composer's height once followed the children's rectangle, a binding loop.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop detected")));
        // The warning filter is already in force here, so a binding loop reported by any later
        // step, loading and resizing included, fails the row.
        StudioFixture f;
        // The path has to match the payload's project id "p1" below; the wait for "aboutSummary"
        // depends on this reply.
        f.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1/context"),
                         Reply::json(200, R"({"status":"success","data":{"summary":"The keeper and the cat keep the lamp lit through one long storm.",)"
                                          R"("files":[{"name":"Character sheet.pdf"},{"name":"Coastline sketches.png"}]}})"));
        f.server().route(QStringLiteral("GET"), QStringLiteral("/documents/m1/versions"), Reply::json(200, R"({"status":"success","data":[]})"));
        auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(f.env->services()).artifactPanel());
        QVERIFY(panel);
        // Kept as a raw pointer because the panel takes ownership in open() below, while the test
        // still edits the buffer afterwards. The three "##" headings give the sidebar its
        // chapters.
        auto* buffer = MarkdownBuffer::fromBytes(QByteArray("# The Lighthouse Cat\n\n## The storm rolls in\n\nThe wind came first, then the rain. "
                                                            "Moss watched the lamp from the stairs.\n\n## The lamp goes out\n\n"
                                                            "At midnight the light flickered.\n\n## Dawn\n\nThe sea was quiet again.\n"));
        // Marked before the controller starts: a buffer with an unset flag would cost a read of
        // /documents/m1, and this test registers no reply for that record.
        buffer->markManuscript(true);
        panel->content().open(OpenArtifact{.title = QStringLiteral("The Lighthouse Cat.md"),
                                           .summary = std::nullopt,
                                           .source = kInlineSource,
                                           .format = DocumentFormat::markdown,
                                           .artifact = nullptr,
                                           .backendArtifactId = QStringLiteral("m1"),
                                           .openedFromConversationId = QStringLiteral("conv-1")},
                              std::unique_ptr<Artifact>(buffer));
        // A plain object is enough to stand for the chat: it serves as the identity that attach()
        // and detach() share. Its conversation id is the one the artifact was opened from.
        QObject chat;
        f.env->services().composerSession().attach(&chat, QStringLiteral("conv-1"), nullptr);
        ManuscriptOpenPayload payload;
        // Read after the open above, since the dereference needs an open artifact.
        payload.artifact = *panel->openArtifact();
        payload.projectId = QStringLiteral("p1");

        KitHarness kit(f.env->services());
        // Set before the load, so the window is built in the row's theme from the start.
        AppTheme::of(kit.services()).setDark(dark);
        QQuickWindow* window = kit.load("color: AppTheme.bg", 1280, 760, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        // As the route makes it: the controller over the root's panel, started, handed to the page.
        StudioWorkspaceController workspace(f.env->services(), panel, QStringLiteral("m1"), payload, kStudioLocation);
        workspace.start();
        QQmlComponent component(&kit.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/SidePanel/editors/StudioWorkspacePage.qml")));
        // Initial properties are set before the component completes, so the page's first bindings
        // already see the controller and the payload instead of nulls.
        std::unique_ptr<QObject> page(component.createWithInitialProperties(
            {{QStringLiteral("routeArguments"), QVariantMap{{QStringLiteral("fileId"), QStringLiteral("m1")},
                                                            {QStringLiteral("payload"), QVariant::fromValue(payload)}}},
             {QStringLiteral("routeLocation"), kStudioLocation},
             {QStringLiteral("controller"), QVariant::fromValue(&workspace)}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(page.get());
        // An item created from a component has no visual parent and is not drawn until it gets
        // one. Nothing lays it out either, so its size is copied from the window by hand.
        item->setParentItem(window->contentItem());
        item->setSize(window->size());
        // The edit makes the buffer dirty, which is what enables the Save button checked below;
        // the added line also shows in the picture.
        buffer->textController()->setText(buffer->rawMarkdown() + QStringLiteral("\nA line of today's work.\n"));
        // Each wait tests for null first, because the item may not exist yet when the expression
        // is first evaluated. The picture is taken only once all four parts are visible, including
        // the rail, which waits for its reply.
        QTRY_VERIFY(kit.item(QStringLiteral("studioScaffold")) && kit.item(QStringLiteral("studioScaffold"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("chapterSidebar")) && kit.item(QStringLiteral("chapterSidebar"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("aboutSummary")) && kit.item(QStringLiteral("aboutSummary"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("askTrevikDock")) && kit.item(QStringLiteral("askTrevikDock"))->isVisible());
        QVERIFY(kit.item(QStringLiteral("studioSaveButton"))->isEnabled());
        QVERIFY(kit.item(QStringLiteral("studioPublish"))->isVisible());
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // Destroyed here and not at the end of the scope, so that errors collected while the page
        // goes away are counted by the last check.
        page.reset();
        f.env->services().composerSession().detach(&chat);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The page after a failed read: the message with "Try again" (and no editor), which opens the
    // document once the library answers.
    void aFailedReadOffersTryAgain()
    {
        StudioFixture f;
        f.serveDocument(QStringLiteral("m1"), "# Chapter one\n\nThe first line.\n");
        // The queued reply is used once and goes before the standing route of serveDocument(): the
        // first read of the record gets 500, the read after "Try again" gets the record.
        f.server().enqueue(QStringLiteral("GET"), QStringLiteral("/documents/m1"), Reply::json(500, R"({"message":"down"})"));
        f.server().route(QStringLiteral("GET"), QStringLiteral("/documents/m1/versions"), Reply::json(200, R"({"status":"success","data":[]})"));
        KitHarness kit(f.env->services());
        QQuickWindow* window = kit.load("color: AppTheme.bg", 900, 600, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(f.env->services()).artifactPanel());
        QVERIFY(panel);
        // With an empty payload there is no open document to adopt, so the start has to read the
        // record and meets the queued failure.
        StudioWorkspaceController workspace(f.env->services(), panel, QStringLiteral("m1"), {}, kStudioLocation);
        workspace.start();
        QQmlComponent component(&kit.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/SidePanel/editors/StudioWorkspacePage.qml")));
        std::unique_ptr<QObject> page(component.createWithInitialProperties(
            {{QStringLiteral("routeArguments"), QVariantMap{{QStringLiteral("fileId"), QStringLiteral("m1")}}},
             {QStringLiteral("routeLocation"), kStudioLocation},
             {QStringLiteral("controller"), QVariant::fromValue(&workspace)}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(page.get());
        item->setParentItem(window->contentItem());
        item->setSize(window->size());
        // False for an item that was never created as well as for a hidden one, so the negative
        // checks accept either way of not showing it.
        auto shows = [&](const char* name) {
            QQuickItem* found = kit.item(QLatin1String(name));
            return found && found->isVisible();
        };
        QTRY_VERIFY(shows("missingArtifactRetry"));
        QCOMPARE(kit.item(QStringLiteral("missingArtifactMessage"))->property("text").toString(),
                 QString::fromLatin1(StudioWorkspaceController::kLoadFailed));
        QVERIFY(!shows("studioScaffold"));
        // Taken before the click, because a successful retry replaces the message.
        QVERIFY(!saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("studio_load_error.png")).isNull());
        // A real click at the button's centre instead of a call to retry(): it also proves that
        // the button can be reached and is wired to the controller.
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("missingArtifactRetry"))));
        QTRY_VERIFY(shows("studioScaffold"));
        QVERIFY(!shows("missingArtifactRetry"));
        page.reset();
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }
};

// The .moc include has to follow the class, since a Q_OBJECT class declared in a .cpp file gets
// its meta-object code that way.
MORVANE_TEST(StudioShotsTest)
#include "studio_shots_tests.moc"
