/*
 * Checks the layers the rest of the app stands on: stored preferences and credentials, the data
 * cache, the file log and its upload, paging, error texts, configuration and wire enums. Tests
 * that need storage, a clock or a server build their own TestEnv, whose clock moves when told to
 * and whose server answers on loopback, so ages and time stamps can be compared exactly. The cache
 * tests hand in small coroutines as the fetch, one that yields a value and one that throws, to
 * tell a stored value from a fetched one. Base URL overrides are process-wide, so tests that
 * change them put them back.
 */
#include "foundation_tests.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "models/api_enums.h"
#include "models/pagination/pagination_models.h"
#include "net/dio_client.h"
#include "app/connectivity_service.h"
#include "storage/data_cache.h"
#include "services/log_upload_service.h"
#include "storage/file_logger.h"
#include "net/error_translator.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Takes the value by copy, so it lives in the coroutine frame and does not depend on the caller's
// argument.
QCoro::Task<Json> valueTask(Json value) { co_return value; }

// The co_return after the throw is what makes this a coroutine. Without it the exception would
// leave at the call, before there is a task; with it the task carries the exception to whoever
// awaits it.
QCoro::Task<Json> failingTask()
{
    throw std::runtime_error("offline");
    co_return Json();
}

// Opening with WriteOnly truncates, so the text replaces what the file held before.
void writeLog(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A file that cannot be opened reads as empty, the same as one with no content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Status 0 means that no response arrived, as with a time-out, and the body is then ignored. A
// given body has to be valid JSON, because the parse result is dereferenced without a check.
HttpFailure failure(FailureKind kind, int status = 0, const char* body = nullptr)
{
    std::optional<HttpResponse> response;
    if (status) {
        HttpResponse r;
        r.statusCode = status;
        if (body) r.data = *json::parse(std::string_view(body));
        response = r;
    }
    return HttpFailure(kind, RequestOptions::get(QStringLiteral("/x")), response, QStringLiteral("failed"));
}

} // namespace

void PreferenceAndCredentialTest::typedRoundTrips()
{
    TestEnv env;
    auto& p = env.preferences();
    p.setBool(QStringLiteral("b"), true);
    // The number does not fit in 32 bits, so it comes back right only if the store keeps the full
    // 64.
    p.setInt(QStringLiteral("i"), 1700000000123);
    p.setDouble(QStringLiteral("d"), 1.1);
    // The key has the shape of a cache key, with colons, an equals sign and a slash. keys() below
    // has to return it exactly as written, since clearing by prefix compares such names.
    p.setString(QStringLiteral("all_user_tasks::p=1/x"), QStringLiteral("text"));
    // The comma inside the second item shows that the list is not stored as plain comma-joined
    // text: two items have to come back, not three.
    p.setStringList(QStringLiteral("l"), {QStringLiteral("a"), QStringLiteral("b,c")});
    QCOMPARE(p.getBool(QStringLiteral("b")), std::optional<bool>(true));
    QCOMPARE(p.getInt(QStringLiteral("i")), std::optional<qint64>(1700000000123));
    QCOMPARE(p.getDouble(QStringLiteral("d")), std::optional<double>(1.1));
    QCOMPARE(p.getString(QStringLiteral("all_user_tasks::p=1/x")), std::optional<QString>(QStringLiteral("text")));
    QCOMPARE(p.getStringList(QStringLiteral("l")).value(), QStringList({QStringLiteral("a"), QStringLiteral("b,c")}));
    // A read of another kind is none, not a converted value.
    QVERIFY(!p.getInt(QStringLiteral("b")));
    QVERIFY(!p.getString(QStringLiteral("missing")));
    QVERIFY(p.keys().contains(QStringLiteral("all_user_tasks::p=1/x")));
    p.remove(QStringLiteral("b"));
    QVERIFY(!p.contains(QStringLiteral("b")));
}

void PreferenceAndCredentialTest::credentialFailures()
{
    TestEnv env;
    await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("a")));
    // The token is written before the store starts failing, so the read below fails because of the
    // store and not because the token is missing.
    env.credentials().setFailing(true);
    QVERIFY_THROWS_EXCEPTION(CredentialStoreError, await(env.credentials().read(QStringLiteral("access_token"))));
    // The client treats an unreadable token as absent and still sends the request.
    env.services().http().init();
    env.server().route(QStringLiteral("GET"), QStringLiteral("/tasks"), loopback::Reply::json(200, "{}"));
    QCOMPARE(await(env.services().http().engine().get(QStringLiteral("/tasks"))).statusCode, 200);
    QVERIFY(!env.server().requests().last().hasHeader(QStringLiteral("Authorization")));
}

// With a limit of 300 s an entry is fresh while its age is below the limit: 299 is served from the
// cache, 300 already counts as stale.
void DataCacheTest::freshnessAtTheBoundary_data()
{
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("servedFromCache");
    QTest::newRow("299 s") << 299 << true;
    QTest::newRow("300 s") << 300 << false;
}

// The first call fills the cache with 1, the clock is moved by hand, and the second call offers 2.
// What comes back tells whether the stored or the fetched value was used.
void DataCacheTest::freshnessAtTheBoundary()
{
    QFETCH(int, ageSeconds);
    QFETCH(bool, servedFromCache);
    TestEnv env;
    QCOMPARE(await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("profile"), 300, [] { return valueTask(Json{{"v", 1}}); })),
             (Json{{"v", 1}}));
    env.clock().advance(std::chrono::seconds(ageSeconds));
    int fetches = 0;
    const Json got = await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("profile"), 300, [&fetches] {
        ++fetches;
        return valueTask(Json{{"v", 2}});
    }));
    // Both rows end with one fetch and 2 in the store. They differ in what the caller gets: at 299
    // s the old 1, with the fetch behind it, and at 300 s the fetched 2.
    const Json expected = servedFromCache ? Json{{"v", 1}} : Json{{"v", 2}};
    QCOMPARE(got, expected);
    // A hit still refreshes behind the caller's back.
    QCOMPARE(fetches, 1);
    // The cache keeps the JSON text under the key plus _data, and its stamp under the key plus
    // _data_time.
    QCOMPARE(env.preferences().getString(QStringLiteral("profile_data")).value(), QStringLiteral(R"({"v":2})"));
}

void DataCacheTest::listItemByItem_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("empty") << QByteArray("[]");
    QTest::newRow("blank inside") << QByteArray(" [ \n] ");
    // The texts hold closing brackets, commas, an escaped quote and an escaped backslash right
    // before the closing quote. A scan that counted brackets inside texts, or took that last quote
    // for an escaped one, would cut the items in the wrong place.
    QTest::newRow("brackets and quotes in texts") << QByteArray(R"( [ {"a":"x]},{\"y\\"} , [1,[2,{}]], "q\"]", null,-1.5e3 ] )");
    // This row and the next are valid JSON but no list. The item reader then reports false and
    // passes on no item, even though both contain a bracketed part.
    QTest::newRow("a map") << QByteArray(R"({"a":[1]})");
    QTest::newRow("a text") << QByteArray(R"("[1]")");
    // From here on the texts are malformed, so both ways of reading have to fail with a TypeError.
    QTest::newRow("empty slot") << QByteArray("[1,,2]");
    QTest::newRow("trailing comma") << QByteArray("[1,]");
    QTest::newRow("unclosed") << QByteArray("[1,[2]");
    QTest::newRow("unclosed text") << QByteArray(R"(["a)");
    QTest::newRow("after the end") << QByteArray("[1] 2");
    QTest::newRow("bad item") << QByteArray("[1,tru]");
    QTest::newRow("closed by a brace") << QByteArray("[1}");
}

// A stored list read item by item gives what the whole read gives, and fails where it fails.
void DataCacheTest::listItemByItem()
{
    QFETCH(QByteArray, stored);
    TestEnv env;
    // Plants the row's text as a fresh cache entry. The forced fetch of 0 writes a current stamp,
    // then the data is overwritten directly, which allows text that is not valid JSON. It runs
    // before each read so that all of them start from the same entry.
    const auto keep = [&env, &stored] {
        await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return valueTask(Json(0)); }, true));
        env.preferences().setString(QStringLiteral("k_data"), QString::fromUtf8(stored));
    };
    keep();
    std::optional<Json> whole;
    try {
        // The fetch fails, so a value here can come from the stored text alone. A TypeError leaves
        // whole without a value, which marks the row as unreadable; another exception would end
        // the test.
        whole = await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return failingTask(); }));
    } catch (const json::TypeError&) {
    }
    keep();
    Json items = Json::array();
    const auto reading = [&env, &items] {
        return DataCache::getOrFetchEach(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return failingTask(); },
                                         [&items](Json& item) { items.push_back(item); });
    };
    if (!whole) {
        QVERIFY_THROWS_EXCEPTION(json::TypeError, await(reading()));
        return;
    }
    const bool list = await(reading());
    // The returned flag says whether the stored value was a list. For {"a":[1]} it is false and
    // items stays an empty array.
    QCOMPARE(list, whole->is_array());
    QCOMPARE(items, whole->is_array() ? *whole : Json::array());

    // What the reader of an item throws comes out once the whole text was read.
    if (whole->empty() || !whole->is_array()) return;
    keep();
    int read = 0;
    // The counter shows that reading stops handing out items after the first exception: a list of
    // five still gives a count of 1. The task is move-only, so it is moved into await().
    auto throwing = DataCache::getOrFetchEach(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return failingTask(); }, [&read](Json&) {
        ++read;
        throw std::runtime_error("unreadable");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(std::move(throwing)));
    QCOMPARE(read, 1);
}

void DataCacheTest::forceRefreshAndFailures()
{
    TestEnv env;
    await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return valueTask(Json("a")); }));
    // The stored "a" has an age of 0 s and would be served. The trailing true skips it, so the
    // caller waits for "b" and gets it.
    QCOMPARE(await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return valueTask(Json("b")); }, true)), Json("b"));
    const auto stamp = env.preferences().getInt(QStringLiteral("k_data_time"));
    // The clock moves on so that a stamp rewritten by the failing refresh would differ from the
    // one kept above.
    env.clock().advance(10s);
    // A failing background fetch leaves value and stamp alone.
    QCOMPARE(await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return failingTask(); })), Json("b"));
    QCOMPARE(env.preferences().getInt(QStringLiteral("k_data_time")), stamp);
    // A failing blocking fetch reaches the caller.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("other"), 300, [] { return failingTask(); })));
    // Data without its stamp is a miss.
    env.preferences().remove(QStringLiteral("k_data_time"));
    // The text of "b" is still stored, but without a stamp its age is unknown, so the fetched "c"
    // is returned.
    QCOMPARE(await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return valueTask(Json("c")); })), Json("c"));
}

void DataCacheTest::clearing()
{
    TestEnv env;
    for (const char* key : {"all_user_tasks::p=1::flat=0::t=", "all_user_tasks::p=2::flat=1::t=x", "profile"}) {
        await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QString::fromLatin1(key), 300, [] { return valueTask(Json(1)); }));
    }
    // Ends like a cache entry but has no stamp beside it. It has to outlive both the clearing by
    // prefix and the clearing of the whole cache.
    env.preferences().setString(QStringLiteral("user_data"), QStringLiteral("{}"));
    DataCache::clearByPrefix(env.preferences(), QStringLiteral("all_user_tasks::"));
    QStringList keys = env.preferences().keys();
    // Sorted because the comparison should not depend on the order in which the store lists its
    // keys.
    keys.sort();
    QCOMPARE(keys, QStringList({QStringLiteral("profile_data"), QStringLiteral("profile_data_time"), QStringLiteral("user_data")}));
    DataCache::clearAll(env.preferences());
    QCOMPARE(env.preferences().keys(), QStringList({QStringLiteral("user_data")}));
}

void DataCacheTest::refreshStartedBeforeAClearWritesNothing()
{
    TestEnv env;
    // The delay keeps the background refresh waiting for its reply while the entry is cleared.
    env.server().route(QStringLiteral("GET"), QStringLiteral("/slow"), loopback::Reply::json(200, "2").withDelay(100));
    env.services().http().init();
    await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, [] { return valueTask(Json(1)); }));
    // The background refresh stores (or not) in the same step that ends its fetch.
    bool fetched = false;
    // fetched is captured by reference and set after the reply, so the test has to stay alive
    // until the fetch has ended; the polling below sees to that.
    const auto slowFetch = [&fetched, &http = env.services().http()]() -> QCoro::Task<Json> {
        HttpResponse r = co_await http.engine().get(QStringLiteral("/slow"));
        fetched = true;
        co_return r.data;
    };
    // The entry is fresh, so the stored 1 comes back while the slow fetch is still under way.
    QCOMPARE(await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("k"), 300, slowFetch)), Json(1));
    DataCache::clear(env.preferences(), QStringLiteral("k"));
    // Proves that the refresh did send its request. Otherwise the missing entry at the end could
    // simply mean that nothing was fetched.
    QVERIFY(env.server().waitForRequests(1));
    QTRY_VERIFY(fetched);
    // A refresh that ignored the clear would have stored 2 here.
    QVERIFY(!env.preferences().contains(QStringLiteral("k_data")));
}

void FileLoggerTest::linesInCallOrder()
{
    TestEnv env;
    const FileLogger& log = *env.services().fileLog();
    log.log(QStringLiteral("[MAIN] one"));
    env.clock().advance(1500ms);
    log.log(QStringLiteral("[MAIN] two"));
    const QStringList lines = env.logLines();
    QCOMPARE(lines.size(), 2);
    // The clock now stands 1500 ms after the first line was written, so that much is taken off to
    // get its stamp.
    QCOMPARE(lines[0], QStringLiteral("[") + env.clock().now().addMSecs(-1500).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                           + QStringLiteral("] [MAIN] one"));
    QVERIFY(lines[1].endsWith(QLatin1String("] [MAIN] two")));
    // The name is the user's id, then day, month, two-digit year and time: 4 March 2026 at
    // 09:05:07 gives 040326090507.
    QCOMPARE(FileLogger::uploadName(QStringLiteral("u1"), QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7))),
             QStringLiteral("u1-040326090507.log"));
}

// Each root writes to its own folder on its own clock: a nested root neither takes the outer
// one's lines nor, when it ends, sends them elsewhere.
void FileLoggerTest::nestedRootKeepsItsOwnLog()
{
    TestEnv outer;
    outer.services().http().init();
    outer.server().route(QStringLiteral("GET"), QStringLiteral("/ping"), loopback::Reply::json(200, "{}"));
    {
        TestEnv inner;
        // Five hours apart, the two clocks give different stamps, so a line stamped by the wrong
        // root would fail the prefix check below.
        inner.clock().advance(std::chrono::hours(5));
        inner.services().fileLog()->log(QStringLiteral("[MAIN] inner"));
        outer.services().fileLog()->log(QStringLiteral("[MAIN] outer, nested"));
        QCOMPARE(inner.logLines().size(), 1);
        QVERIFY(inner.logLines().first().endsWith(QLatin1String("] [MAIN] inner")));
    }
    // Sent after the inner root has ended, so its request and response lines show that the outer
    // log still receives them.
    await(outer.services().http().engine().get(QStringLiteral("/ping")));
    // The outer clock is not moved in this test, so one stamp fits each of its lines.
    const QString stamp = QLatin1Char('[') + outer.clock().now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
        + QStringLiteral("] ");
    const QStringList lines = outer.logLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), stamp + QStringLiteral("[MAIN] outer, nested"));
    for (const QString& line : lines) QVERIFY2(line.startsWith(stamp), qPrintable(line));
    QCOMPARE(lines.filter(QStringLiteral("[REQUEST] GET ")).filter(QStringLiteral("/ping")).size(), 1);
    // The pattern skips the origin, whose port is the server's own, and is anchored at the end so
    // that the line has to finish with the status.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("\\[RESPONSE\\] GET \\S+/ping - 200$"))).size(), 1);
    QVERIFY(lines.filter(QStringLiteral("[MAIN] inner")).isEmpty());
}

// A nested env points the base URLs at its own server while it lives and, when it ends, puts
// back the outer env's: what the outer root asks for afterwards still reaches the outer server.
void FileLoggerTest::nestedEnvPutsBackTheOuterBaseUrls()
{
    TestEnv outer;
    outer.server().route(QStringLiteral("GET"), QStringLiteral("/ping"), loopback::Reply::json(200, "{}"));
    // Taken before the inner env exists, to compare with what is in force after it ends.
    const QString outerApi = EnvConfig::apiBaseUrl();
    QCOMPARE(outerApi, outer.server().origin());
    {
        TestEnv inner;
        QCOMPARE(EnvConfig::apiBaseUrl(), inner.server().origin());
    }
    QCOMPARE(EnvConfig::apiBaseUrl(), outerApi);
    // The client is first set up after the inner env has gone, so the request below runs on the
    // restored base URL.
    outer.services().http().init();
    await(outer.services().http().engine().get(QStringLiteral("/ping")));
    QCOMPARE(outer.server().count(QStringLiteral("GET"), QStringLiteral("/ping")), 1);
}

void FileLoggerTest::uploadPaths()
{
    TestEnv env;
    env.services().http().init();
    // There is no log file yet. The upload has to fail before it sends anything, which the request
    // count of 0 confirms.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(LogUploadService::uploadLogFileToBackend(env.services().fileLog(), env.services().http(),
                                                                                                env.credentials(), env.clock().now())));
    QCOMPARE(env.server().requests().size(), 0);

    writeLog(env.logPath(), "[x] line\n");
    env.server().route(QStringLiteral("POST"), QStringLiteral("/upload/system-logs"), loopback::Reply::json(200, "{}"));
    await(LogUploadService::uploadLogFileToBackend(env.services().fileLog(), env.services().http(), env.credentials(), env.clock().now()));
    const auto upload = env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/upload/system-logs")).first();
    QVERIFY(upload.body.contains("[x] line\n"));
    // No user id is stored in this environment, so both the file name and the userId field fall
    // back to unknown.
    QVERIFY(upload.body.contains("filename=\"unknown-"));
    // In a multipart body an empty line separates a part's headers from its value, so this matches
    // the whole value and not just a beginning.
    QVERIFY(upload.body.contains("name=\"userId\"\r\n\r\nunknown\r\n"));
    QVERIFY(upload.body.contains("name=\"logType\"\r\n\r\ndebug\r\n"));
    // The upload works from a separate file, which has to be gone once the server has accepted it.
    QVERIFY(!QFile::exists(env.services().fileLog()->uploadFilePath()));
    // The log starts afresh; only the upload's own request lines are in it.
    QVERIFY(!readFile(env.logPath()).contains("[x] line"));
}

void FileLoggerTest::uploadFailureKeepsEveryLine()
{
    TestEnv env;
    env.services().http().init();
    writeLog(env.logPath(), "[x] before\n");
    env.server().route(QStringLiteral("POST"), QStringLiteral("/upload/system-logs"), loopback::Reply::json(500, "{}"));
    // Caught by hand because the message has to be compared as well as the type.
    try {
        await(LogUploadService::uploadLogFileToBackend(env.services().fileLog(), env.services().http(), env.credentials(), env.clock().now()));
        QFAIL("a 500 must fail the upload");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Upload failed with status code: 500"));
    }
    const QByteArray log = readFile(env.logPath());
    // The old lines come first, then those written while the upload ran.
    QVERIFY(log.startsWith("[x] before\n"));
    QVERIFY(log.contains("[REQUEST] POST"));
    // The separate upload file goes after a failure too, with its lines back at the start of the
    // log.
    QVERIFY(!QFile::exists(env.services().fileLog()->uploadFilePath()));
}

void PaginationTest::replyShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("items");
    // 45 items at 20 a page make 3 pages, rounded up, and page 2 of 3 has a next one.
    QTest::newRow("envelope with flat fields")
        << QByteArray(R"({"status":"success","data":{"items":[1,2,3],"total":45,"limit":20,"page":2}})")
        << "PaginationMeta(page: 2/3, items: 45, hasNext: true)" << 3;
    QTest::newRow("limit as text") << QByteArray(R"({"items":[],"pagination":{"limit":"10"}})")
                                   << "PaginationMeta(page: 1/0, items: 0, hasNext: false)" << 0;
    QTest::newRow("empty items, no paging") << QByteArray(R"({"items":[]})")
                                            << "PaginationMeta(page: 1/0, items: 0, hasNext: false)" << 0;
    // A limit of 0 gives 0 pages instead of a division by zero, yet with 5 items in total there is
    // still a next page.
    QTest::newRow("limit 0") << QByteArray(R"({"items":[1],"limit":0,"total":5})")
                             << "PaginationMeta(page: 1/0, items: 5, hasNext: true)" << 1;
    // A list without an object around it yields no items, not two.
    QTest::newRow("bare list") << QByteArray(R"([1,2])") << "PaginationMeta(page: 1/0, items: 0, hasNext: false)" << 0;
    QTest::newRow("hasMore wins") << QByteArray(R"({"items":[1],"pagination":{"page":1,"hasMore":true,"hasNext":false}})")
                                  << "PaginationMeta(page: 1/0, items: 0, hasNext: true)" << 1;
    // With neither a pagination map nor flat fields the counts come from the list itself: 2 items
    // on 1 page.
    QTest::newRow("no pagination map") << QByteArray(R"({"data":{"items":[1,2]},"metadata":{"a":1}})")
                                       << "PaginationMeta(page: 1/1, items: 2, hasNext: false)" << 2;
}

void PaginationTest::replyShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(int, items);
    const Json extracted = pagination::extractData(*json::parse(body));
    const auto page = PaginatedResponse<int>::fromJson(extracted, [](const Json& j) { return j.get<int>(); });
    QCOMPARE(page.pagination.toString(), expected);
    QCOMPARE(page.items.size(), items);
    // toString() shows neither the limit nor hasPrevious, so the two rows that are about them
    // check the fields directly.
    if (QByteArray(QTest::currentDataTag()) == "limit as text") QCOMPARE(page.pagination.limit, 10);
    if (QByteArray(QTest::currentDataTag()) == "envelope with flat fields") QVERIFY(page.pagination.hasPrevious);
}

// A limit given as text is accepted in the table above, but a page given as text is an error, and
// so is a hasNext that is no boolean.
void PaginationTest::wrongKindsFail()
{
    const auto decode = [](const Json& j) { return j.get<int>(); };
    for (const char* body : {R"({"items":{"a":1}})", R"({"items":[],"pagination":{"page":"2"}})",
                             R"({"items":[],"pagination":{"hasNext":"yes"}})"}) {
        QVERIFY_THROWS_EXCEPTION(json::TypeError,
                                 PaginatedResponse<int>::fromJson(pagination::extractData(*json::parse(std::string_view(body))), decode));
    }
    // Kept out of the loop because a flat total of the wrong kind already fails in extractData(),
    // before the page is decoded.
    QVERIFY_THROWS_EXCEPTION(json::TypeError, pagination::extractData(*json::parse(std::string_view(R"({"items":[],"total":"4"})"))));
}

// Reading accepts hasMore, writing uses hasNext. hasPrevious is not in the input and follows from
// page 2. Comparing the dumped text also fixes the order of the keys.
void PaginationTest::writesHasNext()
{
    const PaginationMeta meta = PaginationMeta::fromJson(*json::parse(std::string_view(R"({"page":2,"limit":5,"hasMore":true})")));
    QCOMPARE(json::dumpQ(meta.toJson()),
             QStringLiteral(R"({"page":2,"limit":5,"total":0,"totalPages":0,"hasNext":true,"hasPrevious":true})"));
    QCOMPARE((PaginationParams{3, 50}).toQueryParams().value(QStringLiteral("page")), QStringLiteral("3"));
}

// Rows with status 0 have no response and are decided by the failure kind. For the others a known
// code in the body comes first, then the status, then the texts the server sent.
void ErrorTranslationTest::table_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cta");
    const int bad = int(FailureKind::badResponse);
    // The text in the what column is worked into the title. Where it is empty and no more specific
    // title applies, the general one is used.
    QTest::newRow("receive time-out") << int(FailureKind::receiveTimeout) << 0 << QByteArray() << "your pipeline"
                                      << "I had trouble loading your pipeline"
                                      << "That took too long to come back. Check your connection and try again." << int(FriendlyErrorCta::retry);
    QTest::newRow("bad certificate") << int(FailureKind::badCertificate) << 0 << QByteArray() << "" << "Something went wrong"
                                     << "I couldn't make a safe connection just now. Try again in a moment." << int(FriendlyErrorCta::retry);
    QTest::newRow("cancel") << int(FailureKind::cancel) << 0 << QByteArray() << "" << "Something went wrong"
                            << "That got cancelled before it finished. Try again when you are ready." << int(FriendlyErrorCta::retry);
    QTest::newRow("connection") << int(FailureKind::connectionError) << 0 << QByteArray() << "" << "Something went wrong"
                                << "I couldn't get through just now. Check your connection and try again in a moment."
                                << int(FriendlyErrorCta::retry);
    // The provider's key is shown as words, in the title as well as in the message.
    QTest::newRow("oauth expired") << bad << 400 << QByteArray(R"({"code":"OAUTH_EXPIRED","provider":"google_ads"})") << ""
                                   << "I lost my connection to Google Ads"
                                   << "Reconnect Google Ads and I'll pick up right where I left off." << int(FriendlyErrorCta::reconnect);
    // The code outranks the status: a plain 401 asks for a new sign-in, this one for reconnecting
    // the account.
    QTest::newRow("token revoked, no provider") << bad << 401 << QByteArray(R"({"code":"TOKEN_REVOKED"})") << ""
                                                << "I lost my connection to that account"
                                                << "Reconnect that account and I'll pick up right where I left off."
                                                << int(FriendlyErrorCta::reconnect);
    // Codes are matched with their case, so this one is unknown and the row ends in the general
    // text for a 400.
    QTest::newRow("code in lower case") << bad << 400 << QByteArray(R"({"code":"oauth_expired"})") << "" << "Something went wrong"
                                        << "Something went wrong. Please try again." << int(FriendlyErrorCta::retry);
    QTest::newRow("rate limited") << bad << 400 << QByteArray(R"({"code":"RATE_LIMITED"})") << "" << "Something went wrong"
                                  << "We've hit a busy patch. Give it a moment and try again." << int(FriendlyErrorCta::retry);
    QTest::newRow("401") << bad << 401 << QByteArray() << "" << "Please sign in again"
                         << "Your session has timed out. Sign in again to pick up where you left off." << int(FriendlyErrorCta::signIn);
    QTest::newRow("403") << bad << 403 << QByteArray() << "" << "You don't have access to this"
                         << "This isn't available on your account. If that seems wrong, let the team know." << int(FriendlyErrorCta::none);
    // The server's own message is shown for a 404, but not for the 503 below, where the app's text
    // replaces it.
    QTest::newRow("404 with message") << bad << 404 << QByteArray(R"({"message":"No such goal"})") << "" << "Something went wrong"
                                      << "No such goal" << int(FriendlyErrorCta::none);
    QTest::newRow("409") << bad << 409 << QByteArray() << "" << "Something went wrong" << "That already exists." << int(FriendlyErrorCta::none);
    QTest::newRow("429") << bad << 429 << QByteArray() << "" << "Something went wrong"
                         << "We've hit a busy patch. Give it a moment and try again." << int(FriendlyErrorCta::retry);
    QTest::newRow("503 ignores the message") << bad << 503 << QByteArray(R"({"message":"db down"})") << "" << "Something went wrong"
                                             << "Something went wrong on my end. Give it a moment and try again." << int(FriendlyErrorCta::retry);
    // A message of blanks counts as missing, and the error field is used in its place.
    QTest::newRow("blank message, error text") << bad << 400 << QByteArray(R"({"message":"   ","error":"Bad input"})") << ""
                                               << "Something went wrong" << "Bad input" << int(FriendlyErrorCta::retry);
}

void ErrorTranslationTest::table()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, what);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(int, cta);
    // An empty body is passed as null, so the response is built without parsed data instead of
    // parsing an empty text.
    const HttpFailure f = failure(static_cast<FailureKind>(kind), status, body.isEmpty() ? nullptr : body.constData());
    const FriendlyError e = translateError(f, what);
    QCOMPARE(e.title, title);
    QCOMPARE(e.message, message);
    QCOMPARE(int(e.cta), cta);
    // The short form has to give the same message as the full translation.
    QCOMPARE(friendlyErrorMessage(f, what), message);
}

// An exception that is no HttpFailure gets a fixed text of its own; its own message, "bad shape",
// does not reach the user.
void ErrorTranslationTest::notAnHttpFailure()
{
    const FriendlyError e = translateError(std::make_exception_ptr(json::TypeError("bad shape")));
    QCOMPARE(e.message, QStringLiteral("Something went wrong on my end. Give it another try in a moment."));
    QCOMPARE(e.cta, FriendlyErrorCta::retry);
}

void ConfigAndEnumsTest::environments()
{
    using Environment = EnvConfig::Environment;
    // An override left in place would win over the environments compared below, so it is cleared
    // first.
    EnvConfig::clearTestOverrides();
    const QString productionAuth = QStringLiteral(MORVANE_PROD_AUTH_URL);
    // In development and local the port decides the address on localhost and the production
    // address is ignored; in production that address is returned as it stands.
    QCOMPARE(EnvConfig::resolveUrl(EnvConfig::aiPort, productionAuth, Environment::development), QStringLiteral("http://localhost:9996"));
    QCOMPARE(EnvConfig::resolveUrl(EnvConfig::authPort, productionAuth, Environment::local), QStringLiteral("http://localhost:9998"));
    QCOMPARE(EnvConfig::nameOf(Environment::development), QStringLiteral("DEV"));
    QVERIFY(EnvConfig::isProduction(Environment::production));
    QCOMPARE(EnvConfig::resolveUrl(EnvConfig::authPort, productionAuth, Environment::production), productionAuth);
    QCOMPARE(EnvConfig::nameOf(Environment::production), QStringLiteral("PROD"));
    // A test's origin wins in every environment.
    EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1"));
    QCOMPARE(EnvConfig::resolveUrl(EnvConfig::authPort, productionAuth, Environment::production), QStringLiteral("http://127.0.0.1:1"));
    // Overrides outlive the test function, so later code would otherwise resolve to this address.
    EnvConfig::clearTestOverrides();
}

void ConfigAndEnumsTest::brand()
{
    const QString code = BrandConfig::codeOf(QStringLiteral("OSTREL"));
    QCOMPARE(code, QStringLiteral("ostrel"));
    QCOMPARE(BrandConfig::assetOf(code, QStringLiteral("monogram.svg")), QStringLiteral("assets/ostrel/monogram.svg"));
    QCOMPARE(BrandConfig::callbackUrlSchemeOf(code), QStringLiteral("ostrel-auth"));
    QCOMPARE(BrandConfig::displayNameFor(QStringLiteral("MORVANE")), QStringLiteral("Morvane"));
    // An unknown brand falls back to the Ostrel name.
    QCOMPARE(BrandConfig::displayNameFor(QStringLiteral("other")), QStringLiteral("Ostrel Trevik"));
    QCOMPARE(BrandConfig::appNameOf(code), QStringLiteral("Ostrel Trevik"));
}

void ConfigAndEnumsTest::wireEnums()
{
    // Wire names are matched with their case, and an unknown or absent one gives no value instead
    // of a default.
    QCOMPARE(StatusExtension::fromJson(QStringLiteral("completed")), std::nullopt);
    QCOMPARE(StatusExtension::fromJson(QStringLiteral("COMPLETED")), std::optional<Status>(Status::COMPLETED));
    QCOMPARE(ConversationSourceExtension::fromJson(std::nullopt), std::nullopt);
    QCOMPARE(describe(ConversationSource::USER_INITIATED), QStringLiteral("ConversationSource.USER_INITIATED"));
    // Walks the enum by number, which needs values without gaps from 0 and PROCESSING_FAILED as
    // the last one. An enumerator added after it would not be covered until the bound moves; the
    // loop below depends on OTHERS in the same way.
    for (int i = 0; i <= int(ContentProcessingStatus::PROCESSING_FAILED); ++i) {
        const auto v = static_cast<ContentProcessingStatus>(i);
        QCOMPARE(ContentProcessingStatusExtension::fromJson(ContentProcessingStatusExtension::toJson(v)), std::optional(v));
    }
    for (int i = 0; i <= int(ConversationSource::OTHERS); ++i) {
        const auto v = static_cast<ConversationSource>(i);
        QCOMPARE(ConversationSourceExtension::fromJson(ConversationSourceExtension::toJson(v)), std::optional(v));
    }
}

void ConfigAndEnumsTest::connectivityStates()
{
    // An empty list counts as disconnected, just like none by itself. One real connection
    // outweighs a none beside it.
    QVERIFY(ConnectivityService::isDisconnectedState({}));
    QVERIFY(ConnectivityService::isDisconnectedState({QStringLiteral("none")}));
    QVERIFY(!ConnectivityService::isDisconnectedState({QStringLiteral("wifi"), QStringLiteral("none")}));
}

MORVANE_TEST(PreferenceAndCredentialTest)
MORVANE_TEST(DataCacheTest)
MORVANE_TEST(FileLoggerTest)
MORVANE_TEST(PaginationTest)
MORVANE_TEST(ErrorTranslationTest)
MORVANE_TEST(ConfigAndEnumsTest)
