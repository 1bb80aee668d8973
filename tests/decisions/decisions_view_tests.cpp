// The decisions page offscreen: the placeholder rows while the first page loads, the rules, the
// scope filter chosen from its dropdown, the search typed in its field, a response removed
// through its menu and the confirmation, the empty state with and without the permission to
// edit, and an open rule in both themes.

#include "read_only_team.h"

#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/decisions/decisions_page_controller.h"
#include "net/dio_client.h"
#include "state/floating_composer_session.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

// Each rule serves a check: only "news" is bound to the news and has two responses, so one can go
// and one stay; only "vendor" has that word in its condition; "prices" is paused and has no
// responses. There is no next page, so hiding rules fetches nothing more.
const char* kRules = R"({"status":"success","data":{"items":[
  {"id":"news","condition":"Whenever the news mentions the harbour","status":"ACTIVE","priority":"HIGH","boundTo":["news.layer3","twitter.layer3"],
   "actions":[{"id":"o1","prose":"Surface immediately","relevanceScore":9,"sortOrder":0},
              {"id":"o2","prose":"Draft a reply to the reporter","relevanceScore":6,"sortOrder":1}]},
  {"id":"vendor","condition":"Whenever a vendor confirms a delivery","status":"ACTIVE","boundTo":["pipeline:messaging","provider:whatsapp"],
   "actions":[{"id":"o3","prose":"Thank them and file the note","relevanceScore":7,"sortOrder":0}]},
  {"id":"prices","condition":"If a competitor lowers prices below ours","status":"PAUSED","boundTo":[],"actions":[]}],
  "pagination":{"page":1,"limit":25,"total":3,"totalPages":1,"hasNext":false,"hasPrevious":false}}})";

const char* kNoRules = R"({"status":"success","data":{"items":[],"pagination":{"page":1,"limit":25,"total":0,"totalPages":0,"hasNext":false,"hasPrevious":false}}})";

} // namespace

// init() makes the environment, load() makes the controller and a window showing the page over it,
// and the tests then act through clicks and keys. Items are found by object name, so renaming one
// in the QML breaks the lookups here.
class DecisionsViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<DecisionsPageController> m_controller; // made as the page's route makes it, outlives the page
    // Owns the engine that runs the page. The page reaches the controller through a plain pointer,
    // so the harness must go before the controller does.
    std::unique_ptr<KitHarness> m_harness;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    // False for an item that does not exist as well as for a hidden one, so tests can ask about
    // parts of the page that may not have been made yet.
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // The first visible item of that name under `under`.
    static QQuickItem* visibleIn(QQuickItem* under, const QString& name)
    {
        // Lets inRule() be asked about a rule that is not on the page: the answer is null, not a
        // crash.
        if (!under) return nullptr;
        for (QQuickItem* child : under->childItems()) {
            // A hidden item is skipped with everything under it. The search goes depth first, so
            // the first match in child order wins.
            if (!child->isVisible()) continue;
            if (child->objectName() == name) return child;
            if (QQuickItem* found = visibleIn(child, name)) return found;
        }
        return nullptr;
    }
    // Every rule's row uses the same object names inside, so the search starts from the row's own
    // item, named after the rule's id.
    QQuickItem* inRule(const QString& ruleId, const QString& name) const { return visibleIn(item(QStringLiteral("rule_") + ruleId), name); }
    // The open menu's row of that label.
    QQuickItem* menuRow(const QString& label) const
    {
        // Rows are picked by the text they show, since they all share one object name; hidden rows
        // do not count.
        for (QQuickItem* row : m_harness->items(QStringLiteral("menuRow"))) {
            QQuickItem* text = visibleIn(row, QStringLiteral("rowLabel"));
            if (row->isVisible() && text && text->property("text").toString() == label) return row;
        }
        return nullptr;
    }
    // Keys go to the window and from there to whatever has the focus, so the field must have been
    // clicked first.
    void type(const char* text) const
    {
        for (const char* c = text; *c; ++c) QTest::keyClick(m_harness->window(), *c);
    }
    // Clicks the item once it stands still: laid out (rows and menus appear before their
    // layouts place them) and no longer moving (menus and accordions animate in).
    static void click(QQuickItem* target)
    {
        // A failed check here leaves only this helper. The test is marked as failed, but its
        // caller carries on.
        QVERIFY(target);
        // No earlier position yet; the first look can only record one.
        QPoint last(-1, -1);
        int still = 0;
        QTRY_VERIFY([&] {
            const QPoint now = KitHarness::centre(target);
            // Counts looks in a row with the same centre and no layout pending, and any change
            // starts it over. Centres at y = 40, 52, 52, 52, 52 give 0, 0, 1, 2, 3, so the click
            // comes after the fifth look.
            still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        }());
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
    void load(const char* reply, bool dark = false, int width = 900, int height = 900)
    {
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/decisions"), loopback::Reply::json(200, reply));
        // On a second load the old page must go before the assignment below destroys the
        // controller it shows.
        m_harness.reset();
        m_controller = std::make_unique<DecisionsPageController>(m_env->services());
        m_harness = std::make_unique<KitHarness>(m_env->services());
        // Has to be set before load(), as the QML loaded there refers to the controller by this
        // name.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().toasts().attachLayer();
        QVERIFY2(m_harness->load("DecisionsPage { anchors.fill: parent; controller: pageController }", width, height, "import Morvane.Decisions\n"),
                 qPrintable(m_harness->errors()));
    }
    // Opens a rule's accordion and waits until its responses are laid out.
    void open(const QString& ruleId)
    {
        click(inRule(ruleId, QStringLiteral("accordionHeader")));
        QTRY_VERIFY(inRule(ruleId, QStringLiteral("responseProse")));
        QTRY_COMPARE(inRule(ruleId, QStringLiteral("ruleAccordion"))->property("progress").toDouble(), 1.0);
    }
    // Asks for the three ids in a fixed order, so the result tells which rules are visible, not
    // how the page orders them.
    QStringList shownRules() const
    {
        QStringList out;
        for (const char* id : {"news", "vendor", "prices"})
            if (shows(QStringLiteral("rule_") + QLatin1String(id))) out << QLatin1String(id);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
    }
    // Runs after each test and each data row, failed ones too. The order matters: the page first,
    // then the controller it shows, then the services under both.
    void cleanup()
    {
        m_harness.reset();
        m_controller.reset();
        m_env.reset();
    }

    void listsFiltersSearchesAndRemoves()
    {
        // Holding the reply before the page loads keeps the placeholders on screen long enough to
        // be looked at.
        m_env->server().setHeld(true);
        load(kRules);
        QTRY_VERIFY(shows(QStringLiteral("decisionsSkeleton")));
        QCOMPARE(m_harness->items(QStringLiteral("decisionSkeletonRow")).size(), 5);
        QVERIFY(visibleIn(item(QStringLiteral("decisionSkeletonRow")), QStringLiteral("skeletonPill")));
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QTRY_VERIFY(shows(QStringLiteral("decisionsList")));
        QVERIFY(!shows(QStringLiteral("decisionsSkeleton")));
        QCOMPARE(shownRules(), (QStringList{"news", "vendor", "prices"}));
        QCOMPARE(inRule("prices", "ruleStatusNote")->property("text").toString(), QStringLiteral("  (paused)"));

        // The pencil in a rule's header opens the rule; the header's own tap (which opens the
        // accordion) does not take it first.
        QQuickItem* pencil = inRule(QStringLiteral("vendor"), QStringLiteral("editRuleButton"));
        QVERIFY(pencil);
        // The signal is looked up by its text because the item is known here only as a QQuickItem.
        // The spy must exist before the click to catch it.
        QSignalSpy opened(item(QStringLiteral("rule_vendor")), SIGNAL(openRequested(QString)));
        click(pencil);
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("vendor"));
        QVERIFY(!inRule(QStringLiteral("vendor"), QStringLiteral("ruleAccordion"))->property("open").toBool());

        // The scope filter from its dropdown: only the rule that watches the news.
        click(item(QStringLiteral("filterPill_1")));
        QTRY_VERIFY(menuRow(QStringLiteral("Watching: News")));
        click(menuRow(QStringLiteral("Watching: News")));
        QTRY_COMPARE(shownRules(), QStringList{"news"});
        click(item(QStringLiteral("filterPill_1")));
        QTRY_VERIFY(menuRow(QStringLiteral("All places")));
        click(menuRow(QStringLiteral("All places")));
        QTRY_COMPARE(shownRules(), (QStringList{"news", "vendor", "prices"}));

        // The search looks at the condition; nothing matching says so in place of the list.
        click(item(QStringLiteral("searchInput")));
        // Typed in capitals against a lower-case "vendor" in the condition. The click just before
        // gives the field its focus.
        type("VENDOR");
        QTRY_COMPARE(shownRules(), QStringList{"vendor"});
        // Added to what is already there, so the search becomes "VENDORzz" and matches nothing.
        type("zz");
        QTRY_VERIFY(shows(QStringLiteral("noMatchLine")));
        QCOMPARE(item(QStringLiteral("noMatchLine"))->property("text").toString(), QStringLiteral("Nothing matches your search."));
        QVERIFY(!shows(QStringLiteral("decisionsList")));
        click(item(QStringLiteral("searchClear")));
        QTRY_COMPARE(shownRules(), (QStringList{"news", "vendor", "prices"}));

        // A response removed through its menu and the confirmation goes at once and is saved.
        m_env->server().route(QStringLiteral("PUT"), QStringLiteral("/decisions/news"),
                              loopback::Reply::json(200, R"({"status":"success","data":{"id":"news","condition":"Whenever the news mentions the harbour",
                                  "actions":[{"id":"o2","prose":"Draft a reply to the reporter","relevanceScore":6,"sortOrder":0}]}})"));
        open(QStringLiteral("news"));
        // Both responses have such a button; the first visible one belongs to "o1", which is
        // therefore the response removed.
        click(inRule("news", "responseMenuButton"));
        QTRY_VERIFY(menuRow(QStringLiteral("Remove")));
        click(menuRow(QStringLiteral("Remove")));
        QTRY_VERIFY(shows(QStringLiteral("destructiveConfirmButton")));
        QCOMPARE(item(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Remove this response?"));
        click(item(QStringLiteral("destructiveConfirmButton")));
        // Nothing is sent until the confirmation. The request then holds what is left: "o2", moved
        // from sortOrder 1 to 0.
        QTRY_COMPARE(m_env->server().count(QStringLiteral("PUT"), QStringLiteral("/decisions/news")), 1);
        QCOMPARE(QString::fromUtf8(m_env->server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/decisions/news")).first().body),
                 QStringLiteral(R"({"actions":[{"id":"o2","prose":"Draft a reply to the reporter","relevanceScore":6,"sortOrder":0}]})"));
        QTRY_COMPARE(toastLines(m_env->services().toasts()), QStringList{"success|Response removed|"});
        // The same lookup that would have found the first response now finds the second.
        QCOMPARE(inRule("news", "responseProse")->property("text").toString(), QStringLiteral("Draft a reply to the reporter"));
        // Comes last so that warnings from any step above count.
        NO_QML_WARNINGS();
    }

    void emptyStateFollowsThePermission_data()
    {
        QTest::addColumn<bool>("mayEdit");
        QTest::newRow("own workspace") << true;
        QTest::newRow("read-only member") << false;
    }
    void emptyStateFollowsThePermission()
    {
        QFETCH(bool, mayEdit);
        ReadOnlyTeam team;
        if (!mayEdit) m_env->services().setTeamContext(&team);
        load(kNoRules);
        QTRY_VERIFY(shows(QStringLiteral("decisionsEmpty")));
        QCOMPARE(item(QStringLiteral("emptyTitle"))->property("text").toString(), QStringLiteral("You haven't set any rules yet"));
        QVERIFY(!shows(QStringLiteral("decisionsControls")));
        // The title is the same for both users; only the button depends on the permission.
        QCOMPARE(shows(QStringLiteral("emptyButton")), mayEdit);
        if (mayEdit) {
            click(item(QStringLiteral("emptyButton")));
            QCOMPARE(m_env->services().composerSession().draft(), QStringLiteral("I'd like to add a rule: "));
        }
        NO_QML_WARNINGS();
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        // Each theme writes a file of its own, so the second run does not overwrite the first.
        QTest::newRow("light") << false << "decisions_light.png";
        QTest::newRow("dark") << true << "decisions_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load(kRules, dark, 900, 820);
        // An accordion can only be opened once its rule has arrived and been shown.
        QTRY_VERIFY(shows(QStringLiteral("rule_news")));
        open(QStringLiteral("news"));
        QCOMPARE(inRule("news", "responseRelevance")->property("label").toString(), QStringLiteral("Relevance 9/10"));
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // Checks that the shot was painted in the theme asked for. On failure the message gives
        // the colour of a pixel near the top left corner.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(DecisionsViewTests)
#include "decisions_view_tests.moc"
