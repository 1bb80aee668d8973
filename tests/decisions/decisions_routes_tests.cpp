// The feature's routes: each page gets the controller its route made, with what the location
// names (the starting scope filter, the rule's id), the edit location lands on the rule's page,
// a rule's page goes back to the list, and the component each route shows is the feature's page
// made over that controller.

#include "features/decisions/decision_detail_controller.h"
#include "features/decisions/decisions_feature.h"
#include "features/decisions/decisions_page_controller.h"
#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/routed_page.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

// Each test gets a fresh FeatureRig and reaches a page's controller by its type, through the
// router, so a route that makes another controller fails the first check.
class DecisionsRoutesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listRouteTakesItsScope_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("scopeLabel");
        QTest::newRow("no scope") << "/decisions" << "" << "All places";
        // The colon arrives percent-encoded, and the controller must get it decoded.
        QTest::newRow("a known scope") << "/decisions?scope=engage%3Atwitter" << "engage:twitter" << "Comments and replies: X";
        // The controller keeps the unknown scope as given; only its label falls back to "All
        // places".
        QTest::newRow("an unknown scope") << "/decisions?scope=nowhere" << "nowhere" << "All places";
    }
    void listRouteTakesItsScope()
    {
        QFETCH(QString, location);
        FeatureRig<DecisionsFeature> rig;
        DecisionsPageController* page = rig.open<DecisionsPageController>(location);
        QVERIFY(page);
        QTEST(page->scopeFilter(), "scope");
        QTEST(page->scopeLabel(), "scopeLabel");
    }

    void ruleRoutesMakeTheirController_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("ruleId");
        QTest::newRow("the rule") << "/decisions/r-7" << "r-7";
        QTest::newRow("an encoded id") << "/decisions/r%201" << "r 1";
        // The trailing /edit is no part of the id: the same controller opens for the same rule.
        QTest::newRow("its edit location") << "/decisions/r-7/edit" << "r-7";
    }
    void ruleRoutesMakeTheirController()
    {
        QFETCH(QString, location);
        FeatureRig<DecisionsFeature> rig;
        // The list is opened first and the rule pushed over it, so that the pop below has a page
        // to return to.
        QVERIFY(rig.open<DecisionsPageController>(QStringLiteral("/decisions")));
        DecisionDetailController* rule = rig.push<DecisionDetailController>(location);
        QVERIFY(rule);
        QTEST(rule->ruleId(), "ruleId");
        rig.router().pop();
        QVERIFY(rig.top<DecisionsPageController>());
    }

    void pagesShowTheirController_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("objectName");
        QTest::newRow("the list") << "/decisions" << "DecisionsPage" << "decisionsPage";
        QTest::newRow("a rule") << "/decisions/r-7" << "DecisionDetailPage" << "decisionDetailPage";
    }
    void pagesShowTheirController()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        FeatureRig<DecisionsFeature> rig;
        rig.router().go(location);
        // Asked for as a plain QObject, so the same body serves both the list's controller and the
        // rule's.
        QObject* controller = rig.top<QObject>();
        QVERIFY(controller);
        KitHarness harness(rig.core());
        // Loaded with nothing in it: the harness only lends its window and engine to the page made
        // below.
        QVERIFY(harness.load("", 640, 640));
        // Declared after the harness so that the page is destroyed before the harness it was made
        // in.
        std::unique_ptr<QObject> shown;
        makeRoutedPage(harness, rig.core().made<PageRegistry>().component(page), {{QStringLiteral("controller"), QVariant::fromValue(controller)}}, shown);
        QVERIFY(shown);
        QTEST(shown->objectName(), "objectName");
        // The page must hold the very object the route made, not one of its own.
        QCOMPARE(shown->property("controller").value<QObject*>(), controller);
    }
};

MORVANE_TEST(DecisionsRoutesTests)
#include "decisions_routes_tests.moc"
