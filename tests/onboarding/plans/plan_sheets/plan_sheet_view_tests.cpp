// The plan sheet page in the application window: an open sheet whose row is rewritten through
// its row editor as a user would, an approved sheet beside it, and the look in both themes.

#include "onboarding/plans/plan_sheets_rig.h"

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

namespace {

// Types the text key by key into the window's focused item.
void rowEditTypeInto(QWindow* window, const QString& text)
{
    // toLatin1 gives 0 for a character outside Latin-1, so the texts typed here stay plain, as in
    // "make it 45".
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The checks in sheets() count on these details. goal:g1 names two goals and its ladder has two
// steps, which give two chips and two ladder lines. Its question "auto" has no answer yet, so
// approval starts out disabled. The approvedAt of content:weekly is what its status line shows as
// "5 Mar.".
const char* const kShownSheets = R"({"data":{"status":"ready","sheets":[
  {"sheetId":"goal:g1","title":"Reply drafting plan","goalIds":["g1","g2"],
   "rows":[{"key":"reply_window","type":"threshold","label":"Minutes before I draft a reply","value":60,"editableKeys":["value"]},
           {"key":"channel","type":"choice","label":"Where I draft replies","value":"WhatsApp","editableKeys":["value"]},
           {"key":"inbox","type":"binding","label":"Inbox I draft from","value":"hello@demobakery.in"},
           {"key":"chase","type":"ladder","label":"When a customer goes quiet","params":{"step1":"1|email|polite","step2":"3|WhatsApp|firm"}}],
   "questions":[{"key":"ads","label":"Can I spend on ads to bring in readers?","kind":"budget","answer":"yes:5000"},
                {"key":"auto","label":"Should I ever send without your approval?","kind":"choice","options":["Always ask first","Send routine replies automatically"]}]},
  {"sheetId":"content:weekly","template":"content-plan","title":"Weekly content plan","goalIds":["g1"],
   "rows":[],"questions":[],"approved":true,"approvedAt":"2026-03-05T10:00:00"}]}})";

// The server gives this reply whatever the instruction says, so the 45 on the page proves only
// that the reply was taken. What was typed is checked separately, on the request body.
const char* const kRewrite = R"({"data":{"patched":{"key":"reply_window","type":"threshold","label":"Minutes before I draft a reply","value":45,"editableKeys":["value"]},
  "previous":{"key":"reply_window","type":"threshold","label":"Minutes before I draft a reply","value":60},"summary":"I now draft within 45 minutes."}})";

// One open sheet of that many threshold rows, "row_0" onwards.
QByteArray longSheetReply(int rows)
{
    // The list is joined by hand: a comma goes before each row but the first, so even zero rows
    // would give a valid empty array.
    QByteArray list;
    for (int i = 0; i < rows; ++i) {
        if (i > 0) list += ',';
        // The first arg fills both places marked %1, the key and the label. The value is 10 + i,
        // so row_0 holds 10 and row_59 holds 69.
        list += QStringLiteral(R"({"key":"row_%1","type":"threshold","label":"Minutes before step %1","value":%2,"editableKeys":["value"]})")
                    .arg(i)
                    .arg(10 + i)
                    .toUtf8();
    }
    return R"({"data":{"status":"ready","sheets":[{"sheetId":"goal:long","title":"A long plan","rows":[)" + list + "]}]}}";
}

} // namespace

// Qt Test runs init and cleanup around each test function and each row of its table, so the light
// run, the dark run and the long sheet each get a fresh server, services and window. Nothing one
// run edits reaches the next.
class PlanSheetViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Declared after m_env so that it is destroyed before it: the window is opened on services
    // that m_env owns.
    OnboardingShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(); }
    // The page is handed over as a function, not a pointer, because navigation changes which page
    // is current while a test waits.
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // Only the outer item is waited for; the inner one is looked up once and may be null. Where
    // the inner item appears later, as after a tap or a reply, the call goes inside a QTRY macro.
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        QQuickItem* box = waitShown(outer);
        return box ? shownSizedItem(box, inner) : nullptr;
    }
    // A failed QVERIFY returns from tap alone: the failure is recorded, and the calling test goes
    // on to its next line.
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        // The row editor's panel grows over 200 ms and clips what it holds: tap once it is open.
        QVERIFY(waitForAnimations(m_shell.window->window()));
        QVERIFY(settleWindow(m_shell.window->window()));
        QTest::mouseMove(m_shell.window->window(), WindowHarness::centre(item));
        m_shell.window->click(item);
    }
    // A path can be given again during a test: longSheet replaces the plan sheets reply set in
    // init, and has to do so before it opens the page.
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"plan-sheets","substepId":"plan","kind":"meta"},
            "progress":{"completed":9,"total":13}})");
        route("GET", "/onboarding/plan-sheets", kShownSheets);
        route("GET", "/goals", R"({"data":[{"id":"g1","name":"Grow the newsletter to 5,000 readers"},{"id":"g2","name":"Open the second location"}]})");
        route("POST", "/onboarding/patch-row", kRewrite);
        // sheets() never scrolls, so what it reads and taps must fit in this height, while the 60
        // rows of longSheet must still run past it.
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 1300)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The window closes first, while the services it was opened on still exist.
        m_shell.close();
        m_env.reset();
    }

    void sheets_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sheets()
    {
        QFETCH(bool, dark);
        // Set before navigation, so the page is already built in the theme under test.
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/plan-sheets"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingPlanSheetPage"));
        QVERIFY(within(QStringLiteral("sheetCard_content:weekly"), QStringLiteral("sheetApprovedCard")));
        QCOMPARE(within(QStringLiteral("sheetCard_content:weekly"), QStringLiteral("sheetStatusLine"))->property("text").toString(),
                 QStringLiteral("Locked in on 5 Mar."));
        QTRY_COMPARE(shownItemsNamed(waitShown(QStringLiteral("sheetHead_goal:g1")), QStringLiteral("goalChip")).size(), 2);
        QCOMPARE(shownItemsNamed(page(), QStringLiteral("ladderLine")).size(), 2);
        // Disabled while the question "auto" is unanswered; the chip tapped at the end of this
        // test enables it.
        QVERIFY(!waitShown(QStringLiteral("approvePlan"))->isEnabled());

        // The row editor's glyph sits at the row's right edge, clear of the row's own controls.
        QQuickItem* glyph = within(QStringLiteral("sheetRow_reply_window"), QStringLiteral("rowEditGlyph"));
        QVERIFY(glyph);
        QVERIFY(WindowHarness::sceneRect(glyph).right() > WindowHarness::sceneRect(waitShown(QStringLiteral("sheetRow_reply_window"))).right() - 2);
        tap(glyph);
        QQuickItem* field = nullptr;
        // The assignment sits inside the retried condition, so field holds the item from the last
        // try. Focus is awaited as well, since typed keys go to whatever item has it.
        QTRY_VERIFY((field = within(QStringLiteral("sheetRow_reply_window"), QStringLiteral("rowEditField"))) && field->hasActiveFocus());
        // The pointer leaves the glyph, whose tooltip would otherwise open over the page.
        QTest::mouseMove(m_shell.window->window(), WindowHarness::centre(field));
        rowEditTypeInto(m_shell.window->window(), QStringLiteral("make it 45"));
        QTest::keyClick(m_shell.window->window(), Qt::Key_Return);
        QTRY_VERIFY(within(QStringLiteral("sheetRow_reply_window"), QStringLiteral("rowEditPatched")));
        // Compared byte for byte, so the order of the keys counts too, and the instruction must be
        // exactly the typed line.
        QCOMPARE(m_env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/patch-row")).last().body,
                 QByteArray(R"({"surface":"plan-sheet","instruction":"make it 45","sheetId":"goal:g1","rowKey":"reply_window"})"));
        QVERIFY(within(QStringLiteral("sheetRow_reply_window"), QStringLiteral("rowEditPrevious")));

        // Taken before the rewrite is kept, so the picture shows the editor with both the new row
        // and the previous one.
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("plan_sheets_dark.png") : QStringLiteral("plan_sheets_light.png"))));

        // "Done" (its tap is the row editor's own view test): the card takes the stored rewrite. The
        // row's editor is the one its sheet lends it.
        QObject* editor = within(QStringLiteral("sheetRow_reply_window"), QStringLiteral("sheetRowEditor"))->property("editor").value<QObject*>();
        QVERIFY(editor);
        QCOMPARE(editor->property("sheetId").toString(), QStringLiteral("goal:g1"));
        // The method is found by name at run time; invokeMethod returns false if the editor has no
        // invokable "keep".
        QVERIFY(QMetaObject::invokeMethod(editor, "keep"));
        QTRY_COMPARE(within(QStringLiteral("sheetRow_reply_window"), QStringLiteral("thresholdValue"))->property("text").toString(),
                     QStringLiteral("45"));
        // value(0) gives null when no chip was found, which the check in tap then reports instead
        // of an index out of range.
        tap(shownItemsNamed(waitShown(QStringLiteral("sheetQuestion_auto")), QStringLiteral("sheetChip")).value(0));
        QTRY_VERIFY(waitShown(QStringLiteral("approvePlan"))->isEnabled());
    }

    // A long sheet: its rows are made as the list scrolls to them, and a row editor left open
    // keeps its panel and typed line while its row is scrolled away and back.
    void longSheet()
    {
        route("GET", "/onboarding/plan-sheets", longSheetReply(60));
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/plan-sheets"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingPlanSheetPage"));
        QQuickItem* list = waitShown(QStringLiteral("planSheetList"));
        QVERIFY(list);
        QVERIFY(waitShown(QStringLiteral("sheetRow_row_0")));
        // Looked up directly, without waiting, because the last row is expected to be absent at
        // this point.
        QVERIFY(!shownSizedItem(page(), QStringLiteral("sheetRow_row_59")));

        tap(within(QStringLiteral("sheetRow_row_0"), QStringLiteral("rowEditGlyph")));
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = within(QStringLiteral("sheetRow_row_0"), QStringLiteral("rowEditField"))) && field->hasActiveFocus());
        // No Return follows, so the line stays a draft.
        rowEditTypeInto(m_shell.window->window(), QStringLiteral("later"));

        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        QTRY_VERIFY(shownSizedItem(page(), QStringLiteral("sheetRow_row_59")));
        // The first row must really have gone before the list scrolls back, or finding its text
        // again would prove nothing.
        QTRY_VERIFY(!shownSizedItem(page(), QStringLiteral("sheetRow_row_0")));
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtBeginning"));
        // The field is looked up afresh, as the earlier pointer may belong to an item that was
        // destroyed when its row scrolled away.
        QTRY_VERIFY((field = within(QStringLiteral("sheetRow_row_0"), QStringLiteral("rowEditField"))));
        QCOMPARE(field->property("text").toString(), QStringLiteral("later"));
        // Still the 10 that longSheetReply gave row_0: the unsent line has changed nothing.
        QCOMPARE(within(QStringLiteral("sheetRow_row_0"), QStringLiteral("thresholdValue"))->property("text").toString(), QStringLiteral("10"));
    }
};

MORVANE_TEST(PlanSheetViewTest)

#include "plan_sheet_view_tests.moc"
