#include "login_screenshot_test.h"

#include "auth_pages_fixture.h"
#include "support/test_main.h"

#include "pages/auth/collect_email_controller.h"
#include "pages/auth/login_controller.h"
#include "theme/app_theme.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(MorvanePlugin)

namespace {

QStringList& qmlWarnings()
{
    static QStringList list;
    return list;
}
QtMessageHandler previousHandler = nullptr;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.contains(QLatin1String(".qml")) || message.contains(QLatin1String("QML"))))
        qmlWarnings().append(message);
    if (previousHandler) previousHandler(type, context, message);
}

// The application window over the fixture's router, showing its current location.
class Window {
public:
    Window()
    {
        if (!previousHandler) previousHandler = qInstallMessageHandler(collect);
        qmlWarnings().clear();
        RouterBridge::instance().setAnimated(false);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QObject::connect(&engine, &QQmlApplicationEngine::warnings, [](const QList<QQmlError>& warnings) {
            for (const auto& w : warnings) qmlWarnings().append(w.toString());
        });
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Main.qml")));
        if (!engine.rootObjects().isEmpty()) window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        if (window) {
            window->resize(1280, 800);
            window->show();
            if (!QTest::qWaitForWindowExposed(window)) window = nullptr;
        }
    }
    template<typename T>
    T* find(const char* name) const
    {
        return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

} // namespace

void LoginScreenshotTest::rendersBothThemes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("file");
    QTest::newRow("light") << false << "login_light.png";
    QTest::newRow("dark") << true << "login_dark.png";
}
void LoginScreenshotTest::rendersBothThemes()
{
    QFETCH(bool, dark);
    QFETCH(QString, file);
    AuthPagesFixture f;
    AppTheme::instance().setDark(dark);
    Window w;
    QVERIFY(w.window);
    QTRY_VERIFY(w.find<QQuickItem>("emailSignInButton"));
    QTest::qWait(300); // let the entry animations settle
    const QImage image = w.window->grabWindow();
    AppTheme::instance().setDark(false);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1280, 800));
    QVERIFY(image.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    QVERIFY(w.find<QQuickItem>("xMark"));
    QVERIFY(w.find<QQuickItem>("aiDisclosure"));
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
}

void LoginScreenshotTest::typingEnablesTheButton()
{
    AuthPagesFixture f;
    Window w;
    QVERIFY(w.window);
    QTRY_VERIFY(w.find<QQuickItem>("emailSignInButton"));
    auto* controller = w.find<LoginController>("loginController");
    QVERIFY(controller);
    QQuickItem* button = w.find<QQuickItem>("emailSignInButton");
    QVERIFY(!button->isEnabled());

    auto typeInto = [&](const char* field, const QString& text) {
        auto* item = w.find<QQuickItem>(field);
        QVERIFY(item);
        auto* input = item->findChild<QQuickItem*>(QStringLiteral("input"));
        QVERIFY(input);
        input->forceActiveFocus();
        for (const QChar ch : text) QTest::keyClick(w.window, ch.toLatin1());
    };
    typeInto("emailField", QStringLiteral("u1@example.test"));
    typeInto("passwordField", QStringLiteral("12345"));
    QCOMPARE(controller->email(), QStringLiteral("u1@example.test"));
    QCOMPARE(controller->password(), QStringLiteral("12345"));
    QVERIFY(!button->isEnabled());
    QTest::keyClick(w.window, Qt::Key_6);
    QVERIFY(button->isEnabled());
    // Enter in a field does not submit.
    QTest::keyClick(w.window, Qt::Key_Return);
    QVERIFY(!controller->busy());
    QCOMPARE(f.server().requests().size(), 0);

    // The forgot-password view and back keep what was typed.
    controller->showForgotPassword();
    QTRY_VERIFY(w.find<QQuickItem>("forgotPasswordView") && w.find<QQuickItem>("forgotPasswordView")->isVisible());
    controller->backToLogin();
    QTRY_VERIFY(w.find<QQuickItem>("emailSignInButton"));
    QVERIFY(w.find<QQuickItem>("emailSignInButton")->isEnabled());
    // The forgot-password view's own file is checked by its own tests.
    const QStringList ours = qmlWarnings().filter(QRegularExpression(QStringLiteral("^(?!.*ForgotPasswordScreen\\.qml)")));
    QVERIFY2(ours.isEmpty(), qPrintable(ours.join('\n')));
}

void LoginScreenshotTest::collectEmailPageRenders()
{
    AuthPagesFixture f;
    f.router().go(QStringLiteral("/collect-email?state=st-9&isTemporary=true"));
    Window w;
    QVERIFY(w.window);
    QTRY_VERIFY(w.find<CollectEmailController>("collectEmailController"));
    auto* controller = w.find<CollectEmailController>("collectEmailController");
    QCOMPARE(controller->oauthState(), QStringLiteral("st-9"));
    QVERIFY(w.find<QQuickItem>("sendCodeButton"));
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
}

MORVANE_TEST(LoginScreenshotTest)
