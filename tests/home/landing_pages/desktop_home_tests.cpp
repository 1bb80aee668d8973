// The desktop home: a prompt tile replaces the composer's draft (twice is as once), and the
// page offscreen at a desktop width with its tinted monogram.

#include "monogram_probe.h"

#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/home/landing/desktop_home_controller.h"
#include "state/floating_composer_session.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

// Tests the prompt tiles first through the controller's choose() and then by a mouse click on the
// loaded page. Both ways end in the draft of the composer session held by the environment's
// services, which is where the tests read the result. The page test also checks the grid's size
// and the monogram, and saves a picture in each theme.
class DesktopHomeTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void tapReplacesDraft_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty, one tap") << "" << QList<int>{0} << "What is happening on Social Media?";
        // A tap sets the draft and does not append to it, so the second tap leaves a single copy
        // of the text.
        QTest::newRow("two taps as one") << "" << QList<int>{1, 1} << "What's my team doing?";
        QTest::newRow("other text replaced") << "Draft the newsletter" << QList<int>{3} << "How is our supporter base doing?";
        // Index 4 is just past the last prompt and -1 is below the first; both leave the draft as
        // it was.
        QTest::newRow("out of range") << "Keep me" << QList<int>{4, -1} << "Keep me";
    }
    void tapReplacesDraft()
    {
        QFETCH(QString, before);
        QFETCH(QList<int>, taps);
        QFETCH(QString, after);
        FloatingComposerSession& composer = m_env->services().composerSession();
        // Set before the controller exists, so making the controller must not clear the draft
        // either.
        composer.setDraft(before);
        DesktopHomeController home(m_env->services());
        for (int tap : taps) home.choose(tap);
        QCOMPARE(composer.draft(), after);
    }

    void tilesOnTheDesktop_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tilesOnTheDesktop()
    {
        QFETCH(bool, dark);
        // The controller the route makes.
        DesktopHomeController controller(m_env->services());
        // Made after the controller and so destroyed before it, which keeps pageController valid
        // for as long as the page exists.
        KitHarness harness(m_env->services());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        AppTheme::of(m_env->services()).setDark(dark);
        QVERIFY2(harness.load("DesktopHomePage { anchors.fill: parent; controller: pageController }", 1280, 800, "import Morvane.Home\n"),
                 qPrintable(harness.errors()));
        QQuickItem* grid = harness.item(QStringLiteral("homePromptGrid"));
        QVERIFY(grid);
        // The grid does not fill the 1280 wide window; its width is awaited because the layout may
        // need a moment to settle.
        QTRY_COMPARE(grid->width(), 680.0);
        QQuickItem* tile = harness.item(QStringLiteral("homePrompt2"));
        QCOMPARE(tile->width() / tile->height(), 3.8);
        // Tile names count from zero, so this is the third prompt, the one that the table of taps
        // above does not use.
        QTest::mouseClick(harness.window(), Qt::LeftButton, {}, KitHarness::centre(tile));
        QTRY_COMPARE(m_env->services().composerSession().draft(), QStringLiteral("Get me analytics from last week"));
        // The monogram in the primary text colour at half strength, its letter showing the page.
        QQuickItem* monogram = harness.item(QStringLiteral("homeMonogram"));
        // Awaited before the window is grabbed, or the picture could be taken without the
        // monogram.
        QTRY_VERIFY(monogram->property("ready").toBool());
        // The probe returns a description of what is wrong, and an empty text means that the
        // monogram matches.
        const QString fault = landingMonogramFault(settledGrab(harness.window()), monogram,
                                                   AppTheme::of(m_env->services()).txtPrimary(), 0.5);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QImage image = saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                             dark ? QStringLiteral("desktop_home_dark.png") : QStringLiteral("desktop_home_light.png"));
        QVERIFY(!image.isNull());
    }
};

MORVANE_TEST(DesktopHomeTests)

#include "desktop_home_tests.moc"
