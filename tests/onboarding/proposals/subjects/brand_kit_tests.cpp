// The onboarding brand kit page's controller and its acknowledgement client against the loopback
// server: the default kit filling the form (and a failed read of it offering no save), what a
// save and a skip send, the logo upload, the wait for the walker on the fake clock, and what
// leaving the page releases.

#include "onboarding/proposals/subjects/subjects_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/app_root_values.h"
#include "features/onboarding/plans/onboarding_brand_kit_controller.h"
#include "services/auth_service.h"
#include "features/onboarding/plans/onboarding_brand_kit_ack_api.h"

#include <QTemporaryDir>
#include <QTest>

using BrandKitPage = OnboardingBrandKitController;

namespace {

// A save travels in two requests: the kit is created by POST or updated by PATCH, then its id is
// acknowledged, and after that the done card shows and the walker takes over. A skip sends the
// acknowledgement alone. The page tests build a BrandKitRig, replace the answers they want to
// differ, open the page and read back what the server received. Answers for the first read have to
// be in place before the page starts, since starting sends it. Replies arrive through the event
// loop, so results are awaited rather than read straight after a call.
const char* const kAck = "/onboarding/brand-kit/ack";

// The page is a member here while the services it was built from sit in the base, so it is
// destroyed before them; moving it into the base would make its place among those members matter.
struct BrandKitRig : SubjectsPagesRig {
    std::unique_ptr<BrandKitPage> page;
    QTemporaryDir dir;
    // Sets up a server on which the writes succeed. A null defaultKit means the user has no kit,
    // answered as a 404; otherwise the text is the complete 200 reply, its data envelope included.
    explicit BrandKitRig(const char* defaultKit = nullptr, const char* initial = "/onboarding/brand-kit")
        : SubjectsPagesRig(initial)
    {
        if (defaultKit) serve("GET", "/brand-kits/default", 200, defaultKit);
        else serve("GET", "/brand-kits/default", 404, R"({"message":"No default brand kit"})");
        serve("POST", "/brand-kits", 201, R"({"status":"success","data":{"id":"new-kit","name":"Acme"}})");
        serve("PATCH", "/brand-kits/k1", 200, R"({"status":"success","data":{"id":"k1","name":"Acme"}})");
        serve("POST", kAck, 200, R"({"data":{"submittedAt":"2026-01-01T00:00:00Z"}})");
        serve("POST", "/onboarding/walker/back", 200, R"({"ok":true})");
        serve("POST", "/upload/multiple", 200, R"({"data":{"successful":[{"id":"logo-1"}]}})");
    }
    // Returns once the first read has ended, whether in the form or in the error view. A timeout
    // only warns, so a test then goes on with a page that still shows its shimmer.
    BrandKitPage& open()
    {
        page = std::make_unique<BrandKitPage>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->view() != BrandKitPage::View::Shimmer; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    // A small image file in the test's own folder, as the file dialog hands it over.
    QUrl fixtureFile(const QString& name)
    {
        QFile file(dir.filePath(name));
        // The bytes open with the PNG signature whatever the name says. LOGO.SVG going out as
        // image/svg+xml therefore shows that the type came from the extension and not from the
        // content.
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
        return QUrl::fromLocalFile(file.fileName());
    }
    // Takes the first type named in the raw body of the last upload. The label "Content-Type: " is
    // 14 characters long, so with the label at 100 and the carriage return at 127 the value is the
    // 13 characters from 114, as in image/svg+xml. Answers "-" when nothing was uploaded.
    QString uploadedType()
    {
        const auto sent = server().requestsTo("POST", "/upload/multiple");
        if (sent.isEmpty()) return QStringLiteral("-");
        const QByteArray body = sent.last().body;
        const int at = body.indexOf("Content-Type: ");
        return QString::fromLatin1(body.mid(at + 14, body.indexOf('\r', at) - at - 14));
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data supplies the rows of
// the slot it is named after, so such a pair has to be renamed together.
class BrandKitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The case of the extension doesn't matter and the text after the last dot counts, so a.b.JPeg
    // is a jpeg. A name without a dot and an extension outside the known ones both fall back to
    // image/png.
    void guessesTheType_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mime");
        QTest::newRow("SVG in capitals") << "LOGO.SVG" << "image/svg+xml";
        QTest::newRow("no dot") << "logo" << "image/png";
        QTest::newRow("jpeg") << "a.b.JPeg" << "image/jpeg";
        QTest::newRow("webp") << "x.webp" << "image/webp";
        QTest::newRow("anything else") << "x.gif" << "image/png";
    }
    void guessesTheType()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, mime);
        QCOMPARE(brand_kit_page::guessImageMime(brand_kit_page::extensionOf(fileName)), mime);
    }

    // A 200 is a success here when data is an object; data that is absent or a list fails with a
    // fixed text. A 400 becomes a validation failure with the server's message, or with a default
    // sentence when the reply has no message, even if it has an error field.
    void acknowledges_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failure"); // "": none; else what() of the failure
        QTest::newRow("data") << 200 << QByteArray(R"({"data":{"skipped":true,"brandKitId":"k"}})") << "";
        QTest::newRow("no data") << 200 << QByteArray(R"({"ok":true})") << "Unexpected response from brand-kit ack.";
        QTest::newRow("data of another kind") << 200 << QByteArray(R"({"data":[1]})") << "Unexpected response from brand-kit ack.";
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"message":"Name the kit."})")
                                            << "BrandKitAckValidationException: Name the kit.";
        QTest::newRow("400 without one") << 400 << QByteArray(R"({"error":"bad"})")
                                         << "BrandKitAckValidationException: That did not go through.";
    }
    // A call that throws nothing leaves got empty, which is how the successful row matches its
    // empty failure text. The sent body is checked in the failing rows too, because it went out
    // before the reply was known.
    void acknowledges()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, failure);
        TestEnv env;
        env.services().http().init();
        env.server().route("POST", kAck, loopback::Reply::json(status, reply));
        OnboardingBrandKitAckApi api(env.services().http().sharedEngine());
        QString got;
        try {
            const BrandKitAckResult result = await(api.ack(QStringLiteral("k"), true));
            QVERIFY(result.skipped.value_or(false));
        } catch (const std::exception& e) {
            got = QString::fromUtf8(e.what());
        }
        QCOMPARE(got, failure);
        QCOMPARE(QString::fromUtf8(env.server().requests().constLast().body), QStringLiteral(R"({"skipped":true,"brandKitId":"k"})"));
    }

    // With no kit to update, the save creates one and acknowledges the id from the create reply,
    // new-kit. Name and colour are trimmed on the way out, and fields left empty don't appear in
    // the body at all.
    void createsWithoutADefaultKit()
    {
        BrandKitRig rig;
        // With the client's error handling in a frame that shows its toasts: a user without a
        // kit yet is told nothing went wrong.
        rig.env.services().auth().attachToClient(rig.env.services().toasts(), rig.env.services().rootValues());
        QObject frame;
        rig.env.services().setApplicationContext(&frame);
        // Declared after the frame, so it runs first when the test ends, on an early return as
        // well: the services drop the context while the frame still exists.
        const auto unmount = qScopeGuard([&rig] { rig.env.services().setApplicationContext(nullptr); });
        auto& page = rig.open();
        QCOMPARE(page.view(), BrandKitPage::View::Form);
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList());
        QVERIFY(page.showBack());
        QCOMPARE(page.name()->text(), QString());
        page.name()->setText("  Acme ");
        page.accent()->setText(" E94560 ");
        page.save();
        QTRY_COMPARE(page.view(), BrandKitPage::View::Done);
        QCOMPARE(rig.lastBody("POST", "/brand-kits"), QStringLiteral(R"({"name":"Acme","brandColors":{"accent":"E94560"}})"));
        QCOMPARE(rig.lastBody("POST", kAck), QStringLiteral(R"({"brandKitId":"new-kit"})"));
        QCOMPARE(page.doneText(), QStringLiteral("Saved. I'll keep your drafts on-brand."));
        // The walker takes over 600 ms later, on the clock.
        rig.env.clock().advance(std::chrono::milliseconds(599));
        // One millisecond short of the wait. Settling first gives a move that was already queued
        // its chance to show, so an unchanged location means the page is still waiting.
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/brand-kit"));
        rig.env.clock().advance(std::chrono::milliseconds(1));
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // A loaded kit turns the save into a PATCH of its id, with no POST beside it. The logo id goes
    // out again though it did not change, and with every colour empty the whole brandColors object
    // is left out.
    void updatesTheDefaultKit()
    {
        BrandKitRig rig(R"({"status":"success","data":{"id":"k1","name":"Acme","houseTone":"Warm",)"
                        R"("brandColors":{"primary":"D97548","accent":"E94560"},"logoFileId":"old-logo"}})");
        auto& page = rig.open();
        QCOMPARE(page.name()->text(), QStringLiteral("Acme"));
        QCOMPARE(page.voice()->text(), QStringLiteral("Warm"));
        QCOMPARE(page.primary()->text(), QStringLiteral("D97548"));
        QCOMPARE(page.secondary()->text(), QString());
        QVERIFY(page.logoUploaded());
        QCOMPARE(page.logoText(), QStringLiteral("Logo uploaded"));
        // A cleared voice and cleared colours are left out, so nothing stored is cleared.
        page.voice()->setText(" ");
        page.primary()->setText("");
        page.accent()->setText("");
        page.save();
        QTRY_COMPARE(page.view(), BrandKitPage::View::Done);
        QCOMPARE(rig.lastBody("PATCH", "/brand-kits/k1"), QStringLiteral(R"({"name":"Acme","logoFileId":"old-logo"})"));
        QCOMPARE(rig.count("POST", "/brand-kits"), 0);
        QCOMPARE(rig.lastBody("POST", kAck), QStringLiteral(R"({"brandKitId":"k1"})"));
    }

    // Only a 404 or an ok reply without a kit is "no kit" and starts the empty form. A read that
    // failed shows the error view and refuses a save, so no kit is created beside one the user
    // may have; "Try again" reads it again, fills the form and saves by updating that kit.
    void aFailedLoadOffersNoSave_data()
    {
        QTest::addColumn<QString>("answer"); // a status, or "refused": nothing listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("failed");
        QTest::newRow("missing") << "404" << QByteArray(R"({"message":"No default brand kit"})") << false;
        QTest::newRow("an ok reply without a kit") << "200" << QByteArray(R"({"success":true,"data":null})") << false;
        QTest::newRow("server error") << "500" << QByteArray(R"({"message":"down"})") << true;
        // The status alone doesn't settle it: this 200 says success is false, so it counts as a
        // failed read, while the 200 above with null data means there is no kit.
        QTest::newRow("a reply that is not ok") << "200" << QByteArray(R"({"success":false,"message":"down"})") << true;
        // There is a kit here, but its id is a number. Taking this for "no kit" would let a save
        // create a second one beside it.
        QTest::newRow("a kit that cannot be read") << "200" << QByteArray(R"({"status":"success","data":{"id":7}})") << true;
        QTest::newRow("refused connection") << "refused" << QByteArray() << true;
    }
    void aFailedLoadOffersNoSave()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, body);
        QFETCH(bool, failed);
        BrandKitRig rig(R"({"status":"success","data":{"id":"k1","name":"Acme","houseTone":"Warm"}})");
        rig.env.services().auth().attachToClient(rig.env.services().toasts(), rig.env.services().rootValues());
        QObject frame;
        rig.env.services().setApplicationContext(&frame);
        const auto unmount = qScopeGuard([&rig] { rig.env.services().setApplicationContext(nullptr); });
        loopback::Server& server = rig.server();
        // Noted before listening stops, so that the server can come back on the port the client
        // already uses.
        const quint16 port = server.port();
        if (answer == QLatin1String("refused")) server.stopListening();
        else server.enqueue(QStringLiteral("GET"), QStringLiteral("/brand-kits/default"), loopback::Reply::json(answer.toInt(), body));
        rig.page = std::make_unique<BrandKitPage>(rig.env.services());
        BrandKitPage& page = *rig.page;
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(page.view() != BrandKitPage::View::Shimmer, 15000);
        // Listening starts again only once the first read has ended; any earlier and that read
        // could have reached the server. The retry needs it back.
        if (answer == QLatin1String("refused")) QVERIFY(server.listen(port));
        QCOMPARE(page.view(), failed ? BrandKitPage::View::LoadFailed : BrandKitPage::View::Form);
        QCOMPARE(page.name()->text(), QString());
        // Even with the client's error handling attached, neither a missing kit nor a failed read
        // raises a toast: the view alone tells the user.
        QVERIFY(toastLines(rig.env.services().toasts()).isEmpty());
        page.name()->setText("Acme");
        page.save();
        if (!failed) {
            QTRY_COMPARE(page.view(), BrandKitPage::View::Done);
            QCOMPARE(rig.count("POST", "/brand-kits"), 1);
            return;
        }
        QVERIFY(!page.saving());
        QVERIFY(settle());
        QCOMPARE(page.view(), BrandKitPage::View::LoadFailed);
        // Goes over every request and not just the kit's routes, so a create, an update or an
        // acknowledgement slipping out of the refused save would each be caught.
        for (const loopback::Request& sent : server.requests()) QCOMPARE(sent.method, QStringLiteral("GET"));

        page.retryLoad();
        // The shimmer is back as soon as retryLoad() returns, before the second read has been
        // answered.
        QCOMPARE(page.view(), BrandKitPage::View::Shimmer);
        QTRY_COMPARE(page.view(), BrandKitPage::View::Form);
        QCOMPARE(page.name()->text(), QStringLiteral("Acme"));
        QCOMPARE(page.voice()->text(), QStringLiteral("Warm"));
        page.save();
        QTRY_COMPARE(page.view(), BrandKitPage::View::Done);
        // The name typed on the error view gave way to the loaded kit, and saving updates k1. No
        // create was sent at any point in this row.
        QCOMPARE(rig.count("POST", "/brand-kits"), 0);
        QCOMPARE(rig.lastBody("PATCH", "/brand-kits/k1"), QStringLiteral(R"({"name":"Acme","houseTone":"Warm"})"));
    }

    // The empty ackReply marks the row that is refused on the page itself, for a name that is only
    // a blank. The other rows fail later, at the acknowledgement: a 400 shows its own text or the
    // default one, while an unusable 200 shows the general message.
    void refusesOrFails_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ackStatus");
        QTest::addColumn<QByteArray>("ackReply");
        QTest::addColumn<QString>("error");
        QTest::newRow("an empty name") << " " << 200 << QByteArray() << "Give it a name first.";
        QTest::newRow("an ack reply without data") << "Acme" << 200 << QByteArray(R"({"ok":true})")
                                                   << "Something went wrong. Please try again.";
        QTest::newRow("a 400 with a message") << "Acme" << 400 << QByteArray(R"({"message":"Kit is archived."})") << "Kit is archived.";
        QTest::newRow("a 400 without one") << "Acme" << 400 << QByteArray("{}") << "That did not go through.";
    }
    void refusesOrFails()
    {
        QFETCH(QString, name);
        QFETCH(int, ackStatus);
        QFETCH(QByteArray, ackReply);
        QFETCH(QString, error);
        BrandKitRig rig;
        if (!ackReply.isEmpty()) rig.server().route("POST", kAck, loopback::Reply::json(ackStatus, ackReply));
        auto& page = rig.open();
        page.name()->setText(name);
        page.save();
        QTRY_COMPARE(page.errorText(), error);
        QTRY_VERIFY(!page.saving());
        QCOMPARE(page.view(), BrandKitPage::View::Form);
        // The kit is stored before it is acknowledged, so the rows that fail at the
        // acknowledgement have sent one create. The refused name has sent none.
        QCOMPARE(rig.count("POST", "/brand-kits"), ackReply.isEmpty() ? 0 : 1);
    }

    // A skip is an acknowledgement without a kit id, and nothing goes to the kit routes before it.
    // The page counts as saving from the moment of the call, and the walker follows after the same
    // 600 ms as a save.
    void skips()
    {
        BrandKitRig rig;
        auto& page = rig.open();
        page.skip();
        QVERIFY(page.saving());
        QTRY_COMPARE(page.view(), BrandKitPage::View::Done);
        QCOMPARE(rig.lastBody("POST", kAck), QStringLiteral(R"({"skipped":true})"));
        QCOMPARE(page.doneText(), QStringLiteral("Skipped for now. Add it anytime from Setup."));
        rig.env.clock().advance(std::chrono::milliseconds(600));
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // The route the page was opened on decides both things: under the developer route there is no
    // back arrow, and the done card stays. 5000 ms is far beyond the 600 ms after which the usual
    // route moves on.
    void theDeveloperRouteKeepsTheDoneCard()
    {
        BrandKitRig rig(nullptr, "/_dev/brand-kit");
        auto& page = rig.open();
        QVERIFY(!page.showBack());
        page.skip();
        QTRY_COMPARE(page.view(), BrandKitPage::View::Done);
        rig.env.clock().advance(std::chrono::milliseconds(5000));
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/_dev/brand-kit"));
    }

    // The page never opens a file dialog here: pickLogo() only emits a request, and the file comes
    // back through logoChosen(), which starts the upload before it returns. The id in the reply is
    // then held until a later upload succeeds.
    void uploadsTheLogo()
    {
        BrandKitRig rig;
        auto& page = rig.open();
        QSignalSpy asked(&page, &BrandKitPage::logoPickerRequested);
        page.pickLogo();
        QCOMPARE(asked.size(), 1);
        page.logoChosen(rig.fixtureFile("LOGO.SVG"));
        QVERIFY(page.uploading());
        QCOMPARE(page.logoText(), QStringLiteral("Uploading..."));
        QTRY_VERIFY(!page.uploading());
        QCOMPARE(page.logoFileId().value_or("-"), QStringLiteral("logo-1"));
        QCOMPARE(rig.uploadedType(), QStringLiteral("image/svg+xml"));
        // A refused upload tells the server's reason and keeps the logo held.
        rig.serve("POST", "/upload/multiple", 413, R"({"message":"That file is too large."})");
        page.logoChosen(rig.fixtureFile("logo"));
        QTRY_VERIFY(!page.uploading());
        QCOMPARE(page.logoFileId().value_or("-"), QStringLiteral("logo-1"));
        // The second file has no extension, hence the fallback type. It also shows that the
        // refused upload was really sent, since the type is read from the last request.
        QCOMPARE(rig.uploadedType(), QStringLiteral("image/png"));
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("error|That file is too large.|")));
    }

    // A save made while a logo is on its way waits for the upload and then posts the kit with the
    // new id. Posting at once would create the kit without its logo.
    void aSaveDuringAnUploadSendsTheUploadedLogo()
    {
        BrandKitRig rig;
        // The 300 ms delay keeps the upload open long enough for save() to be called while it
        // still runs.
        rig.server().route("POST", "/upload/multiple",
                           loopback::Reply::json(200, R"({"data":{"successful":[{"id":"late-logo"}]}})").withDelay(300));
        auto& page = rig.open();
        page.name()->setText("Acme");
        page.logoChosen(rig.fixtureFile("logo.png"));
        page.save();
        QVERIFY(page.saving());
        QTRY_COMPARE(page.view(), BrandKitPage::View::Done);
        QCOMPARE(rig.lastBody("POST", "/brand-kits"), QStringLiteral(R"({"name":"Acme","logoFileId":"late-logo"})"));
    }

    void goesBack()
    {
        BrandKitRig rig;
        rig.serve("POST", "/onboarding/walker/back", 500, "{}");
        auto& page = rig.open();
        page.goBack();
        // A failed step back still returns to the walker.
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.count("POST", "/onboarding/walker/back"), 1);
    }

    // Follows what the page lets go of, and when, if it is closed during its first read. The
    // shimmer has to stop before the text holders go, and the animation object itself goes last.
    void leavingReleasesInOrder()
    {
        BrandKitRig rig;
        // The default kit never answers: the page leaves while its shimmer runs.
        rig.server().route("GET", "/brand-kits/default", loopback::Reply::json(200, "{}").withDelay(60000));
        rig.page = std::make_unique<BrandKitPage>(rig.env.services());
        rig.page->start();
        QCOMPARE(rig.page->view(), BrandKitPage::View::Shimmer);
        QVariantAnimation* shimmer = rig.page->shimmer();
        QCOMPARE(shimmer->state(), QAbstractAnimation::Running);
        QCOMPARE(shimmer->duration(), 1600);
        // In Qt a loop count of -1 repeats without end, so the animation never stops by itself and
        // its stop below comes from the page.
        QCOMPARE(shimmer->loopCount(), -1);
        QStringList order;
        connect(shimmer, &QAbstractAnimation::stateChanged, this, [&order](QAbstractAnimation::State now) {
            if (now == QAbstractAnimation::Stopped) order << "shimmer stopped";
        });
        // All five holders write the same word, so the check covers how many go and where they
        // stand between the other steps, but not their order among themselves.
        for (FormTextHolder* holder : {rig.page->name(), rig.page->voice(), rig.page->primary(), rig.page->secondary(), rig.page->accent()})
            connect(holder, &QObject::destroyed, this, [&order] { order << "holder"; });
        connect(shimmer, &QObject::destroyed, this, [&order] { order << "animation"; });
        // Destroys the page with its read still unanswered; the entries are written during this
        // call, so they can be compared straight after it.
        rig.page.reset();
        QCOMPARE(order, (QStringList{"shimmer stopped", "holder", "holder", "holder", "holder", "holder", "animation"}));
    }
};

MORVANE_TEST(BrandKitTest)

#include "brand_kit_tests.moc"
