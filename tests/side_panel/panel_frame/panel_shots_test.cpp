/*
 * Renders three panels side by side in one window and saves the picture once per theme. Each panel
 * comes from its own fixture, with its own server, controller and frame scheduler. The documents
 * are opened and the frames pumped first; only then is the QML scene loaded and each controller
 * handed to its ArtifactPanel item. The picture is taken after the editor and the lock banner have
 * been checked.
 */
#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/root_theme.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTest>

using loopback::Reply;

// Pictures of the panel in both themes: a markdown document in preview, the same kind in edit
// with the read-only banner, and a document locked by another editor; and the slot's grip.
class PanelShotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void shots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "panel_light.png";
        QTest::newRow("dark") << true << "panel_dark.png";
    }
    void shots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // Declared before the harness, and so destroyed after it: the scene is gone before the
        // controllers it shows and the services it borrows.
        PanelFixture preview;
        PanelFixture editing;
        PanelFixture locked;
        const QByteArray plan = "# Launch plan\n\n## Goals\n\n- Ship the beta to the first ten teams.\n- Collect feedback weekly.\n\n"
                                "## Timeline\n\nThe beta opens on the **first Monday** of next month.\n";
        preview.openInline(QStringLiteral("Launch plan.md"), plan);
        MarkdownBuffer* edited = editing.openInline(QStringLiteral("Launch plan.md"), plan);
        // Adds a section after opening, so the edited panel holds more text than the preview
        // beside it.
        edited->textController()->setText(QString::fromUtf8(plan) + QStringLiteral("\n## Budget\n\nTo be agreed.\n"));
        // Set before the document is opened, because opening it asks for the lease. The message of
        // this 409 is the text the banner must show later.
        locked.server().route(QStringLiteral("POST"), QStringLiteral("/documents/b1/write-lease"),
                              Reply::json(409, R"({"message":"Ana Reyes is editing this document."})"));
        locked.openSaveable(QStringLiteral("b1"), "# Board notes\n\nDraft for the March meeting.\n");
        // The lease answer comes in asynchronously; pumping the frame before it could draw the
        // panel without its banner.
        QTRY_VERIFY(locked.panel->content().editSession().leaseAttemptFinished());
        // Each panel's frame shows what its panel holds once its frame has been drawn.
        for (PanelFixture* shown : {&preview, &editing, &locked}) shown->frames->pumpFrame();

        KitHarness kit(locked.env->services());
        // After the harness, which starts its root in the light mode.
        AppTheme::of(kit.services()).setDark(dark);
        // The window is as wide as its row: 3 * 460 for the panels and 2 * 8 for the gaps make
        // 1396.
        QQuickWindow* window = kit.load(R"(
            color: AppTheme.bg
            Row {
                spacing: 8
                ArtifactPanel { objectName: "previewPanel"; width: 460; height: 640 }
                ArtifactPanel { objectName: "editPanel"; width: 460; height: 640 }
                ArtifactPanel { objectName: "lockedPanel"; width: 460; height: 640 }
            })", 1396, 640, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        kit.item(QStringLiteral("previewPanel"))->setProperty("panel", QVariant::fromValue<QObject*>(preview.panel.get()));
        kit.item(QStringLiteral("editPanel"))->setProperty("panel", QVariant::fromValue<QObject*>(editing.panel.get()));
        kit.item(QStringLiteral("lockedPanel"))->setProperty("panel", QVariant::fromValue<QObject*>(locked.panel.get()));
        // Read only now, as the item has its panel only since the assignment above.
        auto* editFrame = kit.item(QStringLiteral("editPanel"))->property("frame").value<QObject*>();
        editFrame->setProperty("viewMode", 1); // edit
        // Waits for the editor to appear, and with exactly one found, the other two panels are not
        // in edit.
        QTRY_VERIFY(kit.items(QStringLiteral("markdownEditor")).size() == 1);
        auto* lockedFrame = kit.item(QStringLiteral("lockedPanel"))->property("frame").value<QObject*>();
        QCOMPARE(lockedFrame->property("bannerText").toString(), QStringLiteral("Ana Reyes is editing this document."));
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // Asked again after the load, since bindings that run once the panels are assigned can
        // report errors of their own.
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }
};

MORVANE_TEST(PanelShotsTest)
#include "panel_shots_test.moc"
