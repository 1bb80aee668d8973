// The brand kit page offscreen: a default kit closed and another open at every section, the
// read-only form, and the page in both themes.

#include "brand_kit_rig.h"

#include "support/kit_harness.h"
#include "support/test_main.h"

#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

// Each test builds its own View, which seeds two kits, goes to the page's route and loads the QML
// around the controller that the router made. Items are then looked up by name. What appears after
// a load or a toggle is awaited with the QTRY macros; the plain checks follow once the card or
// editor is there.
class BrandKitViewTests : public QObject {
    Q_OBJECT

    struct View {
        BrandKitRig rig;
        std::unique_ptr<KitHarness> harness;
        QPointer<BrandKitPageController> page;
        // The scene is bound to a controller that the rig's router owns, so the scene has to go
        // first.
        ~View() { harness.reset(); }
        // Gives false when the route has no page, the page has no controller or the QML does not
        // load. Anything the page should see from the start, such as a team context, must be set
        // on the rig before this call.
        bool load(bool dark)
        {
            // The first kit has the base fields alone; the second fills the sections the tests
            // look at. It has a logo but no monogram, so both states of an upload zone are on
            // screen together.
            rig.kits = {brandKitJson("k1", "Main brand", true, "2026-03-01T09:00:00Z"),
                        brandKitJson("k2", "Town hall series", false, "2026-04-01T09:00:00Z",
                                     {{"logoFileId", "f1"}, {"fontFileIds", {"f2", "f3"}}, {"fontLicenseAttested", true},
                                      {"brandColors", {{"primary", "#1E2A3A"}, {"accent", "#D97548"}}}, {"bodyFont", "Inter"},
                                      {"designLanguage", "flat-editorial"}, {"houseTone", "Warm and plain."}})};
            rig.feature.router().go(QStringLiteral("/profile/brand-kit"));
            const PageEntry* entry = rig.feature.router().currentPage();
            if (!entry || !entry->controller) return false;
            page = qobject_cast<BrandKitPageController*>(entry->controller.get());
            harness = std::make_unique<KitHarness>(rig.feature.env().services());
            AppTheme::of(rig.feature.env().services()).setDark(dark);
            // Must come before the load, because the QML text below resolves pageController while
            // the page is being created.
            harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), page.data());
            return harness->load("BrandKitPage { anchors.fill: parent; controller: pageController }", 900, 2000, "import Morvane.BrandKits\n")
                != nullptr;
        }
        QQuickItem* item(const QString& name) const { return harness->item(name); }
        // A missing item and a hidden one both give false, so a negated check also passes on a
        // misspelt name.
        bool shows(const QString& name) const
        {
            QQuickItem* found = item(name);
            return found && found->isVisible();
        }
    };

private Q_SLOTS:
    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "brand_kit_light.png";
        QTest::newRow("dark") << true << "brand_kit_dark.png";
    }
    // The default kit stays closed while the other is opened, so one picture holds both states of
    // a card.
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(dark));
        QTRY_VERIFY(view.shows(QStringLiteral("brandKitCard-k2")));
        view.page->toggleExpand(QStringLiteral("k2"));
        QTRY_VERIFY(view.shows(QStringLiteral("editor-k2")));
        QVERIFY(view.shows(QStringLiteral("brandKitDefaultChip-k1")) && !view.shows(QStringLiteral("brandKitDefaultChip-k2")));
        // This style is the design language seeded for k2, so its tile shows that the stored
        // choice reached the editor.
        QTRY_VERIFY(view.shows(QStringLiteral("deckStyle-flat-editorial")));
        // The seeded logo id gives "Uploaded", while the monogram, which has no id, keeps its
        // invitation to upload.
        QCOMPARE(view.item(QStringLiteral("uploadZoneStatus-logo"))->property("text").toString(), QStringLiteral("Uploaded"));
        QCOMPARE(view.item(QStringLiteral("uploadZoneStatus-monogram"))->property("text").toString(), QStringLiteral("Tap to upload  |  PNG or SVG"));
        QVERIFY(view.shows(QStringLiteral("fontRow-1")));
        // The hint for adding fonts gives way once the kit has some; k2 has two.
        QVERIFY(!view.shows(QStringLiteral("fontAddHint")));
        // The shot once Save has faded in.
        QQuickItem* save = view.item(QStringLiteral("kitSave"));
        QTRY_VERIFY(save->isEnabled() && save->findChild<QQuickItem*>(QStringLiteral("gradientFill"))->opacity() == 1.0);
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }

    // Without the right the cards still open, read-only: no menu, no Save, the hints alone.
    void readOnly()
    {
        View view;
        // Declared after the view, so it is destroyed before it. That is why the test takes the
        // context back by hand at its end.
        NoKitRightsTeam team;
        view.rig.feature.core().setTeamContext(&team);
        QVERIFY(view.load(false));
        QTRY_VERIFY(view.shows(QStringLiteral("brandKitCard-k2")));
        QVERIFY(!view.shows(QStringLiteral("brandKitMore-k1")));
        QVERIFY(!view.shows(QStringLiteral("brandKitAdd")));
        view.page->toggleExpand(QStringLiteral("k2"));
        QTRY_VERIFY(view.shows(QStringLiteral("editor-k2")));
        QVERIFY(!view.shows(QStringLiteral("kitSave")));
        QVERIFY(!view.shows(QStringLiteral("kitDefaultToggle")));
        // The file types remain, but the "Tap to upload" part is gone because a tap would do
        // nothing for this user.
        QCOMPARE(view.item(QStringLiteral("uploadZoneStatus-monogram"))->property("text").toString(), QStringLiteral("PNG or SVG"));
        // The scene is dropped before the context is cleared, so no binding is left to react to
        // the change, and the core no longer points at the team when it goes out of scope.
        view.harness.reset();
        view.rig.feature.core().setTeamContext(nullptr);
    }
};
MORVANE_TEST(BrandKitViewTests)

#include "brand_kit_view_tests.moc"
