/*
 * Runs the playbook setup controller against a loopback HTTP server and checks how rules are
 * grouped, searched, edited, removed and drawn. Most tests follow one path: a PlaybooksRig is
 * built, serve() registers the /notes reply, open() makes the controller and waits until it has
 * left Loading, and then the test acts on the controller and reads its sections, the server's
 * request counts or the toasts. The reply has to be registered before open(), because making the
 * controller starts the read. The window tests load the QML page over the same controller and must
 * unload it before the controller goes. The label and row-model tests need no server.
 */
#include "support/kit_harness.h"
#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/memory/playbook_setup_rows.h"
#include "features/memory/playbooks_setup_controller.h"
#include "features/notes/note_client.h"
#include "net/dio_client.h"
#include "theme/app_theme.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using loopback::Reply;

namespace {
// Pastes its arguments into the JSON as they are. The content must already be escaped, which is
// why callers write "\\n" for a line break; playbookTags must be a whole JSON array; and a
// non-empty extra must begin with a comma, since it follows the last member directly.
QByteArray playbookNote(const QByteArray& id, const QByteArray& content, const QByteArray& playbookTags, const QByteArray& extra = {},
                        const QByteArray& updated = "2026-03-01T10:00:00Z")
{
    // The title is built from the id, so "a" becomes "Rule a". The search tests lean on this: the
    // word "rule" matches each note made here, and an id picks out a single one.
    return R"({"id":")" + id + R"(","title":"Rule )" + id + R"(","content":")" + content + R"(","tags":["playbook:x"],"isPrivate":false,)"
        R"("createdAt":"2026-02-01T10:00:00Z","updatedAt":")" + updated + R"(","playbookTags":)" + playbookTags + extra + "}";
}

// The pagination block is fixed: one page, no next one, and a total of 1 even when the list holds
// 40 notes. A test that needs a second page of notes can't get it from here.
QByteArray notesPage(const QList<QByteArray>& notes)
{
    QByteArray items;
    // The comma goes before each note but the first, so an empty list gives "items":[] and still
    // parses.
    for (const QByteArray& n : notes) items += (items.isEmpty() ? "" : ",") + n;
    return R"({"status":"success","data":{"items":[)" + items
        + R"(],"pagination":{"page":1,"limit":200,"total":1,"totalPages":1,"hasNext":false,"hasPrevious":false}}})";
}

// The controller from open() keeps references into this rig and a callback that captures its
// address. The rig must therefore be declared before the page, so that it is destroyed after it,
// and must not be moved.
struct PlaybooksRig {
    TestEnv env;
    FloatingComposerSession composer{env.services().frameSource()};
    // A pointer, because the client can only be built in the constructor body, once http().init()
    // has run.
    std::unique_ptr<NoteClient> notes;
    QStringList pushed;
    PlaybooksRig()
    {
        env.services().http().init();
        env.services().toasts().attachLayer();
        notes = std::make_unique<NoteClient>(env.services().http(), env.services().entityRefresh());
    }
    // The route goes on answering, so a later refetch gets the same notes again unless the test
    // registers another reply.
    void serve(const QList<QByteArray>& list)
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/notes"), Reply::json(200, notesPage(list)));
    }
    // Returns a controller that has finished its first read, whatever the result: the wait ends on
    // Ready, Empty or Error alike, so a test that needs one of them has to check it.
    std::unique_ptr<PlaybooksSetupController> open()
    {
        PlaybooksSetupController::Deps deps{*notes, env.services().entityRefresh(), env.services().toasts(), composer,
                                            [this](const QString& l) { pushed << l; }};
        auto page = std::make_unique<PlaybooksSetupController>(std::move(deps));
        const PlaybooksSetupController* p = page.get();
        // A timeout only prints a warning. The page is still returned, and the test then fails at
        // its own comparison, which says more about what is missing.
        if (!QTest::qWaitFor([p] { return p->view() != PageView::State::Loading; }, 15000)) qWarning("no answer");
        return page;
    }
};

// Items made with the same id and text differ in nothing set here, while another text changes each
// row. The row test uses this to tell a kept row from an edited one.
QList<PlaybookSetupItem> setupItems(const QStringList& ids, const QString& text = {})
{
    QList<PlaybookSetupItem> out;
    for (const QString& id : ids) {
        PlaybookSetupItem item;
        item.id = id;
        item.row.noteId = id;
        item.row.text = text;
        out << item;
    }
    return out;
}

QStringList idsOf(const QList<PlaybookSetupItem>& items)
{
    QStringList out;
    for (const PlaybookSetupItem& item : items) out << item.id;
    return out;
}

QStringList idsOf(const QList<PlaybookNoteEntry>& entries)
{
    QStringList out;
    for (const PlaybookNoteEntry& e : entries) out << e.note.id;
    return out;
}

// sections() hands out QVariants for QML; this unwraps them into typed copies, in list order. The
// copies don't follow later changes, so it has to be called again after each action.
QList<PlaybookSectionView> sectionsOf(const PlaybooksSetupController& page)
{
    QList<PlaybookSectionView> out;
    for (const QVariant& v : page.sections()) out << v.value<PlaybookSectionView>();
    return out;
}
} // namespace

class PlaybooksSetupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The buckets: the first line of work in tag order, else General; the first non-empty
    // bucket opens on its own.
    void buckets()
    {
        PlaybooksRig rig;
        // Rule "a" names two lines of work but is listed under retail only, so growth stays empty
        // and gets no section. That is why two sections are expected below, not three.
        rig.serve({playbookNote("a", "Greet", R"(["retail","growth"])"), playbookNote("b", "Plain", "[]"),
                   playbookNote("c", "Newer", R"(["retail"])", {}, "2026-03-03T10:00:00Z")});
        auto page = rig.open();
        // The newest rule comes first: "c" was updated on 3 March and "a" on 1 March, so "c" leads
        // although it was served last.
        QCOMPARE(idsOf(page->visibleEntries(QStringLiteral("retail"))), (QStringList{"c", "a"}));
        // The General bucket is asked for by its own key, not by its title. Rule "b" lands there
        // because its tag list is empty.
        QCOMPARE(idsOf(page->visibleEntries(QStringLiteral("__playbook:general__"))), QStringList{"b"});
        const QList<PlaybookSectionView> sections = sectionsOf(*page);
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].title, QStringLiteral("Retail"));
        QVERIFY(sections[0].expanded);
        QCOMPARE(sections[1].title, QStringLiteral("General"));
        QVERIFY(!sections[1].expanded);
    }

    // "  RULE " matches title or content in any case and combines with the category; filtering
    // opens every listed section, and the stored set shows again once it ends.
    void searchAndFilter()
    {
        PlaybooksRig rig;
        rig.serve({playbookNote("a", "Greet", R"(["retail"])"), playbookNote("b", "a rule here", "[]"), playbookNote("c", "other", R"(["growth"])")});
        auto page = rig.open();
        // Growth is the section that opened, although the retail rule was served first, so the
        // order of the sections doesn't follow the reply. The toggle leaves the stored set with
        // nothing expanded.
        page->toggleSection(QStringLiteral("growth")); // collapsed, as it opened on its own
        // The outer blanks must be dropped and the case ignored, or "  RULE " would match no
        // title.
        page->setSearchText(QStringLiteral("  RULE "));
        // Every title is "Rule <id>": all match.
        QCOMPARE(sectionsOf(*page).size(), 3);
        for (const PlaybookSectionView& s : sectionsOf(*page)) QVERIFY(s.expanded);
        page->setCategory(QStringLiteral("retail"));
        // The search text is still set here, so a rule has to pass both conditions. Only "a" is in
        // retail.
        QCOMPARE(sectionsOf(*page).size(), 1);
        QCOMPARE(page->categoryLabel(), QStringLiteral("Retail"));
        page->setSearchText(QStringLiteral("nothing like it"));
        // Rules exist but none is listed. The header stays in this case, unlike in removeLast(),
        // where no rule is left.
        QVERIFY(page->noMatch());
        QVERIFY(page->showsHeader());
        // Both the text and the category have to be cleared, since either one alone keeps the list
        // filtered.
        page->setSearchText({});
        page->setCategory({});
        QCOMPARE(page->categoryLabel(), QStringLiteral("All categories"));
        // Had the forced opening been written into the stored set, the sections would still be
        // expanded here. They are closed, as the toggle left them.
        for (const PlaybookSectionView& s : sectionsOf(*page)) QCOMPARE(s.expanded, false);
    }

    void labels()
    {
        QCOMPARE(playbooks_setup::platformLabel("tiktok"), QStringLiteral("TikTok"));
        QCOMPARE(playbooks_setup::platformLabel("x"), QStringLiteral("X"));
        // A name with nothing special in its spelling just gets a capital, while "tiktok" above
        // needs its inner capital too.
        QCOMPARE(playbooks_setup::platformLabel("mastodon"), QStringLiteral("Mastodon"));
        QCOMPARE(playbooks_setup::platformLabel(""), QString());
        // With neither date there is no line at all, not a label with a gap. With one date, the
        // wording depends on which end is given.
        QCOMPARE(playbooks_setup::validityLine(std::nullopt, std::nullopt), QString());
        QCOMPARE(playbooks_setup::validityLine(std::nullopt, QDateTime::fromString("2026-04-09T00:00:00Z", Qt::ISODate)),
                 QStringLiteral("Valid until 9 Apr 2026"));
        // In the zone the date carries: still the 5th, not the 4th of UTC.
        QCOMPARE(playbooks_setup::validityLine(QDateTime::fromString("2026-03-05T00:30:00+05:30", Qt::ISODate), std::nullopt),
                 QStringLiteral("Valid from 5 Mar 2026"));
    }

    // A temporary rule shows its validity; chapters, platforms and a subject without a name.
    void rows()
    {
        PlaybooksRig rig;
        // In these raw literals "\n" stays a backslash and an n, which is the JSON escape for a
        // line break. The content therefore reaches the parser as two lines, and "## Opening"
        // stands at the start of the first.
        rig.serve({R"({"id":"t","title":"Hours","content":"## Opening\nnine","tags":["playbook:temporary"],"isPrivate":false,)"
                   R"("createdAt":"2026-02-01T10:00:00Z","updatedAt":"2026-03-01T10:00:00Z","playbookTags":["x","linkedin"],)"
                   R"("subjectId":"s1","metadata":{"validity":{"until":"2026-04-09T00:00:00Z"}}})"});
        auto page = rig.open();
        const PlaybookRowView row = sectionsOf(*page).first().rows.first().value<PlaybookRowView>();
        QVERIFY(row.chaptered);
        QCOMPARE(row.validity, QStringLiteral("Valid until 9 Apr 2026"));
        // The platforms follow the tag order. For the tag "x" the row says "Twitter", while
        // platformLabel("x") gives "X": the two wordings are pinned separately, so a change to one
        // must not be assumed to reach the other.
        QCOMPARE(row.platforms, (QStringList{"Twitter", "LinkedIn"}));
        // The note has a subjectId but no name for it, so the row falls back to a general wording
        // instead of showing the raw id.
        QCOMPARE(row.subjectLabel, QStringLiteral("Linked to a person or topic"));
    }

    // Empty or unchanged text sends nothing; a change is saved in place; a goals-revision
    // change while editing keeps the editor's text.
    void editing()
    {
        PlaybooksRig rig;
        rig.serve({playbookNote("a", "Greet warmly", R"(["retail"])")});
        auto page = rig.open();
        page->startEditing(QStringLiteral("a"));
        QCOMPARE(page->editText(), QStringLiteral("Greet warmly"));
        // Only the outer blanks differ from the stored text, so after trimming nothing has
        // changed.
        page->setEditText(QStringLiteral("  Greet warmly  "));
        page->saveEdit();
        // Compared at once, without waiting: an unchanged text closes the editor in the call
        // itself, as there is no reply to wait for.
        QCOMPARE(page->editingNoteId(), QString());
        page->startEditing(QStringLiteral("a"));
        page->setEditText(QStringLiteral("   "));
        page->saveEdit();
        // A wrongly sent PUT would need time to reach the server. Without this pause the count of
        // 0 could pass too early. It covers both saves above.
        QVERIFY(settle());
        QCOMPARE(rig.env.server().count(QStringLiteral("PUT"), QStringLiteral("/notes/a")), 0);

        page->startEditing(QStringLiteral("a"));
        page->setEditText(QStringLiteral("Greet by name"));
        rig.env.services().entityRefresh().notifyGoalsChanged();
        // The first GET came from open(), the second from the goals change. Seeing it proves that
        // a refetch really ran while the editor was open.
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), QStringLiteral("/notes")), 2);
        // The request has been counted, but its reply may still be on the way. The editor is
        // checked only after the fresh list has had time to arrive, since that is what could
        // overwrite the text.
        QVERIFY(settle());
        QCOMPARE(page->editingNoteId(), QStringLiteral("a"));
        QCOMPARE(page->editText(), QStringLiteral("Greet by name"));

        // The reply deliberately moves the rule to growth. This separates updating the row in
        // place from sorting it again, which would take the rule out of retail.
        rig.env.server().route(QStringLiteral("PUT"), QStringLiteral("/notes/a"),
                               Reply::json(200, R"({"status":"success","data":)" + playbookNote("a", "Greet by name", R"(["growth"])") + "}"));
        page->saveEdit();
        // For a real change the editor stays open until the server has answered, so this has to
        // poll, unlike the unchanged case above.
        QTRY_COMPARE(page->editingNoteId(), QString());
        QCOMPARE(idsOf(page->visibleEntries(QStringLiteral("retail"))), QStringList{"a"}); // kept in its bucket
        QCOMPARE(page->visibleEntries(QStringLiteral("retail")).first().note.content, QStringLiteral("Greet by name"));
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("success|Playbook updated.|")));
    }

    // Removing the last rule shows the empty card without the header.
    void removeLast()
    {
        PlaybooksRig rig;
        rig.serve({playbookNote("a", "Greet", "[]")});
        // Only the DELETE is new; the GET route still serves rule "a". The Empty view below
        // therefore can't come from reading the list again, but from the rule being taken out of
        // the page's own list.
        rig.env.server().route(QStringLiteral("DELETE"), QStringLiteral("/notes/a"), Reply::json(200, R"({"status":"success"})"));
        auto page = rig.open();
        QVERIFY(page->showsHeader());
        page->deleteConfirmed(QStringLiteral("a"));
        QTRY_COMPARE(page->view(), PageView::State::Empty);
        QVERIFY(!page->showsHeader());
    }

    // The page with a chaptered rule and an open editor, in both themes.
    void screenshots_data()
    {
        // Each row runs screenshots() once with a fresh rig and window, and the file name is
        // chosen from the same flag.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        PlaybooksRig rig;
        // Rules "a" and "b" are both in growth, the first non-empty section, which opens on its
        // own. The chaptered rule and the edited one are therefore in the picture without a
        // toggle.
        rig.serve({playbookNote("a", "# Launch week\\nHow we run a launch.\\n\\n## Before\\nBrief the team.\\n\\n## During\\nPost at nine.", R"(["growth"])"),
                   playbookNote("b", "Open every call with a question about their week.", R"(["growth","linkedin"])"),
                   playbookNote("c", "Warm, plain words.", "[]")});
        auto page = rig.open();
        // Editing starts before the window exists, so the page has to take the open editor and its
        // text from the controller's state when it loads, not from a change signal.
        page->startEditing(QStringLiteral("b"));
        page->setEditText(QStringLiteral("Open every call with a question about their week, then listen."));
        KitHarness harness(rig.env.services());
        AppTheme::of(rig.env.services()).setDark(dark);
        // The Loader is active only while pageController is set. The page is thus made with its
        // controller already there, and setting the property back to null takes it down again.
        QQuickWindow* window = harness.load("property PlaybooksSetupController pageController: null\n"
                                            "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                            "  sourceComponent: PlaybooksSetupPage { controller: window.pageController } }",
                                            1280, 900, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        // The window gets a bare pointer; the unique_ptr in this test remains the owner.
        window->setProperty("pageController", QVariant::fromValue(page.get()));
        QTRY_VERIFY(harness.item(QStringLiteral("playbookChapter_0")) && harness.item(QStringLiteral("playbookEditor")));
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_MEMORY_SHOTS_OUT),
                                             dark ? QStringLiteral("playbooks_dark.png") : QStringLiteral("playbooks_light.png"));
        QVERIFY(!image.isNull());
        // The page is unloaded while its controller is still alive, so its bindings never meet a
        // deleted object.
        window->setProperty("pageController", QVariant::fromValue<PlaybooksSetupController*>(nullptr));
        QTRY_VERIFY(!harness.item(QStringLiteral("playbooksSetupPage")));
    }

    // The list moves to the next rows by removals and insertions, keeping the rows that stay;
    // only a reorder starts it afresh.
    void rowDifferences_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("reset");
        // The rows that stay are "a" and "d", in the same order as before, so removing "b", "c"
        // and "e" is enough.
        QTest::newRow("narrowed") << QStringList{"a", "b", "c", "d", "e"} << QStringList{"a", "d"} << false;
        QTest::newRow("widened") << QStringList{"b", "d"} << QStringList{"a", "b", "c", "d", "e"} << false;
        // Here "a" and "b" go, "d" stays, "c" is inserted before it and "e" after it, again
        // without a reset.
        QTest::newRow("both") << QStringList{"a", "b", "d"} << QStringList{"c", "d", "e"} << false;
        QTest::newRow("emptied") << QStringList{"a", "b"} << QStringList{} << false;
        // "a" and "c" both stay but swap places. Removals and insertions around kept rows can't
        // express that, so a reset is expected.
        QTest::newRow("reordered") << QStringList{"a", "b", "c"} << QStringList{"c", "a"} << true;
    }
    void rowDifferences()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, reset);
        PlaybookSetupRows rows;
        // Attached before the first apply(), so it checks the model's signals and indexes through
        // each step and reports an inconsistency as a test failure.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.apply(setupItems(before));
        // The spies start after the first fill, so only the move from "before" to "after" is
        // counted.
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        rows.apply(setupItems(after));
        QCOMPARE(idsOf(rows.items()), after);
        QCOMPARE(resets.size(), reset ? 1 : 0);
        // The kept rows have the same text as before, so none of them may be reported as changed.
        QCOMPARE(changes.size(), 0);
        // A changed row is updated in place.
        if (after.isEmpty()) return;
        rows.apply(setupItems(after, QStringLiteral("edited")));
        // One signal for each row, not one for the whole range: "widened" gives 5, "narrowed"
        // gives 2. The emptied case has returned above, as it has no row 0 to read.
        QCOMPARE(changes.size(), after.size());
        QCOMPARE(rows.data(rows.index(0), PlaybookSetupRows::RowRole).value<PlaybookRowView>().text, QStringLiteral("edited"));
    }

    // A long list makes only the rows in view; typing into the search keeps the field's focus
    // and, while the same rules match, the rows already made.
    void searchKeepsRows()
    {
        QList<QByteArray> notes;
        // Each rule carries its own number in the title and in the first chapter ("First n7."), so
        // the text on the screen tells which rule a row is showing.
        for (int i = 0; i < 40; ++i)
            notes << playbookNote("n" + QByteArray::number(i), "# Rule\\nWhy.\\n## One\\nFirst n" + QByteArray::number(i) + ".\\n## Two\\nSecond.",
                                  R"(["retail"])");
        PlaybooksRig rig;
        rig.serve(notes);
        auto page = rig.open();
        KitHarness harness(rig.env.services());
        QQuickWindow* window = harness.load("property PlaybooksSetupController pageController: null\n"
                                            "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                            "  sourceComponent: PlaybooksSetupPage { controller: window.pageController } }",
                                            1280, 900, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        window->setProperty("pageController", QVariant::fromValue(page.get()));
        QTRY_VERIFY(harness.item(QStringLiteral("playbookRow_n0")));
        // There are 40 chaptered rules, so a list that made each row at once would hold 40 of
        // these views.
        QVERIFY(harness.items(QStringLiteral("playbookChaptersView")).size() < 20);
        // A QPointer turns null when its item is deleted. This lets the checks below notice a
        // destroyed row without touching freed memory.
        const QPointer<QQuickItem> first = harness.item(QStringLiteral("playbookRow_n0"));

        QQuickItem* input = harness.item(QStringLiteral("searchInput"));
        QVERIFY(tapItem(window, input));
        QTRY_VERIFY(input->hasActiveFocus());
        // "rul" is part of each title, so all 40 rules still match and the list has no reason to
        // rebuild its rows.
        typeInto(window, QStringLiteral("rul"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("rul"));
        QVERIFY(input->hasActiveFocus());
        QCOMPARE(page->visibleEntries(QStringLiteral("retail")).size(), 40);
        // The view applies its changes in the polish step. Checking the row before that could pass
        // while its removal was still pending.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QVERIFY(first);
        // Still being alive isn't enough: the item must also be the one that now stands for n0.
        QCOMPARE(first.data(), harness.item(QStringLiteral("playbookRow_n0")));
        // A row kept for reuse shows the rule it is given next, not the one it showed.
        input->setProperty("text", QString());
        typeInto(window, QStringLiteral("n39"));
        // The list counts section headers as entries: one header for retail plus the one matching
        // rule makes 2.
        QTRY_COMPARE(harness.item(QStringLiteral("playbooksList"))->property("count").toInt(), 2);
        // Looks only at shown items, since rows held back for reuse may still exist in the window.
        QTRY_VERIFY(shownVisualItems(window->contentItem(), QStringLiteral("playbookRow_n39")).size() == 1);
        QQuickItem* body = findVisualItem(shownVisualItems(window->contentItem(), QStringLiteral("playbookRow_n39")).first(),
                                          QStringLiteral("playbookChapterBody_0"));
        QVERIFY(body);
        // The row can appear before its text has been replaced, so the check polls until the first
        // chapter of n39 is there.
        QTRY_VERIFY(findVisualItem(body, QStringLiteral("markdownText"))
                    && findVisualItem(body, QStringLiteral("markdownText"))->property("plainText").toString().contains(QStringLiteral("First n39.")));
        // This adds to the text already typed. The field now holds "n39x", which no rule contains,
        // so the header entry goes too and the count falls to 0.
        typeInto(window, QStringLiteral("x"));
        QTRY_VERIFY(harness.item(QStringLiteral("playbooksNoMatch"))->isVisible());
        QTRY_COMPARE(harness.item(QStringLiteral("playbooksList"))->property("count").toInt(), 0);
        QVERIFY(harness.errors().isEmpty());
        window->setProperty("pageController", QVariant::fromValue<PlaybooksSetupController*>(nullptr));
        QTRY_VERIFY(!harness.item(QStringLiteral("playbooksSetupPage")));
    }

    // "New playbook" seeds the composer and asks for its focus; the library is pushed.
    void actions()
    {
        PlaybooksRig rig;
        rig.serve({});
        auto page = rig.open();
        // The count is taken first and compared as a difference, so requests made while opening
        // the page don't matter.
        const int focusBefore = rig.composer.focusRequests();
        page->newPlaybook();
        // The draft ends in a blank, so the user can type on directly after it.
        QCOMPARE(rig.composer.draft(), QStringLiteral("I have a playbook: "));
        QCOMPARE(rig.composer.focusRequests(), focusBefore + 1);
        page->openLibrary();
        QCOMPARE(rig.pushed, QStringList{QStringLiteral("/profile/playbooks/library")});
    }
};

// The class has Q_OBJECT in a .cpp file, so the generated moc code is included below it, where the
// class is already defined.
MORVANE_TEST(PlaybooksSetupTest)
#include "playbooks_setup_tests.moc"
