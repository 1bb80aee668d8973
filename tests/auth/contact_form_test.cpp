// The contact form: the e-mail guess, the lead it posts and the texts of the server's replies,
// the click-to-chat link, the stacked buttons, and where the page goes when it is left.

#include "support/test_main.h"
#include "support/window_harness.h"

#include "auth/auth_fixture.h"

#include "routing/app_router.h"
#include "config/env_config.h"
#include "features/auth/auth_feature.h"
#include "features/auth/contact_form_controller.h"
#include "services/lead_service.h"
#include "app/navigation_history.h"
#include "routing/role_based_navigation.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
const QString kLeadPath = QStringLiteral("/lead/submit");
const QString kOffline = QStringLiteral("You appear to be offline. Check your connection and try again.");

// Records the links the form would open through the environment's root; answers as told.
struct RecordingOpener {
    RecordingOpener(TestEnv& env, bool opens)
        : m_env(env)
    {
        // The handler captures this and appends to opened, so the recorder must stay where it was
        // built for as long as the handler is installed.
        env.openUrlsWith([this, opens](const QUrl& url) {
            // The encoded form keeps the percent escapes, so the rows can compare the link exactly
            // as it would be sent.
            opened << QString::fromUtf8(url.toEncoded());
            // The result tells the form whether the link was opened; false is what leads to the
            // failure toast.
            return opens;
        });
    }
    // Removes the handler before its captured pointer dangles. The environment must outlive the
    // recorder, which holds when the fixture is declared first.
    ~RecordingOpener() { m_env.openUrlsWith(nullptr); }
    QStringList opened;

private:
    TestEnv& m_env;
};
} // namespace

// Checks the form's controller without a window. The pure rules (address guess, button layout,
// payload) are called directly, while links and submissions run through AuthFixture, whose server
// records requests and whose toasts can be read back.
class ContactFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emailGuess_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("likely");
        QTest::newRow("plain") << "ann@example.com" << true;
        QTest::newRow("trimmed") << "  ann@example.com  " << true;
        QTest::newRow("no dot after @") << "ann@example" << false;
        // This guess is looser than the validator of the e-mail collection page, which refuses a
        // one-letter ending.
        QTest::newRow("dot with text after it") << "ann@example.c" << true;
        QTest::newRow("dot at the end") << "ann@example." << false;
        QTest::newRow("space inside") << "ann lee@example.com" << false;
        QTest::newRow("two @") << "ann@x@example.com" << false;
        QTest::newRow("nothing before @") << "@example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void emailGuess()
    {
        QFETCH(QString, email);
        QFETCH(bool, likely);
        QCOMPARE(ContactFormController::isLikelyEmail(email), likely);
        TestEnv env;
        ContactFormController c(env.services());
        c.setEmail(email);
        // Nothing but the address has been set, so this also shows that name, phone and message
        // are not needed for sending.
        QCOMPARE(c.canSend(), likely);
    }

    void stackedButtons_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("300") << 300.0 << true;
        // Just below the limit: the width must be compared as a fraction, since rounding 339.5 up
        // to 340 would unstack the buttons.
        QTest::newRow("339.5") << 339.5 << true;
        // The limit itself is no longer stacked, so the comparison is a strict "less than 340".
        QTest::newRow("340") << 340.0 << false;
        QTest::newRow("392") << 392.0 << false;
    }
    void stackedButtons()
    {
        QFETCH(qreal, width);
        QFETCH(bool, stacked);
        QCOMPARE(ContactFormController::stackButtons(width), stacked);
    }

    void chatLink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("link");
        // Empty fields leave neither a label nor a separator behind. The phone is filled in to
        // show that it is not put in the text.
        QTest::newRow("only the e-mail")
            << "" << " ann@x.io " << "+1 555" << "" << "https://wa.me/14155550123?text=Email%3A%20ann%40x.io";
        // Parts are trimmed and joined by a blank line, %0A%0A, while the message's own line break
        // stays a single %0A. The message gets no label. Its "&" and "#" must be escaped, since a
        // raw "&" would end the text parameter and a raw "#" would start the fragment; "+" becomes
        // %2B so that it is not read as a space.
        QTest::newRow("everything, the phone left out")
            << " Ann Lee " << "ann@x.io" << "+1 555" << " Hi & bye?\n#1 (ok)! 50%+1 "
            << "https://wa.me/14155550123?text=From%3A%20Ann%20Lee%0A%0AEmail%3A%20ann%40x.io%0A%0A"
               "Hi%20%26%20bye%3F%0A%231%20(ok)!%2050%25%2B1";
        // Escapes are made from the UTF-8 bytes, so the one letter "ö" becomes the two escapes
        // %C3%B6.
        QTest::newRow("non-ASCII") << QString::fromUtf8("Jörg") << "j@x.de" << "" << ""
                                   << "https://wa.me/14155550123?text=From%3A%20J%C3%B6rg%0A%0AEmail%3A%20j%40x.de";
    }
    void chatLink()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        QFETCH(QString, link);
        AuthFixture f;
        RecordingOpener opener(f.env, true);
        ContactFormController c(f.env.services());
        c.setName(name);
        c.setEmail(email);
        c.setPhone(phone);
        c.setMessage(message);
        c.openWhatsApp();
        // Comparing the whole list also proves that the link was opened exactly once.
        QCOMPARE(opener.opened, QStringList{link});
        QVERIFY(!f.toastTitles().contains(QStringLiteral("Could not open WhatsApp")));
    }

    void chatLinkNotOpened()
    {
        AuthFixture f;
        RecordingOpener opener(f.env, false);
        ContactFormController c(f.env.services());
        c.setEmail(QStringLiteral("ann@x.io"));
        c.openWhatsApp();
        // A refused link is not tried again; the user gets a toast instead.
        QCOMPARE(opener.opened.size(), 1);
        QTRY_VERIFY(f.toastTitles().contains(QStringLiteral("Could not open WhatsApp")));
    }

    void payload_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("json");
        // The payload is compared as text, so the key order email, name, phone, message is part of
        // the check. The columns are in the order of the function's arguments, where the message
        // comes second.
        QTest::newRow("everything, trimmed, in order")
            << " a@b.co " << " Hello " << " Ann " << " +1 555 " << "Stored"
            << R"({"email":"a@b.co","name":"Ann","phone":"+1 555","message":"Hello"})";
        // A name of spaces counts as missing and the stored one replaces it. Blank phone and
        // message have no fallback and their keys are left out rather than sent empty.
        QTest::newRow("blank name takes the stored one")
            << "a@b.co" << "" << "   " << "  " << "Stored Name" << R"({"email":"a@b.co","name":"Stored Name"})";
        // A line break is trimmed like a space, and a blank stored name is no substitute, so the
        // address is all that remains.
        QTest::newRow("no name at all") << "a@b.co" << "\n" << "" << "" << "  " << R"({"email":"a@b.co"})";
    }
    void payload()
    {
        QFETCH(QString, email);
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, storedName);
        QFETCH(QString, json);
        QCOMPARE(json::dumpQ(LeadService::contactPayload(email, message, name, phone, storedName)), json);
    }

    // A signed-in user's form starts with the user's details; an emptied name sends the stored
    // one. The lead goes to the main API with the usual headers.
    void signedInSubmission()
    {
        AuthFixture f;
        // Signing in comes before the controller is built and started, because start() takes the
        // address and name from the signed-in user.
        f.signIn(QStringLiteral("u1"));
        f.server().route(kPost, kLeadPath, Reply::json(200, R"({"status":"success"})"));
        ContactFormController c(f.env.services());
        // The spy is connected before submit() so that the signal cannot be missed.
        QSignalSpy submitted(&c, &ContactFormController::submitted);
        c.start();
        QVERIFY(c.signedInAtStart());
        QCOMPARE(c.email(), QStringLiteral("u1@example.test"));
        QCOMPARE(c.name(), QStringLiteral("User u1"));
        // Blanking the prefilled name makes the payload fall back on the stored one: "User u1" is
        // still expected in the body.
        c.setName(QStringLiteral("   "));
        c.setMessage(QStringLiteral(" Hello "));
        c.submit();
        // submitting() is already set when submit() returns, and it turns canSend() off, so the
        // buttons are disabled while the request runs.
        QVERIFY(c.submitting() && !c.canSend());
        QTRY_COMPARE_WITH_TIMEOUT(submitted.count(), 1, 15000);
        QVERIFY(!c.submitting());
        const auto requests = f.server().requestsTo(kPost, kLeadPath);
        QCOMPARE(requests.size(), 1);
        // The fields travel inside "payload", next to the "kind" of lead. The phone was never
        // filled in and so has no key.
        QCOMPARE(QString::fromUtf8(requests.first().body),
                 QStringLiteral(R"({"kind":"CONTACT","payload":{"email":"u1@example.test","name":"User u1","message":"Hello"}})"));
        QCOMPARE(requests.first().header(QStringLiteral("Content-Type")), QStringLiteral("application/json"));
        QCOMPARE(requests.first().header(QStringLiteral("Authorization")), QStringLiteral("Bearer acc-1"));
        QVERIFY(f.toastTitles().contains(QStringLiteral("Thanks — we'll get back to you shortly")));
    }

    void failedSubmission_data()
    {
        QTest::addColumn<int>("status"); // 0: nobody listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // The server's "rate" is ignored in favour of a fixed text; of the statuses tried here,
        // 422 is the one whose message reaches the user.
        QTest::newRow("429") << 429 << QByteArray(R"({"message":"rate"})")
                             << "Too many submissions from this network. Please try again in a few minutes.";
        QTest::newRow("422 with a message") << 422 << QByteArray(R"({"message":"Email domain not allowed"})")
                                            << "Email domain not allowed";
        // Valid JSON that is not an object has no message to read, so the general text is used
        // instead of failing on the body.
        QTest::newRow("422 not an object") << 422 << QByteArray(R"(["Email domain not allowed"])")
                                           << "Please check your details and try again.";
        // A message of another type is not converted: 42 must not appear as the error.
        QTest::newRow("422 message not a text") << 422 << QByteArray(R"({"message":42})")
                                                << "Please check your details and try again.";
        QTest::newRow("500") << 500 << QByteArray() << "Our service is having trouble — please try again shortly.";
        QTest::newRow("refused connection") << 0 << QByteArray() << kOffline;
    }
    void failedSubmission()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        AuthFixture f;
        if (status == 0) {
            // The client keeps the base URL it was initialised with.
            EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1"));
            f.env.services().http().engine().options().baseUrl = EnvConfig::apiBaseUrl();
        } else {
            // A row without a body gets a reply that really is empty, not a JSON reply with no
            // text in it.
            f.server().route(kPost, kLeadPath, body.isEmpty() ? Reply::empty(status) : Reply::json(status, body));
        }
        ContactFormController c(f.env.services());
        QSignalSpy submitted(&c, &ContactFormController::submitted);
        c.setEmail(QStringLiteral("ann@x.io"));
        c.submit();
        // The wait is on submitting(), since the submitted signal does not fire for a failure.
        QTRY_VERIFY_WITH_TIMEOUT(!c.submitting(), 15000);
        QCOMPARE(c.errorMessage(), error);
        QVERIFY(c.canSend()); // the buttons come back
        QCOMPARE(submitted.count(), 0);
        // In this row the client still points at a port where nobody listens, so a second attempt
        // could not succeed.
        if (status == 0) return;
        // The next attempt clears the banner while it runs.
        f.server().route(kPost, kLeadPath, Reply::json(200, "{}").withDelay(100));
        c.submit();
        QCOMPARE(c.errorMessage(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(submitted.count(), 1, 15000);
    }

    void invalidEmailIsNotSent()
    {
        AuthFixture f;
        ContactFormController c(f.env.services());
        // No dot follows the "@", so the guess fails. submit() makes the check itself instead of
        // relying on a disabled button, and no request leaves.
        c.setEmail(QStringLiteral("ann@example"));
        c.submit();
        QCOMPARE(c.errorMessage(), QStringLiteral("Please enter a valid email"));
        QVERIFY(!c.submitting());
        QCOMPARE(f.server().requests().size(), 0);
    }
};
MORVANE_TEST(ContactFormTest)

// The pages in the real window: their route arguments and where their back goes.
class AuthPagesViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AuthFixture> m_fixture;
    // These members are built on the fixture's services, so the fixture is created first and has
    // to be released last.
    std::unique_ptr<AuthFeature> m_feature;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<WindowHarness> m_window;

    QQuickItem* currentPage() const { return m_window->currentPage(); }
    QQuickItem* find(const char* name) const
    {
        // There may be no current page, and a missing item also gives null. Callers therefore poll
        // find() before using its result.
        QQuickItem* page = currentPage();
        return page ? page->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<AuthFixture>();
        // The reader is installed before the feature, router and window exist, so whichever of
        // them asks gets a user whose own workspace is present and onboarded.
        m_fixture->env.setSessionReader([] {
            SessionCapacities s;
            s.hasOwnWorkspace = s.ownWorkspacePresent = s.ownWorkspaceOnboarded = true;
            return std::optional<SessionCapacities>(s);
        });
        m_feature = std::make_unique<AuthFeature>(m_fixture->env.services());
        m_router = AppRouter::createRouter(m_fixture->env.services());
        m_window = std::make_unique<WindowHarness>(m_fixture->env.services());
        // If the window could not be created, the collected errors become the failure text.
        QVERIFY2(m_window->window(), qPrintable(m_window->errors()));
    }
    void cleanup()
    {
        // Released in the reverse order of init(): the window goes before the router and feature,
        // and the fixture with the services they use goes last.
        m_window.reset();
        m_router.reset();
        m_feature.reset();
        m_fixture.reset();
        // Checked after the teardown, so that warnings raised while the window closes count as
        // well.
        NO_QML_WARNINGS();
    }

    void resetLinkPageGoesBackToLogin()
    {
        m_router->go(QStringLiteral("/reset-password?email=ann%40x.io"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("page_ResetPasswordScreen"));
        QTRY_VERIFY(find("emailLine"));
        QCOMPARE(find("emailLine")->property("text").toString(), QStringLiteral("Email: ann@x.io"));
        // Escape acts as back. This page was the first one requested, so there is no earlier page
        // and it leads to the login.
        m_window->press(Qt::Key_Escape);
        QTRY_COMPARE(m_router->currentLocation(), QStringLiteral("/login"));
    }

    void contactBackWithNothingToGoBackTo_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("destination");
        QTest::newRow("signed out") << false << "/login";
        QTest::newRow("signed in") << true << "/dashboard";
    }
    void contactBackWithNothingToGoBackTo()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, destination);
        if (signedIn) {
            // Signing in and marking the auth state are separate steps, and both come before the
            // navigation. The router already exists by then, so it has to follow the state as it
            // is now, not as it was in init().
            m_fixture->signIn();
            m_fixture->env.services().authState().setAuthenticated(true);
        }
        m_router->go(QStringLiteral("/contact"));
        QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("page_ContactUsPage"));
        QTRY_VERIFY(find("authBackButton"));
        QQuickItem* back = find("authBackButton");
        // The click goes to the item in the real window, so the button must be showing first.
        QVERIFY(back->isVisible());
        m_window->click(back);
        // With no earlier page, the destination depends on the sign-in state: a signed-in user
        // lands on the dashboard instead of the login page.
        QTRY_COMPARE(m_router->currentLocation(), destination);
    }
};
MORVANE_TEST(AuthPagesViewTest)

#include "contact_form_test.moc"
