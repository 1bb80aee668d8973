#include "login_screenshot_test.h"

#include "auth_pages_fixture.h"
#include "page_controller.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "app/x_link_hijack_guard.h"
#include "config/env_config.h"
#include "features/auth/collect_email_controller.h"
#include "features/auth/login_controller.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "widgets/app/startup_preloads.h"
#include "widgets/auth/auth_decorations.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
// The tinted picture inside a provider mark.
QQuickItem* tintedPart(QQuickItem* mark)
{
    if (!mark) return nullptr;
    for (QQuickItem* part : mark->findChildren<QQuickItem*>()) {
        if (part->inherits("TintedImage")) return part;
    }
    return nullptr;
}

// How many pixels of the image's rectangle have exactly that colour.
int pixelsOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixelColor(x, y).rgba() == colour.rgba()) ++count;
        }
    }
    return count;
}
} // namespace

void LoginScreenshotTest::rendersBothThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("file");
    QTest::newRow("light") << false << "login_light.png";
    QTest::newRow("dark") << true << "login_dark.png";
}
void LoginScreenshotTest::cleanup()
{
    NO_QML_WARNINGS();
}

void LoginScreenshotTest::rendersBothThemes()
{
    QFETCH(bool, dark);
    QFETCH(QString, file);
    AuthPagesFixture f;
    AppTheme::of(f.env.services()).setDark(dark);
    WindowHarness w(f.env.services());
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    // A start without a kept session reads the page's pictures ahead (signInPictures), so that
    // its first frame waits for none: they are the ones its logo and marks show, each at its size
    // and tint.
    const qreal ratio = w.window()->effectiveDevicePixelRatio();
    QList<SignInPicture> shown;
    QList<QQuickItem*> items{w.window()->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeLast();
        if (!item->isVisible()) continue;
        items << item->childItems();
        if (!item->inherits("TintedImage")) continue;
        const QColor tint = item->property("tint").toBool() ? item->property("color").value<QColor>() : QColor();
        shown << SignInPicture{item->property("source").toString(), (item->size() * ratio).toSize(), tint};
    }
    const QList<SignInPicture> ahead = signInPictures(AppTheme::of(f.env.services()).txtPrimary(), ratio);
    QCOMPARE(shown.size(), ahead.size());
    for (const SignInPicture& picture : ahead)
        QVERIFY2(shown.contains(picture), qPrintable(picture.source + QLatin1Char(' ') + picture.color.name(QColor::HexArgb)));
    const QImage image = w.settledGrab();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1280, 800));
    QVERIFY(image.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    QVERIFY(w.item(QStringLiteral("aiDisclosure")));
    // The whole provider row shows in the window's default size, under the top bar.
    const QRectF viewport = WindowHarness::sceneRect(w.item(QStringLiteral("authScroll")));
    for (const char* mark : {"xMark", "appleMark", "microsoftMark"}) {
        QQuickItem* item = w.item(QString::fromLatin1(mark));
        QVERIFY(item);
        const QRectF rect = WindowHarness::sceneRect(item);
        QVERIFY2(viewport.contains(rect), qPrintable(QStringLiteral("%1 at y %2 to %3, the viewport ends at %4")
                                                           .arg(QLatin1String(mark))
                                                           .arg(rect.top())
                                                           .arg(rect.bottom())
                                                           .arg(viewport.bottom())));
    }
    // The X and Apple marks are drawn from their pictures in the text colour, in the frame
    // grabbed above: their pictures are read on a worker thread, and a frame drawn before one
    // is in waits for it. The mark says it is ready only once the event loop brings the
    // worker's notice, which may come after that frame.
    const QColor text = AppTheme::of(f.env.services()).txtPrimary();
    for (const char* mark : {"xMark", "appleMark"}) {
        QQuickItem* picture = tintedPart(w.item(QString::fromLatin1(mark)));
        QVERIFY2(picture, mark);
        QCOMPARE(picture->property("color").value<QColor>(), text);
        const QImage expected = TintedImage::tinted(picture->property("source").toString(), picture->size().toSize(), text);
        const int shown = pixelsOf(image, WindowHarness::sceneRect(picture).toAlignedRect(), text);
        QVERIFY2(shown * 2 >= pixelsOf(expected, expected.rect(), text),
                 qPrintable(QStringLiteral("%1 shows %2 pixels in the text colour").arg(QLatin1String(mark)).arg(shown)));
        QTRY_VERIFY2(picture->property("ready").toBool(), mark);
    }
}

void LoginScreenshotTest::typingEnablesTheButton()
{
    AuthPagesFixture f;
    WindowHarness w(f.env.services());
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    auto* controller = pageController<LoginController>(w);
    QVERIFY(controller);
    QQuickItem* button = w.item(QStringLiteral("emailSignInButton"));
    QVERIFY(!button->isEnabled());

    w.type(w.item(QStringLiteral("emailField")), QStringLiteral("u1@example.test"));
    w.type(w.item(QStringLiteral("passwordField")), QStringLiteral("12345"));
    QCOMPARE(controller->email(), QStringLiteral("u1@example.test"));
    QCOMPARE(controller->password(), QStringLiteral("12345"));
    QVERIFY(!button->isEnabled());
    w.press(Qt::Key_6);
    QVERIFY(button->isEnabled());

    // The forgot-password view and back keep what was typed.
    controller->showForgotPassword();
    QTRY_VERIFY(shownOnScreen(w.item(QStringLiteral("forgotPasswordView"))));
    controller->backToLogin();
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    QVERIFY(w.item(QStringLiteral("emailSignInButton"))->isEnabled());
}

void LoginScreenshotTest::accountNotFoundDialogOpens()
{
    AuthPagesFixture f;
    f.env.services().setWebAuth(std::make_shared<ScriptedSignInWindow>([](const QUrl& start) {
        return AuthPagesFixture::providerCallback(start, QStringLiteral("error=account_not_found"));
    }));
    WindowHarness w(f.env.services());
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    const auto shownTitle = [&w] {
        const QList<QQuickItem*> items = w.window()->findChildren<QQuickItem*>();
        return std::any_of(items.cbegin(), items.cend(), [](QQuickItem* item) {
            return item->property("text").toString() == QLatin1String("Account Not Found") && shownOnScreen(item);
        });
    };
    QVERIFY(!shownTitle());
    pageController<LoginController>(w)->signInWithMicrosoft();
    QTRY_VERIFY(shownTitle());
    QVERIFY(w.item(QStringLiteral("dismissButton"), true));
}

// X sent back a cancellation while a browser profile is kept: the page asks whether to switch
// accounts, and "Not now" gives the plain failure.
void LoginScreenshotTest::accountSwitchDialogAnswers()
{
    AuthPagesFixture f;
    QTemporaryDir profile;
    QVERIFY(!AuthPagesFixture::keepBrowserProfile(f.env.services(), profile.path()).isEmpty());
    f.env.services().setWebAuth(std::make_shared<ScriptedSignInWindow>([](const QUrl& start) {
        return AuthPagesFixture::providerCallback(start, QStringLiteral("error=access_denied"));
    }));
    WindowHarness w(f.env.services());
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(w.item(QStringLiteral("emailSignInButton")));
    QVERIFY(!w.window()->findChild<QObject*>(QStringLiteral("accountSwitchDialog")));
    auto* controller = pageController<LoginController>(w);
    controller->signInWithX();
    QQuickItem* notNow = nullptr;
    QTRY_VERIFY((notNow = w.item(QStringLiteral("cancelButton"), true)));
    w.click(notNow);
    QTRY_VERIFY(!controller->accountSwitchPromptVisible());
    QCOMPARE(controller->errorText(), QStringLiteral("X sign-in failed."));
}

void LoginScreenshotTest::collectEmailPageRenders()
{
    AuthPagesFixture f;
    f.router().go(QStringLiteral("/collect-email?state=st-9&isTemporary=true"));
    WindowHarness w(f.env.services());
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QTRY_VERIFY(pageController<CollectEmailController>(w));
    auto* controller = pageController<CollectEmailController>(w);
    QCOMPARE(controller->oauthState(), QStringLiteral("st-9"));
    QVERIFY(w.item(QStringLiteral("sendCodeButton")));
}

MORVANE_TEST(LoginScreenshotTest)
