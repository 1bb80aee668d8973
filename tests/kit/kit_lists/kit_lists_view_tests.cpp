/*
 * Loads small QML snippets into a test window and checks how the list controls, pickers, cards and
 * pagers look and answer clicks. A test builds a kit, loads a snippet with h.load, finds items by
 * objectName and then clicks them or reads their properties. Handlers in the QML write what they
 * receive into properties of the root window, such as outcome, picked or asked, and the C++ side
 * reads them back from there. Results that come through animations or coroutines are awaited with
 * the QTRY macros; plain QCOMPARE stands where the value must already be there.
 */
#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_gate.h"
#include "support/test_main.h"

#include "state/modal_presence.h"
#include "view_models/paged_list_model.h"

#include <QCoroSignal>
#include <QTest>

#include <chrono>

namespace {
// The press and release go to the window at the item's centre, not to the item, so Qt Quick's own
// hit testing decides who gets them. A disabled or covered button is met as a user would meet it,
// which the checks for clicks without effect depend on.
void click(KitHarness& h, QQuickItem* item) { QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(item)); }
} // namespace

// Qt Test finds the private slots through the meta-object. A slot named with _data fills the rows
// for the slot without that suffix, which then runs once per row. QFETCH looks a column up by name
// and C++ type, so renaming or retyping one means changing both places.
class KitListsViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row, when the kit local to that run is already destroyed,
    // so a failure here counts against the row that just ended.
    void cleanup() { NO_QML_WARNINGS(); }

    void friendlyErrorButton_data()
    {
        // cta goes into the QML as a plain number, and the row names say which button it means.
        // The two rows with 0 differ just in the retry handler: without one the button stays
        // visible but disabled. The last row passes a handler too, to show that this brings no
        // button back.
        QTest::addColumn<int>("cta");
        QTest::addColumn<bool>("withRetry");
        QTest::addColumn<QString>("text"); // empty: no button
        QTest::addColumn<bool>("enabled");
        QTest::newRow("retry with a handler") << 0 << true << "Try again" << true;
        QTest::newRow("retry without a handler") << 0 << false << "Try again" << false;
        QTest::newRow("reconnect") << 1 << false << "Open Connections" << true;
        QTest::newRow("sign in") << 2 << false << "Sign in" << true;
        QTest::newRow("none") << 3 << true << "" << false;
    }
    void friendlyErrorButton()
    {
        QFETCH(int, cta);
        QFETCH(bool, withRetry);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        OwnRootKit h;
        // With cta 0 and a handler the text ends in "cta: 0; canRetry: true; onRetry:
        // window.retries++ }". Without one the middle part is left out, so canRetry keeps its
        // default.
        const QByteArray body = "property int retries: 0\nFriendlyErrorView { width: 600; title: \"I couldn't load your goals\"; "
                                "message: \"Something went wrong.\"; cta: "
            + QByteArray::number(cta) + (withRetry ? "; canRetry: true; onRetry: window.retries++" : "") + " }";
        QVERIFY2(h.load(body, 600, 400), qPrintable(h.errors()));
        QQuickItem* button = h.item(QStringLiteral("friendlyErrorButton"));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), !text.isEmpty());
        QVERIFY(h.item(QStringLiteral("friendlyErrorTitle"))->isVisible());
        if (text.isEmpty()) return;
        QCOMPARE(button->property("text").toString(), text);
        QCOMPARE(button->isEnabled(), enabled);
        // The disabled retry button is clicked as well; there the counter must stay at 0.
        if (cta == 0) {
            click(h, button);
            QCOMPARE(h.window()->property("retries").toInt(), enabled ? 1 : 0);
        }
    }

    void errorCardWidth_data()
    {
        // On the 400 wide window the card loses 20 on each side, 400 - 40 = 360. At 1600 the
        // column stops at 1280 first, and 1280 - 40 = 1240.
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("cardWidth");
        QTest::newRow("phone") << 400 << 360.0;
        QTest::newRow("desktop") << 1600 << 1240.0; // a 1280 column, 20 inside it
    }
    void errorCardWidth()
    {
        QFETCH(int, width);
        QFETCH(double, cardWidth);
        OwnRootKit h;
        QVERIFY2(h.load("FriendlyErrorView { width: window.width; title: \"T\"; message: \"M\" }", width, 500), qPrintable(h.errors()));
        QCOMPARE(h.item(QStringLiteral("friendlyErrorCard"))->width(), cardWidth);
    }

    void iconGridColumns()
    {
        OwnRootKit h;
        QVERIFY2(h.load("IconGrid { width: 448; items: [ { icon: \"whatsapp\", label: \"A\" }, { icon: \"whatsapp\", label: \"B\", highlight: true },"
                        " { icon: \"microsoft\", label: \"C\", highlight: true, highlightColor: \"#FFE53E3E\" }, { icon: \"whatsapp\", label: \"D\" },"
                        " { icon: \"whatsapp\", label: \"E\" } ] }",
                        600, 400),
                 qPrintable(h.errors()));
        QQuickItem* first = h.item(QStringLiteral("iconTile_0"));
        QQuickItem* second = h.item(QStringLiteral("iconTile_1"));
        QQuickItem* fifth = h.item(QStringLiteral("iconTile_4"));
        QVERIFY(first && second && fifth);
        // Four tiles with gaps of 16 fill the width: 4 * 100 + 3 * 16 = 448. The second tile thus
        // starts at 100 + 16 = 116, and the fifth wraps to x 0 on a new row, 20 below the first.
        QCOMPARE(first->width(), 100.0);
        QCOMPARE(second->x(), 116.0);
        QCOMPARE(fifth->x(), 0.0);
        QCOMPARE(fifth->y(), first->height() + 20);
        // A tile without highlight has a dot too, just a hidden one, so there are five and the
        // index of a dot matches the index of its tile.
        const QList<QQuickItem*> dots = h.items(QStringLiteral("iconTileDot"));
        QCOMPARE(dots.size(), 5);
        QVERIFY(!dots.at(0)->isVisible());
        QCOMPARE(dots.at(1)->property("color").value<QColor>(), QColor(0xD9, 0x75, 0x48));
        // rgba() gives 0xAARRGGBB, the same order as "#FFE53E3E" in the snippet. The tile's own
        // highlightColor must replace the default colour that the second tile shows.
        QCOMPARE(dots.at(2)->property("color").value<QColor>().rgba(), 0xFFE53E3E);
    }

    void datePicker_data()
    {
        // Three ways out of the picker. Clearing reports once through onCleared and still finishes
        // without a date, just as cancelling does; the clears column is what tells the two apart.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("clearable");
        QTest::addColumn<bool>("returnsDate");
        QTest::addColumn<int>("clears");
        QTest::newRow("done keeps the date, not the time") << "datePickerDone" << false << true << 0;
        QTest::newRow("cancel") << "datePickerCancel" << true << false << 0;
        QTest::newRow("clear due date") << "datePickerClear" << true << false << 1;
    }
    void datePicker()
    {
        QFETCH(QString, button);
        QFETCH(bool, clearable);
        QFETCH(bool, returnsDate);
        QFETCH(int, clears);
        OwnRootKit h;
        // JavaScript months count from 0, so new Date(2026, 7, 15, 17, 45) is 15 August, the day
        // that QDate(2026, 8, 15) names below. outcome starts at "open" and the handler turns
        // undefined into "none", which keeps three cases apart: not finished, finished without a
        // date, and a date.
        const QByteArray body = QByteArray("property var outcome: \"open\"\nproperty int clears: 0\n"
                                           "ElegantDatePicker { id: picker; firstDate: new Date(2026, 0, 1); lastDate: new Date(2027, 11, 31);"
                                           " initialDate: new Date(2026, 7, 15, 17, 45)")
            + (clearable ? "; clearable: true; onCleared: window.clears++" : "")
            + "; onFinished: result => window.outcome = result === undefined ? \"none\" : result }\n"
              "Component.onCompleted: picker.open()";
        QVERIFY2(h.load(body, 800, 800), qPrintable(h.errors()));
        QQuickItem* clear = h.item(QStringLiteral("datePickerClear"));
        QTRY_VERIFY(clear && h.item(QStringLiteral("datePickerDone"))->isVisible());
        QCOMPARE(clear->isVisible(), clearable);
        // Waits until the card is fully opaque, so that the click below does not land while it is
        // still fading in.
        QTRY_COMPARE(h.item(QStringLiteral("datePickerCard"))->property("opacity").toDouble(), 1.0);
        // An open picker counts as one modal in the services of the kit. After the click the count
        // must return to 0; that is awaited, as the result may be reported before the picker has
        // finished closing.
        QCOMPARE(h.services().modalPresence().count(), 1);
        click(h, h.item(button));
        QTRY_VERIFY(h.window()->property("outcome").toString() != QLatin1String("open"));
        QTRY_COMPARE(h.services().modalPresence().count(), 0);
        const QVariant outcome = h.window()->property("outcome");
        // Done hands back the initial day untouched, with its 17:45 cut to 00:00 local time.
        if (returnsDate) QCOMPARE(outcome.toDateTime(), QDateTime(QDate(2026, 8, 15), QTime(0, 0)));
        else QCOMPARE(outcome.toString(), QStringLiteral("none"));
        QCOMPARE(h.window()->property("clears").toInt(), clears);
    }

    void listPicker()
    {
        OwnRootKit h;
        // The item "Not set" has an empty value, so the value alone could not tell a pick from a
        // cancel. A pick is therefore reported as an object with a value field, while undefined
        // becomes "none".
        QVERIFY2(h.load("property var outcome: \"open\"\n"
                        "ElegantPicker { id: picker; title: \"Time zone\"; selected: \"UTC\";"
                        " items: [ { value: \"UTC\", label: \"UTC\" }, { value: \"\", label: \"Not set\" } ];"
                        " onFinished: result => window.outcome = result === undefined ? \"none\" : result }\n"
                        "Component.onCompleted: picker.open()",
                        800, 800),
                 qPrintable(h.errors()));
        QTRY_VERIFY(h.item(QStringLiteral("pickerRow_1")));
        QTRY_COMPARE(h.item(QStringLiteral("pickerCard"))->property("opacity").toDouble(), 1.0);
        // The check marks share one objectName, so each is searched for inside its own row; a
        // search from the window could not say which row a mark belongs to.
        QVERIFY(h.item(QStringLiteral("pickerRow_0"))->findChild<QQuickItem*>(QStringLiteral("pickerCheck"))->isVisible());
        QVERIFY(!h.item(QStringLiteral("pickerRow_1"))->findChild<QQuickItem*>(QStringLiteral("pickerCheck"))->isVisible());
        click(h, h.item(QStringLiteral("pickerRow_0"))); // the checked row does nothing
        // Showing that nothing happens needs time to pass. Without these two waits the compare
        // with "open" could run ahead of a late report and pass wrongly.
        QVERIFY(settleWindow(h.window()));
        QVERIFY(waitForAnimations(h.window()));
        QCOMPARE(h.window()->property("outcome").toString(), QStringLiteral("open"));
        click(h, h.item(QStringLiteral("pickerRow_1")));
        // The text "open" does not convert to a map, so this wait ends when the picked object has
        // arrived.
        QTRY_VERIFY(h.window()->property("outcome").canConvert<QVariantMap>());
        const QVariantMap chosen = h.window()->property("outcome").toMap();
        // value() on a missing key gives an empty string as well, so without this check the
        // compare below would also pass for a map that lacks the field.
        QVERIFY(chosen.contains(QStringLiteral("value")));
        QCOMPARE(chosen.value(QStringLiteral("value")).toString(), QString()); // an empty value, still a pick
    }

    void listPickerHeight_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("40 rows stop at 480 and scroll") << 40 << true;
        QTest::newRow("2 rows as tall as their content") << 2 << false;
    }
    void listPickerHeight()
    {
        QFETCH(int, rows);
        QFETCH(bool, scrolls);
        OwnRootKit h;
        // Array.from makes the items "Zone 0", "Zone 1" and so on, with the index as value. The
        // window is 1000 tall and so has room for more than the 480 checked below.
        QVERIFY2(h.load("ElegantPicker { id: picker; objectName: \"picker\"; title: \"Time zone\"\n"
                        " items: Array.from({ length: " + QByteArray::number(rows) + " }, (_, i) => ({ value: i, label: \"Zone \" + i }))\n"
                        " Component.onCompleted: picker.open() }",
                        800, 1000),
                 qPrintable(h.errors()));
        QObject* picker = h.object(QStringLiteral("picker"));
        QTRY_VERIFY(picker->property("opened").toBool());
        QQuickItem* list = h.item(QStringLiteral("pickerRows"));
        const double height = picker->property("height").toDouble();
        QVERIFY(height <= 480);
        // The list scrolls when its content is taller than its view; the extra 1 allows for
        // rounding, so content that just fits does not count. With 2 rows the picker must also
        // shrink below 200 instead of keeping its full height.
        QCOMPARE(list->property("contentHeight").toDouble() > list->height() + 1, scrolls);
        if (!scrolls) QVERIFY(height < 200);
    }

    void listControlsBreakpoint_data()
    {
        // The control itself is 639 or 640 wide while the window stays at 700, so its own width
        // picks the layout. 640 already belongs to the wide side.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("layout");
        QTest::newRow("639 narrow") << 639 << "listControlsNarrow";
        QTest::newRow("640 wide") << 640 << "listControlsWide";
    }
    void listControlsBreakpoint()
    {
        QFETCH(int, width);
        QFETCH(QString, layout);
        OwnRootKit h;
        const QByteArray body = "ElegantListControls { width: " + QByteArray::number(width)
            + "\n searchEnabled: true\n searchHint: \"Search\"\n filters: [ ListControlsDropdown { label: \"All\" } ]\n"
              " sort: ListControlsDropdown { label: \"Newest\" } }";
        QVERIFY2(h.load(body, 700, 400), qPrintable(h.errors()));
        QVERIFY(h.item(layout));
        QQuickItem* search = h.item(QStringLiteral("listControlsSearch"));
        QQuickItem* sortPill = h.item(QStringLiteral("sortPill"));
        // mapToScene puts both items into one coordinate system whatever their parents are. In the
        // wide layout the top of the search field lies above the bottom of the pill, so the field
        // is not pushed below it; in the narrow one the pill starts at or under the field's bottom
        // edge.
        if (width >= 640) QCOMPARE(search->mapToScene({0, 0}).y() < sortPill->mapToScene({0, sortPill->height()}).y(), true);
        else QVERIFY(sortPill->mapToScene({0, 0}).y() >= search->mapToScene({0, search->height()}).y());
    }

    void listControlsMenus()
    {
        OwnRootKit h;
        QVERIFY2(h.load("property var picked: \"\"\n"
                        "ElegantListControls { width: 700\n filters: [ ListControlsDropdown { label: \"All\"\n"
                        " items: [ { value: \"open\", label: \"Open\" } ]\n onSelected: value => window.picked = value } ] }",
                        700, 600),
                 qPrintable(h.errors()));
        click(h, h.item(QStringLiteral("filterPill_0")));
        QTRY_VERIFY(h.item(QStringLiteral("menuRows")) && h.item(QStringLiteral("menuRows"))->isVisible());
        QCOMPARE(h.object(QStringLiteral("listControlsInner"))->parent() != nullptr, true);
        QQuickItem* rows = h.item(QStringLiteral("menuRows"));
        QCOMPARE(rows->parentItem()->width(), 240.0);
        QTRY_COMPARE(rows->property("count").toInt(), 1);
        // The menu row is reached as the first child of the list's contentItem. The wait for a
        // count of 1 has to come before this, since constFirst must not be called on an empty
        // list.
        QQuickItem* row = rows->property("contentItem").value<QQuickItem*>()->childItems().constFirst();
        QVERIFY(waitForAnimations(h.window())); // the menu's entry animation
        click(h, row);
        QTRY_COMPARE(h.window()->property("picked").toString(), QStringLiteral("open"));
    }

    // Three filters after two: the third pill is new and its menu opens against it.
    void listControlsFollowTheFilterCount()
    {
        OwnRootKit h;
        // Both lists live on the window, so useThree can swap the whole list while the bar is
        // shown. Its assignment also ends the binding of filters to window.two.
        QVERIFY2(h.load("property list<ListControlsDropdown> two: [ ListControlsDropdown { label: \"Status\" }, ListControlsDropdown { label: \"Scope\" } ]\n"
                        "property list<ListControlsDropdown> three: [ ListControlsDropdown { label: \"Status\" }, ListControlsDropdown { label: \"Scope\" },\n"
                        " ListControlsDropdown { label: \"Platform\"\n items: [ { value: \"x\", label: \"X\" } ] } ]\n"
                        "function useThree() { bar.filters = window.three }\n"
                        "ElegantListControls { id: bar; objectName: \"bar\"; width: 700; filters: window.two }",
                        700, 600),
                 qPrintable(h.errors()));
        QVERIFY(!h.item(QStringLiteral("filterPill_2")));
        QMetaObject::invokeMethod(h.window(), "useThree");
        QTRY_VERIFY(h.item(QStringLiteral("filterPill_2")));
        QQuickItem* third = h.item(QStringLiteral("filterPill_2"));
        // A new pill can exist before the layout has given it a size, and the click needs its
        // final centre.
        QTRY_VERIFY(third->width() > 0);
        click(h, third);
        QObject* menu = h.item(QStringLiteral("bar"))->property("menu").value<QObject*>();
        QTRY_VERIFY(menu->property("visible").toBool());
        QCOMPARE(menu->property("anchorItem").value<QQuickItem*>(), third);
        // The menu must open at the pill's bottom edge or lower, with 1 of slack for rounding.
        QVERIFY(menu->property("y").toDouble() >= third->mapToScene({0, third->height()}).y() - 1);
    }

    void listControlsWithNothing_data()
    {
        // The bar gets no filters, sort or search. It still has a 40 high card in the 1000 wide
        // window but takes up no height at 500.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<double>("height");
        QTest::newRow("desktop draws the empty card") << 1000 << 40.0;
        QTest::newRow("phone draws nothing") << 500 << 0.0;
    }
    void listControlsWithNothing()
    {
        QFETCH(int, windowWidth);
        QFETCH(double, height);
        OwnRootKit h;
        QVERIFY2(h.load("ElegantListControls { objectName: \"bar\"; width: window.width }", windowWidth, 400), qPrintable(h.errors()));
        QCOMPARE(h.item(QStringLiteral("bar"))->implicitHeight(), height);
        QCOMPARE(shownOnScreen(h.item(QStringLiteral("listControlsCard"))), height > 0);
    }

    void searchFieldClearButton()
    {
        OwnRootKit h;
        // textWhenCleared starts at "unset", so it also shows whether the handler ran. The handler
        // reads field.text at the moment of the report, which pins the order of emptying and
        // reporting.
        QVERIFY2(h.load("property int clears: 0\nproperty string textWhenCleared: \"unset\"\n"
                        "PageSearchField { id: field; objectName: \"field\"; width: 300; hintText: \"Search goals\"\n"
                        " onCleared: { window.clears++; window.textWhenCleared = field.text } }",
                        400, 200),
                 qPrintable(h.errors()));
        QQuickItem* clear = h.item(QStringLiteral("searchClear"));
        QVERIFY(!clear->isVisible());
        // The click gives the input keyboard focus. The key press below is sent to the window,
        // which passes it on to the focused item.
        click(h, h.item(QStringLiteral("searchInput")));
        QTest::keyClick(h.window(), Qt::Key_B);
        QTRY_VERIFY(clear->isVisible());
        click(h, clear);
        QTRY_COMPARE(h.window()->property("clears").toInt(), 1);
        QCOMPARE(h.window()->property("textWhenCleared").toString(), QString()); // emptied before the report
        QVERIFY(!clear->isVisible());
    }

    void introCard()
    {
        // The dismissal of "calendar" must be stored before the cards load, so this test fills its
        // own environment first. It is declared ahead of the harness that uses its services and is
        // therefore destroyed after it.
        TestEnv env;
        env.preferences().setBool(QStringLiteral("pageIntroCard.dismissed.calendar"), true);
        KitHarness h(env.services());
        // Two cards share the key "calendar": the stored flag hides the plain one, while the one
        // with inSheet shows regardless. Nothing is stored for the ads card, and its example of
        // two blanks must count as no example.
        QVERIFY2(h.load("Column { width: 700\n"
                        "PageIntroCard { objectName: \"hiddenCard\"; width: 700; pageKey: \"calendar\"; title: \"Calendar\"; description: \"D\" }\n"
                        "PageIntroCard { objectName: \"sheetCard\"; width: 700; pageKey: \"calendar\"; title: \"Calendar\"; description: \"D\"; inSheet: true }\n"
                        "PageIntroCard { objectName: \"adsCard\"; width: 700; pageKey: \"ads\"; title: \"Ad spend\"; description: \"D\"; example: \"  \" } }",
                        700, 600),
                 qPrintable(h.errors()));
        QCOMPARE(h.item(QStringLiteral("hiddenCard"))->implicitHeight(), 0.0);
        QVERIFY(!h.item(QStringLiteral("hiddenCard"))->isVisible());
        QQuickItem* sheet = h.item(QStringLiteral("sheetCard"));
        QVERIFY(sheet->isVisible() && sheet->implicitHeight() > 0);
        QQuickItem* ads = h.item(QStringLiteral("adsCard"));
        QVERIFY(ads->isVisible());
        // Only the ads card has a close button to show; the sheet copy has none.
        QList<QQuickItem*> shownDismiss;
        for (QQuickItem* b : h.items(QStringLiteral("introDismiss")))
            if (shownOnScreen(b)) shownDismiss << b;
        QCOMPARE(shownDismiss.size(), 1);
        QVERIFY(!ads->findChild<QQuickItem*>(QStringLiteral("introExample"))->isVisible());
        click(h, shownDismiss.constFirst());
        QTRY_COMPARE(ads->implicitHeight(), 0.0);
        // Closing the card also stores the flag under its page key. The compare with an optional
        // holding true fails both for a stored false and for a key that is absent.
        QCOMPARE(env.preferences().getBool(QStringLiteral("pageIntroCard.dismissed.ads")), std::optional<bool>(true));
    }

    void pagedListShowsItsStates()
    {
        OwnRootKit h;
        // The snippet supplies the row, the loading placeholder and the empty view, but no error
        // view; the friendlyErrorButton looked up below comes from the list itself.
        QVERIFY2(h.load("PaginatedListView { width: 600; height: 500; controller: PagedListModel { objectName: \"pagedModel\" }\n"
                        " delegate: Text { required property var item; objectName: \"row\"; text: item; height: 40 }\n"
                        " loadingItem: Rectangle { objectName: \"skeletonRow\"; height: 30 }\n"
                        " emptyView: Text { objectName: \"emptyText\"; text: \"Nothing here\" } }",
                        600, 500),
                 qPrintable(h.errors()));
        auto* model = qobject_cast<PagedListModel*>(h.object(QStringLiteral("pagedModel")));
        QVERIFY(model);
        bool fail = true;
        // The co_return makes this lambda a coroutine, so the throw does not leave the call but is
        // kept in the task and reaches whoever awaits it. fail is captured by reference, which
        // lets the same fetch succeed once the test clears the flag.
        model->setFetch([&fail](PaginationParams) -> QCoro::Task<PaginatedResponse<QVariant>> {
            if (fail) throw std::runtime_error("offline");
            PaginatedResponse<QVariant> page;
            page.items << QStringLiteral("first") << QStringLiteral("second");
            co_return page;
        });
        model->refresh();
        QTRY_VERIFY(shownOnScreen(h.item(QStringLiteral("friendlyErrorButton"))));
        QQuickItem* retry = h.item(QStringLiteral("friendlyErrorButton"));
        QCOMPARE(retry->property("text").toString(), QStringLiteral("Try again"));
        QVERIFY(retry->isEnabled());
        fail = false;
        // The test does not call refresh again, so the two rows depend on the button making the
        // model fetch.
        click(h, retry);
        QTRY_COMPARE(h.items(QStringLiteral("row")).size(), 2);
        QVERIFY(shownOnScreen(h.item(QStringLiteral("pagedList"))));
        // After the retry the error item may be gone or merely hidden; both are accepted.
        QVERIFY(!h.item(QStringLiteral("pagedError")) || !h.item(QStringLiteral("pagedError"))->isVisible());
    }

    void paginationFooter()
    {
        OwnRootKit h;
        // currentPage is fixed at 1 and the handler just records the requests, so the footer stays
        // on page 1 through all four clicks.
        QVERIFY2(h.load("property var asked: []\n"
                        "PaginationFooter { objectName: \"footer\"; width: 700; currentPage: 1; totalPages: 20; onPageRequested: page => window.asked = window.asked.concat([page]) }\n"
                        "PaginationFooter { objectName: \"single\"; width: 700; currentPage: 1; totalPages: 1; y: 100 }",
                        700, 300),
                 qPrintable(h.errors()));
        QCOMPARE(h.item(QStringLiteral("single"))->implicitHeight(), 0.0);
        QVERIFY(!h.item(QStringLiteral("single"))->isVisible());
        click(h, h.item(QStringLiteral("footerPrev"))); // disabled on page 1
        click(h, h.item(QStringLiteral("footerPage_1"))); // the active page
        click(h, h.item(QStringLiteral("footerPage_3")));
        click(h, h.item(QStringLiteral("footerNext")));
        // Four clicks give two requests: the first two ask for nothing, page 3 asks for 3, and
        // Next asks for 1 + 1 = 2 because the footer has not moved on to 3.
        QCOMPARE(h.window()->property("asked").toList(), (QVariantList{3, 2}));
        int gaps = 0;
        for (QQuickItem* gap : h.items(QStringLiteral("footerGap"))) gaps += gap->isVisible() ? 1 : 0;
        // On page 1 of 20 the footer shows 1, 2, 3, a gap and 20, hence one gap and no button for
        // page 4.
        QCOMPARE(gaps, 1);
        QVERIFY(!h.item(QStringLiteral("footerPage_4")));
    }

    // Scrolling the view to 80 % of its extent asks for the next page, with the spinner row.
    void pagedListScrollsToTheNextPage()
    {
        OwnRootKit h;
        QVERIFY2(h.load("PaginatedListView { width: 600; height: 500; controller: PagedListModel { objectName: \"pagedModel\" }\n"
                        " delegate: Rectangle { required property var item; width: 500; height: 100 } }",
                        600, 500),
                 qPrintable(h.errors()));
        auto* model = qobject_cast<PagedListModel*>(h.object(QStringLiteral("pagedModel")));
        QList<PaginationParams> asked;
        // The second page stays on its way until the test ends, then arrives (the signal wait
        // resumes through a queued call, delivered there), so that nothing stays suspended.
        struct HeldPage {
            TestGate gate;
            // held is declared after the kit and asked, so it is destroyed before them. The fetch
            // thus resumes while the model, the recorded requests and the gate still exist; moving
            // the declaration up would break that.
            ~HeldPage()
            {
                gate.open();
                QCoreApplication::sendPostedEvents(&gate, QEvent::MetaCall);
            }
        } held;
        model->setFetch([&asked, &held](PaginationParams params) -> QCoro::Task<PaginatedResponse<QVariant>> {
            asked << params;
            PaginatedResponse<QVariant> page;
            if (params.page == 1)
                for (int i = 0; i < 25; ++i) page.items << i;
            page.pagination = {params.page, 25, 50, 2, params.page == 1, false};
            // Page 2 stops here until the gate opens, which keeps the model loading while the
            // spinner is checked.
            if (params.page == 2) co_await qCoro(&held.gate, &TestGate::opened);
            co_return page;
        });
        model->refresh();
        QTRY_COMPARE(model->count(), 25);
        auto* list = qobject_cast<QQuickItem*>(h.item(QStringLiteral("pagedList")));
        QTRY_VERIFY(list->property("maxScrollExtent").toDouble() > 0);
        const double extent = list->property("maxScrollExtent").toDouble();
        // 25 rows of 100 and 24 of extra space, less the 500 of the view, make 2024.
        QCOMPARE(extent, 25 * 100 + 24 - 500.0);
        const double originY = list->property("originY").toDouble();
        // The scroll offset counts from 12 above originY. The threshold is 0.8 * 2024 = 1619.2, so
        // an offset of 1617.2 asks for nothing and 1619.7 asks for page 2. The number of requests
        // is read without waiting, so the request has to start within the change of contentY.
        list->setProperty("contentY", originY - 12 + extent * 0.8 - 2);
        QCOMPARE(asked.size(), 1);
        list->setProperty("contentY", originY - 12 + extent * 0.8 + 0.5);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1), (PaginationParams{2, 25}));
        QTRY_VERIFY(shownOnScreen(h.item(QStringLiteral("pagedSpinner"))));
    }

    void calendarCardDrawsTheModel()
    {
        OwnRootKit h;
        // All five events fall on 12 August, to overfill one day cell. The loop leaves a comma
        // after the last object, which a JavaScript array literal allows.
        QByteArray events = "[";
        for (int i = 0; i < 5; ++i)
            events += "{ id: \"e" + QByteArray::number(i) + "\", userId: \"u\", title: \"T\", date: \"2026-08-12T10:00:00\", type: \"MEETING\","
                      " createdAt: \"2026-01-01T00:00:00Z\", updatedAt: \"2026-01-01T00:00:00Z\" },";
        events += "]";
        QVERIFY2(h.load("property var picked: null\nElegantCalendarWidget { width: 420; selectedDate: new Date(2026, 7, 3); events: " + events
                            + "; onDateSelected: date => window.picked = date }",
                        500, 600),
                 qPrintable(h.errors()));
        QCOMPARE(h.item(QStringLiteral("calendarTitlePrimary"))->property("text").toString(), QStringLiteral("August"));
        // The grid has six weeks of seven days, 42 cells. August takes 31 of them and leaves 11
        // blank.
        QCOMPARE(h.items(QStringLiteral("calendarBlank")).size(), 42 - 31);
        QList<QQuickItem*> more;
        for (QQuickItem* m : h.items(QStringLiteral("calendarMore")))
            if (m->isVisible()) more << m;
        QCOMPARE(more.size(), 1);
        // Of the five events three are drawn and the other two are counted as "+2". Hidden labels
        // were filtered out above, so one visible label means that no other day overflows.
        QCOMPARE(more.constFirst()->property("text").toString(), QStringLiteral("+2"));
        click(h, h.item(QStringLiteral("calendarDay_20")));
        QTRY_COMPARE(h.window()->property("picked").toDateTime(), QDateTime(QDate(2026, 8, 20), QTime(0, 0)));
    }
};
// The class uses Q_OBJECT inside a .cpp file, so the moc output included below is what supplies
// its meta-object; without that include the test does not link.
MORVANE_TEST(KitListsViewTest)

#include "kit_lists_view_tests.moc"
