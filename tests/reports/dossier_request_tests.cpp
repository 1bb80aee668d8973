// The dossier request page: who gets the form, the three rules checked on submit, the exact body
// sent (defaults, lists split at commas, blank handles left out), one request at a time, what the
// form keeps after success, the failure toast, and the snapshot of a filled form.

#include "reports_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/reports/mentions_dossier_request_controller.h"

#include <QTest>

using Request = MentionsDossierRequestController;

namespace {

// Members start in declaration order, after the base rig: role first, then page, which needs the
// base's feature to be ready. The page is bound through a dereferenced pointer, so the route must
// open a controller of this type. The role reader set below keeps the rig's own address, so a rig
// must stay where it was built.
struct RequestRig : reports_test::Rig {
    std::optional<QString> role = QStringLiteral("admin");
    Request& page = *feature.open<Request>(QStringLiteral("/mentions"));
    RequestRig()
    {
        // The reader looks at role when it is called, so a test can change role later. It is set
        // before start(), so the page has a role source from the beginning.
        page.setRoleReader([this] { return role; });
        page.setScreenEnvironment({});
        page.start();
    }
    void fill(const QString& subject, const QString& recipient)
    {
        page.setProperty("subject", subject);
        page.setProperty("recipient", recipient);
    }
};

} // namespace

class DossierRequestTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whoGetsTheForm_data()
    {
        QTest::addColumn<QString>("role"); // "-" for none
        QTest::addColumn<bool>("admin");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("Debug") << "Debug" << true;
        QTest::newRow("MEMBER") << "MEMBER" << false;
        QTest::newRow("no role") << "-" << false;
    }
    void whoGetsTheForm()
    {
        QFETCH(QString, role);
        QFETCH(bool, admin);
        // A text column cannot hold an absent role, so the "-" row is turned into nullopt here;
        // the other rows pass their text unchanged.
        QCOMPARE(Request::isAdminRole(role == QLatin1String("-") ? std::nullopt : std::optional<QString>(role)), admin);
    }

    void roleReadAgain()
    {
        RequestRig rig;
        QVERIFY(rig.page.isAdmin());
        rig.role.reset();
        // Emptying role changes only what the reader returns; this call tells the page to ask
        // again.
        rig.page.roleMayHaveChanged();
        QVERIFY(!rig.page.isAdmin());
        // Built directly, without the rig's reader, so the answer comes from the controller's own
        // source of roles.
        Request signedOut(rig.env.services()); // nobody signed in
        QVERIFY(!signedOut.isAdmin());
    }

    void rules_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subjectError");
        QTest::addColumn<QString>("recipientError");
        QTest::newRow("one letter") << "a" << "a@b.co" << "Enter at least 2 characters" << "";
        // Three characters as typed but one after trimming, so the length rule counts the trimmed
        // text.
        QTest::newRow("a letter in blanks") << " b " << "a@b.co" << "Enter at least 2 characters" << "";
        // Blanks alone count as no address and get their own message, not the one for a malformed
        // address.
        QTest::newRow("no recipient") << "Brennick" << "  " << "" << "Enter a recipient email";
        QTest::newRow("no dot") << "Brennick" << "a@b" << "" << "Enter a valid email address";
        QTest::newRow("a blank inside") << "Brennick" << "a b@c.d" << "" << "Enter a valid email address";
    }
    void rules()
    {
        QFETCH(QString, subject);
        QFETCH(QString, recipient);
        QFETCH(QString, subjectError);
        QFETCH(QString, recipientError);
        RequestRig rig;
        rig.fill(subject, recipient);
        rig.page.submit();
        QCOMPARE(rig.page.subjectError(), subjectError);
        QCOMPARE(rig.page.recipientError(), recipientError);
        // An empty request list proves nothing right after submit(), since a request could still
        // be on its way. Settling first gives it time to arrive.
        QVERIFY(settle());
        QVERIFY(rig.env.server().requests().isEmpty());
    }

    void sendsOnceAndKeepsTheChoices()
    {
        RequestRig rig;
        rig.serve("POST", QStringLiteral("/dossier/mentions"), 200, R"({"status":"success"})");
        rig.fill(QStringLiteral(" Brennick "), QStringLiteral(" ops@example.com "));
        // The pieces are " a ", " ", "b", "" and " "; trimming and dropping the empty ones leaves
        // a and b.
        rig.page.setProperty("aliases", QStringLiteral(" a , ,b,, "));
        rig.page.setProperty("twitter", QStringLiteral("   "));
        rig.page.setProperty("linkedin", QStringLiteral(" brennick "));
        // Holding the reply keeps the first request open, so the second submit() surely meets a
        // busy page.
        rig.env.server().setHeld(true);
        rig.page.submit();
        QVERIFY(rig.page.submitting());
        rig.page.submit();
        // The request must have reached the server before the hold is lifted, or releaseHeld()
        // could run with nothing to release.
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_VERIFY(!rig.page.submitting());
        QCOMPARE(rig.env.server().requests().size(), 1);
        // Compared as text, so key order counts too. The test never sets regions, languages or
        // period: these are the form's starting values.
        QCOMPARE(QString::fromUtf8(rig.env.server().requests().first().body),
                 QStringLiteral(R"({"subjectName":"Brennick","recipientEmail":"ops@example.com","aliases":["a","b"],"socialHandles":{"linkedin":"brennick"},"regions":["IN","US"],"languages":["en"],"period":"7d"})"));
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{"success|Dossier requested|PDF will be emailed to ops@example.com (cc: dossiers@trevik.app)."});
        for (const char* emptied : {"subject", "recipient", "aliases", "twitter", "linkedin"}) QCOMPARE(rig.page.property(emptied).toString(), QString());
        QCOMPARE(rig.page.property("regions").toString(), QStringLiteral("IN, US"));
        QCOMPARE(rig.page.property("period").toString(), QStringLiteral("7d"));
    }

    void refusedRequestKeepsTheForm()
    {
        RequestRig rig;
        rig.serve("POST", QStringLiteral("/dossier/mentions"), 403, R"({"message":"Forbidden"})");
        rig.fill(QStringLiteral("Brennick"), QStringLiteral("ops@example.com"));
        rig.page.submit();
        QTRY_VERIFY(!rig.page.submitting());
        // The match ends at the bar after the title, so the wording of the detail that follows is
        // left open.
        QVERIFY(!toastLines(rig.feature.core().toasts()).filter(QStringLiteral("error|Failed to dispatch dossier|")).isEmpty());
        QCOMPARE(rig.page.property("subject").toString(), QStringLiteral("Brennick"));
    }

    void snapshotOfAFilledForm()
    {
        reports_test::ZonePin utc("UTC");
        RequestRig rig;
        rig.fill(QStringLiteral(" Brennick "), QStringLiteral("ops@example.com"));
        // The trailing comma makes an empty second alias, which the snapshot drops.
        rig.page.setProperty("aliases", QStringLiteral("B Cafe,"));
        rig.page.setProperty("twitter", QStringLiteral("@b"));
        rig.page.setProperty("period", QStringLiteral("30d"));
        const std::optional<ScreenSnapshot> snapshot = rig.page.buildSnapshot();
        QVERIFY(snapshot);
        // The snapshot reads the draft without a submit. The subject is trimmed in both the
        // summary and the envelope, twitter stands as a plain key rather than under socialHandles,
        // and the unfilled linkedin is left out.
        QCOMPARE(dumped(snapshot->toJson()),
                 QStringLiteral(R"({"source":"mentions.dossier","capturedAt":"2026-03-04T09:15:02.123Z","modules":[{"moduleId":"mentions.dossier","title":"Mentions dossier request","itemCount":1,"summary":"Drafting a dossier on Brennick","envelope":{"period":"30d","subject":"Brennick","recipient":"ops@example.com","aliases":["B Cafe"],"twitter":"@b","regions":["IN","US"],"languages":["en"]}}]})"));
    }
};

MORVANE_TEST(DossierRequestTests)
#include "dossier_request_tests.moc"
