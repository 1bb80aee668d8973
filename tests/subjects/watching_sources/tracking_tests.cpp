// The tracked sources over the loopback server: a list reply in each of its four shapes, the
// removal per type (its path and body), the type words without an endpoint, the debug lines
// that never carry an item, the list page's title, reload and removal, and the add form's
// validation, bodies, leaving and refused types.

#include "subjects_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/subjects/tracker_pages.h"
#include "features/subjects/tracking_service.h"
#include "routing/page_registry.h"
#include "routing/router.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every "[TrackingService]" line from its making on.
class TrackingLines {
public:
    TrackingLines()
    {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&TrackingLines::handle);
    }
    ~TrackingLines()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    TrackingLines(const TrackingLines&) = delete;
    TrackingLines& operator=(const TrackingLines&) = delete;
    const QStringList& lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_lines && message.startsWith(u"[TrackingService]")) s_lines->append(message);
        if (s_previous) s_previous(type, context, message);
    }
    QStringList m_lines;
    static inline QStringList* s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// "title|message" of every toast.
QStringList trackingToasts(SubjectsRig& rig)
{
    ToastQueue& toasts = rig.core().toasts();
    const int titleRole = toasts.roleNames().key("title", -1);
    const int messageRole = toasts.roleNames().key("message", -1);
    QStringList out;
    for (int i = 0; i < toasts.rowCount(); ++i) {
        const QModelIndex at = toasts.index(i);
        out << toasts.data(at, titleRole).toString() + u'|' + toasts.data(at, messageRole).toString();
    }
    return out;
}

} // namespace

class TrackingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "names": the items' names; "meta": page/total/totalPages/hasNext.
    void listShapes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("meta");
        QTest::newRow("paged") << "youtube"
                               << QByteArray(R"({"data":{"items":[{"name":"A"},{"name":"B"}],"pagination":{"page":2,"limit":2,"total":9,"totalPages":5,"hasNext":true}}})")
                               << QStringList{"A", "B"} << "2/9/5/1";
        QTest::newRow("news feeds") << "news" << QByteArray(R"({"feeds":[{"name":"A"},{"name":"B"},{"name":"C"}]})")
                                    << QStringList{"A", "B", "C"} << "1/3/1/0";
        QTest::newRow("twitter data list") << "twitter" << QByteArray(R"({"data":[{"name":"A"}]})") << QStringList{"A"} << "1/1/1/0";
        QTest::newRow("youtube data list") << "youtube" << QByteArray(R"({"data":[{"name":"A"}]})") << QStringList{} << "1/0/1/0";
        QTest::newRow("bare list") << "reddit" << QByteArray(R"([{"name":"A"},{"name":"B"}])") << QStringList{"A", "B"} << "1/2/1/0";
        QTest::newRow("empty body") << "reddit" << QByteArray() << QStringList{} << "1/0/0/0";
        QTest::newRow("json text") << "reddit" << QByteArray(R"("nothing here")") << QStringList{} << "1/0/0/0";
    }
    void listShapes()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        QFETCH(QString, meta);
        TrackingLines lines;
        SubjectsRig rig;
        rig.server().route("GET", tracking::endpoint(type), body.isEmpty() ? loopback::Reply::empty(200) : loopback::Reply::json(200, body));
        const PaginatedResponse<Json> page = await(TrackingService::getTrackedItems(rig.core().http(), PaginationParams{1, 20}, type));
        QStringList got;
        for (const Json& item : page.items) got << tracking::displayName(item);
        QCOMPARE(got, names);
        const PaginationMeta& m = page.pagination;
        QCOMPARE(QStringLiteral("%1/%2/%3/%4").arg(m.page).arg(m.total).arg(m.totalPages).arg(m.hasNext ? 1 : 0), meta);
        QCOMPARE(rig.server().requests().first().path, tracking::endpoint(type));
        QCOMPARE(rig.server().requests().first().queryValue("page"), QStringLiteral("1"));
        QCOMPARE(rig.server().requests().first().queryValue("limit"), QStringLiteral("20"));
        // The lines name kinds, keys and counts, never an item's text.
        QVERIFY(!lines.lines().isEmpty());
        for (const QString& line : lines.lines()) QVERIFY2(!line.contains(u"\"name\""), qPrintable(line));
    }

    void malformedRepliesFail_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("feeds as text") << "news" << QByteArray(R"({"feeds":"x"})");
        QTest::newRow("an item that is a number") << "reddit" << QByteArray(R"([{"name":"A"},5])");
        QTest::newRow("twitter data as map") << "twitter" << QByteArray(R"({"data":null,"feeds":[]})");
    }
    void malformedRepliesFail()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        SubjectsRig rig;
        rig.server().route("GET", tracking::endpoint(type), loopback::Reply::json(200, body));
        bool threw = false;
        try {
            await(TrackingService::getTrackedItems(rig.core().http(), PaginationParams{}, type));
        } catch (const std::exception&) {
            threw = true;
        }
        // A twitter "data" of null is simply no items.
        QCOMPARE(threw, QByteArray(QTest::currentDataTag()) != "twitter data as map");
    }

    void removals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("news") << "news" << "f1" << "/tracking/news/feeds" << QByteArray(R"({"id":"f1"})");
        QTest::newRow("youtube") << "youtube" << "y1" << "/tracking/youtube/y1" << QByteArray(R"({"id":"y1"})");
        QTest::newRow("reddit") << "reddit" << "r1" << "/tracking/reddit/r1" << QByteArray();
        QTest::newRow("encoded id") << "facebook" << "a/b" << "/tracking/facebook/a%2Fb" << QByteArray();
    }
    void removals()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        SubjectsRig rig;
        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success"})"); });
        await(TrackingService::deleteTrackedItem(rig.core().http(), id, type));
        QCOMPARE(rig.server().requests().size(), 1);
        const loopback::Request& r = rig.server().requests().first();
        QCOMPARE(r.method, QStringLiteral("DELETE"));
        QCOMPARE(r.target, target);
        QCOMPARE(r.body, body);
    }

    void unknownTypes()
    {
        SubjectsRig rig;
        QString message;
        try {
            tracking::endpoint(QStringLiteral("foo"));
        } catch (const UnknownTrackerType& e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("Unknown tracker type: foo"));
        bool threw = false;
        try {
            await(TrackingService::deleteTrackedItem(rig.core().http(), QStringLiteral("x"), QStringLiteral("foo")));
        } catch (const UnknownTrackerType&) {
            threw = true;
        }
        QVERIFY(threw);
        // The form shows the message and sends nothing.
        TrackerFormPageModel form(QStringLiteral("foo"), rig.core().http(), nullptr, rig.core().toasts());
        QVERIFY(!form.known());
        QCOMPARE(form.unknownText(), QStringLiteral("Unknown tracker type: foo"));
        form.setName(QStringLiteral("A"));
        form.setUrl(QStringLiteral("https://host/a"));
        form.submit(true);
        QVERIFY(!form.saving());
        QVERIFY(settle());
        QVERIFY(rig.server().requests().isEmpty());
    }

    void itemsReadAndTitles()
    {
        QCOMPARE(tracking::itemId(Json::parse(R"({"_id":"x","id":null})")), QStringLiteral("x"));
        QCOMPARE(tracking::itemId(Json::parse(R"({"id":7})")), QStringLiteral("7"));
        QCOMPARE(tracking::itemId(Json::parse(R"({"name":"a"})")), QString());
        QCOMPARE(tracking::displayName(Json::parse(R"({"name":null,"screen_name":"jane","title":"T"})")), QStringLiteral("jane"));
        QCOMPARE(tracking::displayName(Json::parse(R"({"url":"u"})")), QStringLiteral("this item"));
        QCOMPARE(tracking::listTitle(QStringLiteral("youtube")), QStringLiteral("Youtube Tracker"));
        // The news card: the key fallbacks, "Unknown Feed", chips upper-cased only when present.
        const QVariantMap plain = tracker_rules::newsCardOf({{"name", "Local"}, {"url", "https://a/rss"}});
        QCOMPARE(plain.value("name").toString(), QStringLiteral("Local"));
        QCOMPARE(plain.value("address").toString(), QStringLiteral("https://a/rss"));
        QVERIFY(plain.value("type").toString().isEmpty() && plain.value("language").toString().isEmpty());
        QCOMPARE(tracker_rules::newsCardOf({{"url", "u"}}).value("name").toString(), QStringLiteral("Unknown Feed"));
        const QVariantMap chips = tracker_rules::newsCardOf({{"feedName", "F"}, {"type", "rss"}, {"feedLanguage", "en"}});
        QCOMPARE(chips.value("type").toString(), QStringLiteral("RSS"));
        QCOMPARE(chips.value("language").toString(), QStringLiteral("EN"));
    }

    void urlValidation_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::newRow("scheme, host, path") << "https://host/user" << true;
        QTest::newRow("no path") << "https://host" << false;
        QTest::newRow("handle") << "handle" << false;
        QTest::newRow("at handle") << "@handle" << false;
        QTest::newRow("lone path") << "/name" << true;
        QTest::newRow("spaces around") << "  https://host/user  " << true;
    }
    void urlValidation()
    {
        QFETCH(QString, url);
        QFETCH(bool, valid);
        QCOMPARE(tracker_rules::validUrl(url), valid);
        TestEnv env;
        ToastQueue toasts(env.clock());
        TrackerFormPageModel form(QStringLiteral("twitter"), env.services().http(), nullptr, toasts);
        form.setName(QStringLiteral("Jane"));
        form.setUrl(url);
        QCOMPARE(form.validate(true), valid);
        QCOMPARE(form.urlError(), valid ? QString() : QStringLiteral("Please enter a valid URL"));
    }

    void requiredFields_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("urlError");
        QTest::newRow("expanded") << true << "URL is required";
        QTest::newRow("compact") << false << "Twitter Profile/Handle URL is required";
    }
    void requiredFields()
    {
        QFETCH(bool, expanded);
        QFETCH(QString, urlError);
        TestEnv env;
        ToastQueue toasts(env.clock());
        TrackerFormPageModel form(QStringLiteral("twitter"), env.services().http(), nullptr, toasts);
        QVERIFY(form.nameError().isEmpty()); // nothing is checked before a submit
        form.setName(QStringLiteral("   "));
        form.setUrl(QStringLiteral(" "));
        QVERIFY(!form.validate(expanded));
        QCOMPARE(form.nameError(), QStringLiteral("Name is required"));
        QCOMPARE(form.urlError(), urlError);
    }

    void addBodies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("twitter") << "twitter" << "/tracking/twitter" << QByteArray("{\"username\":\"https://host/user\"}");
        QTest::newRow("facebook") << "facebook" << "/tracking/facebook" << QByteArray("{\"pageUrl\":\"https://host/user\"}");
        QTest::newRow("youtube") << "youtube" << "/tracking/youtube" << QByteArray("{\"channelUrl\":\"https://host/user\"}");
        QTest::newRow("reddit") << "reddit" << "/tracking/reddit" << QByteArray("{\"communityUrl\":\"https://host/user\"}");
        QTest::newRow("news") << "news" << "/tracking/news/feeds" << QByteArray("{\"name\":\"Jane\",\"url\":\"https://host/user\",\"description\":\"\"}");
    }
    void addBodies()
    {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        SubjectsRig rig;
        rig.server().route("POST", path, loopback::Reply::json(201, R"({"status":"success"})"));
        TrackerFormPageModel form(type, rig.core().http(), nullptr, rig.core().toasts());
        form.setName(QStringLiteral(" Jane "));
        form.setUrl(QStringLiteral(" https://host/user "));
        form.setDescription(QStringLiteral("   "));
        form.submit(true);
        QVERIFY(form.saving());
        QTRY_VERIFY_WITH_TIMEOUT(!form.saving(), 10000);
        QCOMPARE(rig.server().requestsTo("POST", path).size(), 1);
        QCOMPARE(rig.server().requestsTo("POST", path).first().body, body);
        QVERIFY(trackingToasts(rig).contains(
            QStringLiteral("Tracker added|New content will appear after the next refresh \u2014 usually within the hour.")));
    }

    void failedAddKeepsTheForm()
    {
        SubjectsRig rig;
        rig.server().route("POST", "/tracking/reddit", loopback::Reply::json(500, R"({"message":"no"})"));
        TrackerFormPageModel form(QStringLiteral("reddit"), rig.core().http(), &rig.router(), rig.core().toasts());
        form.setName(QStringLiteral("R"));
        form.setUrl(QStringLiteral("https://reddit.com/r/x"));
        form.submit(false);
        QTRY_VERIFY_WITH_TIMEOUT(trackingToasts(rig).contains(QStringLiteral("Failed to add tracker|Please try again.")), 10000);
        QVERIFY(!form.saving());
        QCOMPARE(form.url(), QStringLiteral("https://reddit.com/r/x"));
    }

    void unsavedChanges()
    {
        TestEnv env;
        ToastQueue toasts(env.clock());
        TrackerFormPageModel form(QStringLiteral("news"), env.services().http(), nullptr, toasts);
        QSignalSpy asked(&form, &TrackerFormPageModel::unsavedChangesAsked);
        QVERIFY(!form.hasUnsavedChanges());
        form.setName(QStringLiteral(" ")); // a lone space counts
        form.backPressed();
        QCOMPARE(asked.size(), 1);
        // "Save" there with an empty URL shows the message and stays.
        form.submit(true);
        QCOMPARE(form.urlError(), QStringLiteral("URL is required"));
        QVERIFY(!form.saving());
        // The last focus report wins, whichever field sent it.
        form.onFocusChange(true);
        form.onFocusChange(false);
        QVERIFY(!form.focused());
    }

    // The page types into the form's shared inputs: the checks, the unsaved question and the
    // request read what was typed there, and saving shows on them while the request runs.
    void formRunsOnItsInputs()
    {
        SubjectsRig rig;
        rig.server().route("POST", "/tracking/reddit", loopback::Reply::json(200, R"({"status":"success"})"));
        TrackerFormPageModel page(QStringLiteral("reddit"), rig.core().http(), nullptr, rig.core().toasts());
        TrackerFormController* form = page.form();
        QVERIFY(form);
        QCOMPARE(form->type(), QStringLiteral("reddit"));
        QVERIFY(!form->changedFromStart());
        QSignalSpy changed(&page, &TrackerFormPageModel::changed);
        form->setAddress(QStringLiteral("  https://www.reddit.com/r/chennai  "));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(page.url(), form->address());
        QVERIFY(page.hasUnsavedChanges());
        QVERIFY(!page.validate(true));
        QCOMPARE(page.nameError(), QStringLiteral("Name is required"));
        QCOMPARE(page.urlError(), QString());
        form->setName(QStringLiteral("Chennai"));
        page.submit(true);
        QVERIFY(form->saving());
        QVERIFY(page.saving());
        QTRY_VERIFY_WITH_TIMEOUT(!form->saving(), 10000);
        QCOMPARE(rig.server().requestsTo("POST", "/tracking/reddit").size(), 1);
        QCOMPARE(rig.server().requestsTo("POST", "/tracking/reddit").first().body,
                 QByteArray("{\"communityUrl\":\"https://www.reddit.com/r/chennai\"}"));
        // Focus reported by any field lands on the inputs the page's keyboard action reads.
        form->onFocusChange(true);
        QVERIFY(page.focused());
    }

    // The list over the routes: the form's answer, removals and their toasts.
    void listPage()
    {
        SubjectsRig rig;
        rig.server().route("GET", "/tracking/facebook", loopback::Reply::json(200, "{\"data\":{\"items\":[\n"
" {\"id\":\"p1\",\"name\":\"Dara for Mayor\"},{\"url\":\"https://facebook.com/x\"},{\"id\":\"p3\",\"title\":\"Locked\"}],\"pagination\":{\"page\":1,\"limit\":20,\"total\":3,\"totalPages\":1}}}"));
        rig.server().route("DELETE", "/tracking/facebook/p1", loopback::Reply::json(200, R"({"status":"success"})"));
        rig.server().route("DELETE", "/tracking/facebook/p3", loopback::Reply::json(409, R"({"message":"busy"})"));
        auto* list = rig.open<TrackerListController>(QStringLiteral("/profile/track/facebook"));
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("Facebook Tracker"));
        list->start();
        QTRY_COMPARE_WITH_TIMEOUT(list->list()->count(), 3, 10000);
        QCOMPARE(list->removeBody(1), QStringLiteral("Remove \"this item\" from tracking?"));
        // The tracked page's own page is not part of this rig: a tap opens nothing.
        QVERIFY(!list->open(0));
        // With it there, the tap hands it the type and the record it reads.
        QVariantMap opened;
        rig.core().made<PageRegistry>().add(QStringLiteral("TrackedPageDetailPage"), QUrl(),
                                            [&opened](const RouteState&, const QVariantMap& arguments) -> QObject* {
                                                opened = arguments;
                                                return new QObject;
                                            });
        QVERIFY(list->open(0));
        QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 10000);
        QCOMPARE(opened.value(QStringLiteral("type")).toString(), QStringLiteral("facebook"));
        QCOMPARE(opened.value(QStringLiteral("record")).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Dara for Mayor"));
        rig.router().closeTop(QVariant());
        QTRY_VERIFY_WITH_TIMEOUT(rig.top<TrackerListController>() == list, 10000);

        // An item without an id sends nothing.
        list->remove(1);
        QTRY_VERIFY_WITH_TIMEOUT(trackingToasts(rig).join(u'\n').contains(u"Failed to remove \"this item\""_qs), 10000);
        QCOMPARE(rig.server().count("DELETE", "/tracking/facebook/"), 0);

        list->remove(2);
        QTRY_VERIFY_WITH_TIMEOUT(trackingToasts(rig).join(u'\n').contains(u"Failed to remove \"Locked\""_qs), 10000);
        QCOMPARE(list->revision(), 0);

        list->remove(0);
        QTRY_VERIFY_WITH_TIMEOUT(trackingToasts(rig).join(u'\n').contains(u"Removed \"Dara for Mayor\" from tracking"_qs), 10000);
        QCOMPARE(list->revision(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.server().count("GET", "/tracking/facebook"), 2, 10000);

        // The form closed without adding reloads nothing; with a source added, page 1 again.
        list->openAdd();
        QTRY_VERIFY_WITH_TIMEOUT(rig.top<TrackerFormPageModel>(), 10000);
        rig.top<TrackerFormPageModel>()->leave();
        QTRY_VERIFY_WITH_TIMEOUT(rig.top<TrackerListController>() == list, 10000);
        QVERIFY(settle());
        QCOMPARE(list->revision(), 1);
        rig.server().route("POST", "/tracking/facebook", loopback::Reply::json(201, R"({"status":"success"})"));
        list->openAdd();
        QTRY_VERIFY_WITH_TIMEOUT(rig.top<TrackerFormPageModel>(), 10000);
        TrackerFormPageModel* form = rig.top<TrackerFormPageModel>();
        form->setName(QStringLiteral("Page"));
        form->setUrl(QStringLiteral("https://facebook.com/page"));
        form->submit(true);
        QTRY_COMPARE_WITH_TIMEOUT(list->revision(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.server().count("GET", "/tracking/facebook"), 3, 10000);
    }
};

MORVANE_TEST(TrackingTest)
#include "tracking_tests.moc"
