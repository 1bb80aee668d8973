/*
 * Drives the login and collect-email pages through real mouse and key input in a complete window,
 * and checks both what is painted and what the controllers hold. A test first builds the fixture,
 * then sets up what the page will read at start (theme, route or a fake web sign-in session), and
 * only then creates the window harness. Items and controllers are looked up by object name, with
 * polling where the page needs time to appear. The theme and the web sign-in session are
 * process-wide state, so what one test sets there can reach the next.
 */
#include "login_screenshot_test.h"

#include "auth_pages_fixture.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "app/x_link_hijack_guard.h"
#include "config/env_config.h"
#include "pages/auth/collect_email_controller.h"
#include "pages/auth/login_controller.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

void LoginScreenshotTest::rendersBothThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("file");
    QTest::newRow("light") << false << "login_light.png";
    QTest::newRow("dark") << true << "login_dark.png";
}
void LoginScreenshotTest::cleanup()
{
    AppTheme::instance().setDark(false);
    NO_QML_WARNINGS();
}

void LoginScreenshotTest::rendersBothThemes()
{
    QFETCH(bool, dark);
    QFETCH(QString, file);
    // The fixture is declared before the harness, so it is built first and destroyed last, and the
    // window never outlives what the fixture set up.
    AuthPagesFixture f;
    AppTheme::instance().setDark(dark);
    WindowHarness w;
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    const QImage image = w.settledGrab();
    QVERIFY(!image.isNull());
    // The size of a QImage counts device pixels, so a display scale factor other than 1 would
    // change it.
    QCOMPARE(image.size(), QSize(1280, 800));
    // Saved before the layout checks, so a failing check below still leaves a picture to look at.
    // QImage::save does not create folders, so the output folder must exist.
    QVERIFY(image.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    QVERIFY(w.item(QStringLiteral("aiDisclosure")));
    // The whole provider row shows in the window's default size, under the top bar.
    const QRectF viewport = WindowHarness::sceneRect(w.item(QStringLiteral("authScroll")));
    for (const char* mark : {"xMark", "appleMark", "microsoftMark"}) {
        QQuickItem* item = w.item(QString::fromLatin1(mark));
        QVERIFY(item);
        const QRectF rect = WindowHarness::sceneRect(item);
        // QRectF::contains wants the whole rectangle inside, with touching edges allowed, and is
        // false for a rectangle of zero width or height. A mark that is cut off or collapsed to
        // nothing therefore fails.
        QVERIFY2(viewport.contains(rect), qPrintable(QStringLiteral("%1 at y %2 to %3, the viewport ends at %4")
                                                           .arg(QLatin1String(mark))
                                                           .arg(rect.top())
                                                           .arg(rect.bottom())
                                                           .arg(viewport.bottom())));
    }
    // The X and Apple marks are drawn from their pictures in the text colour.
    for (const char* mark : {"xMark", "appleMark"}) {
        const QList<QQuickItem*> parts = w.item(QString::fromLatin1(mark))->findChildren<QQuickItem*>();
        // A part without a "ready" or "color" property yields an invalid QVariant, so it reads as
        // not ready and is passed over. One descendant that is both ready and in the current text
        // colour is enough, which in the dark row means the dark theme's colour.
        const auto drawn = std::find_if(parts.cbegin(), parts.cend(), [](QQuickItem* part) {
            return part->property("ready").toBool() && part->property("color").value<QColor>() == AppTheme::instance().txtPrimary();
        });
        QVERIFY2(drawn != parts.cend(), mark);
    }
}

void LoginScreenshotTest::typingEnablesTheButton()
{
    AuthPagesFixture f;
    WindowHarness w;
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    auto* controller = w.object<LoginController>(QStringLiteral("loginController"));
    QVERIFY(controller);
    QQuickItem* button = w.item(QStringLiteral("emailSignInButton"));
    QVERIFY(!button->isEnabled());

    w.type(w.item(QStringLiteral("emailField")), QStringLiteral("u1@example.test"));
    // Five characters are one short of enough: the button stays disabled with "12345" and becomes
    // enabled when the next key makes it "123456".
    w.type(w.item(QStringLiteral("passwordField")), QStringLiteral("12345"));
    QCOMPARE(controller->email(), QStringLiteral("u1@example.test"));
    QCOMPARE(controller->password(), QStringLiteral("12345"));
    QVERIFY(!button->isEnabled());
    // The key press names no target, so it relies on the password field still having the focus
    // from the typing before.
    w.press(Qt::Key_6);
    QVERIFY(button->isEnabled());

    // The forgot-password view and back keep what was typed.
    controller->showForgotPassword();
    QTRY_VERIFY(shownOnScreen(w.item(QStringLiteral("forgotPasswordView"))));
    controller->backToLogin();
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    // The button is looked up again instead of using the earlier pointer, which need not survive
    // the change of view.
    QVERIFY(w.item(QStringLiteral("emailSignInButton"))->isEnabled());
}

void LoginScreenshotTest::accountNotFoundDialogOpens()
{
    AuthPagesFixture f;
    // The fake answers the sign-in at once with a callback built from the start address, so no
    // browser is involved.
    WebAuthSession::setInstance(std::make_shared<FakeWebAuthSession>([](const QUrl& start) {
        return AuthPagesFixture::providerCallback(start, QStringLiteral("error=account_not_found"));
    }));
    WindowHarness w;
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    const auto shownTitle = [&w] {
        const QList<QQuickItem*> items = w.window()->findChildren<QQuickItem*>();
        return std::any_of(items.cbegin(), items.cend(), [](QQuickItem* item) {
            return item->property("text").toString() == QLatin1String("Account Not Found") && shownOnScreen(item);
        });
    };
    // Shows that the title is not on screen beforehand, so the later match can only come from the
    // sign-in's answer.
    QVERIFY(!shownTitle());
    w.object<LoginController>(QStringLiteral("loginController"))->signInWithMicrosoft();
    QTRY_VERIFY(shownTitle());
    QVERIFY(w.item(QStringLiteral("dismissButton"), true));
    WebAuthSession::setInstance(nullptr);
}

// X sent back a cancellation while a browser profile is kept: the page asks whether to switch
// accounts, and "Not now" gives the plain failure.
void LoginScreenshotTest::accountSwitchDialogAnswers()
{
    AuthPagesFixture f;
    QTemporaryDir profile;
    QVERIFY(!AuthPagesFixture::keepBrowserProfile(profile.path()).isEmpty());
    WebAuthSession::setInstance(std::make_shared<FakeWebAuthSession>([](const QUrl& start) {
        return AuthPagesFixture::providerCallback(start, QStringLiteral("error=access_denied"));
    }));
    WindowHarness w;
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    QVERIFY(!w.window()->findChild<QObject*>(QStringLiteral("accountSwitchDialog")));
    auto* controller = w.object<LoginController>(QStringLiteral("loginController"));
    controller->signInWithX();
    QQuickItem* notNow = nullptr;
    // The assignment sits inside the polled condition, so the lookup repeats until the button
    // exists and the pointer found is kept for the click.
    QTRY_VERIFY((notNow = w.item(QStringLiteral("cancelButton"), true)));
    w.click(notNow);
    QTRY_VERIFY(!controller->accountSwitchPromptVisible());
    QCOMPARE(controller->errorText(), QStringLiteral("X sign-in failed."));
    WebAuthSession::setInstance(nullptr);
    WindowsAuthWebviewReset::setProfilePathForTests({});
}

void LoginScreenshotTest::collectEmailPageRenders()
{
    AuthPagesFixture f;
    // The route is set before the window exists, so the collect-email page is the first one
    // loaded, and "st-9" from the query must arrive in its controller.
    f.router().go(QStringLiteral("/collect-email?state=st-9&isTemporary=true"));
    WindowHarness w;
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.object<CollectEmailController>(QStringLiteral("collectEmailController")));
    auto* controller = w.object<CollectEmailController>(QStringLiteral("collectEmailController"));
    QCOMPARE(controller->oauthState(), QStringLiteral("st-9"));
    QVERIFY(w.item(QStringLiteral("sendCodeButton")));
}

MORVANE_TEST(LoginScreenshotTest)
