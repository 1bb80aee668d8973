// The row editor as a user meets it around a row: the glyph opens the panel with the field
// focused, the field takes no 301st character, Enter sends, and the rewrite shows as before and
// after; "Done" hands it to the host.

#include "onboarding/onboarding_rig.h"

#include "support/kit_harness.h"
#include "support/test_main.h"

#include "features/onboarding/plans/row_edit/row_edit_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Types the text key by key into the window's focused item.
void rowEditTypeInto(QWindow* window, const QString& text)
{
    // Each character is sent as a single Latin-1 key, so the text has to stay within Latin-1.
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// The editor comes from the window's `editor`, made by the test as a page's controller makes it.
const char* const kHost = R"(
    required property RowEditController editor
    ColumnLayout {
        id: host
        property int patches: 0
        x: 20; y: 20; width: 560
        RowEditAffordance {
            objectName: "affordance"
            controller: window.editor
            Layout.fillWidth: true
            surface: "plan-sheet"
            sheetId: "sheet-1"
            rowKey: "reply_window"
            onPatched: result => host.patches++
            Text { objectName: "hostRow"; Layout.fillWidth: true; text: "Reply within: 60" }
        }
        objectName: "host"
    })";

} // namespace

// Runs the QML affordance around a plain text row, with a real controller and the loopback server
// behind it. Input goes through window events and results are read from items found by object
// name, so renaming one of those items breaks these tests.
class RowEditViewTest : public QObject {
    Q_OBJECT

    void click(QQuickWindow* window, QQuickItem* item)
    {
        // A missing item fails here, but the macro leaves only this helper; the calling test goes
        // on to its next step.
        QVERIFY(item);
        // The pointer moves in first because on a desktop the glyph is transparent until it is
        // hovered.
        QTest::mouseMove(window, KitHarness::centre(item));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, KitHarness::centre(item));
    }

private Q_SLOTS:
    void rewrite()
    {
        PagesRig rig;
        rig.serve("POST", "/onboarding/patch-row", 200,
                  R"({"data":{"patched":{"label":"Reply within","value":45},"previous":{"label":"Reply within","value":60},"summary":"I shortened the window."}})");
        // Declared before the harness so that it outlives the window, which holds a bare pointer
        // to it.
        RowEditController editor(rig.env.services());
        KitHarness kit(rig.env.services());
        QQuickWindow* window = kit.load(kHost, 600, 400, kOnboardingImports, {{QStringLiteral("editor"), QVariant::fromValue(&editor)}});
        QVERIFY2(window, qPrintable(kit.errors()));
        click(window, kit.item(QStringLiteral("rowEditGlyph")));
        QQuickItem* field = nullptr;
        // The field is looked up anew on each try, since it may not exist until the panel has
        // opened; the wait ends once it also has the focus.
        QTRY_VERIFY((field = kit.item(QStringLiteral("rowEditField"))) && field->hasActiveFocus());
        rowEditTypeInto(window, QString(301, QLatin1Char('a')));
        QCOMPARE(field->property("text").toString().size(), 300);
        // Selects the 300 characters so that the next typing replaces them; otherwise the full
        // field would take nothing more.
        QTest::keySequence(window, QKeySequence::SelectAll);
        rowEditTypeInto(window, QStringLiteral("make it 45"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(kit.item(QStringLiteral("rowEditPatched")) && kit.item(QStringLiteral("rowEditPatched"))->isVisible());
        // The host sets no row, so the body has no "row" key. The text equals what was typed after
        // the selection, with none of the earlier filler.
        QCOMPARE(rig.lastBody("POST", "/onboarding/patch-row"),
                 QStringLiteral(R"({"surface":"plan-sheet","instruction":"make it 45","sheetId":"sheet-1","rowKey":"reply_window"})"));
        QCOMPARE(kit.item(QStringLiteral("rowEditPatched"))->property("text").toString(), QStringLiteral("Reply within: 45"));
        QQuickItem* before = kit.item(QStringLiteral("rowEditPrevious"));
        QVERIFY(before->isVisible());
        // The old row is struck through, which sets it apart from the new one.
        QCOMPARE(before->property("font").value<QFont>().strikeOut(), true);
        QVERIFY(kit.item(QStringLiteral("rowEditSummary"))->isVisible());
        // The click aims at the button's centre at that moment, so the panel has to have stopped
        // moving first.
        QVERIFY(waitForAnimations(window));
        click(window, kit.item(QStringLiteral("rowEditDone")));
        // The host's onPatched handler raises this count; exactly 1 means the rewrite was handed
        // over once.
        QTRY_COMPARE(kit.object(QStringLiteral("host"))->property("patches").toInt(), 1);
        QTRY_VERIFY(!kit.item(QStringLiteral("rowEditPanel"))->isVisible());
    }

    // A disabled editor shows no glyph.
    void disabled()
    {
        PagesRig rig;
        RowEditController editor(rig.env.services());
        KitHarness kit(rig.env.services());
        QByteArray host(kHost);
        // The replacement matches the host text literally. If the surface line in kHost changes,
        // nothing is replaced, the editor stays enabled and the test loses its subject.
        host.replace("surface: \"plan-sheet\"", "surface: \"plan-sheet\"; disabled: true");
        QQuickWindow* window = kit.load(host, 600, 400, kOnboardingImports, {{QStringLiteral("editor"), QVariant::fromValue(&editor)}});
        QVERIFY2(window, qPrintable(kit.errors()));
        // The glyph item still exists and is merely not visible; the row it would sit beside has
        // to stay in view.
        QVERIFY(!kit.item(QStringLiteral("rowEditGlyph"))->isVisible());
        QVERIFY(kit.item(QStringLiteral("hostRow"))->isVisible());
    }
};

MORVANE_TEST(RowEditViewTest)

#include "row_edit_view_tests.moc"
