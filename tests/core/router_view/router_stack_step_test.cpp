/*
 * Checks how a router view decides what to do when its navigator's page list changes. Each row
 * gives the pages shown, the pages wanted and the word for the operation, and plan answers with an
 * action, the pages to build and the two transitions. Page lists are written as texts of ids:
 * pages() turns them into entries, and ids() turns the result back for comparison. No view or
 * window is involved.
 */
#include "support/test_main.h"

#include "widgets/router/router_stack_step.h"

#include <QTest>

namespace {
// Pages named by their ids, "1 2 3"; a page's transition is "fade" when its id is odd, else
// "scale", so a row can tell whose transition a step took.
QList<PageEntry> pages(const QString& ids)
{
    // "1 2" becomes P1 with a fade and P2 with a scale. Empty parts are skipped, so an empty text
    // gives an empty list and not a page with id 0.
    QList<PageEntry> out;
    for (const QString& id : ids.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        PageEntry p;
        p.id = id.toULongLong();
        p.page = QStringLiteral("P") + id;
        p.transition = p.id % 2 ? PageTransitionKind::fade : PageTransitionKind::scale;
        out << p;
    }
    return out;
}
QString ids(const QList<PageEntry>& list)
{
    QStringList out;
    for (const PageEntry& p : list) out << QString::number(p.id);
    return out.join(QLatin1Char(' '));
}
} // namespace

// The step a router view takes from what it shows to what its navigator holds.
class RouterStackStepTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The word is trusted only when the lists agree with it; otherwise everything is rebuilt. The
    // entering transition is that of the new top page and the leaving one that of the old top
    // page, except that a cleared view uses none.
    void plan_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("leave");
        QTest::newRow("first pages") << "" << "1 2" << "set" << "setAll" << "1 2" << "scale" << "none";
        QTest::newRow("set rebuilds every page") << "1 2" << "1 4" << "set" << "replaceAll" << "1 4" << "scale" << "scale";
        QTest::newRow("set of the same pages still rebuilds") << "1" << "1" << "set" << "replaceAll" << "1" << "fade" << "fade";
        QTest::newRow("nothing left") << "1 2" << "" << "set" << "clear" << "" << "none" << "none";
        QTest::newRow("push") << "1" << "1 2" << "push" << "push" << "2" << "scale" << "fade";
        QTest::newRow("push onto nothing builds all") << "" << "1" << "push" << "setAll" << "1" << "fade" << "none";
        // A push should keep "1 3" and add one page, but 3 has become 4 underneath, so adding just
        // page 5 would leave an outdated page below it.
        QTest::newRow("push that also changed the pages below") << "1 3" << "1 4 5" << "push" << "replaceAll" << "1 4 5" << "fade" << "fade";
        QTest::newRow("replace the top") << "1 2" << "1 3" << "replace" << "replaceTop" << "3" << "fade" << "scale";
        QTest::newRow("replace the only page") << "2" << "3" << "replace" << "replaceTop" << "3" << "fade" << "scale";
        QTest::newRow("replace that changed the depth") << "1 2" << "3" << "replace" << "replaceAll" << "3" << "fade" << "scale";
        // Nothing is built, because page 1 is still there under page 2 and only has to be
        // uncovered.
        QTest::newRow("pop") << "1 2" << "1" << "pop" << "pop" << "" << "fade" << "scale";
        QTest::newRow("pop of the last page shown rebuilds") << "1" << "3" << "pop" << "replaceAll" << "3" << "fade" << "fade";
        QTest::newRow("pop that removed two pages rebuilds") << "1 2 3" << "1" << "pop" << "replaceAll" << "1" << "fade" << "fade";
        QTest::newRow("pop to other pages rebuilds") << "1 2" << "3" << "pop" << "replaceAll" << "3" << "fade" << "scale";
        // The lists look like a push, but a word that is not known leads to the full rebuild.
        QTest::newRow("unknown word") << "1" << "1 2" << "jump" << "replaceAll" << "1 2" << "scale" << "fade";
    }
    void plan()
    {
        QFETCH(QString, shown);
        QFETCH(QString, next);
        QFETCH(QString, operation);
        QFETCH(QString, action);
        QFETCH(QString, built);
        QFETCH(QString, enter);
        QFETCH(QString, leave);
        const RouterStackStep step = RouterStackStep::plan(pages(shown), pages(next), operation);
        QCOMPARE(RouterStackStep::actionName(step.action), action);
        QCOMPARE(ids(step.pages), built);
        QCOMPARE(pageTransitionName(step.enter), enter);
        QCOMPARE(pageTransitionName(step.leave), leave);
    }
};
MORVANE_TEST(RouterStackStepTest)

#include "router_stack_step_test.moc"
