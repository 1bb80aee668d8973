// The decision rule page offscreen: the skeleton, then the rule with its scope chips, response
// options, importance and firings; an importance chip, an option's menu, the condition editor
// and the scope picker driven by the mouse; the page without the permission to edit; and the
// page and the picker in both themes.

#include "read_only_team.h"

#include "support/kit_harness.h"
#include "support/qml_warnings.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/decisions/decision_detail_controller.h"
#include "net/dio_client.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

#include <algorithm>
#include <QtQuickTest/quicktest.h>

namespace {

// The GET and the PUT route both answer with this body, so the reply to a save carries these
// values again, whatever was sent. Tests therefore check saves by the request body. The counts and
// texts expected below come from here: two scopes, three options with sortOrder 0 to 2, priority
// HIGH.
const char* kRule = R"({"status":"success","data":{"id":"r1","condition":"Whenever a customer complains about a late delivery",
  "status":"ACTIVE","priority":"HIGH","origin":"TOLVI_AUTHORING","createdAt":"2026-03-03T03:15:00Z","updatedAt":"2026-03-04T08:15:00Z",
  "boundTo":["pipeline:messaging","news.layer3"],
  "actions":[{"id":"o1","prose":"Apologise and offer a call","relevanceScore":9,"sortOrder":0},
             {"id":"o2","prose":"Draft a refund for my approval","relevanceScore":7,"sortOrder":1},
             {"id":"o3","prose":"Flag it for my review","relevanceScore":5,"sortOrder":2}]}})";

// Two firings, which is why the tests wait for two executionSummary items before they go on.
const char* kRuns = R"({"status":"success","data":{"items":[
  {"type":"DRAFT","summary":"Drafted an apology to Verma Traders","status":"pending","createdAt":"2026-03-04T09:00:02Z"},
  {"type":"CONVERSATION","summary":"Told you about a delayed order","status":"done","createdAt":"2026-03-02T09:15:02Z"}]}})";

} // namespace

// Each test gets a fresh environment from init(), opens the page with load(), finds items by
// object name and clicks them with the mouse. What a click saved is read back from the test server
// as the text of the last PUT.
class DecisionDetailViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<DecisionDetailController> m_controller; // made as the page's route makes it, outlives the page
    // Its QML context holds a bare pointer to m_controller, so it has to be destroyed first. Being
    // declared last gives that order, and load() and cleanup() keep to it by hand.
    std::unique_ptr<KitHarness> m_harness;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    // False both for a name that isn't found and for an item that is hidden, so a negated check
    // proves absence only once the page has reached the state in question.
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // The visible items of that name, top to bottom.
    QList<QQuickItem*> shown(const QString& name) const
    {
        QList<QQuickItem*> out;
        for (QQuickItem* i : m_harness->items(name))
            if (i->isVisible()) out << i;
        // Sorting by the centre's height makes first() the topmost item. The sort is stable, so
        // items on one line, such as chips side by side, keep the order in which the harness
        // listed them.
        std::stable_sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return KitHarness::centre(a).y() < KitHarness::centre(b).y(); });
        return out;
    }
    // Searches depth first below the given item, which is not itself tested. A hidden child is
    // skipped with its whole subtree, so a match inside a closed part of the page is not returned.
    static QQuickItem* visibleIn(QQuickItem* under, const QString& name)
    {
        if (!under) return nullptr;
        for (QQuickItem* child : under->childItems()) {
            if (!child->isVisible()) continue;
            if (child->objectName() == name) return child;
            if (QQuickItem* found = visibleIn(child, name)) return found;
        }
        return nullptr;
    }
    // Finds a menu entry by its visible label. Null means that no such entry is showing, and tests
    // use that both to wait for a menu and to prove that an entry is left out.
    QQuickItem* menuRow(const QString& label) const
    {
        for (QQuickItem* row : m_harness->items(QStringLiteral("menuRow"))) {
            QQuickItem* text = visibleIn(row, QStringLiteral("rowLabel"));
            if (row->isVisible() && text && text->property("text").toString() == label) return row;
        }
        return nullptr;
    }
    // Clicks the item once it stands still (laid out and no longer animating).
    static void click(QQuickItem* target)
    {
        QVERIFY(target);
        QPoint last(-1, -1);
        int still = 0;
        // Each evaluation of this lambda is one sample, with its state kept outside in last and
        // still. A moved centre or a pending polish sets the count back to 0. An item at rest from
        // the start counts 0, 1, 2, 3, so the click comes after the fourth sample at the earliest.
        QTRY_VERIFY([&] {
            const QPoint now = KitHarness::centre(target);
            still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        }());
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
    void load(bool dark = false, int height = 1100)
    {
        // An earlier page must go before its controller is replaced on the next line, because the
        // page still points at it.
        m_harness.reset();
        m_controller = std::make_unique<DecisionDetailController>(m_env->services());
        m_controller->setRuleId(QStringLiteral("r1"));
        m_harness = std::make_unique<KitHarness>(m_env->services());
        // The name has to exist before the QML below is loaded, since its controller binding looks
        // up pageController while the page is created.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().toasts().attachLayer();
        QVERIFY2(m_harness->load("DecisionDetailPage { anchors.fill: parent; controller: pageController }", 640, height, "import Morvane.Decisions\n"),
                 qPrintable(m_harness->errors()));
    }
    // Gives the body of the newest PUT, or an empty string while there is none. Requests arrive
    // some time after the click, so callers poll this with the QTRY macros.
    QString lastPut() const
    {
        const QList<loopback::Request> puts = m_env->server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/decisions/r1"));
        return puts.isEmpty() ? QString() : QString::fromUtf8(puts.last().body);
    }

private Q_SLOTS:
    // Routes are set before any page exists, so the first requests already find their replies. A
    // test that needs another first answer queues it on top of these before it calls load().
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/decisions/r1"), loopback::Reply::json(200, kRule));
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/decisions/r1/executions"), loopback::Reply::json(200, kRuns));
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/subjects"), loopback::Reply::json(200, R"({"status":"success","data":[]})"));
        m_env->server().route(QStringLiteral("PUT"), QStringLiteral("/decisions/r1"), loopback::Reply::json(200, kRule));
    }
    void cleanup()
    {
        // Teardown runs against the order of creation: the page uses the controller, and both were
        // built on the services that m_env owns.
        m_harness.reset();
        m_controller.reset();
        m_env.reset();
    }

    void showsAndEditsInPlace()
    {
        // While replies are held the rule can't arrive, so the skeleton stays up long enough to be
        // checked.
        m_env->server().setHeld(true);
        load();
        QTRY_VERIFY(shows(QStringLiteral("ruleSkeleton")));
        QVERIFY(!shows(QStringLiteral("ruleMenuButton")));
        // Holding is switched off before the waiting replies are let go, so the requests of the
        // later steps are answered directly.
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QTRY_VERIFY(shows(QStringLiteral("ruleContent")));
        QVERIFY(shows(QStringLiteral("ruleMenuButton")));
        QCOMPARE(item(QStringLiteral("statusChip"))->property("label").toString(), QStringLiteral("Active"));
        QCOMPARE(item(QStringLiteral("statusButtonLabel"))->property("text").toString(), QStringLiteral("Pause"));
        QCOMPARE(shown(QStringLiteral("scopeChip")).size(), 2);
        QCOMPARE(shown(QStringLiteral("actionProse")).size(), 3);
        QTRY_COMPARE(shown(QStringLiteral("executionSummary")).size(), 2);
        QCOMPARE(item(QStringLiteral("timesLine"))->property("text").toString().left(6), QStringLiteral("Added "));

        // The importance chip saves at once.
        click(item(QStringLiteral("priorityChip_3")));
        // The whole body is compared, which proves that only the changed field is sent.
        QTRY_COMPARE(lastPut(), QStringLiteral(R"({"priority":"URGENT"})"));

        // An option's menu moves it down.
        click(shown(QStringLiteral("actionMenuButton")).first());
        QTRY_VERIFY(menuRow(QStringLiteral("Move down")));
        // The topmost option has nothing above it, so its menu must lack this entry. The check
        // follows the wait for "Move down", when the menu is known to be open.
        QVERIFY(!menuRow(QStringLiteral("Move up")));
        click(menuRow(QStringLiteral("Move down")));
        // Moving o1 down one place gives o2, o1, o3. The list is sent as a whole, and its new
        // first id is enough to show the swap.
        QTRY_VERIFY(lastPut().startsWith(QStringLiteral(R"({"actions":[{"id":"o2")")));

        // The condition opens as an editor.
        click(item(QStringLiteral("conditionDisplay")));
        QTRY_VERIFY(shows(QStringLiteral("conditionEditor")));
        click(item(QStringLiteral("conditionCancel")));
        QTRY_VERIFY(shows(QStringLiteral("conditionDisplay")));

        // The scope picker opens on the rule's mode and warns what a save drops.
        click(item(QStringLiteral("scopeEditButton")));
        QTRY_VERIFY(shows(QStringLiteral("scopePickerForm")));
        // The rule is bound to pipeline:messaging and news.layer3. The picker opens on the first
        // kind, so the news scope is what a save would lose.
        QTRY_COMPARE(item(QStringLiteral("dropWarning"))->property("text").toString(), QStringLiteral("Saving will remove: News."));
        QCOMPARE(shown(QStringLiteral("scopeCheckRow")).size(), 3);
        click(item(QStringLiteral("scopeSave")));
        // Nothing was changed in the picker, yet saving sends just the messaging scope, as the
        // warning said.
        QTRY_COMPARE(lastPut(), QStringLiteral(R"({"boundTo":["pipeline:messaging"]})"));
        QTRY_VERIFY(!shows(QStringLiteral("scopePickerForm")));
        NO_QML_WARNINGS();
    }

    // "Add another" opens the option's sheet; Save stays off until there is prose, and the
    // new option goes out last, after the rule's three.
    void addsAnOptionThroughItsSheet()
    {
        load();
        QTRY_VERIFY(shows(QStringLiteral("ruleContent")));
        click(item(QStringLiteral("addAnotherAction")));
        QTRY_VERIFY(shows(QStringLiteral("actionForm")));
        // The new option's starting score, which reappears as relevanceScore 6 in the body checked
        // below.
        QCOMPARE(item(QStringLiteral("relevanceChip"))->property("label").toString(), QStringLiteral("6/10"));
        QVERIFY(!item(QStringLiteral("actionSave"))->isEnabled());
        click(item(QStringLiteral("actionProseField")));
        // Keys are sent to the window and reach whichever item has focus, so the click on the
        // field has to come first.
        for (const char c : QByteArray("call them")) QTest::keyClick(m_harness->window(), c);
        QTRY_VERIFY(item(QStringLiteral("actionSave"))->isEnabled());
        click(item(QStringLiteral("actionSave")));
        // The rule's options hold sortOrder 0, 1 and 2, so the new one gets 3. It has no id yet.
        // The check uses contains because the three existing options share the same body.
        QTRY_VERIFY(lastPut().contains(QStringLiteral(R"({"prose":"call them","relevanceScore":6,"sortOrder":3})")));
        QTRY_VERIFY(!shows(QStringLiteral("actionForm")));
        NO_QML_WARNINGS();
    }

    // A missing rule and an outage read differently; "Try again" loads the rule again.
    void missingRuleAndOutage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shownState");
        QTest::newRow("missing") << 404 << "ruleMissing";
        QTest::newRow("outage") << 500 << "ruleError";
    }
    void missingRuleAndOutage()
    {
        QFETCH(int, status);
        QFETCH(QString, shownState);
        // The queued reply is used up by the first GET. The next one falls back to the route from
        // init(), which is how "Try again" can succeed.
        m_env->server().enqueue(QStringLiteral("GET"), QStringLiteral("/decisions/r1"), loopback::Reply::json(status, "{}"));
        load();
        QTRY_VERIFY(shows(shownState));
        QVERIFY(!shows(QStringLiteral("ruleMenuButton")));
        if (status == 404) {
            QVERIFY(shows(QStringLiteral("backToRules")));
            QVERIFY(!shows(QStringLiteral("ruleError")));
            return;
        }
        QCOMPARE(item(QStringLiteral("friendlyErrorTitle"))->property("text").toString(), QStringLiteral("I had trouble loading this rule"));
        click(item(QStringLiteral("friendlyErrorButton")));
        QTRY_VERIFY(shows(QStringLiteral("ruleContent")));
        // One failed load and one from the button: the page must not have retried by itself in
        // between.
        QCOMPARE(m_env->server().count(QStringLiteral("GET"), QStringLiteral("/decisions/r1")), 2);
    }

    void readOnlyMemberSeesNoEditControls()
    {
        ReadOnlyTeam team;
        // Set before load(), so the page is already created with this team's permissions.
        m_env->services().setTeamContext(&team);
        load();
        QTRY_VERIFY(shows(QStringLiteral("ruleContent")));
        // Waiting for ruleContent first matters here, since every one of these names would also
        // count as not shown while the page is still loading.
        for (const char* name : {"ruleMenuButton", "statusButton", "conditionEditHint", "scopeEditButton", "actionMenuButton", "addAnotherAction"})
            QVERIFY2(!shows(QLatin1String(name)), name);
        // The condition and the importance chips stay visible to a read-only member, so they are
        // clicked to prove that this neither opens the editor nor sends a PUT.
        click(item(QStringLiteral("conditionDisplay")));
        click(item(QStringLiteral("priorityChip_0")));
        QVERIFY(!shows(QStringLiteral("conditionEditor")));
        QCOMPARE(m_env->server().count(QStringLiteral("PUT"), QStringLiteral("/decisions/r1")), 0);
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("picker");
        QTest::newRow("light") << false << "decision_detail_light.png" << "scope_picker_light.png";
        QTest::newRow("dark") << true << "decision_detail_dark.png" << "scope_picker_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, page);
        QFETCH(QString, picker);
        load(dark, 1240);
        QTRY_VERIFY(shows(QStringLiteral("ruleContent")));
        // The firings come from a request of their own, so visible rule content doesn't mean they
        // have arrived. Without this wait the picture could lack them.
        QTRY_COMPARE(shown(QStringLiteral("executionSummary")).size(), 2);
        QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), page);
        QVERIFY(!image.isNull());
        // On failure the message gives the colour found near the top left corner, at pixel 2,2.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));

        AppTheme::of(m_env->services()).setDark(dark);
        click(item(QStringLiteral("scopeEditButton")));
        QTRY_VERIFY(shows(QStringLiteral("dropWarning")));
        QTRY_VERIFY(shows(QStringLiteral("scopeSave")));
        click(item(QStringLiteral("scopeCheckRow")));
        image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), picker);
        // The picker's picture only has to exist. The check against the theme's surface colour is
        // made on the page's picture alone.
        QVERIFY(!image.isNull());
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the generated .moc has to be included
// after it.
MORVANE_TEST(DecisionDetailViewTests)
#include "decision_detail_view_tests.moc"
