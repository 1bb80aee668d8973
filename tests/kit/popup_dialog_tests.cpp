/*
 * Opens popup menus and dialogs from QML snippets, drives them with real mouse and key events, and
 * checks what they report back. Each snippet appends every reported result to a list on the root
 * window, and the tests compare the whole list, so a result that is missing, repeated or out of
 * place fails. Opening and closing are awaited through the opened and closed properties before the
 * next input is sent. The shared modal presence count is read along the way to tell which popups
 * register as modal and whether they let go of it again.
 */
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "state/modal_presence.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"

#include <QTest>

#include <algorithm>

namespace {
// Sorts by position in the scene, so that index 0 is the topmost row whatever order the kit finds
// them in. The tests rely on this to match a row index with the same index in the QML items list.
QList<QQuickItem*> rowsTopDown(const KitHarness& h)
{
    auto rows = h.items(QStringLiteral("menuRow"));
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return rows;
}

// One entry per row, from the top down, telling whether its mark is really shown and not just
// present in the item tree. With only Alpha selected the result is true, false, false.
QList<bool> checkMarks(const KitHarness& h)
{
    QList<bool> marks;
    for (QQuickItem* row : rowsTopDown(h)) marks.append(shownOnScreen(row->findChild<QQuickItem*>("checkMark")));
    return marks;
}

// Searches the row's own subtree, so equal object names in other rows do not get in the way.
QQuickItem* childOf(QQuickItem* row, const char* name) { return row->findChild<QQuickItem*>(QLatin1String(name)); }

} // namespace

class PopupMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each data row, once the test's kit is gone, so warnings raised while a menu is
    // destroyed are caught as well as those the test checks itself.
    void cleanup() { NO_QML_WARNINGS(); }

    // Covers how multiSelect and dismissOnSelect combine. The marks are those expected after one
    // click on the given row, starting from Alpha marked and the other two not.
    void choosing_data()
    {
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("dismissOnSelect");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QList<bool>>("marks");
        // The marks stay empty here because the test does not read them once the menu has closed.
        QTest::newRow("single closes") << false << true << 1 << false << QList<bool>{};
        QTest::newRow("single kept open, marks unchanged") << false << false << 1 << true << QList<bool>{true, false, false};
        // Multi-select stays open although dismissOnSelect is true. A click toggles only the
        // clicked row: row 1 turns true, false, false into true, true, false, and row 0 in the
        // next case clears the only mark.
        QTest::newRow("multi adds a mark") << true << true << 1 << true << QList<bool>{true, true, false};
        QTest::newRow("multi removes a mark") << true << true << 0 << true << QList<bool>{false, false, false};
    }
    void choosing()
    {
        QFETCH(bool, multi);
        QFETCH(bool, dismissOnSelect);
        QFETCH(int, row);
        QFETCH(bool, staysOpen);
        QFETCH(QList<bool>, marks);
        OwnRootKit h;
        // The handler assigns a new array instead of pushing into the old one, because a QML var
        // property signals a change only when it is assigned. Collecting values in a list also
        // exposes a selection reported twice.
        QVERIFY2(h.load(R"(
            property var chosen: []
            Rectangle { id: anchor; x: 100; y: 100; width: 40; height: 30 }
            ElegantPopup { objectName: "menu"; anchorItem: anchor; multiSelect: )"
                        + QByteArray(multi ? "true" : "false") + "; dismissOnSelect: "
                        + QByteArray(dismissOnSelect ? "true" : "false") + R"(
                items: [ { value: "a", label: "Alpha", selected: true }, { value: "b", label: "Beta" },
                         { value: "c", label: "Gamma" } ]
                onSelected: v => window.chosen = window.chosen.concat([v]) })"),
                 qPrintable(h.errors()));
        QObject* menu = h.object("menu");
        QVERIFY2(!menu->property("menu").value<QObject*>(), "a menu never opened has no card yet");
        QMetaObject::invokeMethod(menu, "show");
        QTRY_VERIFY(menu->property("opened").toBool());
        // Kept to show further down that closing and reopening reuses the same card object instead
        // of building another.
        QObject* card = menu->property("menu").value<QObject*>();
        QVERIFY(card);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rowsTopDown(h).at(row)));
        const QString value = QStringList{"a", "b", "c"}.at(row);
        QCOMPARE(h.window()->property("chosen").toStringList(), QStringList{value});
        if (!staysOpen) {
            QTRY_VERIFY(menu->property("closed").toBool());
        } else {
            // Reading closed at once is enough to see that the click did not shut the menu on the
            // spot; the marks are then read from the open card.
            QVERIFY(!menu->property("closed").toBool());
            QCOMPARE(checkMarks(h), marks);
            // Closed and opened again, the marks start from the rows' own flags.
            QMetaObject::invokeMethod(menu, "dismiss");
            QTRY_VERIFY(menu->property("closed").toBool());
            QMetaObject::invokeMethod(menu, "show");
            QTRY_VERIFY(menu->property("opened").toBool());
            QCOMPARE(menu->property("menu").value<QObject*>(), card);
            QCOMPARE(checkMarks(h), (QList<bool>{true, false, false}));
        }
        // Menus do not count as modal. In the cases that stay open the menu has just been shown
        // again, so this also holds while one is on screen.
        QCOMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }

    // A caller waiting for a choice hears of a menu closed without one, and only of that.
    void dismissedOnlyWithoutAChoice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("heard");
        // A choice must not be followed by a dismissal even though the menu closes after it: the
        // expected list holds the pick alone.
        QTest::newRow("row chosen") << "row" << "picked a";
        QTest::newRow("tap outside") << "outside" << "dismissed";
        QTest::newRow("escape") << "escape" << "dismissed";
        QTest::newRow("closed by its handle") << "handle" << "dismissed";
        QTest::newRow("anchor not shown") << "hidden" << "dismissed";
    }
    void dismissedOnlyWithoutAChoice()
    {
        QFETCH(QString, how);
        QFETCH(QString, heard);
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            property var heard: []
            Rectangle { id: anchor; x: 100; y: 100; width: 40; height: 30; visible: window.anchorShown }
            property bool anchorShown: true
            ElegantPopup { objectName: "menu"; anchorItem: anchor
                items: [ { value: "a", label: "Alpha" }, { value: "b", label: "Beta" } ]
                onSelected: v => window.heard = window.heard.concat(["picked " + v])
                onDismissed: window.heard = window.heard.concat(["dismissed"]) })"),
                 qPrintable(h.errors()));
        QObject* menu = h.object("menu");
        // Hidden before show is called, so the menu meets an anchor it cannot be placed against
        // from the start.
        if (how == QLatin1String("hidden")) h.window()->setProperty("anchorShown", false);
        QMetaObject::invokeMethod(menu, "show");
        // With a hidden anchor the menu never reaches opened, so waiting for it would time out;
        // that case goes straight to the comparison.
        if (how != QLatin1String("hidden")) {
            QTRY_VERIFY(menu->property("opened").toBool());
            if (how == QLatin1String("row")) QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rowsTopDown(h).at(0)));
            else if (how == QLatin1String("outside")) QTest::mouseClick(h.window(), Qt::LeftButton, {}, QPoint(900, 700));
            else if (how == QLatin1String("escape")) QTest::keyClick(h.window(), Qt::Key_Escape);
            else QMetaObject::invokeMethod(menu, "dismiss");
            QTRY_VERIFY(menu->property("closed").toBool());
        }
        // Comes before the comparison so that a signal arriving late, such as a dismissal after a
        // pick, is still in the list when it is compared.
        QVERIFY(settle());
        QCOMPARE(h.window()->property("heard").toStringList(), QStringList{heard});
        NO_QML_WARNINGS();
    }

    // Each row stands for one look: the first has both a vector image and a glyph, the second is
    // disabled and the third is destructive. The header is a component of the caller's own, shown
    // along with the rows but not counted among them.
    void rowLooks()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            Rectangle { id: anchor; x: 100; y: 100; width: 40; height: 30 }
            ElegantPopup { objectName: "menu"; anchorItem: anchor
                header: Component { Text { objectName: "menuHeader"; text: "Sort by"; height: 32 } }
                items: [ { value: 1, label: "WhatsApp", svgIcon: "qrc:/assets/icons/whatsapp.svg", icon: "star" },
                         { value: 2, label: "Archive", icon: "folder", enabled: false },
                         { value: 3, label: "Delete", icon: "trash", destructive: true, trailing: "Del" } ] })"),
                 qPrintable(h.errors()));
        QObject* menu = h.object("menu");
        QMetaObject::invokeMethod(menu, "show");
        QTRY_VERIFY(menu->property("opened").toBool());
        const auto rows = rowsTopDown(h);
        QCOMPARE(rows.size(), 3);
        QVERIFY(shownOnScreen(h.item("menuHeader")));
        // The vector image wins over the glyph and is tinted like a glyph would be.
        QQuickItem* svg = childOf(rows[0], "rowSvgIcon");
        QVERIFY(shownOnScreen(svg));
        QVERIFY(!shownOnScreen(childOf(rows[0], "rowGlyphIcon")));
        // The image becomes ready some time after the menu has opened, so this is retried before
        // its tint is read.
        QTRY_VERIFY(svg->property("ready").toBool());
        const auto& theme = AppTheme::of(h.services());
        QCOMPARE(svg->property("color").value<QColor>(), theme.txtSecondary());
        // The label colour carries the state: tertiary text for the disabled row, the warning
        // colour for the destructive one.
        QCOMPARE(childOf(rows[1], "rowLabel")->property("color").value<QColor>(), theme.txtTertiary());
        QCOMPARE(childOf(rows[2], "rowLabel")->property("color").value<QColor>(), theme.warningClr());
        // Hovering a disabled row shows nothing; an enabled one gets the subtle overlay.
        QTest::mouseMove(h.window(), KitHarness::centre(rows[1]));
        QCOMPARE(childOf(rows[1], "rowBackground")->property("color").value<QColor>().alpha(), 0);
        QTest::mouseMove(h.window(), KitHarness::centre(rows[2]));
        // Retried because the overlay need not have its final colour right after the mouse moves.
        // The expected value depends on the theme's mode, so it is computed from the theme the kit
        // uses and not written out.
        QTRY_COMPARE(childOf(rows[2], "rowBackground")->property("color").value<QColor>(),
                     AppTheme::subtleOverlay(0.06, theme.isDark()));
        NO_QML_WARNINGS();
    }

    // Twenty rows are more than the menu's height limit of 420 can hold in a window 600 high, so
    // the list inside has to scroll. The second menu has an anchor with a size but not visible,
    // which is enough to keep it from opening.
    void longMenuScrollsAndHiddenAnchorShowsNothing()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            Rectangle { id: anchor; x: 100; y: 20; width: 40; height: 30 }
            Rectangle { id: hidden; visible: false; width: 40; height: 30 }
            ElegantPopup { objectName: "menu"; anchorItem: anchor
                items: Array.from({ length: 20 }, (_, i) => ({ value: i, label: "Row " + i })) }
            ElegantPopup { objectName: "unplaced"; anchorItem: hidden; items: [ { value: 1, label: "One" } ] })",
                        1000, 600),
                 qPrintable(h.errors()));
        QObject* menu = h.object("menu");
        QMetaObject::invokeMethod(menu, "show");
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(menu->property("height").toDouble() <= 420.0);
        auto* content = menu->property("contentItem").value<QQuickItem*>();
        // The height limit alone would cut off the last rows; an interactive list is what lets the
        // user reach them.
        QVERIFY(content->findChild<QQuickItem*>("menuRows")->property("interactive").toBool());
        // An anchor that is not laid out gives no menu and a handle that is already closed.
        QObject* unplaced = h.object("unplaced");
        // Read without a retry: closed has to be true as soon as show returns, so a caller waiting
        // on it is not left hanging. The dismiss that follows acts on a menu already closed and
        // must raise no QML warning.
        QMetaObject::invokeMethod(unplaced, "show");
        QVERIFY(!unplaced->property("visible").toBool());
        QVERIFY(unplaced->property("closed").toBool());
        QMetaObject::invokeMethod(unplaced, "dismiss");
        NO_QML_WARNINGS();
    }

    // Tapping the row reports its value, and tapping outside reports undefined, which the snippet
    // writes down as none. A caller therefore gets one result either way.
    void customMenu_data()
    {
        QTest::addColumn<bool>("tapRow");
        QTest::addColumn<QString>("expected");
        QTest::newRow("row") << true << "delete";
        QTest::newRow("outside") << false << "none";
    }
    void customMenu()
    {
        QFETCH(bool, tapRow);
        QFETCH(QString, expected);
        OwnRootKit h;
        // The colours are written with the alpha first, as Qt reads eight digits, so FF makes them
        // opaque.
        QVERIFY2(h.load(R"(
            property var results: []
            CustomPopupMenu { objectName: "menu"
                items: [ { value: "delete", icon: "trash", label: "Delete", iconColor: "#FFE53E3E", labelColor: "#FFE53E3E" } ]
                onFinished: v => window.results = window.results.concat([v === undefined ? "none" : v]) })"),
                 qPrintable(h.errors()));
        QObject* menu = h.object("menu");
        // 50 px from the right edge: moved left so the 180 px card ends 8 px inside.
        QMetaObject::invokeMethod(menu, "show", Q_ARG(QVariant, QPointF(950, 100)));
        QTRY_VERIFY(menu->property("opened").toBool());
        // 1000 - 180 - 8 = 812 in place of the requested 950, so the card spans 812 to 992. The
        // tap at 5, 5 below is well clear of it.
        QCOMPARE(menu->property("x").toDouble(), 1000.0 - 180 - 8);
        QCOMPARE(h.services().modalPresence().count(), 0);
        if (tapRow) {
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("customMenuRow")));
        } else {
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        QTRY_COMPARE(h.window()->property("results").toStringList(), QStringList{expected});
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(PopupMenuTest)

class DialogResultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Same check as for the menus: run after each data row, when the dialog and its window have
    // been destroyed.
    void cleanup() { NO_QML_WARNINGS(); }

    // countWhileOpen is the modal presence expected while the dialog is up: 1 for the confirm and
    // info dialogs, 0 for the one about unsaved changes. The three buttons of that last dialog
    // give three different results, while closing it from outside gives none.
    void results_data()
    {
        QTest::addColumn<QByteArray>("dialog");
        QTest::addColumn<QString>("button"); // "" taps outside, "escape" presses Escape
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("countWhileOpen");
        // These three strings leave the QML object open on purpose: results() appends the object
        // name, the handler and the closing brace to each of them.
        const QByteArray confirm = R"(ElegantConfirmDialog { title: "Remove?"; confirmLabel: "Remove")";
        const QByteArray info = R"(ElegantInfoDialog { title: "Saved"; body: "Your note is saved.")";
        const QByteArray unsaved = R"(ElegantUnsavedChangesDialog { body: "Your edits will be lost.")";
        QTest::newRow("confirm, escape") << confirm << "escape" << "none" << 1;
        QTest::newRow("info, button") << info << "dismissButton" << "none" << 1;
        QTest::newRow("info, outside") << info << "" << "none" << 1;
        QTest::newRow("unsaved, discard") << unsaved << "discardButton" << "discard" << 0;
        QTest::newRow("unsaved, cancel") << unsaved << "cancelButton" << "cancel" << 0;
        QTest::newRow("unsaved, save") << unsaved << "saveButton" << "save" << 0;
        QTest::newRow("unsaved, outside") << unsaved << "" << "none" << 0;
    }
    void results()
    {
        QFETCH(QByteArray, dialog);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        QFETCH(int, countWhileOpen);
        OwnRootKit h;
        // named() turns a result into text so that all dialogs can be compared as strings. A value
        // it does not know goes through String(), so an unexpected result shows up by its own text
        // in the failure message.
        QVERIFY2(h.load(R"(
            property var results: []
            function named(r) {
                return r === undefined ? "none" : r === UnsavedChangesChoice.Discard ? "discard"
                     : r === UnsavedChangesChoice.Cancel ? "cancel" : r === UnsavedChangesChoice.Save ? "save" : String(r)
            }
            )" + dialog + R"(; objectName: "dialog"; onFinished: r => window.results = window.results.concat([window.named(r)]) })"),
                 qPrintable(h.errors()));
        QObject* d = h.object("dialog");
        auto& presence = h.services().modalPresence();
        QMetaObject::invokeMethod(d, "open");
        QTRY_VERIFY(d->property("opened").toBool());
        // Read only after opened is true and before any input, as the count falls back to 0 once
        // the dialog closes.
        QCOMPARE(presence.count(), countWhileOpen);
        QCOMPARE(d->property("width").toDouble(), 420.0);
        if (button.isEmpty()) {
            // The corner of the window lies outside the dialog's card, so this lands beside it.
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, QPoint(5, 5));
        } else if (button == QLatin1String("escape")) {
            QTest::keyClick(h.window(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(button)));
        }
        QTRY_COMPARE(h.window()->property("results").toStringList(), QStringList{expected});
        // Retried separately, because the result may arrive before the dialog has given up its
        // modal presence. A count left above 0 would make the app look covered by a dialog for
        // good.
        QTRY_COMPARE(presence.count(), 0);
        NO_QML_WARNINGS();
    }

    // A custom view and a plain text can both be given; the custom one then replaces the text and
    // is not added to it. With neither, the dialog leaves out the body and its spacing.
    void confirmBody_data()
    {
        QTest::addColumn<QByteArray>("bodies");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("text");
        QTest::newRow("custom view wins") << QByteArray(R"(body: "Plain"; bodyWidget: Component { Text { text: "Custom" } })")
                                          << true << false;
        QTest::newRow("text body") << QByteArray(R"(body: "Plain")") << false << true;
        QTest::newRow("no body") << QByteArray() << false << false;
    }
    void confirmBody()
    {
        QFETCH(QByteArray, bodies);
        QFETCH(bool, custom);
        QFETCH(bool, text);
        OwnRootKit h;
        QVERIFY2(h.load(R"(ElegantConfirmDialog { objectName: "dialog"; title: "Remove?"; confirmLabel: "Remove"; )" + bodies
                        + " }"),
                 qPrintable(h.errors()));
        QObject* d = h.object("dialog");
        QMetaObject::invokeMethod(d, "open");
        QTRY_VERIFY(d->property("opened").toBool());
        // Both are checked in each case, so a body shown next to the one that should win fails
        // too.
        QCOMPARE(shownOnScreen(h.item("dialogBodyCustom")), custom);
        QCOMPARE(shownOnScreen(h.item("dialogBody")), text);
        if (!custom && !text) {
            // The title is followed directly by 16 px and the buttons.
            QQuickItem* title = h.item("dialogTitle");
            // Title and button may have different parents, so both edges are mapped to the scene
            // before they are subtracted. A gap kept for the absent body would make the difference
            // larger than 16.
            const qreal titleBottom = title->mapToScene(QPointF(0, title->height())).y();
            QCOMPARE(h.item("confirmButton")->mapToScene(QPointF()).y() - titleBottom, 16.0);
        }
        // Closed from code and not by a button: the modal presence has to be released on this path
        // too.
        QMetaObject::invokeMethod(d, "close");
        QTRY_COMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(DialogResultsTest)

#include "popup_dialog_tests.moc"
