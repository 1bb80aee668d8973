// Team invites: the rows' checks and what is sent (in row order, trimmed, with the role's wire
// text), the strict reply check, the page's return to the walker (with the warning for the
// addresses that got no e-mail) and its back arrow.

#include "ingest_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/onboarding/walker/team_invites_page_controller.h"

namespace {

// Drives the invites page against a scripted server and reads back what a user or the server would
// notice. PageRig builds and starts the controller; a test then registers the reply, edits rows
// through card(), and calls submit(), skip() or the page's goBack(). Row checks run inside
// submit(), so their errors are read at once, while anything that depends on a reply is awaited
// with the QTRY macros. The location, the recorded request bodies and the toasts tell the outcome.
constexpr const char* kInvites = "/onboarding/team-invites";
// Has no failures, so it leads to no warning. Its counts need not match what was sent:
// fixThenSendAll() posts three rows and gets this same reply.
constexpr const char* kStored = R"({"teamInvites":{"invites":[]},"dispatch":{"sent":1,"failed":0,"failures":[]}})";

// The page is a member of the derived struct, so it is destroyed before the IngestRig base whose
// services it was built from. Keep that order if the page is moved.
struct PageRig : IngestRig {
    std::unique_ptr<TeamInvitesPageController> page;
    PageRig()
    {
        // Built in the constructor's body, when the base and its env are already complete.
        page = std::make_unique<TeamInvitesPageController>(env.services());
        page->start();
    }
    TeamInvitesCardState& card() { return *page->card(); }
    // Reads the errors through the model's role, as a view would. There is one entry per row and a
    // good row gives an empty string, so one comparison checks both the messages and which rows
    // carry them.
    QStringList rowErrors()
    {
        QStringList out;
        auto* rows = card().rows();
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->data(rows->index(i), TeamInviteRowsModel::ErrorRole).toString();
        return out;
    }
};

} // namespace

class TeamInvitesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows as typed: what is refused (nothing sent, only the bad rows marked) and what is
    // sent, in row order.
    void rows_data()
    {
        QTest::addColumn<QStringList>("emails");
        QTest::addColumn<QStringList>("errors");
        // An empty string marks a refused form: rows() then expects the card's error and no
        // request.
        QTest::addColumn<QString>("sent");
        QTest::newRow("untouched") << QStringList{""} << QStringList{"Email is required"} << "";
        QTest::newRow("trimmed") << QStringList{" a@b.co "} << QStringList{""}
                                 << R"({"invites":[{"email":"a@b.co","role":"EDITOR","moduleIds":[]}]})";
        QTest::newRow("no dot") << QStringList{"a@b"} << QStringList{"Looks malformed"} << "";
        QTest::newRow("no at") << QStringList{"ab.co"} << QStringList{"Looks malformed"} << "";
        // One bad row holds back the two good ones; there is no partial send.
        QTest::newRow("second of three bad") << QStringList{"a@b.co", "nope", "c@d.io"}
                                             << QStringList{"", "Looks malformed", ""} << "";
        // Two spaces count as blank, so the row is told "Email is required" and not "Looks
        // malformed".
        QTest::newRow("blank among good") << QStringList{"a@b.co", "  "} << QStringList{"", "Email is required"} << "";
    }
    void rows()
    {
        QFETCH(QStringList, emails);
        QFETCH(QStringList, errors);
        QFETCH(QString, sent);
        PageRig rig;
        rig.serve("POST", kInvites, 200, kStored);
        // Starts at 1 because the card opens with one row: three addresses need two addRow()
        // calls.
        for (int i = 1; i < emails.size(); ++i) rig.card().addRow();
        for (int i = 0; i < emails.size(); ++i) rig.card().setEmail(i, emails[i]);
        rig.card().submit();
        // Compared without waiting, so the row checks must stay synchronous within submit().
        QCOMPARE(rig.rowErrors(), errors);
        if (sent.isEmpty()) {
            QCOMPARE(rig.card().error(), QStringLiteral("Some rows need fixing"));
            QVERIFY(!rig.card().saving());
            // Gives a request sent by mistake the time to arrive; without it a count of 0 would
            // prove little.
            QVERIFY(settle());
            QCOMPARE(rig.count("POST", kInvites), 0);
            return;
        }
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // Compares whole bodies as text, so field order matters, and a second request would make
        // the list too long.
        QCOMPARE(rig.bodies("POST", kInvites), QStringList{sent});
    }

    // Fixing the bad row sends all three, in row order, with their roles; a new row is an Editor.
    void fixThenSendAll()
    {
        PageRig rig;
        rig.serve("POST", kInvites, 200, kStored);
        rig.card().addRow();
        rig.card().addRow();
        rig.card().setEmail(0, QStringLiteral("a@b.co"));
        rig.card().setEmail(1, QStringLiteral("bad"));
        rig.card().setEmail(2, QStringLiteral("c@d.io"));
        // Row 1 gets no role here, which is how the default for a new row shows up as EDITOR in
        // the body below.
        rig.card().setRole(0, int(TeamInviteRole::admin));
        rig.card().setRole(2, int(TeamInviteRole::viewer));
        rig.card().submit();
        QCOMPARE(rig.rowErrors(), (QStringList{"", "Looks malformed", ""}));
        // Only the bad row is typed again; the other two must keep their address and role through
        // the refused submit.
        rig.card().setEmail(1, QStringLiteral("b@c.de"));
        rig.card().submit();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // A single body is expected although submit() ran twice: the refused attempt sent nothing.
        QCOMPARE(rig.bodies("POST", kInvites),
                 QStringList{R"({"invites":[{"email":"a@b.co","role":"ADMIN","moduleIds":[]},)"
                             R"({"email":"b@c.de","role":"EDITOR","moduleIds":[]},)"
                             R"({"email":"c@d.io","role":"VIEWER","moduleIds":[]}]})"});
        QVERIFY(rig.toasts().isEmpty());
    }

    // Skip sends the empty list whatever the rows hold; one row is never removed; rows are
    // frozen while saving.
    void skipAndRowLimits()
    {
        PageRig rig;
        // Holding the reply keeps the card in its saving state, so the calls made after skip()
        // really run during a save.
        rig.server().setHeld(true);
        rig.serve("POST", kInvites, 200, kStored);
        rig.card().removeRow(0);
        QCOMPARE(rig.card().rowCount(), 1);
        rig.card().addRow();
        rig.card().removeRow(0);
        QCOMPARE(rig.card().rowCount(), 1);
        // submit() would refuse this address as malformed; skip() must not look at it.
        rig.card().setEmail(0, QStringLiteral("x"));
        rig.card().skip();
        QVERIFY(rig.card().saving());
        // Both calls must do nothing during the save: the row count stays 1 and no second request
        // goes out.
        rig.card().addRow();
        rig.card().submit();
        QCOMPARE(rig.card().rowCount(), 1);
        // The request has to reach the server before releaseHeld(), so that there is a held reply
        // to let go.
        QTRY_COMPARE(rig.count("POST", kInvites), 1);
        rig.server().releaseHeld();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.bodies("POST", kInvites), QStringList{R"({"invites":[]})"});
    }

    // The reply is checked strictly: a wrong kind anywhere, no body or a failed request is a
    // failure the card reports; the rows stay and the buttons come back.
    void replyShape_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("saved");
        // Missing parts are accepted; it is a part present with the wrong kind that fails the
        // reply.
        QTest::newRow("bare object") << 200 << QByteArray("{}") << true;
        QTest::newRow("full") << 200 << QByteArray(kStored) << true;
        // The 3 is no object and is passed over, and the entry beside it may lack a reason.
        QTest::newRow("odd failure entries skipped")
            << 200 << QByteArray(R"({"dispatch":{"failures":[3,{"email":"a@b.co"}]}})") << true;
        QTest::newRow("sent as text") << 200 << QByteArray(R"({"dispatch":{"sent":"1"}})") << false;
        QTest::newRow("failed fraction") << 200 << QByteArray(R"({"dispatch":{"failed":1.5}})") << false;
        QTest::newRow("invites not a list") << 200 << QByteArray(R"({"teamInvites":{"invites":{}}})") << false;
        QTest::newRow("dispatch a list") << 200 << QByteArray(R"({"dispatch":[]})") << false;
        // Unlike the bare 3 above, this entry is an object, so its fields are checked and the
        // wrong kind fails the whole reply.
        QTest::newRow("reason a number") << 200 << QByteArray(R"({"dispatch":{"failures":[{"reason":5}]}})") << false;
        QTest::newRow("a list") << 200 << QByteArray("[]") << false;
        QTest::newRow("no body") << 204 << QByteArray() << false;
        // The body alone would be accepted, as in "bare object"; the status makes this one fail.
        QTest::newRow("server error") << 500 << QByteArray("{}") << false;
    }
    void replyShape()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, saved);
        PageRig rig;
        if (status == 204) rig.server().route(QStringLiteral("POST"), QString::fromLatin1(kInvites), loopback::Reply::empty(204));
        else rig.serve("POST", kInvites, status, reply);
        rig.card().setEmail(0, QStringLiteral("a@b.co"));
        rig.card().submit();
        if (saved) {
            QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
            return;
        }
        QTRY_VERIFY(!rig.card().saving());
        QCOMPARE(rig.card().error(), QStringLiteral("Couldn't save invites — try again."));
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/team-invites"));
        // Skip meets the same reply at the same path, so only its message tells it from a failed
        // submit.
        rig.card().skip();
        // Both conditions sit in one wait: the count includes the submit's request, and the card
        // must also have finished with the second reply.
        QTRY_VERIFY(rig.count("POST", kInvites) == 2 && !rig.card().saving());
        QCOMPARE(rig.card().error(), QStringLiteral("Couldn't skip — try again."));
        QCOMPARE(rig.card().rowCount(), 1);
    }

    // Addresses whose e-mail failed: the invites are stored, so the page still returns to the
    // walker, after a warning naming them.
    void dispatchFailuresWarn()
    {
        PageRig rig;
        // Three failure entries but only two addresses in the warning: the one without an e-mail
        // adds nothing to the text. The names follow the order of the reply.
        rig.serve("POST", kInvites, 200,
                  R"({"teamInvites":{"invites":[{},{}]},"dispatch":{"sent":0,"failed":2,"failures":[)"
                  R"({"email":"a@b.co","reason":"bounced"},{"reason":"no address"},{"email":"c@d.io"}]}})");
        rig.card().addRow();
        rig.card().setEmail(0, QStringLiteral("a@b.co"));
        rig.card().setEmail(1, QStringLiteral("c@d.io"));
        rig.card().submit();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.toasts(), QStringList{QStringLiteral("warning|Some invites didn't go out|I saved your invites, but I "
                                                          "couldn't email a@b.co, c@d.io. Check the address and invite "
                                                          "them again from settings.")});
    }

    // The back arrow: a step back goes to the walker; nothing to go back to (204) or a failure
    // hides the arrow for good.
    void backArrow_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("steppedBack");
        QTest::newRow("stepped back") << 200 << true;
        QTest::newRow("nothing to go back to") << 204 << false;
        QTest::newRow("failure") << 500 << false;
    }
    void backArrow()
    {
        QFETCH(int, status);
        QFETCH(bool, steppedBack);
        PageRig rig;
        if (status == 204)
            rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back"), loopback::Reply::empty(204));
        else rig.serve("POST", "/onboarding/walker/back", status, R"({"ok":true})");
        QVERIFY(rig.page->backShown());
        // The second call comes while the first is still waiting for its reply and must be
        // dropped; the count at the end proves it.
        rig.page->goBack();
        rig.page->goBack();
        if (steppedBack) {
            QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        } else {
            QTRY_VERIFY(!rig.page->backShown());
            // Once the arrow is hidden, a further call must send nothing either. settle() lets a
            // stray request show up before the count is taken.
            rig.page->goBack();
            QVERIFY(settle());
            QCOMPARE(rig.location(), QStringLiteral("/onboarding/team-invites"));
        }
        QCOMPARE(rig.count("POST", "/onboarding/walker/back"), 1);
    }
};

MORVANE_TEST(TeamInvitesTest)

#include "team_invites_tests.moc"
