// The sign-in forms from the keyboard, in the real window: Enter in a field submits the form
// exactly when its button takes taps, and Tab moves through the fields in reading order.

#include "auth_pages_fixture.h"
#include "page_controller.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/auth/forgot_password_controller.h"
#include "features/auth/login_controller.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {
// The page's input that takes the keys: an AuthTextField's own input, or the field itself.
QQuickItem* inputOf(QQuickItem* field)
{
    if (!field) return nullptr;
    if (auto* input = field->findChild<QQuickItem*>(QStringLiteral("input")); input && input->isVisible()) return input;
    if (auto* area = field->findChild<QQuickItem*>(QStringLiteral("area")); area && area->isVisible()) return area;
    return field;
}

// Opens a location; "/login#forgot" opens the forgot-password view of the login page.
void open(AuthPagesFixture& f, WindowHarness& w, const QString& location)
{
    const bool forgot = location.endsWith(QLatin1String("#forgot"));
    f.router().go(forgot ? QStringLiteral("/login") : location);
    if (forgot) {
        QTRY_VERIFY(pageController<LoginController>(w));
        pageController<LoginController>(w)->showForgotPassword();
    }
}

// The form behind the shown view: the page's controller, or the forgot-password view's form.
QObject* formOf(const WindowHarness& w, const QString& type)
{
    if (type == QLatin1String("ForgotPasswordController")) {
        LoginController* login = pageController<LoginController>(w);
        return login ? login->forgotPassword() : nullptr;
    }
    QObject* controller = pageController<QObject>(w);
    return controller && type == QLatin1String(controller->metaObject()->className()) ? controller : nullptr;
}
} // namespace

class SignInKeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    // Fields are typed in order; the last one gets the Enter (or the button a click).
    void enterSubmits_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("fields"); // name=value
        QTest::addColumn<QString>("controller"); // the form's class
        QTest::addColumn<QString>("busyFlag");
        QTest::addColumn<QString>("clicked"); // a button clicked instead of Enter
        QTest::addColumn<QString>("sent");    // the path posted to; empty: nothing
        QTest::addColumn<QString>("banner");  // where the server's refusal shows
        const QStringList login{"emailField=u1@example.test", "passwordField=secret-pw"};
        QTest::newRow("login") << "/login" << login << "LoginController" << "busy" << "" << "/auth/login"
                               << "errorBanner";
        QTest::newRow("login, Enter in the e-mail field")
            << "/login" << QStringList{"passwordField=secret-pw", "emailField=u1@example.test"} << "LoginController"
            << "busy" << "" << "/auth/login" << "errorBanner";
        QTest::newRow("login, password too short")
            << "/login" << QStringList{"emailField=u1@example.test", "passwordField=12345"} << "LoginController" << "busy"
            << "" << "" << "";
        // The clicked button holds the focus when the busy state starts.
        QTest::newRow("login by the button") << "/login" << login << "LoginController" << "busy" << "emailSignInButton"
                                             << "/auth/login" << "errorBanner";
        QTest::newRow("forgot password") << "/login#forgot" << QStringList{"emailField=a@b.co"}
                                         << "ForgotPasswordController" << "busy" << "" << "/auth/reset-password/request"
                                         << "errorBanner";
        QTest::newRow("forgot password, no @") << "/login#forgot" << QStringList{"emailField=ab.co"}
                                               << "ForgotPasswordController" << "busy" << "" << "" << "";
        QTest::newRow("reset link") << "/reset-password?email=a%40b.co&token=t1"
                                    << QStringList{"newPasswordField=12345678", "confirmPasswordField=12345678"}
                                    << "ResetPasswordController" << "busy" << "" << "/auth/reset-password/verify"
                                    << "errorBanner";
        QTest::newRow("code for an outside account") << "/collect-email?state=s1" << QStringList{"emailField=a@b.co"}
                                                     << "CollectEmailController" << "busy" << "" << "/oauth/verify-email"
                                                     << "emailErrorBanner";
        QTest::newRow("contact") << "/contact" << QStringList{"nameField=Ann", "emailField=ann@example.com"}
                                 << "ContactFormController" << "submitting" << "" << "/lead/submit" << "errorBanner";
        QTest::newRow("contact without e-mail")
            << "/contact" << QStringList{"nameField=Ann"} << "ContactFormController" << "submitting" << "" << "" << "";
    }
    void enterSubmits()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, fields);
        QFETCH(QString, controller);
        QFETCH(QString, busyFlag);
        QFETCH(QString, clicked);
        QFETCH(QString, sent);
        QFETCH(QString, banner);
        AuthPagesFixture f;
        f.server().setFallback([](const loopback::Request&) {
            return std::optional(loopback::Reply::json(400, R"({"message":"refused"})"));
        });
        WindowHarness w(f.env.services());
        QVERIFY2(w.window(), qPrintable(w.errors()));
        open(f, w, location);
        QTRY_VERIFY(formOf(w, controller));
        QObject* c = formOf(w, controller);
        const QMetaProperty busy = c->metaObject()->property(c->metaObject()->indexOfProperty(qPrintable(busyFlag)));
        QSignalSpy busyChanges(c, busy.notifySignal());
        for (const QString& field : fields) {
            const QString name = field.section(QLatin1Char('='), 0, 0);
            QTRY_VERIFY(w.pageItem(name));
            w.type(w.pageItem(name), field.section(QLatin1Char('='), 1));
        }
        if (clicked.isEmpty()) w.press(Qt::Key_Return);
        else w.click(w.pageItem(clicked));
        // A form that submits turns busy at once (its request starts with it); one that does
        // not never does.
        if (sent.isEmpty()) {
            QCOMPARE(busyChanges.count(), 0);
            QVERIFY(f.server().requests().isEmpty());
            return;
        }
        QVERIFY(busyChanges.count() >= 1);
        QTRY_COMPARE(f.server().count(QStringLiteral("POST"), sent), 1);
        QTRY_VERIFY(!busy.read(c).toBool());
        QCOMPARE(f.server().requests().size(), 1);
        // The page went from busy to its error state (and printed nothing on the way: cleanup).
        QTRY_VERIFY(w.pageItem(banner));
    }

    void tabFollowsReadingOrder_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("login") << "/login" << QStringList{"emailField", "passwordField"};
        QTest::newRow("forgot password") << "/login#forgot" << QStringList{"emailField"};
        QTest::newRow("reset link") << "/reset-password?email=a%40b.co&token=t1"
                                    << QStringList{"newPasswordField", "confirmPasswordField"};
        QTest::newRow("outside account") << "/collect-email?state=s1" << QStringList{"emailField"};
        QTest::newRow("contact") << "/contact" << QStringList{"emailField", "nameField", "phoneField", "messageField"};
    }
    void tabFollowsReadingOrder()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, order);
        AuthPagesFixture f;
        WindowHarness w(f.env.services());
        QVERIFY2(w.window(), qPrintable(w.errors()));
        open(f, w, location);
        QTRY_VERIFY(w.pageItem(order.first()));
        // From the top: the top bar's actions, then the first field.
        QQuickItem* first = inputOf(w.pageItem(order.first()));
        int presses = 0;
        while (!first->hasActiveFocus() && presses++ < 6) w.press(Qt::Key_Tab);
        QVERIFY2(first->hasActiveFocus(), "Tab never reaches the first field");
        for (int i = 1; i < order.size(); ++i) {
            w.press(Qt::Key_Tab);
            QVERIFY2(inputOf(w.pageItem(order.at(i)))->hasActiveFocus(), qPrintable(order.at(i)));
        }
        for (int i = order.size() - 2; i >= 0; --i) {
            w.press(Qt::Key_Backtab);
            QVERIFY2(inputOf(w.pageItem(order.at(i)))->hasActiveFocus(), qPrintable(order.at(i)));
        }
    }
};
MORVANE_TEST(SignInKeyboardTest)

#include "sign_in_keyboard_test.moc"
