#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/window_harness.h"
#include "support/test_main.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

using loopback::Reply;

// The header's picture in both themes: an edited manuscript opened from a conversation, with
// earlier versions, so that the full bar shows.
class HeaderShotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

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
        PanelFixture f;
        openManuscript(f);
        KitHarness kit(f.env->services());
        // After the harness, which starts its root in the light mode.
        AppTheme::of(kit.services()).setDark(dark);
        QQuickWindow* window = loadPanel(kit, f, 720);
        QVERIFY2(window, qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("panelDirtyDot")) && kit.item(QStringLiteral("panelDirtyDot"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("panelVersionsSlot"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("panelStudioSlot"))->isVisible());
        QVERIFY(kit.item(QStringLiteral("panelConvertSlot"))->isVisible());
        QVERIFY(!kit.item(QStringLiteral("panelFoldButton"))->isVisible());
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // At the panel's narrowest the full bar doesn't fit: copy, studio and convert fold into one menu,
    // the title keeps a readable width, close stays inside the panel, and the menu still runs
    // the folded actions that can run. Widened again, the bar unfolds.
    void narrowPanelFoldsActions()
    {
        PanelFixture f;
        openManuscript(f);
        KitHarness kit(f.env->services());
        QQuickWindow* window = loadPanel(kit, f, 430);
        QVERIFY2(window, qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("panelVersionsSlot"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("panelFoldButton"))->isVisible());
        QVERIFY(settleWindow(window));
        saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("panel_header_narrow.png"));
        QQuickItem* close = kit.item(QStringLiteral("panelCloseButton"));
        QVERIFY2(close->mapToScene(QPointF(close->width(), 0)).x() <= 430, qPrintable(QString::number(close->mapToScene(QPointF(close->width(), 0)).x())));
        QVERIFY(kit.item(QStringLiteral("panelHeaderTitle"))->width() >= 60);
        QVERIFY(!kit.item(QStringLiteral("panelCopyButton"))->isVisible());
        QCOMPARE(kit.item(QStringLiteral("panelFoldableActions"))->width(), 0.0);
        QVERIFY(!kit.item(QStringLiteral("panelConvertSlot"))->isEnabled());
        saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("panel_header_narrow.png"));

        // The fold button sits in the row, in its clip, in the header.
        QObject* header = kit.item(QStringLiteral("panelFoldButton"))->parentItem()->parentItem()->parentItem();
        const QVariantList rows = header->property("foldedActions").toList();
        QStringList labels;
        for (const QVariant& row : rows) labels << row.toMap().value(QStringLiteral("label")).toString();
        // Convert can't run for this document yet, so the menu doesn't offer it.
        QCOMPARE(labels, (QStringList{QStringLiteral("Copy"), QStringLiteral("Open studio")}));
        QObject* menu = kit.item(QStringLiteral("panelFoldButton"))->findChild<QObject*>(QStringLiteral("panelFoldMenu"));
        QVERIFY(menu);
        QVERIFY(QMetaObject::invokeMethod(menu, "selected", Q_ARG(QVariant, QStringLiteral("copy"))));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("# The long voyage\n\n## Departure\n\nAt dawn, the ship left.\n"));

        kit.item(QStringLiteral("panelUnderTest"))->setWidth(720);
        window->resize(720, 160);
        QTRY_VERIFY(!kit.item(QStringLiteral("panelFoldButton"))->isVisible());
        QTRY_VERIFY(kit.item(QStringLiteral("panelFoldableActions"))->width() > 0);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

private:
    // An edited manuscript opened from a conversation, with earlier versions listed.
    static void openManuscript(PanelFixture& f)
    {
        f.server().route(QStringLiteral("GET"), QStringLiteral("/documents/m1/versions"),
                         Reply::json(200, R"({"status":"success","data":[{"artifactId":"m0","kind":"markdown","fileName":"Saga.md"},)"
                                          R"({"artifactId":"m1","kind":"markdown","fileName":"Saga.md"}]})"));
        MarkdownBuffer* buffer = f.openInline(QStringLiteral("The long voyage.md"), "# The long voyage\n\n## Departure\n\nAt dawn.\n",
                                              QStringLiteral("m1"), QStringLiteral("c1"));
        buffer->markManuscript(true);
        buffer->textController()->setText(QStringLiteral("# The long voyage\n\n## Departure\n\nAt dawn, the ship left.\n"));
    }

    static QQuickWindow* loadPanel(KitHarness& kit, PanelFixture& f, int width)
    {
        QQuickWindow* window = kit.load(QStringLiteral(R"(
            color: AppTheme.bg
            ArtifactPanel { objectName: "panelUnderTest"; width: %1; height: 160 })").arg(width).toUtf8(), width, 160, "import Morvane.SidePanel\n");
        if (!window) return nullptr;
        kit.item(QStringLiteral("panelUnderTest"))->setProperty("panel", QVariant::fromValue<QObject*>(f.panel.get()));
        f.frames->pumpFrame();
        return window;
    }
};

MORVANE_TEST(HeaderShotsTest)
#include "header_shots_tests.moc"
