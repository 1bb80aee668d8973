/*
 * Checks the toolbar's model and the rail's model directly, with no QML. The toolbar tests go from
 * the order of the controls to the rows of the "more" menu and the download through
 * /documents/convert; the last two need a panel and a buffer set on the model first. The rail's
 * test feeds scripted project replies to AboutThisWorkModel and reads back what it made of them.
 */
#include "studio_fixture.h"

#include "support/test_main.h"

#include "features/side_panel/studio/studio_toolbar.h"

#include <QTest>

using loopback::Reply;

class StudioToolbarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Outside a conversation: five controls and one divider; inside, convert and publish
    // behind a second divider.
    void controls_data()
    {
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<QString>("controls");
        QTest::newRow("outside") << "" << "viewToggle divider copy download versions more";
        QTest::newRow("inside") << "conv-1" << "viewToggle divider copy download versions more divider convert publish";
    }
    void controls()
    {
        QFETCH(QString, conversation);
        QFETCH(QString, controls);
        TestEnv env;
        StudioToolbarModel toolbar(env.services());
        toolbar.setConversationId(conversation);
        // Joined into one string, so the order and the position of each divider are compared along
        // with the names.
        QCOMPARE(toolbar.controlNames().join(QLatin1Char(' ')), controls);
    }

    // "Discard changes" only while there are unsaved changes; it puts the stored text back.
    void moreMenu()
    {
        StudioFixture f;
        MarkdownBuffer* buffer = f.openInline(QStringLiteral("Saga.md"), "# Saga\n");
        StudioToolbarModel toolbar(f.env->services());
        toolbar.setPanel(f.panel.get());
        toolbar.setBuffer(buffer);
        // Asks the model for its rows on every call, so the same lambda shows the menu before and
        // after the edit.
        auto labels = [&toolbar] {
            QStringList out;
            for (const QVariant& row : toolbar.moreRows()) out << row.toMap().value("label").toString();
            return out;
        };
        QCOMPARE(labels(), QStringList{"Save as new document"});
        buffer->textController()->setText(QStringLiteral("# Saga\n\nMine."));
        QCOMPARE(labels(), (QStringList{"Save as new document", "Discard changes"}));
        toolbar.chooseMore(StudioToolbarModel::MoreAction::Discard);
        // Read through the panel again and not through the earlier pointer, so the check is about
        // the buffer the panel shows after the discard.
        QCOMPARE(f.panelBuffer()->rawMarkdown(), QStringLiteral("# Saga\n"));
        QVERIFY(!f.panelBuffer()->isDirty());
    }

    // A conversion runs: the download shows busy and a second one does not start; a failure
    // says "Could not export".
    void downloadWhileConverting()
    {
        StudioFixture f;
        MarkdownBuffer* buffer = f.openInline(QStringLiteral("Saga.md"), "# Saga\n");
        StudioToolbarModel toolbar(f.env->services());
        toolbar.setPanel(f.panel.get());
        toolbar.setBuffer(buffer);
        f.server().route(QStringLiteral("POST"), QStringLiteral("/documents/convert"), Reply::text(200, "%PDF-1.4", "application/pdf"));
        // Held before the download starts; otherwise the reply could land before exporting() is
        // checked.
        f.server().setHeld(true);
        toolbar.download(StudioToolbarModel::DownloadTarget::Pdf);
        // The conversion has arrived (and waits); the versions read may be held beside it.
        QTRY_COMPARE(f.server().count(QStringLiteral("POST"), QStringLiteral("/documents/convert")), 1);
        QVERIFY(toolbar.exporting());
        // A different format on purpose: the running PDF conversion has to block a Word one too,
        // not just a second PDF.
        toolbar.download(StudioToolbarModel::DownloadTarget::Docx);
        // Holding is switched off before the release, so requests that come later are answered
        // directly and do not wait again.
        f.server().setHeld(false);
        f.server().releaseHeld();
        QTRY_VERIFY(!toolbar.exporting());
        // Gives a wrongly started second conversion time to reach the server before the count is
        // taken.
        QVERIFY(settle());
        QCOMPARE(f.server().count(QStringLiteral("POST"), QStringLiteral("/documents/convert")), 1);

        f.server().route(QStringLiteral("POST"), QStringLiteral("/documents/convert"), Reply::json(500, R"({"message":"down"})"));
        // Awaited directly, so the failure's toast is already there when the next line reads it.
        await(toolbar.runDownload(StudioToolbarModel::DownloadTarget::Docx));
        // A toast line reads "kind|title|body"; sections 0 to 1 keep the kind and the title and
        // leave the body out.
        QCOMPARE(toastLines(f.env->services().toasts()).last().section(QLatin1Char('|'), 0, 1), QStringLiteral("error|Could not export"));
    }

    // The rail: the trimmed summary and the file names in order; nothing, or a failure, shows
    // "Nothing here yet.".
    void aboutThisWork_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("files");
        // Three entries give two names: "Map.png" is kept, the number 3 is not an object and is
        // skipped, and the object without a name becomes "Unnamed file".
        QTest::newRow("summary and files")
            << 200 << QByteArray(R"({"status":"success","data":{"summary":"  A voyage north.  ","files":[{"name":"Map.png"},3,{"id":"f2"}]}})")
            << "A voyage north." << QStringList{"Map.png", "Unnamed file"};
        // A summary of three spaces trims to nothing, so it counts as no summary.
        QTest::newRow("neither") << 200 << QByteArray(R"({"status":"success","data":{"summary":"   ","files":[]}})") << "" << QStringList{};
        QTest::newRow("failure") << 500 << QByteArray(R"({"message":"down"})") << "" << QStringList{};
    }
    void aboutThisWork()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, summary);
        QFETCH(QStringList, files);
        StudioFixture f;
        f.server().route(QStringLiteral("GET"), QStringLiteral("/projects/p1/context"), Reply::json(status, reply));
        AboutThisWorkModel rail(f.env->services().http());
        rail.setProjectId(QStringLiteral("p1"));
        rail.load();
        // Loading is set before load() returns, so the wait below cannot pass before the read has
        // begun.
        QVERIFY(rail.loading());
        QTRY_VERIFY(!rail.loading());
        QCOMPARE(rail.summary(), summary);
        QCOMPARE(rail.files(), files);
        // False for the first row only; the failed read ends up just as empty as the reply without
        // content.
        QCOMPARE(rail.empty(), summary.isEmpty() && files.isEmpty());
    }
};

MORVANE_TEST(StudioToolbarTest)
#include "toolbar_tests.moc"
