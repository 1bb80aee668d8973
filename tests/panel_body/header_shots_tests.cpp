/*
 * Renders the artifact panel's header once per theme and saves each picture under its own file
 * name. A fixture supplies the panel and a scripted server reply, the buffer is edited so that it
 * differs from the opened text, and a QML harness shows the panel in a window. The picture is
 * taken only after the bar's parts have become visible, since they may appear some time after the
 * panel is attached.
 */
#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTest>

using loopback::Reply;

// The header's picture in both themes: an edited manuscript opened from a conversation, with
// earlier versions, so that the full bar shows.
class HeaderShotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each data row, even when a check has returned early, so a dark row
    // can't leak its theme into the next test.
    void cleanup() { putBackLightMode(); }

    void shots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "panel_header_light.png";
        QTest::newRow("dark") << true << "panel_header_dark.png";
    }
    void shots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // Declared before the harness and so destroyed after it: the panel object outlives the
        // harness that shows it.
        PanelFixture f;
        // The opened document is m1, so m0 in this reply is its one earlier version.
        f.server().route(QStringLiteral("GET"), QStringLiteral("/documents/m1/versions"),
                         Reply::json(200, R"({"status":"success","data":[{"artifactId":"m0","kind":"markdown","fileName":"Saga.md"},)"
                                          R"({"artifactId":"m1","kind":"markdown","fileName":"Saga.md"}]})"));
        MarkdownBuffer* buffer = f.openInline(QStringLiteral("The long voyage.md"), "# The long voyage\n\n## Departure\n\nAt dawn.\n",
                                              QStringLiteral("m1"), QStringLiteral("c1"));
        buffer->markManuscript(true);
        buffer->textController()->setText(QStringLiteral("# The long voyage\n\n## Departure\n\nAt dawn, the ship left.\n"));

        KitHarness kit;
        // After the harness, which starts its root in the light mode.
        rootTheme().setDark(dark);
        QQuickWindow* window = kit.load(R"(
            color: AppTheme.bg
            ArtifactPanel { objectName: "panelUnderTest"; width: 720; height: 160 })", 720, 160);
        QVERIFY2(window, qPrintable(kit.errors()));
        kit.item(QStringLiteral("panelUnderTest"))->setProperty("panel", QVariant::fromValue<QObject*>(f.panel.get()));
        f.frames->pumpFrame();
        // The dot may not exist yet, so each retry tests for null before asking whether it is
        // visible.
        QTRY_VERIFY(kit.item(QStringLiteral("panelDirtyDot")) && kit.item(QStringLiteral("panelDirtyDot"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("panelVersionsSlot"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("panelStudioSlot"))->isVisible());
        QVERIFY(kit.item(QStringLiteral("panelConvertSlot"))->isVisible());
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }
};

MORVANE_TEST(HeaderShotsTest)
#include "header_shots_tests.moc"
