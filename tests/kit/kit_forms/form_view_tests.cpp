/*
 * Builds one form control per test from a snippet of QML, drives it with simulated clicks and
 * keys, and compares named items inside it with the expected look. What a control reports is
 * written by the snippet into a property of the window, which the test reads back afterwards.
 * Several tests paste QML text from their data rows into the snippet, so a new case often needs
 * just a new row.
 */
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "theme/ui/form_control_rules.h"

#include <QTest>

// The form controls as views: what they draw from their parameters and what a tap reports.
class FormControlViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so the check is also made when
    // a failed compare has left the body early.
    void cleanup() { NO_QML_WARNINGS(); }

    void segmentedControl_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("thumb");
        QTest::addColumn<int>("selected");
        // The value is pasted in as QML source, so the text carries its own quotes; without them
        // QML would read tag as an identifier and not as a string.
        QTest::newRow("matching value") << QByteArray("\"tag\"") << true << 1;
        // The index -1 equals no label's place, so the weight check below expects no bold label at
        // all.
        QTest::newRow("unmatched value") << QByteArray("\"nobody\"") << false << -1;
    }
    void segmentedControl()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, thumb);
        QFETCH(int, selected);
        OwnRootKit h;
        QVERIFY2(h.load("property var tapped: []\nElegantSegmentedControl { objectName: \"control\"; value: " + value + R"(
                options: [ { value: "status", label: "By status" }, { value: "tag", label: "By tag" },
                           { value: "assignee", label: "By assignee" } ]
                onActivated: v => window.tapped = window.tapped.concat([v]) })"),
                 qPrintable(h.errors()));
        const auto segments = h.items("segment");
        QCOMPARE(segments.size(), 3);
        // The expected width is asked of the rule function, so the test holds no pixel number of
        // its own.
        const double width = formrules::segmentWidth({"By status", "By tag", "By assignee"});
        for (QQuickItem* s : segments) QCOMPARE(s->width(), width); // short labels get the widest's width
        QCOMPARE(h.item("segmentThumb")->isVisible(), thumb);
        // The thumb's place counts whole segments: for "tag", at index 1, it stands one segment
        // width from the left edge. A hidden thumb's place is not checked.
        if (thumb) QCOMPARE(h.item("segmentThumb")->x(), selected * width);
        const auto labels = h.items("segmentLabel");
        for (int i = 0; i < labels.size(); ++i) {
            const int weight = labels[i]->property("font").value<QFont>().weight();
            // Comparing two truth values checks both directions: the selected label must be
            // DemiBold and the others must not be.
            QCOMPARE(weight == QFont::DemiBold, i == selected);
        }
        // A tap on the selected segment's empty space still reports it.
        QQuickItem* tag = segments[1];
        // The first tap is 3 pixels in from the segment's top left corner, the second in its
        // middle. The snippet's handler records the value without writing it back to the control,
        // so both taps must report "tag", whether or not that segment was selected at the start.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, tag->mapToScene({3, 3}).toPoint());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(segments[1]));
        QCOMPARE(h.window()->property("tapped").toStringList(), (QStringList{"tag", "tag"}));
        NO_QML_WARNINGS();
    }

    void thumbSlides()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(ElegantSegmentedControl { objectName: "control"; value: 1
                options: [ { value: 1, label: "Newest" }, { value: 2, label: "Oldest" } ] })"),
                 qPrintable(h.errors()));
        QQuickItem* thumb = h.item("segmentThumb");
        // With two options the second segment begins one segment width from the left, which is
        // where the thumb has to end.
        const double to = h.item("control")->property("segmentWidth").toDouble();
        // Value 1 is the first option, so the thumb sets out from x 0. The check that follows
        // excludes both ends, so a thumb that jumped straight to its goal would never satisfy it.
        h.item("control")->setProperty("value", 2);
        // Moving, not jumping: it is on its way before it arrives.
        QTRY_VERIFY(thumb->x() > 0 && thumb->x() < to);
        QTRY_COMPARE(thumb->x(), to);
        NO_QML_WARNINGS();
    }

    void selectLabelAndChoice()
    {
        // Value 9 matches neither option, which is why the button first reads "Select". The
        // handler stores the choice and also writes it back to the control, and that is what lets
        // the label change to "Weekly" at the end.
        OwnRootKit h;
        QVERIFY2(h.load(R"(property var chosen: null
                ElegantSelect { objectName: "select"; x: 20; y: 20; width: 200; value: 9
                    options: [ { value: 1, label: "Daily" }, { value: 2, label: "Weekly" } ]
                    onActivated: v => { window.chosen = v; value = v } })"),
                 qPrintable(h.errors()));
        QCOMPARE(h.item("selectLabel")->property("text").toString(), QStringLiteral("Select"));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("selectButton")));
        QObject* menu = h.object("selectMenu");
        QTRY_VERIFY(menu->property("opened").toBool());
        auto rows = h.items("menuRow");
        QCOMPARE(rows.size(), 2);
        // The rows come back in no fixed order, so they are sorted from top to bottom; only then
        // is rows[1] sure to be "Weekly" with value 2.
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rows[1]));
        QCOMPARE(h.window()->property("chosen").toInt(), 2);
        // The choice is there as soon as the click returns, while the menu may take a while to
        // close, so only the closing is waited for.
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(h.item("selectLabel")->property("text").toString(), QStringLiteral("Weekly"));
        NO_QML_WARNINGS();
    }

    void accordion_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<bool>("openAtStart");
        QTest::addColumn<bool>("openAfterTap");
        QTest::newRow("built open") << QByteArray("initiallyExpanded: true") << true << false;
        QTest::newRow("uncontrolled, closed") << QByteArray() << false << true;
        // Here the caller holds `expanded` at false and its handler just records the request, so a
        // tap is reported but the card must stay closed.
        QTest::newRow("controlled, parent ignores") << QByteArray("expanded: false") << false << false;
    }
    void accordion()
    {
        QFETCH(QByteArray, props);
        QFETCH(bool, openAtStart);
        QFETCH(bool, openAfterTap);
        OwnRootKit h;
        QVERIFY2(h.load("property var told: []\nElegantAccordion { objectName: \"accordion\"; width: 400; " + props + R"(
                header: Text { text: "Billing" }
                body: Rectangle { implicitHeight: 80; color: "steelblue" }
                onExpansionRequested: v => window.told = window.told.concat([v]) })"),
                 qPrintable(h.errors()));
        QQuickItem* accordion = h.item("accordion");
        QQuickItem* body = h.item("accordionBody");
        // An open card shows its body at once, chevron up.
        QCOMPARE(accordion->property("progress").toDouble(), openAtStart ? 1.0 : 0.0);
        QCOMPARE(h.item("accordionChevron")->rotation(), openAtStart ? 180.0 : 0.0);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("accordionHeader")));
        // The request carries the opposite of the present state: false for the card built open,
        // true for the two closed ones, even when the parent then ignores it.
        QCOMPARE(h.window()->property("told").toList(), QVariantList{!openAtStart});
        QCOMPARE(accordion->property("open").toBool(), openAfterTap);
        // `open` is compared right after the tap, but `progress` needs time to reach its end
        // value. The body's height is read after this wait, when the card has settled.
        QTRY_COMPARE(accordion->property("progress").toDouble(), openAfterTap ? 1.0 : 0.0);
        QCOMPARE(body->height() > 0, openAfterTap);
        NO_QML_WARNINGS();
    }

    void switchReportsTheOpposite()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(property var told: []
                ElegantSwitch { objectName: "switch"; value: false; label: "Send me a digest"
                    onToggled: v => window.told = window.told.concat([v]) })"),
                 qPrintable(h.errors()));
        // The tap goes to the label, not to the thumb, so this also checks that the text is part
        // of what can be tapped.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("switchLabel")));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("switchLabel")));
        // The parent did not pass a new value: the switch stays off and asks for "on" each time.
        QCOMPARE(h.window()->property("told").toList(), (QVariantList{true, true}));
        // The value is still false after two taps, so the thumb must still be at its place for
        // "off", x 3.
        QCOMPARE(h.item("switchThumb")->x(), 3.0);
        NO_QML_WARNINGS();
    }

    void textFieldStates_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<double>("borderWidth");
        QTest::addColumn<QString>("helper");
        QTest::newRow("enabled") << QByteArray("helperText: \"Shown on invoices\"") << 0.6 << "Shown on invoices";
        QTest::newRow("disabled") << QByteArray("enabled: false") << 0.5 << "";
        // Both texts are given here, and the one helper line must show the error.
        QTest::newRow("error wins over helper") << QByteArray("helperText: \"h\"; errorText: \"Required\"") << 1.0
                                               << "Required";
    }
    void textFieldStates()
    {
        QFETCH(QByteArray, props);
        QFETCH(double, borderWidth);
        QFETCH(QString, helper);
        OwnRootKit h;
        QVERIFY2(h.load("ElegantTextField { objectName: \"field\"; width: 300; text: \"Acme\"; label: \"Company\"; "
                        + props + " }"),
                 qPrintable(h.errors()));
        // The border is a grouped property, an object of its own, so its width is read in a second
        // step.
        QObject* border = h.item("fieldBox")->property("border").value<QObject*>();
        QCOMPARE(border->property("width").toDouble(), borderWidth);
        QCOMPARE(h.item("fieldHelper")->property("text").toString(), helper);
        // The state is taken from the row's QML text, so a further disabled row has to spell it
        // exactly as "enabled: false" to get the tertiary colour expected.
        const bool enabled = !props.contains("enabled: false");
        QCOMPARE(h.item("fieldEdit")->property("color").value<QColor>(),
                 enabled ? AppTheme::of(h.services()).txtPrimary() : AppTheme::of(h.services()).txtTertiary());
        NO_QML_WARNINGS();
    }

    void textFieldInput()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(property var submitted: []
                ElegantTextField { objectName: "field"; width: 300; maxLength: 5; autofocus: true
                    onFieldSubmitted: t => window.submitted = window.submitted.concat([t]) })"),
                 qPrintable(h.errors()));
        QQuickItem* edit = h.item("fieldEdit");
        // The keys are sent to the window, which passes them to the item with active focus, so the
        // inner edit item must have it before the typing starts.
        edit->forceActiveFocus();
        // Seven letters meet a limit of 5: "abcde" stays, and "f" and "g" are dropped.
        for (const char c : QByteArray("abcdefg")) QTest::keyClick(h.window(), c);
        QCOMPARE(h.item("field")->property("text").toString(), QStringLiteral("abcde")); // the limit holds
        QTest::keyClick(h.window(), Qt::Key_Return);
        QCOMPARE(h.window()->property("submitted").toStringList(), QStringList{"abcde"});
        QCOMPARE(h.item("field")->property("text").toString(), QStringLiteral("abcde")); // no line break
        NO_QML_WARNINGS();
    }

    void listSectionCardDividers_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("dividers");
        // Dividers stand between rows, so n rows show n - 1 of them: none for one row, two for
        // three.
        QTest::newRow("one row") << 1 << 0;
        QTest::newRow("three rows") << 3 << 2;
    }
    void listSectionCardDividers()
    {
        QFETCH(int, rows);
        QFETCH(int, dividers);
        OwnRootKit h;
        QByteArray list;
        // The comma after the last entry is harmless, since a JavaScript array literal adds no
        // element for it.
        for (int i = 0; i < rows; ++i) list += "{ label: \"Row " + QByteArray::number(i) + "\" },";
        QVERIFY2(h.load("property int tapped: -1\nElegantListSectionCard { width: 360; title: \"ACCOUNT\"; rows: [" + list
                        + "]; onRowTapped: i => window.tapped = i }"),
                 qPrintable(h.errors()));
        int visible = 0;
        // Hidden dividers are allowed to exist, so the visible ones are counted and not the items
        // found.
        for (QQuickItem* d : h.items("rowDivider")) visible += d->isVisible() ? 1 : 0;
        QCOMPARE(visible, dividers);
        auto sectionRows = h.items("sectionRow");
        std::sort(sectionRows.begin(), sectionRows.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        // `tapped` starts at -1, so the index 0 expected with a single row cannot be mistaken for
        // a tap that was never reported.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(sectionRows.constLast()));
        QCOMPARE(h.window()->property("tapped").toInt(), rows - 1);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(FormControlViewTest)

#include "form_view_tests.moc"
