// One broadcast's page: which replies it reads, the conversation its box opens, the header's
// times, the posts with their platform, status and media, live links opened only when they are
// web addresses, and what the assistant reads of the page.

#include "messaging_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/messaging/broadcasts/broadcast_activity.h"
#include "features/messaging/broadcasts/broadcast_saga_controller.h"
#include "theme/app_theme.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <functional>

namespace {

// Runs the broadcast detail controller against a loopback server and checks what it shows, opens
// and hands to the assistant. The rig's open() sets one canned reply for the saga address, builds
// the controller with callbacks that record pushed routes and opened links, starts it and returns
// while the request is still pending. A test therefore waits for the view to leave Loading before
// it reads anything. The callbacks point into the rig, so the rig must outlive the controller;
// tests declare it first. The last two tests also load the real page over such a controller and
// look at its items.
struct SagaRig {
    MessagingRig m;
    QStringList pushed;
    QList<QUrl> opened;

    std::unique_ptr<BroadcastSagaDetailController> open(const QByteArray& reply, std::optional<QString> conversationId = {},
                                                        QString sagaId = QStringLiteral("s1"))
    {
        // The reply is set before start() sends the request, and the lambda holds its own copy
        // because it runs later, from the event loop.
        m.server().setFallback([reply](const loopback::Request& r) -> std::optional<loopback::Reply> {
            // Other addresses are declined here, so picture routes that a test registers are not
            // answered with saga JSON.
            if (!r.target.startsWith(QLatin1String("/broadcast/saga/"))) return std::nullopt;
            return loopback::Reply::json(200, reply);
        });
        BroadcastSagaDetailController::Deps deps{m.rig.feature().broadcasts(),
                                                 sagaId,
                                                 std::move(conversationId),
                                                 [this](const QString& location) { pushed << location; },
                                                 [this](const QUrl& url) {
                                                     // The opener reports success whatever it is given,
                                                     // so a false from openPost() can only be the
                                                     // controller's own refusal.
                                                     opened << url;
                                                     return true;
                                                 },
                                                 {}};
        auto c = std::make_unique<BroadcastSagaDetailController>(std::move(deps));
        c->start();
        return c;
    }
};

// The text is pasted in unquoted, so a caller can pass an object, "null" or "[]" as the data; it
// must be valid JSON by itself.
QByteArray sagaReply(const QByteArray& saga) { return R"({"status":"success","data":)" + saga + "}"; }

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for its
// namesake and is not run as a test itself.
class BroadcastSagaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void repliesRead_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<BroadcastSagaDetailController::View>("view");
        QTest::newRow("a saga") << sagaReply("{}") << BroadcastSagaDetailController::View::Ready;
        QTest::newRow("ok") << QByteArray(R"({"status":"ok","data":{}})") << BroadcastSagaDetailController::View::Ready;
        QTest::newRow("success true") << QByteArray(R"({"success":true,"data":{}})") << BroadcastSagaDetailController::View::Ready;
        // A successful reply without a saga has its own view, apart from the error one; a list in
        // the same place counts as a failure.
        QTest::newRow("data null") << sagaReply("null") << BroadcastSagaDetailController::View::NoData;
        QTest::newRow("data a list") << sagaReply("[]") << BroadcastSagaDetailController::View::Error;
        // The data here is a good object, so the status alone has to make this an error.
        QTest::newRow("error") << QByteArray(R"({"status":"error","data":{}})") << BroadcastSagaDetailController::View::Error;
    }
    void repliesRead()
    {
        QFETCH(QByteArray, reply);
        QFETCH(BroadcastSagaDetailController::View, view);
        SagaRig r;
        // The slash in the id shows whether it is encoded: left raw, "a/b" would become two path
        // segments.
        auto c = r.open(reply, std::nullopt, QStringLiteral("a/b"));
        // The reply can only arrive through the event loop, which has not run since open(), so
        // Loading is certain here.
        QCOMPARE(c->view(), BroadcastSagaDetailController::View::Loading);
        // Waiting for any view but Loading, and not for the expected one, lets a wrong result fail
        // at once with both values printed.
        QTRY_VERIFY(c->view() != BroadcastSagaDetailController::View::Loading);
        QCOMPARE(c->view(), view);
        if (view == BroadcastSagaDetailController::View::Error) QCOMPARE(c->errorText(), QStringLiteral("Failed to load broadcast details"));
        // The saga id is one encoded path segment.
        QCOMPARE(r.m.server().requests().last().target, QStringLiteral("/broadcast/saga/a%2Fb"));
    }

    void conversationBox_data()
    {
        QTest::addColumn<QVariant>("fromRoute"); // invalid: the route gave none
        QTest::addColumn<QByteArray>("saga");
        QTest::addColumn<QString>("pushed");   // "" when no box
        QTest::newRow("the route's over the saga's") << QVariant(QStringLiteral("c1")) << QByteArray(R"({"conversationId":"c2"})")
                                                     << "/conversation/c1?from=broadcast";
        // A QVariant holding a null QString is still valid, so the controller gets an empty id and
        // not a missing one. That empty id wins over "c2" and there is no box.
        QTest::newRow("an empty one from the route") << QVariant(QString()) << QByteArray(R"({"conversationId":"c2"})") << "";
        // The id goes into the path encoded: "c 2" becomes "c%202".
        QTest::newRow("the saga's") << QVariant() << QByteArray(R"({"conversationId":"c 2"})") << "/conversation/c%202?from=broadcast";
        QTest::newRow("none anywhere") << QVariant() << QByteArray("{}") << "";
        QTest::newRow("an empty one in the saga") << QVariant() << QByteArray(R"({"conversationId":""})") << "";
    }
    void conversationBox()
    {
        QFETCH(QVariant, fromRoute);
        QFETCH(QByteArray, saga);
        QFETCH(QString, pushed);
        SagaRig r;
        // An invalid variant becomes nullopt, which lets the saga's own id be used; a valid one is
        // passed on even when its text is empty.
        auto c = r.open(sagaReply(saga), fromRoute.isValid() ? std::optional<QString>(fromRoute.toString()) : std::nullopt);
        QTRY_COMPARE(c->view(), BroadcastSagaDetailController::View::Ready);
        QCOMPARE(c->hasConversation(), !pushed.isEmpty());
        // Called in the rows without a box too: there it must push nothing, so the page need not
        // guard the call.
        c->openConversation();
        QCOMPARE(r.pushed, pushed.isEmpty() ? QStringList{} : QStringList{pushed});
    }

    void headerTimes_data()
    {
        QTest::addColumn<QByteArray>("saga");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("completed");
        // Both times are shown in one zone, here equal to UTC: 11:30 at +02:00 is 09:30. Day and
        // month carry no leading zero, the hour does.
        QTest::newRow("both") << QByteArray(R"({"createdAt":"2026-07-03T09:05:00Z","completedAt":"2026-07-03T11:30:00+02:00"})")
                              << "Created: 3/7/2026 09:05" << "Completed: 3/7/2026 09:30";
        QTest::newRow("not completed") << QByteArray(R"({"createdAt":"2026-07-03T09:05:00Z"})") << "Created: 3/7/2026 09:05" << "";
        // Without a time the creation label stays with nothing behind it, while the completion
        // text is empty altogether.
        QTest::newRow("no creation time") << QByteArray("{}") << "Created: " << "";
        // Text that is no date is shown as it came.
        QTest::newRow("no date") << QByteArray(R"({"createdAt":"soon"})") << "Created: soon" << "";
    }
    void headerTimes()
    {
        QFETCH(QByteArray, saga);
        QFETCH(QString, created);
        QFETCH(QString, completed);
        SagaRig r;
        auto c = r.open(sagaReply(saga));
        QTRY_COMPARE(c->view(), BroadcastSagaDetailController::View::Ready);
        QCOMPARE(c->createdText(), created);
        QCOMPARE(c->completedText(), completed);
        // None of the rows has a title or a user, so the two fallback texts must appear each time.
        QCOMPARE(c->title(), QStringLiteral("Untitled Broadcast"));
        QCOMPARE(c->starter(), QStringLiteral("Unknown User"));
    }

    // The posts in their order with their numbers, platform names and colours, status badges and
    // media blocks.
    void posts()
    {
        SagaRig r;
        // Four entries, of which the bare 5 is no object and is dropped: three posts remain, and
        // row 2 below is the fourth entry. The "\/" is JSON's escape for a plain slash.
        auto c = r.open(sagaReply(R"({"posts":[
            {"platform":"tiktok","status":"pending_approval","content":{"media":[{"type":"image"},{"type":"video","url":"https:\/\/x.example/v.mp4"}]}},
            {"platform":"TWITTER","action":"reply","content":{"media":[{"url":"https:\/\/x.example/a.png"}],"mediaUrl":"https:\/\/x.example/b.png"}},
            5,
            {"status":"SUCCESS","content":{"text":"Hi","mediaUrl":"file:\/\/\/etc/passwd"}}]})"));
        QTRY_COMPARE(c->view(), BroadcastSagaDetailController::View::Ready);
        QCOMPARE(c->postsLabel(), QStringLiteral("POSTS (3)"));
        SagaPostModel* posts = c->posts();
        QCOMPARE(posts->rowCount(), 3);
        // Reads through data() with a role, the way the page's delegates do.
        auto at = [posts](int row, int role) { return posts->data(posts->index(row), role); };
        // Numbers count the kept posts from 1, so the fourth entry is 3 and the dropped one leaves
        // no gap.
        QCOMPARE(at(2, SagaPostModel::NumberRole).toInt(), 3);
        QCOMPARE(at(0, SagaPostModel::PlatformNameRole).toString(), QStringLiteral("Tiktok"));
        QCOMPARE(at(0, SagaPostModel::PlatformColorRole).value<QColor>(), QColor::fromRgba(0xFF3D4A94));
        // The platform is matched whatever its case: "TWITTER" still finds its display name and
        // its colour.
        QCOMPARE(at(1, SagaPostModel::PlatformNameRole).toString(), QStringLiteral("Twitter/X"));
        QCOMPARE(at(1, SagaPostModel::PlatformColorRole).value<QColor>(), QColor::fromRgba(0xFF1DA1F2));
        QCOMPARE(at(2, SagaPostModel::PlatformNameRole).toString(), QStringLiteral("Unknown"));
        // Underscores turn into spaces for the badge.
        QCOMPARE(at(0, SagaPostModel::StatusTextRole).toString(), QStringLiteral("pending approval"));
        QCOMPARE(at(0, SagaPostModel::StatusColorRole).value<QColor>(), QColor::fromRgba(0xFFD97548));
        QCOMPARE(at(1, SagaPostModel::ActionRole).toString(), QStringLiteral("REPLY"));
        // This post names no action, so the default appears; row 1 shows a given "reply" in
        // capitals.
        QCOMPARE(at(2, SagaPostModel::ActionRole).toString(), QStringLiteral("POST"));
        // An entry without an address draws nothing; a video is a placeholder block.
        const QVariantList first = at(0, SagaPostModel::MediaRole).toList();
        QCOMPARE(first.size(), 1);
        // Of the two entries the first had no address, so the one left is the video, and its block
        // is not marked as an image.
        QVERIFY(!first[0].toMap().value(QStringLiteral("image")).toBool());
        // Media entries and a "mediaUrl" together: the entries only.
        const QVariantList second = at(1, SagaPostModel::MediaRole).toList();
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0].toMap().value(QStringLiteral("url")).toString(), QStringLiteral("https://x.example/a.png"));
        // A picture from anywhere but the web is never fetched: it shows as one that failed.
        const QVariantList third = at(2, SagaPostModel::MediaRole).toList();
        QCOMPARE(third.size(), 1);
        // The block itself stays, hence the size of 1 above; only its address is emptied, so the
        // page has nothing to load from the local file.
        QCOMPARE(third[0].toMap().value(QStringLiteral("url")).toString(), QString());
    }

    void livePost_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.facebook.com/p/1" << true;
        QTest::newRow("a file") << "file:///x" << false;
        QTest::newRow("the app's own scheme") << "morvane://auth/callback?code=1" << false;
        // Read as a URL this is only a relative path, so it is refused although a browser's
        // address bar would take it.
        QTest::newRow("no scheme") << "www.example.com/p" << false;
    }
    void livePost()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        SagaRig r;
        // Built with the JSON library so that the address is escaped properly; the result is a
        // saga with one post that has nothing but its link.
        auto c = r.open(sagaReply(QByteArray::fromStdString(Json{{"posts", Json::array({Json{{"postUrl", url.toStdString()}}})}}.dump())));
        QTRY_COMPARE(c->view(), BroadcastSagaDetailController::View::Ready);
        QCOMPARE(c->openPost(0), opened);
        // A refused address must not reach the opener at all, which the return value alone would
        // not show.
        QCOMPARE(r.opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }

    // The assistant reads nothing before the saga loaded, then the envelope of what it holds.
    void snapshot()
    {
        SagaRig r;
        // Must come before open(), whose start() sends the request; held, the reply leaves time to
        // look at the controller while it is loading.
        r.m.server().setHeld(true);
        auto c = r.open(sagaReply(R"({"status":"COMPLETED","title":"Rally","message":null,"actionsCount":4,"posts":[]})"));
        // Waits until the server has the request, so the check below is made with a load really
        // under way.
        QTRY_COMPARE(r.m.server().heldCount(), 1);
        QVERIFY(!c->snapshotEnvelope());
        r.m.server().releaseHeld();
        QTRY_COMPARE(c->view(), BroadcastSagaDetailController::View::Ready);
        // The null message and the empty list of posts are left out. The id is the one the
        // controller was opened with, since the reply carries none.
        QCOMPARE(QString::fromStdString(json::dump(*c->snapshotEnvelope())),
                 QStringLiteral(R"({"id":"s1","status":"COMPLETED","title":"Rally","actionsCount":4})"));
    }

    // A long saga: the posts far from the view hold no picture, and a post scrolled to loads its
    // own while the ones left behind let theirs go.
    void farPicturesLetGo()
    {
        SagaRig r;
        // The picture's address is on the same loopback server, so it passes as a web address and
        // needs no outside network.
        const QByteArray origin = r.m.server().origin().toUtf8();
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(0x3D, 0x4A, 0x94));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/media/p.png"), loopback::Reply::text(200, png, "image/png"));
        Json posts = Json::array();
        // Twenty posts with pictures make a page far longer than the 700 pixel window, so the
        // first and the last cannot both be near the view.
        for (int i = 0; i < 20; ++i)
            posts.push_back(Json{{"platform", "facebook"},
                                 {"content", Json{{"text", "Post"}, {"media", Json::array({Json{{"type", "image"}, {"url", origin.toStdString() + "/media/p.png"}}})}}}});
        auto c = r.open(QByteArray::fromStdString(Json{{"status", "success"}, {"data", Json{{"status", "COMPLETED"}, {"posts", posts}}}}.dump()));
        QTRY_COMPARE(c->view(), BroadcastSagaDetailController::View::Ready);
        KitHarness harness(r.m.rig.core());
        QQuickWindow* window = harness.load("color: AppTheme.bg", 900, 700);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/broadcasts/BroadcastSagaDetailPage.qml")));
        // The controller is set during creation, so bindings that read it never run without one.
        // The pointer owns the page.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(c.get())}}));
        auto* page = qobject_cast<QQuickItem*>(made.get());
        QVERIFY2(page, qPrintable(component.errorString()));
        // This only places the page in the scene; ownership stays with the pointer above.
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        // The post's picture, through the visual tree (the media blocks are no object children).
        std::function<QQuickItem*(QQuickItem*)> imageUnder = [&](QQuickItem* item) -> QQuickItem* {
            for (QQuickItem* child : item->childItems()) {
                // The picture is known by its parent item's name and by its class name, which
                // needs no private Qt header.
                if (child->inherits("QQuickImage") && item->objectName() == QLatin1String("postPicture")) return child;
                if (QQuickItem* found = imageUnder(child)) return found;
            }
            return nullptr;
        };
        const auto picture = [&](int post) -> QQuickItem* {
            QQuickItem* card = harness.item(QStringLiteral("sagaPost_%1").arg(post));
            return card ? imageUnder(card) : nullptr;
        };
        // The last card and its image item exist even far outside the view: what is let go is the
        // picture's source, not the item.
        QTRY_VERIFY(picture(19));
        QTRY_COMPARE(picture(0)->property("status").toInt(), 1); // Ready
        QCOMPARE(picture(19)->property("source").toUrl(), QUrl());
        QQuickItem* flick = harness.item(QStringLiteral("sagaContent"));
        // Content height less the viewport height is the furthest scroll position, which brings
        // the last post into view.
        flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
        QTRY_COMPARE(picture(19)->property("status").toInt(), 1);
        // Checked once the last picture is ready: by then the first one must have dropped its
        // source.
        QCOMPARE(picture(0)->property("source").toUrl(), QUrl());
        // The page goes before the errors are read, so that messages from its teardown are counted
        // as well.
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }

    void sagaShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The header with its conversation box, a post with a picture and a live link, one whose
    // picture fails (its warning block, the rest of the card drawn) and one with its error.
    void sagaShot()
    {
        QFETCH(bool, dark);
        SagaRig r;
        const QByteArray origin = r.m.server().origin().toUtf8();
        // The route is given the PNG bytes themselves, made by a lambda that is called on the
        // spot, so no image file is needed.
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/media/ok.png"), loopback::Reply::text(200, [] {
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(QColor(0x3D, 0x4A, 0x94));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return png;
        }(), "image/png"));
        // A 404 makes the second post's picture fail, which is what brings up its warning block.
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/media/broken.png"), loopback::Reply::json(404, "{}"));
        // The raw string is broken twice to insert the server's origin, which is known only at run
        // time. The three posts are one with a picture and a link, one with a failing picture and
        // one with an error.
        auto c = r.open(sagaReply(R"({"conversationTitle":"Rally invite for Friday","invokingUser":{"name":"Alex Morgan"},"status":"COMPLETED",
            "createdAt":"2026-03-06T09:05:00Z","completedAt":"2026-03-06T09:40:00Z","conversationId":"conv-001","posts":[
            {"platform":"facebook","user":{"name":"Harbour Friends"},"status":"SUCCESS","postUrl":"https:\/\/www.facebook.com\/p\/1",
             "content":{"text":"Join us at the town hall on Friday at 6 pm.","media":[{"type":"image","url":")" + origin + R"(/media/ok.png"}]}},
            {"platform":"instagram","user":{"name":"Harbour Friends"},"status":"SUCCESS","content":{"text":"See you there!","mediaUrl":")" + origin + R"(/media/broken.png"}},
            {"platform":"twitter","user":{"name":"Trevik Demo"},"status":"FAILED","error":"The platform refused the post: the account needs to sign in again.",
             "content":{"text":"Friday, 6 pm, town hall."}}]})"),
                        QStringLiteral("conv-001"));
        QTRY_COMPARE(c->view(), BroadcastSagaDetailController::View::Ready);
        KitHarness harness(r.m.rig.core());
        // The theme is chosen before the window is loaded, so the page is drawn in it from the
        // start.
        AppTheme::of(r.m.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load("color: AppTheme.bg", 900, 1400);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/broadcasts/BroadcastSagaDetailPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(c.get())}}));
        QVERIFY(made);
        auto* page = qobject_cast<QQuickItem*>(made.get());
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        QTRY_VERIFY(harness.item(QStringLiteral("sagaPost_2")));
        // The failure comes later than the card, so both the item's existence and its visibility
        // are polled; the first half guards the second against a null item.
        QTRY_VERIFY(harness.item(QStringLiteral("postPictureFailed")) && harness.item(QStringLiteral("postPictureFailed"))->isVisible());
        QVERIFY(harness.item(QStringLiteral("viewConversation"))->isVisible());
        QVERIFY(harness.item(QStringLiteral("postError")));
        // A null image means the shot was not made and fails the test. Each theme has its own file
        // name, so the second row does not overwrite the first.
        QVERIFY(!saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("broadcast_saga_dark.png") : QStringLiteral("broadcast_saga_light.png"))
                     .isNull());
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

// The class is declared in this source file, so moc's output is included right after it; without
// that its meta-object would be undefined at link time.
MORVANE_TEST(BroadcastSagaTest)
#include "broadcast_saga_tests.moc"
