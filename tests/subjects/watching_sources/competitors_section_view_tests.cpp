// The competitors section as a user sees it, offscreen: the rows with their chips and names, a
// dismissed removal keeping the row and the add dialog opened from the empty card. (Its
// screenshots show it in the leader profile page.)

#include "subjects_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/competitors_section_model.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Two people but three accounts, so the section shows three rows, and each row is named after its
// account id: a1 and a2 for p1, a3 for p2. For p2 the name and the handle are the same text, which
// the check on the missing name line relies on.
const QByteArray sectionViewPersons = R"({"status":"success","data":{"items":[
 {"competitorUserId":"p1","name":"Dara Mehta","accounts":[{"id":"a1","platform":"LINKEDIN","platformHandle":"in/dara-mehta"},
                                                        {"id":"a2","platform":"FACEBOOK","platformHandle":"daraformayor"}]},
 {"competitorUserId":"p2","name":"adasbakery","accounts":[{"id":"a3","platform":"INSTAGRAM","platformHandle":"adasbakery"}]}]}})";

// The order of the members matters: model is built from rig's http client and toasts, so rig comes
// first and is destroyed last.
struct SectionView {
    SubjectsRig rig;
    CompetitorsSectionModel model{rig.core().http(), rig.core().toasts()};
    std::unique_ptr<KitHarness> harness;
    QPointer<QQuickItem> section;

    // The section was made by the harness's engine and hangs under its host item, so it goes
    // before the harness. The model it shows outlives both, being a member destroyed after this
    // body has run.
    ~SectionView()
    {
        delete section;
        harness.reset();
    }
    bool show(bool dark)
    {
        harness = std::make_unique<KitHarness>(rig.core());
        AppTheme::of(rig.core()).setDark(dark);
        // The host is loaded first as a plain background, because the section needs its model at
        // creation and is therefore made by hand below.
        if (!harness->load("Rectangle { objectName: \"host\"; anchors.fill: parent; color: AppTheme.bg }", 720, 560)) return false;
        QQmlComponent component(&harness->engine(), SubjectsFeature::page(QStringLiteral("CompetitorsSection.qml")));
        // Handed over as an initial property, the model is there when the section's bindings are
        // first evaluated; set after creation, they would run once without it.
        QObject* object = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}});
        if (!object) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        section = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // This sets the visual parent, without which the section is not drawn. It gives the host
        // no QObject ownership, hence the explicit delete in the destructor.
        section->setParentItem(host);
        section->setX(24);
        section->setY(24);
        section->setWidth(host->width() - 48);
        return true;
    }
    QQuickItem* item(const QString& name) const { return harness->item(name); }
    // A missing item and a hidden one both give false, so this can be polled before the item
    // exists.
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        return found && found->isVisible();
    }
    void tap(QQuickItem* target) const
    {
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible() && target->width() > 0);
        // The rows come in with a transition: a click while they still move lands on another row.
        QVERIFY(waitForAnimations(harness->window(), 20000));
        // The centre is worked out from the item's position at the moment of the click, so the
        // window has to be at rest first.
        QVERIFY(settleWindow(harness->window()));
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
};

} // namespace

// The class is declared in a .cpp file, so its moc output has to be included at the end, after the
// declaration.
class CompetitorsSectionViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAndDismissedRemoval()
    {
        SectionView view;
        view.rig.server().route("GET", "/competitors", loopback::Reply::json(200, sectionViewPersons));
        QVERIFY(view.show(false));
        // The event loop has not run since the section was created, so the reply cannot have been
        // handled yet and the skeleton must still show.
        QVERIFY(view.shows(QStringLiteral("sectionSkeleton")));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("sectionRow-a3")), 10000);
        QVERIFY(!view.shows(QStringLiteral("sectionSkeleton")));
        QQuickItem* dara = view.item(QStringLiteral("sectionRow-a1"));
        QCOMPARE(dara->findChild<QQuickItem*>(QStringLiteral("sectionHandleText"))->property("text").toString(), QStringLiteral("in/dara-mehta"));
        QVERIFY(dara->findChild<QQuickItem*>(QStringLiteral("sectionNameText"))->isVisible());
        // The name equals the handle: no line under it.
        QVERIFY(!view.item(QStringLiteral("sectionRow-a3"))->findChild<QQuickItem*>(QStringLiteral("sectionNameText"))->isVisible());
        view.tap(dara->findChild<QQuickItem*>(QStringLiteral("sectionRemove")));
        QObject* dialog = view.section->findChild<QObject*>(QStringLiteral("removeSectionCompetitorDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("body").toString(), QStringLiteral("Remove Dara Mehta from your competitors?"));
        // The section starts at (24, 24), so a click at (4, 4) lands outside it, near the window's
        // corner, and dismisses the dialog without an answer.
        QTest::mouseClick(view.harness->window(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // Gives a DELETE sent by mistake the time to arrive, else the zero count below would prove
        // nothing.
        QVERIFY(settle());
        QCOMPARE(view.model.rows().size(), 3);
        QCOMPARE(view.rig.server().count("DELETE", "/competitors/a1"), 0);
    }

    void emptyCardOpensTheDialog()
    {
        SectionView view;
        // A failed load ends on the same empty card from which a competitor can be added.
        view.rig.server().route("GET", "/competitors", loopback::Reply::json(500, R"({"message":"down"})"));
        QVERIFY(view.show(false));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("sectionEmpty")), 10000);
        view.tap(view.item(QStringLiteral("sectionEmpty")));
        QTRY_VERIFY(view.model.dialog());
        view.tap(view.item(QStringLiteral("sectionCancel")));
        QTRY_VERIFY(!view.model.dialog());
    }
};

MORVANE_TEST(CompetitorsSectionViewTest)
#include "competitors_section_view_tests.moc"
