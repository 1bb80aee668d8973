/*
 * Drives the library and read page controllers against a loopback server with canned JSON,
 * covering loading, search, adding and navigation. LibraryRig supplies the services and the
 * callbacks: a push is recorded and answered with readResult, and a close is appended to the
 * test's list. Routes must be registered before a controller is built, because the rig's helpers
 * wait for its first load straight away. Two tests also show a controller in its QML page, and
 * detach it before they end.
 */
#include "support/kit_harness.h"
#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/memory/playbook_library_controllers.h"
#include "features/notes/note_client.h"
#include "net/dio_client.h"
#include "theme/app_theme.h"

#include <QTest>

using loopback::Reply;

namespace {
// Fields not passed keep their defaults, so a test names just what it relies on.
PlaybookLibraryEntry libraryEntry(const QString& tag, const QString& title, const QString& vertical, const QString& summary = {},
                                  bool imported = false)
{
    PlaybookLibraryEntry e;
    e.tag = tag;
    e.title = title;
    e.vertical = vertical;
    e.summary = summary;
    e.imported = imported;
    return e;
}

// Takes the JSON objects already joined by commas, without the brackets. An empty argument gives
// "items":[], a valid reply with no entries.
QByteArray libraryReply(const QByteArray& items) { return R"({"status":"success","data":{"items":[)" + items + "]}}"; }

// The entries differ where the tests need it: "misc" has an empty vertical while "loose" has no
// such key, and both must count as "Other". The word "tables" occurs in a summary alone, so a
// search that finds it has looked in the wrong field.
const QByteArray kLibrary = libraryReply(
    R"({"tag":"footfall","title":"Restaurant footfall","summary":"Watch the tables","vertical":"restaurant","imported":false},)"
    R"({"tag":"misc","title":"Thank-you notes","summary":"retail words here","vertical":"","imported":false},)"
    R"({"tag":"shelf","title":"Shelf check","summary":"","vertical":"food-and-beverage","imported":false},)"
    R"({"tag":"loose","title":"Loose ends","summary":"","imported":false})");

// env is declared first so that it outlives notes, which is built from its services. Controllers
// made here keep callbacks into the rig, so they must be destroyed before it; the tests ensure
// this by declaring them later.
struct LibraryRig {
    TestEnv env;
    std::unique_ptr<NoteClient> notes;
    QStringList pushed;
    QVariant pushedExtra;
    QVariant readResult; // what the read page "closes with"
    LibraryRig()
    {
        env.services().http().init();
        env.services().toasts().attachLayer();
        notes = std::make_unique<NoteClient>(env.services().http(), env.services().entityRefresh());
    }
    // Returns once the first load has ended. A timeout only logs a warning, so the test carries on
    // and fails at its own checks.
    std::unique_ptr<PlaybookLibraryController> library()
    {
        // The coroutine takes its arguments by value so that they live in its own frame. It never
        // waits, so the read page "closes" as soon as it is pushed, and readResult must be set
        // before open() is called.
        PlaybookLibraryController::Deps deps{*notes, env.services().toasts(), [this](QString location, QVariant extra) -> QCoro::Task<QVariant> {
                                                 pushed << location;
                                                 pushedExtra = extra;
                                                 co_return readResult;
                                             }};
        auto page = std::make_unique<PlaybookLibraryController>(std::move(deps));
        const PlaybookLibraryController* p = page.get();
        if (!QTest::qWaitFor([p] { return !p->loading(); }, 15000)) qWarning("no library");
        return page;
    }
    // The close callback writes through the closed pointer, so that list must outlive the returned
    // page. Passing no entry stands for a read page opened without the list's data.
    std::unique_ptr<PlaybookReadController> read(const QString& tag, std::optional<PlaybookLibraryEntry> entry, QVariantList* closed)
    {
        PlaybookReadController::Deps deps{*notes, env.services().toasts(), [closed](const QVariant& r) { closed->append(r); }};
        auto page = std::make_unique<PlaybookReadController>(std::move(deps), tag, std::move(entry));
        const PlaybookReadController* p = page.get();
        if (!QTest::qWaitFor([p] { return !p->loading(); }, 15000)) qWarning("no detail");
        return page;
    }
};

// The markdown an open chapter made, laid out and shown, or null.
QQuickItem* readChapterText(const KitHarness& harness, int index)
{
    QQuickItem* body = harness.item(QStringLiteral("playbookChapterBody_%1").arg(index));
    QQuickItem* doc = body ? findVisualItem(body, QStringLiteral("markdownText")) : nullptr;
    // Null covers a missing item, one without height and one off screen alike, so a null result
    // alone does not prove that the chapter was never made.
    return doc && doc->height() > 0 && shownOnScreen(doc) ? doc : nullptr;
}

// Keeps the order of the entries, so comparing tags checks the sorting as well as the selection.
QStringList tagsOf(const QList<PlaybookLibraryEntry>& entries)
{
    QStringList out;
    for (const PlaybookLibraryEntry& e : entries) out << e.tag;
    return out;
}
} // namespace

// Tests that use the server build their own LibraryRig, so request counts start from zero and
// include the first load.
class PlaybookLibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verticals()
    {
        QCOMPARE(playbook_library::verticalLabel("food-and-beverage"), QStringLiteral("Food And Beverage"));
        // A run of separators becomes a single blank, so "a__b" gives "A B" with no gap for the
        // empty part.
        QCOMPARE(playbook_library::verticalLabel("a__b"), QStringLiteral("A B"));
        QCOMPARE(playbook_library::verticalLabel(""), QStringLiteral("Other"));
        const QList<PlaybookLibraryEntry> entries{libraryEntry("1", "A", ""), libraryEntry("2", "B", "retail"), libraryEntry("3", "C", "growth"),
                                                  libraryEntry("4", "D", "retail")};
        // "retail" appears once although two entries have it, and the empty vertical moves to the
        // end although its entry is first.
        QCOMPARE(playbook_library::verticalOrder(entries), (QStringList{"retail", "growth", ""}));
        // An empty vertical is a real choice, not the lack of a filter: only entry 1 has none, so
        // only it comes back.
        QCOMPARE(tagsOf(playbook_library::filtered(entries, QString(), {})), QStringList{"1"});
    }

    // Search over the title and the raw vertical, never the summary; no match keeps the controls.
    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("tags");
        // Outer blanks and case are ignored, so this matches "Restaurant footfall".
        QTest::newRow("title") << " FOOTFALL " << QStringList{"footfall"};
        // The hyphen matters: the raw "food-and-beverage" contains "and-bev", while the label
        // "Food And Beverage" does not.
        QTest::newRow("raw vertical") << "and-bev" << QStringList{"shelf"};
        QTest::newRow("summary only") << "tables" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, tags);
        LibraryRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library"), Reply::json(200, kLibrary));
        auto page = rig.library();
        page->setSearchText(search);
        QCOMPARE(tagsOf(page->shown()), tags);
        QVERIFY(page->showsControls());
        // NoMatch means that entries exist but the search hides them. Empty is kept for a library
        // without entries, where the controls go away too.
        QCOMPARE(page->body(), tags.isEmpty() ? PlaybookLibraryController::Body::NoMatch : PlaybookLibraryController::Body::Grid);
        // "Other" comes last and shows exactly the entries without a vertical.
        page->setSearchText({});
        QCOMPARE(page->verticalItems().last().toMap().value("label").toString(), QStringLiteral("Other"));
        page->setVertical(QString());
        // The search was cleared above, so the vertical alone decides: "misc" and "loose" remain,
        // in library order.
        QCOMPARE(tagsOf(page->shown()), (QStringList{"misc", "loose"}));
    }

    // The grid, in both themes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        LibraryRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library"), Reply::json(200, kLibrary));
        auto page = rig.library();
        KitHarness harness(rig.env.services());
        // The theme is set before the QML loads, so the page is built in the right colours from
        // the start.
        AppTheme::of(rig.env.services()).setDark(dark);
        // The window starts with a null controller and the Loader stays off until one is set. The
        // page therefore never sees a missing controller.
        QQuickWindow* window = harness.load("property PlaybookLibraryController pageController: null\n"
                                            "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                            "  sourceComponent: PlaybookLibraryPage { controller: window.pageController } }",
                                            1280, 900, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        window->setProperty("pageController", QVariant::fromValue(page.get()));
        // Waits until a card is visible, as a picture taken earlier could show a page without its
        // grid.
        QTRY_VERIFY(harness.item(QStringLiteral("libraryCard_shelf")) && harness.item(QStringLiteral("libraryCard_shelf"))->isVisible());
        // Only the making of the picture is checked; its pixels are not compared with anything.
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_MEMORY_SHOTS_OUT),
                                             dark ? QStringLiteral("playbook_library_dark.png") : QStringLiteral("playbook_library_light.png"));
        QVERIFY(!image.isNull());
        // Null switches the Loader off. The wait below makes sure the page is gone while its
        // controller still exists.
        window->setProperty("pageController", QVariant::fromValue<PlaybookLibraryController*>(nullptr));
        QTRY_VERIFY(!harness.item(QStringLiteral("playbookLibraryPage")));
    }

    void emptyLibrary()
    {
        LibraryRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library"), Reply::json(200, libraryReply("")));
        auto page = rig.library();
        QCOMPARE(page->body(), PlaybookLibraryController::Body::Empty);
        QVERIFY(!page->showsControls());
    }

    // One add at a time; the added card shows "Added".
    void oneAddAtATime()
    {
        LibraryRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library"), Reply::json(200, kLibrary));
        // The delay keeps the first import under way while the second add() is called, which is
        // the case being tested.
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/notes/library/footfall/import"),
                               Reply::json(200, R"({"status":"success","data":{"id":"n9","title":"Restaurant footfall"}})").withDelay(150));
        auto page = rig.library();
        page->add(QStringLiteral("footfall"));
        // The flag must be up as soon as add() returns; otherwise a quick second call could slip
        // through.
        QVERIFY(page->adding());
        page->add(QStringLiteral("shelf"));
        QTRY_VERIFY(!page->adding());
        // The call for "shelf" is dropped, not queued to follow the first one.
        QCOMPARE(rig.env.server().count(QStringLiteral("POST"), QStringLiteral("/notes/library/shelf/import")), 0);
        // The library reply says false for this entry, so the flag can only have come from the
        // finished import.
        QVERIFY(page->entries().first().imported);
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("success|Added to your playbooks.|")));
    }

    // The read page: pushed with the entry, the tag one encoded segment; adding there and going
    // back reloads the library silently; going back without adding reloads nothing.
    void readPageRoundTrip_data()
    {
        QTest::addColumn<bool>("added");
        QTest::newRow("added") << true;
        QTest::newRow("not added") << false;
    }
    void readPageRoundTrip()
    {
        QFETCH(bool, added);
        LibraryRig rig;
        // The tag has a blank and a slash because both need encoding. A bare slash would split it
        // into two path segments.
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library"),
                               Reply::json(200, libraryReply(R"({"tag":"a b/c","title":"Odd tag","vertical":""})")));
        auto page = rig.library();
        rig.readResult = added;
        page->open(QStringLiteral("a b/c"));
        QTRY_COMPARE(rig.pushed, QStringList{QStringLiteral("/profile/playbooks/library/a%20b%2Fc")});
        QVERIFY(rig.pushedExtra.canConvert<PlaybookLibraryEntry>());
        // The first load counts as one request, and a reload after adding makes it two.
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/notes/library")), added ? 2 : 1);
        QVERIFY(settle());
        // When nothing was added, the count is already 1 and the check above passes at once.
        // Looking again after things settle catches a reload that starts late.
        QCOMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/notes/library")), added ? 2 : 1);

        // The read page asks for the tag as one segment, encoded once.
        rig.env.server().setFallback([](const loopback::Request&) -> std::optional<Reply> {
            // The same reply serves the detail request and the import that add() sends. Its title
            // is all blanks, which makes the page fall back to "Playbook", and with no vertical
            // from reply or entry the label is "Other".
            return Reply::json(200, R"({"status":"success","data":{"title":"  ","content":"## One\nbody"}})");
        });
        QVariantList closed;
        auto read = rig.read(QStringLiteral("a b/c"), std::nullopt, &closed);
        // Encoding twice would turn %20 into %2520 and ask for a different tag.
        QCOMPARE(rig.env.server().requests().last().target, QStringLiteral("/notes/library/a%20b%2Fc"));
        QCOMPARE(read->title(), QStringLiteral("Playbook"));
        QCOMPARE(read->verticalLabel(), QStringLiteral("Other"));
        if (added) {
            read->add();
            QTRY_VERIFY(read->imported());
        }
        read->back();
        // Closes exactly once and reports whether this visit added the playbook, the value that
        // the library uses to decide on a reload.
        QCOMPARE(closed, QVariantList{QVariant(added)});
    }

    // A long playbook on the read page makes only the chapters in view; the open ones stay open
    // while the list drops and makes them again.
    void readPageChapters()
    {
        // The doubled backslash leaves a literal \n in the bytes, which is the JSON escape; a raw
        // line break inside a JSON string would be invalid.
        QByteArray content = "# Long\\nWhy.";
        for (int i = 0; i < 60; ++i) content += "\\n## Step " + QByteArray::number(i) + "\\nDo thing " + QByteArray::number(i) + ".";
        LibraryRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library/long"),
                               Reply::json(200, R"({"status":"success","data":{"title":"Long","content":")" + content + R"("}})"));
        QVariantList closed;
        auto read = rig.read(QStringLiteral("long"), std::nullopt, &closed);
        KitHarness harness(rig.env.services());
        QQuickWindow* window = harness.load("property PlaybookReadController pageController: null\n"
                                            "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                            "  sourceComponent: PlaybookReadPage { controller: window.pageController } }",
                                            1280, 700, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        window->setProperty("pageController", QVariant::fromValue(read.get()));
        QTRY_VERIFY(readChapterText(harness, 0));
        QVERIFY(readChapterText(harness, 0)->property("plainText").toString().contains(QStringLiteral("Do thing 0.")));
        // The last of the 60 chapters lies far below the 700 pixel window, so the list has not
        // made its item yet.
        QVERIFY(!harness.item(QStringLiteral("playbookChapter_59")));
        QVERIFY(!harness.item(QStringLiteral("playbookChapterBody_1")) || !readChapterText(harness, 1));
        QVERIFY(tapItem(window, findVisualItem(harness.item(QStringLiteral("playbookChapter_1")), QStringLiteral("accordionHeader"))));
        QTRY_VERIFY(readChapterText(harness, 1));

        QQuickItem* list = harness.item(QStringLiteral("readChapters"));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(harness.item(QStringLiteral("playbookChapter_59")));
        // Chapter 0 must really be dropped before scrolling back. Otherwise the next check would
        // find the old item and prove nothing about remade ones.
        QTRY_VERIFY(!harness.item(QStringLiteral("playbookChapter_0")));
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        // Both chapters come back open without a tap, so the open state cannot live in the list
        // items, which were destroyed.
        QTRY_VERIFY(readChapterText(harness, 0) && readChapterText(harness, 1));
        // Chapter 2 was never tapped and must still be closed, which rules out chapters simply
        // opening whenever they are remade.
        QVERIFY(!harness.item(QStringLiteral("playbookChapterBody_2")) || !readChapterText(harness, 2));
        QVERIFY(harness.errors().isEmpty());
        window->setProperty("pageController", QVariant::fromValue<PlaybookReadController*>(nullptr));
        QTRY_VERIFY(!harness.item(QStringLiteral("playbookReadPage")));
    }

    void readPageStates()
    {
        LibraryRig rig;
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library/done"),
                               Reply::json(200, R"({"status":"success","data":{"title":" Done ","content":"text"}})"));
        QVariantList closed;
        // The entry and the reply disagree on purpose. The reply's title wins over "Listed" and is
        // trimmed to "Done", while the vertical and the imported flag, absent from the reply, come
        // from the entry.
        auto read = rig.read(QStringLiteral("done"), libraryEntry("done", "Listed", "retail", {}, true), &closed);
        QVERIFY(read->imported());
        QCOMPARE(read->title(), QStringLiteral("Done"));
        QCOMPARE(read->verticalLabel(), QStringLiteral("Retail"));
        read->add();
        QVERIFY(settle());
        // Adding a playbook that is already imported sends nothing. The count is taken after
        // settling so that a late request would show.
        QCOMPARE(rig.env.server().count(QStringLiteral("POST"), QStringLiteral("/notes/library/done/import")), 0);
    }
};

MORVANE_TEST(PlaybookLibraryTest)
#include "playbook_library_tests.moc"
