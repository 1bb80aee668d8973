// The side panel as a feature: each page the editor routes name is one the feature registered,
// and its file compiles from the feature's module. A page left out of the registry shows the
// route's placeholder in place of the editor; a file that does not compile shows nothing.

#include "support/feature_rig.h"
#include "support/open_panel_artifact.h"
#include "support/test_main.h"

#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/editors/deck_editor_controller.h"
#include "features/side_panel/editors/image_editor_controller.h"
#include "features/side_panel/editors/studio_workspace_controller.h"
#include "features/side_panel/panel/artifact_panel_views.h"
#include "widgets/app/app_root_bridge.h"
#include "features/side_panel/side_panel_feature.h"
#include "state/shell_chrome_state.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

class SidePanelFeatureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editorPages_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        // Without the document it was opened from, an editor's route shows the missing page.
        QTest::newRow("deck without its document") << QStringLiteral("/documents/deck/d1/editor")
                                                   << QStringLiteral("StudioMissingArtifactPage");
        QTest::newRow("image without its document") << QStringLiteral("/documents/image/i1/editor")
                                                    << QStringLiteral("StudioMissingArtifactPage");
        QTest::newRow("manuscript") << QStringLiteral("/documents/manuscript/f1/editor") << QStringLiteral("StudioWorkspacePage");
        // Reached only with the open document as the route's extra: the page alone.
        QTest::newRow("deck editor") << QString() << QStringLiteral("DeckEditorPage");
        QTest::newRow("image editor") << QString() << QStringLiteral("ImageEditorPage");
    }

    void editorPages()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        FeatureRig<SidePanelFeature> rig;
        if (!location.isEmpty()) {
            rig.router().go(location);
            const PageEntry* entry = rig.router().currentPage();
            QVERIFY(entry);
            QCOMPARE(entry->page, page);
        }
        const QUrl url = rig.core().made<PageRegistry>().component(page);
        QVERIFY2(url.toString().startsWith(QLatin1String("qrc:/qt/qml/Morvane/SidePanel/")), qPrintable(url.toString()));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine, url);
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    // The panel's registry of views: each kind's body, and its own header actions, is one
    // component of the feature's module that compiles; a kind the panel does not know gets none.
    void viewRegistry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("headerActions");
        QTest::newRow("markdown") << "markdown" << "PanelMarkdownBody.qml" << 0;
        QTest::newRow("image") << "image" << "PanelImageBody.qml" << 1;
        QTest::newRow("deck") << "deck" << "PanelDeckBody.qml" << 1;
        QTest::newRow("pdf") << "pdf" << "PanelPdfBody.qml" << 0;
        QTest::newRow("docx") << "docx" << "PanelOfficeBody.qml" << 0;
        QTest::newRow("pptx") << "pptx" << "PanelOfficeBody.qml" << 0;
        QTest::newRow("csv") << "csv" << "PanelCsvBody.qml" << 0;
        QTest::newRow("xlsx") << "xlsx" << "PanelXlsxBody.qml" << 0;
        QTest::newRow("saga review") << "saga-review-grid" << "PanelSagaReviewBody.qml" << 0;
        QTest::newRow("audio") << "audio" << "PanelAudioBody.qml" << 0;
        QTest::newRow("video") << "video" << "PanelVideoBody.qml" << 0;
        QTest::newRow("video edit") << "video-edit" << "PanelVideoEditBody.qml" << 0;
        QTest::newRow("unknown") << "spreadsheet" << QString() << 0;
    }
    void viewRegistry()
    {
        QFETCH(QString, kind);
        QFETCH(QString, body);
        QFETCH(int, headerActions);
        const QUrl url = artifact_panel_views::bodyFor(kind);
        const QStringList actions = artifact_panel_views::headerActionsFor(kind);
        QCOMPARE(actions.size(), headerActions);
        if (body.isEmpty()) {
            QVERIFY(url.isEmpty());
            return;
        }
        QCOMPARE(url.fileName(), body);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QList<QUrl> components{url};
        for (const QString& action : actions) components.append(QUrl(action));
        for (const QUrl& component : components) {
            QVERIFY2(component.toString().startsWith(QLatin1String("qrc:/qt/qml/Morvane/SidePanel/panel/")), qPrintable(component.toString()));
            QQmlComponent compiled(&engine, component);
            QVERIFY2(compiled.isReady(), qPrintable(compiled.errorString()));
        }
    }

    // An editor's route makes its page's controller over the document it carries, at its
    // location; the image editor and the studio start at once.
    void editorRoutesMakeTheirControllers_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::newRow("deck editor") << QStringLiteral("/documents/deck/d1/editor") << QStringLiteral("Quarterly review");
        QTest::newRow("image editor") << QStringLiteral("/documents/image/i1/editor") << QStringLiteral("Harbour.png");
        QTest::newRow("studio") << QStringLiteral("/documents/manuscript/f1/editor") << QStringLiteral("Document");
    }
    void editorRoutesMakeTheirControllers()
    {
        QFETCH(QString, location);
        QFETCH(QString, title);
        DeckArtifact deck(QStringLiteral("d1"), QStringLiteral("Quarterly review"), QStringLiteral("http://127.0.0.1:1/deck.html"),
                          QStringLiteral("h1"));
        const ImageEditorPageArgs image{QStringLiteral("i1"), QStringLiteral("http://127.0.0.1:1/harbour.png"), QStringLiteral("Harbour.png"),
                                        QStringLiteral("c1")};
        FeatureRig<SidePanelFeature> rig;
        const bool isDeck = location.contains(QLatin1String("/deck/"));
        const bool isImage = location.contains(QLatin1String("/image/"));
        rig.router().go(location, isDeck ? QVariant::fromValue(&deck) : isImage ? QVariant::fromValue(image) : QVariant());
        const PageEntry* entry = rig.router().currentPage();
        QVERIFY(entry && entry->controller);
        QObject* controller = entry->controller.get();
        if (isDeck) {
            auto* editor = qobject_cast<DeckEditorController*>(controller);
            QVERIFY(editor);
            QCOMPARE(editor->deck(), &deck);
        } else if (isImage) {
            auto* editor = qobject_cast<ImageEditorController*>(controller);
            QVERIFY(editor);
            QCOMPARE(editor->args().documentId, image.documentId);
            QCOMPARE(editor->documentId(), image.documentId);
            // Started: the editor's own page was read at once.
            QVERIFY(editor->viewState() != ImageEditorController::ViewState::Starting);
        } else {
            auto* studio = qobject_cast<StudioWorkspaceController*>(controller);
            QVERIFY(studio);
            // Over the root's panel, and started: it opens the document it was sent to.
            QVERIFY(studio->panel());
            QCOMPARE(studio->panel(), qobject_cast<ArtifactPanelController*>(AppRootBridge::of(rig.core()).artifactPanel()));
            QTRY_VERIFY(rig.server().count(QStringLiteral("GET"), QStringLiteral("/documents/f1")) > 0);
        }
        QCOMPARE(controller->property("title").toString(), title);
        QCOMPARE(controller->property("routeLocation").toString(), location);
    }

    // The root's panel takes its own root's conversation column while something is open and gives
    // it back when it closes; another root's shell is not touched.
    void panelCollapsesItsOwnRootsColumn()
    {
        FeatureRig<SidePanelFeature> rig;
        FeatureRig<SidePanelFeature> other;
        auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(rig.core()).artifactPanel());
        QVERIFY(panel);
        openPanelArtifact(*panel, QStringLiteral("Plan.md"));
        QVERIFY(rig.core().shellChrome().middleColumnCollapsed());
        QVERIFY(!other.core().shellChrome().middleColumnCollapsed());
        panel->close();
        QVERIFY(!rig.core().shellChrome().middleColumnCollapsed());
    }
};

MORVANE_TEST(SidePanelFeatureTest)
#include "side_panel_feature_tests.moc"
