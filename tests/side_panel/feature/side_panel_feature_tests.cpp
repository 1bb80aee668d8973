// The side panel as a feature: each page the editor routes name is one the feature registered,
// and its file compiles from the feature's module. A page left out of the registry shows the
// route's placeholder in place of the editor; a file that does not compile shows nothing.

#include "support/feature_rig.h"
#include "support/test_main.h"

#include "features/side_panel/side_panel_feature.h"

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
};

MORVANE_TEST(SidePanelFeatureTest)
#include "side_panel_feature_tests.moc"
