// The supporter pages' controllers as their routes make them, over the loopback server: the card
// page (generate, regenerate, copy, the QR file and the share outcomes), the join page, the link
// entry page and the leader's supporters with their filters, search, paging and tags.

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/media_share_sink.h"
#include "features/supporters/my_supporters_controller.h"
#include "features/supporters/ostrel_card_controller.h"
#include "features/supporters/support_join_controller.h"
#include "features/supporters/support_url_entry_controller.h"
#include "features/supporters/supporters_feature.h"
#include "services/team_context_access.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace supporter_page_tests {

// A real image, 4 x 4 black pixels encoded by Qt, as bare base64 without the "data:" prefix. Tests
// that need the prefix add it themselves.
QString png()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The body is joined as plain text and nothing is escaped, so `qr` must hold no quote or
// backslash; base64 and a data URL of it hold neither. An empty `qr` gives a card without a code.
// The card's id ("card-1") and its cardId ("OC-1") differ, so a test can tell which one the code
// uses.
QByteArray cardBody(const QString& qr, const char* status = "success")
{
    return QByteArray(R"({"status":")") + status + R"(","data":{"id":"card-1","cardId":"OC-1","supportLink":"https:\/\/ostrel.app/support/maya","qrCode":")"
           + qr.toLatin1() + R"(","leader":{"id":"l","name":"Maya","avatar":null}}})";
}

// A share target that answers as told and remembers what it was handed; it can hold its answer.
class FakeShare : public QObject, public MediaShareSink {
    Q_OBJECT
public:
    ShareOutcome answer = ShareOutcome::shared;
    // Looked at when share() is called, so it has to be set before the download starts. While it
    // holds, the caller stays suspended until released() is emitted.
    bool hold = false;
    QStringList handed;
    QCoro::Task<void> saveToPhotos(QByteArray, QString) override { co_return; }
    QCoro::Task<ShareOutcome> share(QByteArray bytes, QString fileName, QString mimeType, QString subject, QString text) override
    {
        // Keeps only the file name's first two parts, split at the dashes, because what follows
        // them is not fixed. The bytes shrink to a flag: 1 when there are some, 0 when there are
        // none.
        handed << fileName.section('-', 0, 1) + "|" + mimeType + "|" + subject + "|" + text + "|" + QString::number(!bytes.isEmpty());
        if (hold) co_await qCoro(this, &FakeShare::released);
        // Read after the wait, so a held share answers with the value set at the time of its
        // release.
        co_return answer;
    }
Q_SIGNALS:
    void released();
};

// A current team whose grants the test sets.
struct TeamGrants : TeamContextAccess {
    // Looked up anew on each question, so a key added in the middle of a test counts from the next
    // call on.
    QStringList granted;
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Lee"); }
    bool hasPermission(const QString& key) const override { return granted.contains(key); }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

// Relationship and supporter get separate ids from one number: 1 gives "rel-1" and "sup-1", so a
// request body shows which kind was sent. The tag list is there but empty; a test that needs tags
// overwrites it.
Json supporterJson(int i, const char* name, const char* email, const char* level = "REGULAR")
{
    return Json{{"id", "rel-" + std::to_string(i)}, {"supporterId", "sup-" + std::to_string(i)}, {"supportLevel", level},
                {"status", "CONFIRMED"}, {"createdAt", "2025-03-04T23:30:00Z"}, {"updatedAt", "2025-03-04T23:30:00Z"},
                {"supporter", Json{{"id", "sup-" + std::to_string(i)}, {"name", name}, {"email", email}}}, {"tags", Json::array()}};
}

// The reply's page number stays 1 whichever page was asked for, and total is just the count of
// these items. What the tests vary is hasNext, which decides whether the list asks for more.
loopback::Reply page(std::vector<Json> items, bool hasNext, Json metadata = nullptr)
{
    Json data{{"items", items}, {"pagination", Json{{"page", 1}, {"limit", 20}, {"total", items.size()}, {"totalPages", 1}, {"hasNext", hasNext}}}};
    // Left out altogether when none is given, rather than sent as null; the counts by level live
    // in here.
    if (!metadata.is_null()) data["metadata"] = metadata;
    return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", data}}.dump()));
}

} // namespace supporter_page_tests

using namespace supporter_page_tests;

class SupporterPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardLoadsGeneratesAndKeepsWhatItHeld()
    {
        FeatureRig<SupportersFeature> rig;
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(200, cardBody(png())));
        auto* card = rig.open<OstrelCardController>("/ostrel-card");
        QVERIFY(card);
        // Checked without a wait: a page that has just opened is already loading, before any reply
        // is handled.
        QCOMPARE(card->view(), PageView::State::Loading);
        QTRY_COMPARE(card->view(), PageView::State::Ready);
        QCOMPARE(card->leaderName(), QString("Maya"));
        // The server sent bare base64, so the prefix that makes it a usable image source is added
        // on the client.
        QVERIFY(card->qrSource().toString().startsWith("data:image/png;base64,"));
        // Regenerate asks first, and a reply without a card keeps the card held.
        QSignalSpy asked(card, &OstrelCardController::confirmRegenerate);
        card->requestRegenerate();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(2).toString(), QString("Yes. Generate New."));
        QCOMPARE(rig.server().count("POST", "/supporters/generate-card"), 0);
        // A success that carries no card has to count as a failure, as the error toast below
        // shows.
        rig.server().route("POST", "/supporters/generate-card", loopback::Reply::json(200, R"({"status":"success","data":null})"));
        card->generate();
        // True as soon as generate() returns, which is what lets the next line be dropped: the
        // number of questions asked stays at 1.
        QVERIFY(card->generating());
        card->requestRegenerate(); // ignored while generating
        QCOMPARE(asked.size(), 1);
        QTRY_VERIFY(!card->generating());
        QVERIFY(card->hasCard());
        QCOMPARE(toastLines(rig.core().toasts()).constLast(), QString("error|Failed to generate card|Please try again."));
        // A load failure shows the error and its retry.
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(500, "{}"));
        // Unlike a failed generate, which leaves the held card in view, a failed load turns the
        // whole view to Error.
        card->load();
        QTRY_COMPARE(card->view(), PageView::State::Error);
        QCOMPARE(card->errorText(), QString("Failed to load card"));
    }

    void downloadOutcomes_data()
    {
        // A column's type must be the one QFETCH names, so the outcome travels as an int and is
        // cast back in the test.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("dataUrl");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("shared") << int(ShareOutcome::shared) << false << "success|QR code shared|" << false;
        QTest::newRow("dismissed") << int(ShareOutcome::dismissed) << false << "" << false;
        // The one outcome that keeps the file, since nobody took it over. The row gives only the
        // start of the toast, because the folder is a temporary one with a new path in each run.
        QTest::newRow("unavailable") << int(ShareOutcome::unavailable) << false << "info|Saved to " << true;
        // A QR code that already comes as a data URL must be decoded just like the bare base64 of
        // the first row.
        QTest::newRow("data URL shared") << int(ShareOutcome::shared) << true << "success|QR code shared|" << false;
    }
    void downloadOutcomes()
    {
        QFETCH(int, outcome);
        QFETCH(bool, dataUrl);
        QFETCH(QString, toast);
        QFETCH(bool, fileKept);
        // Declared before the rig, so the folder outlives it and is removed last.
        QTemporaryDir folder;
        FeatureRig<SupportersFeature> rig;
        auto share = std::make_shared<FakeShare>();
        share->answer = ShareOutcome(outcome);
        // The sink and the folder are in place before the route makes the page's controller.
        rig.feature().setShareSink(share);
        rig.feature().setShareFolder(folder.path());
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(200, cardBody((dataUrl ? "data:image/png;base64," : "") + png())));
        auto* card = rig.open<OstrelCardController>("/ostrel-card");
        QTRY_COMPARE(card->view(), PageView::State::Ready);
        // Marks where this download's own toasts begin, so that "dismissed" can prove it added
        // none.
        const int toastsBefore = int(toastLines(rig.core().toasts()).size());
        QSignalSpy ended(card, &OstrelCardController::downloadEnded);
        card->download();
        // The file and the toast are looked at only once the download has ended; earlier, the file
        // may exist for a share that is still open.
        QTRY_COMPARE(ended.size(), 1);
        // The last field, 1, says that the QR code was decoded to some bytes.
        QCOMPARE(share->handed, QStringList{"ostrel-card|image/png|My Ostrel Card|Here is my Ostrel Card QR code.|1"});
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(!files.isEmpty(), fileKept);
        if (fileKept) QVERIFY(files.first().startsWith("ostrel-card-") && files.first().endsWith(".png"));
        const QStringList toasts = toastLines(rig.core().toasts()).mid(toastsBefore);
        // An empty expectation needs its own branch: every text starts with an empty one, and
        // constLast() must not be called on an empty list.
        if (toast.isEmpty()) QVERIFY(toasts.isEmpty());
        else QVERIFY2(toasts.constLast().startsWith(toast), qPrintable(toasts.join('\n')));
    }

    void downloadWithoutQrAndPageClosedDuringShare()
    {
        QTemporaryDir folder;
        FeatureRig<SupportersFeature> rig;
        auto share = std::make_shared<FakeShare>();
        // The share will stay open until the test emits released(), which leaves time to close the
        // page in between.
        share->hold = true;
        rig.feature().setShareSink(share);
        rig.feature().setShareFolder(folder.path());
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(200, cardBody("")));
        auto* card = rig.open<OstrelCardController>("/ostrel-card");
        QTRY_COMPARE(card->view(), PageView::State::Ready);
        // With no code there is nothing to share: the error toast is there as soon as the call
        // returns, and the sink is not asked. The later count of 1 in `handed` confirms it.
        card->download();
        QCOMPARE(toastLines(rig.core().toasts()).constLast(), QString("error|No QR code to download|"));
        // Declaring the same path again replaces its reply, so the next load brings a card with a
        // code.
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(200, cardBody(png())));
        card->load();
        QTRY_VERIFY(!card->qrSource().isEmpty());
        card->download();
        QTRY_COMPARE(share->handed.size(), 1);
        // The file is on disk while the share is open, so its absence at the end is due to the
        // cleanup.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
        // The page goes while the share is open: its file goes too.
        rig.router().go("/support/enter");
        QVERIFY(settle());
        // Resumes the suspended share when its page has already gone. `card` must not be touched
        // from the go() above onwards.
        Q_EMIT share->released();
        QVERIFY(settle());
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void joinLoadsPledgesAndRegisters_data()
    {
        QTest::addColumn<QString>("path");
        // Both spellings of the path must reach the same controller. The %2F keeps the id in one
        // path segment: it stands for "card/1", and the slash has to be encoded again in the
        // request to the server.
        QTest::newRow("support-join") << "/support-join/card%2F1";
        QTest::newRow("support/join") << "/support/join/card%2F1";
    }
    void joinLoadsPledgesAndRegisters()
    {
        QFETCH(QString, path);
        FeatureRig<SupportersFeature> rig;
        // Routes are declared with the decoded path; the check of `target` further down looks at
        // the encoded form that was sent.
        rig.server().route("GET", "/supporters/card/card/1", loopback::Reply::json(200, cardBody(png())));
        rig.router().go("/login");
        auto* join = rig.push<SupportJoinController>(path);
        QVERIFY(join);
        QTRY_COMPARE(join->state(), SupportJoinController::State::Form);
        QCOMPARE(rig.server().requests().constLast().target, QString("/supporters/card/card%2F1"));
        QCOMPARE(join->avatarInitial(), QString("M"));
        // Queued for the first confirm alone; the office registration below queues its own reply.
        rig.server().enqueue("POST", "/supporters/confirm", loopback::Reply::json(200, R"({"status":"success","data":{"id":"r"}})"));
        QSignalSpy settled(join, &SupportJoinController::settled);
        join->pledge();
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(join->state(), SupportJoinController::State::Pledged);
        // The whole body is compared as text, so the order of the keys counts, and so do the
        // explicit nulls for what the user left out.
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("POST", "/supporters/confirm").constLast().body),
                 QString(R"({"cardId":"card/1","supportLevel":"REGULAR","subcategory":"General Supporter","message":null,"skills":null,"availability":null})"));
        QCOMPARE(join->successText(), QString("You are now supporting Maya as a Goal Supporter"));
        // The office bot: SENSITIVE with "Office", the session refreshed, then the supporter home.
        rig.server().enqueue("POST", "/supporters/confirm", loopback::Reply::json(200, R"({"status":"success","data":{"id":"r2"}})"));
        // Called on the same page after the pledge, so the server receives a second POST, and
        // constLast() below is that one.
        join->registerOfficeBot();
        // "/supporter-home" leads on to the unified home.
        QTRY_COMPARE(rig.router().currentLocation(), QString("/unified-home"));
        QVERIFY(QString::fromUtf8(rig.server().requestsTo("POST", "/supporters/confirm").constLast().body).contains(R"("supportLevel":"SENSITIVE","subcategory":"Office")"));
        QVERIFY(toastLines(rig.core().toasts()).contains("success|Upgraded to Office Bot|"));
    }

    void joinFailures_data()
    {
        QTest::addColumn<int>("loadStatus");
        QTest::addColumn<QByteArray>("pledgeReply");
        // 0 marks a row in which the card itself fails to load; the pledge is then skipped and its
        // reply unused.
        QTest::addColumn<int>("pledgeStatus");
        QTest::addColumn<QString>("error");
        QTest::newRow("404") << 404 << QByteArray() << 0 << "Card not found. Please check the link and try again.";
        QTest::newRow("500") << 500 << QByteArray() << 0 << "Failed to load card. Please try again.";
        // The refusal for an existing supporter gets a text of its own, with a full stop that the
        // server's message lacks. The last row's message, "down", is not shown; the general text
        // takes its place.
        QTest::newRow("already") << 200 << QByteArray(R"({"message":"You are already supporting this leader"})") << 409 << "You are already supporting this leader.";
        // A 200 is not enough: without a relationship in the data the pledge has failed, with the
        // same text as for a 500.
        QTest::newRow("no relationship") << 200 << QByteArray(R"({"status":"success","data":null})") << 200 << "Failed to pledge support. Please try again.";
        QTest::newRow("other failure") << 200 << QByteArray(R"({"message":"down"})") << 500 << "Failed to pledge support. Please try again.";
    }
    void joinFailures()
    {
        QFETCH(int, loadStatus);
        QFETCH(QByteArray, pledgeReply);
        QFETCH(int, pledgeStatus);
        QFETCH(QString, error);
        FeatureRig<SupportersFeature> rig;
        rig.server().route("GET", "/supporters/card/c", loadStatus == 200 ? loopback::Reply::json(200, cardBody(png())) : loopback::Reply::json(loadStatus, "{}"));
        auto* join = rig.open<SupportJoinController>("/support-join/c");
        // Waits for any end of the load, because the rows part here: some reach the form, others
        // are already at the error.
        QTRY_VERIFY(join->state() != SupportJoinController::State::Loading);
        if (pledgeStatus) {
            rig.server().route("POST", "/supporters/confirm", loopback::Reply::json(pledgeStatus, pledgeReply));
            QSignalSpy settled(join, &SupportJoinController::settled);
            join->pledge();
            QTRY_COMPARE(settled.size(), 1);
        }
        // A failed load and a failed pledge end in the same state, so one check serves all rows.
        QCOMPARE(join->state(), SupportJoinController::State::Error);
        QCOMPARE(join->errorText(), error);
    }

    void pledgingForALeaderNeedsTheGrant()
    {
        FeatureRig<SupportersFeature> rig;
        TeamGrants team;
        rig.core().setTeamContext(&team);
        rig.server().route("GET", "/supporters/card/c", loopback::Reply::json(200, cardBody(png())));
        auto* join = rig.open<SupportJoinController>("/support-join/c");
        QTRY_COMPARE(join->state(), SupportJoinController::State::Form);
        QVERIFY(!join->mayPledge());
        // Called although mayPledge() is false: the method must refuse by itself and not rely on
        // the page hiding its button. settle() gives a wrongly sent request time to be counted.
        join->pledge();
        QVERIFY(settle());
        QCOMPARE(rig.server().count("POST", "/supporters/confirm"), 0);
        team.granted << "leader_support_manage";
        // Opened after the key was added. The grant is read at once, without waiting for this
        // page's card to load.
        auto* granted = rig.open<SupportJoinController>("/support-join/c");
        QVERIFY(granted->mayPledge());
        // `team` was declared after the rig and so is destroyed before it; the context has to be
        // withdrawn first.
        rig.core().setTeamContext(nullptr);
    }

    void entryResolvesOnce()
    {
        FeatureRig<SupportersFeature> rig;
        rig.router().go("/login");
        auto* entry = rig.push<SupportUrlEntryController>("/support/enter");
        QVERIFY(entry);
        // Empty text is caught before any lookup, so the error is there without a wait.
        entry->submit();
        QCOMPARE(entry->errorText(), QString("Please paste a support link or slug."));
        // From a full link only the last part, "gone", goes into the lookup. Setting new text also
        // clears the error of the try before.
        entry->setText("https://ostrel.app/support/gone");
        QVERIFY(entry->errorText().isEmpty());
        rig.server().route("GET", "/supporters/by-slug/gone", loopback::Reply::json(404, "{}"));
        QSignalSpy settled(entry, &SupportUrlEntryController::settled);
        entry->submit();
        entry->submit(); // a second submit while the first looks up does nothing
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(rig.server().count("GET", "/supporters/by-slug/gone"), 1);
        QCOMPARE(entry->errorText(), QString("We couldn't find that support link. Make sure you copied it in full."));
        // A 200 whose status is "error" is told apart from a 404 and gets a different message.
        rig.server().route("GET", "/supporters/by-slug/odd", loopback::Reply::json(200, R"({"status":"error"})"));
        // A bare slug is taken as well as a full link.
        entry->setText("odd");
        entry->submit();
        // The spy goes on counting from the first lookup, so the second one brings it to 2.
        QTRY_COMPARE(settled.size(), 2);
        QCOMPARE(entry->errorText(), QString("That link doesn't look right. Double-check it and try again."));
        rig.server().route("GET", "/supporters/by-slug/maya", loopback::Reply::json(200, cardBody(png())));
        entry->setText("maya");
        entry->submit();
        // The join route is built from the card's id, "card-1", and not from its cardId, "OC-1".
        QTRY_COMPARE(rig.router().currentLocation(), QString("/support-join/card-1"));
        QVERIFY(rig.router().pop());
        // The entry page stayed below the join page. Going back finds the same controller, with
        // its text kept and no lookup marked as running, so it can be submitted again.
        QCOMPARE(rig.top<SupportUrlEntryController>(), entry);
        QCOMPARE(entry->text(), QString("maya"));
        QVERIFY(!entry->resolving());
    }

    void supportersCountsSearchAndPaging()
    {
        FeatureRig<SupportersFeature> rig;
        rig.server().route("GET", "/supporters/tags", loopback::Reply::json(200, R"({"status":"success","data":{"tags":["volunteer","Volunteers","donor"]}})"));
        std::vector<Json> first;
        first.push_back(supporterJson(1, "Joanne", "jo@x.org"));
        first.push_back(supporterJson(2, "Bob", "bob.ann@x.org", "SENSITIVE"));
        first.push_back(supporterJson(3, "Carl", "carl@x.org"));
        // Queued replies serve one request each, in order: this first page, then the failure, then
        // the further page.
        rig.server().enqueue("GET", "/supporters", page(first, true, Json{{"byLevel", Json{{"SENSITIVE", 3}, {"REGULAR", 5}}}}));
        auto* list = rig.open<MySupportersController>("/my-supporters");
        QVERIFY(list);
        QTRY_COMPARE(list->view(), PageView::State::Ready);
        // The total is the sum of the counts by level, 3 + 5 = 8, and not the three rows loaded. A
        // level that the counts leave out reads 0.
        QCOMPARE(list->totalCount(), 8);
        QCOMPARE(list->sensitiveCount(), 3);
        QCOMPARE(list->fullCount(), 0);
        // The search ignores case and covers name and email: "ann" is in the first row's name and
        // in the second row's address, and nowhere in the third.
        list->setSearchText("ANN");
        QCOMPARE(list->supporters()->rowCount(), 2);
        // The text is not trimmed. With its leading space it matches no row, so the list is empty
        // though three supporters are loaded.
        list->setSearchText(" ann");
        QCOMPARE(list->supporters()->rowCount(), 0);
        QCOMPARE(list->emptyTitle(), QString("No supporters found"));
        list->setSearchText("");
        // "All levels" while none is chosen sends nothing.
        const int asked = rig.server().count("GET", "/supporters");
        list->setLevel(-1);
        QVERIFY(settle());
        QCOMPARE(rig.server().count("GET", "/supporters"), asked);
        // A failed further page leaves the page number, so the next try asks for it again.
        rig.server().enqueue("GET", "/supporters", loopback::Reply::json(500, "{}"));
        // This call sends the request that takes the queued 500. The page number must stay at 1,
        // or the retry would skip to page 3.
        list->scrolled(150);
        QTRY_VERIFY(!list->loadingMore());
        QCOMPARE(list->currentPage(), 1);
        rig.server().enqueue("GET", "/supporters", page({supporterJson(4, "Dee", "dee@x.org")}, false));
        list->scrolled(10);
        // The further page is added to the rows held: 3 + 1 = 4.
        QTRY_COMPARE(list->loaded().size(), 4);
        const auto sent = rig.server().requestsTo("GET", "/supporters");
        // The last two requests are the failed one and its retry, and both ask for page 2.
        QCOMPARE(sent.at(sent.size() - 2).queryValue("page"), QString("2"));
        QCOMPARE(sent.constLast().queryValue("page"), QString("2"));
        // The last reply said hasNext false, so even 0 must send nothing more.
        list->scrolled(0);
        QVERIFY(settle());
        QCOMPARE(rig.server().count("GET", "/supporters"), int(sent.size())); // no more pages
        // Date from the timestamp's own fields.
        list->openSupporter(0);
        // The timestamp is 23:30 UTC on 4 March. Converted to a zone ahead of UTC it would show 5
        // March.
        QCOMPARE(list->detail().value("joined").toString(), QString("Joined Mar 4, 2025"));
    }

    void tagFiltersAndChanges()
    {
        FeatureRig<SupportersFeature> rig;
        rig.server().route("GET", "/supporters/tags", loopback::Reply::json(200, R"({"status":"success","data":{"tags":["volunteer","Volunteers","donor"]}})"));
        Json withTag = supporterJson(1, "Joanne", "jo@x.org");
        withTag["tags"] = Json::array({"volunteer"});
        rig.server().route("GET", "/supporters", page({withTag}, false));
        auto* list = rig.open<MySupportersController>("/my-supporters");
        QTRY_COMPARE(list->view(), PageView::State::Ready);
        QCOMPARE(list->totalCount(), 1); // no counts by level: the loaded ones
        // Each load goes out on a connection of its own, so the server may hear loads still in
        // flight in any order: the next toggle waits for the load before it to have come, so that
        // the last one heard is the newest.
        for (const char* tag : {"b", "a", "c"}) {
            const int asked = rig.server().count("GET", "/supporters");
            list->toggleTag(tag);
            QTRY_COMPARE(rig.server().count("GET", "/supporters"), asked + 1);
        }
        // With several tags chosen the label gives their number.
        QCOMPARE(list->tagsLabel(), QString("3 tags"));
        QTRY_COMPARE(list->view(), PageView::State::Ready);
        // The tags are sent in the order in which they were chosen, not sorted.
        QCOMPARE(rig.server().requestsTo("GET", "/supporters").constLast().queryValue("tags"), QString("b,a,c"));
        list->openSupporter(0);
        // Of the three known tags, "volunteer" is already on this supporter and "donor" does not
        // match what was typed, which leaves one.
        QCOMPARE(list->suggestions("Vol"), QStringList{"Volunteers"});
        // Blank text is refused with false, so there is no result to wait for.
        QVERIFY(!list->addTag("   "));
        // A refused change says so and keeps the sheet open; nothing reloads.
        rig.server().route("POST", "/supporters/tags/add", loopback::Reply::json(200, R"({"status":"error"})"));
        const int loads = rig.server().count("GET", "/supporters");
        QSignalSpy settled(list, &MySupportersController::settled);
        // True only says that the change is on its way; whether the server took it is known once
        // settled has been emitted.
        QVERIFY(list->addTag("Volunteers"));
        QTRY_COMPARE(settled.size(), 1);
        QVERIFY(list->detailOpen());
        QCOMPARE(toastLines(rig.core().toasts()).constLast(), QString("error|I couldn't add that tag|"));
        QCOMPARE(rig.server().count("GET", "/supporters"), loads);
        // Tags are set by the supporter's id, "sup-1", and not by the relationship's, "rel-1".
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("POST", "/supporters/tags/add").constLast().body),
                 QString(R"({"supporterIds":["sup-1"],"tags":["Volunteers"]})"));
        // A change that the server takes closes the sheet and reloads.
        rig.server().route("POST", "/supporters/tags/remove", loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        list->removeTag("volunteer");
        QTRY_VERIFY(!list->detailOpen());
        // The refused change reloaded nothing, so this is the first load since `loads` was taken.
        QTRY_COMPARE(rig.server().count("GET", "/supporters"), loads + 1);
    }

    void aFilterChangeDropsTheOlderLoad()
    {
        FeatureRig<SupportersFeature> rig;
        rig.server().route("GET", "/supporters/tags", loopback::Reply::json(200, R"({"status":"success","data":{"tags":[]}})"));
        // The server takes requests but holds back its answers, so the load from opening and the
        // load from the filter are both under way at once.
        rig.server().setHeld(true);
        // The older load is heard first and gets this reply; the one that the filter sends gets
        // the next.
        rig.server().enqueue("GET", "/supporters", page({supporterJson(1, "Old", "o@x")}, false));
        rig.server().enqueue("GET", "/supporters", page({supporterJson(2, "New", "n@x", "FULL")}, false));
        auto* list = rig.open<MySupportersController>("/my-supporters");
        QVERIFY(rig.server().waitForRequests(2));
        list->setLevel(int(SupportLevel::Full));
        // Makes sure that the newer load has reached the server before any answer goes out.
        // Without this wait it could arrive after the release, and there would be no older load to
        // drop.
        QVERIFY(rig.server().waitForRequests(4));
        rig.server().releaseHeld();
        QTRY_COMPARE(list->view(), PageView::State::Ready);
        // Lets the older answer come in as well. Had it been applied, the list would hold its row
        // in place of the newer one or next to it.
        QVERIFY(settle());
        QCOMPARE(list->loaded().size(), 1);
        QCOMPARE(list->loaded().first().supporter.name, QString("New"));
        QCOMPARE(list->levelLabel(), QString("Full"));
    }
};

MORVANE_TEST(SupporterPagesTest)
#include "supporter_pages_tests.moc"
