/*
 * Drives the kit's buttons, sheets, dialogs, menus, tooltips and toasts with synthetic mouse and
 * key events. Nearly every test builds its own root kit and loads a snippet; handlers in the
 * snippets note what happened in window properties, which the test then reads back. Many tests
 * also watch the modal presence count of the root's services, which has to return to zero once the
 * overlays that count are gone. Plain checks are for what must hold at once, the QTRY ones for
 * what arrives through animations or later events. The last class works on a bare engine with no
 * root attached.
 */
#include "support/kit_harness.h"
#include "support/window_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "kit_probes.h"

#include "app/toast_queue.h"
#include "state/modal_presence.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "theme/ui/elegant/elegant_loading_controller.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QFile>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

// Buttons, and the repaint on a theme change: which clicks count, what hover and press do to the
// colours, and what a caller may change while the pointer rests on a button.
class ButtonsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once the slot has returned and its kit is destroyed, so a warning raised during
    // teardown is caught here and not by the check inside the slot.
    void cleanup() { NO_QML_WARNINGS(); }

    // A busy button shows the content its caller gives, also from a file whose components are
    // bound (this Qt's Loader refuses to make those), and its label again once it is taken away.
    void callersContentFromABoundFile()
    {
        // Declared before the kit and so destroyed after it: the file stays on disk for as long as
        // the engine that loaded it lives.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("BusyButton.qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(pragma ComponentBehavior: Bound
import QtQuick
import Morvane
Window {
    id: window
    width: 400; height: 200; visible: true
    property bool busy: true
    PrimaryButton {
        objectName: "button"; x: 100; y: 50; text: "Save"
        contentComponent: window.busy ? spinner : null
    }
    Component {
        id: spinner
        Rectangle { objectName: "spinner"; width: 14; height: 14 }
    }
})");
        // Writes are buffered, so the file has to be closed before the engine reads it, or the end
        // of the document could be missing.
        file.close();
        OwnRootKit h;
        QVERIFY2(h.loadFile(path), qPrintable(h.errors()));
        QQuickItem* spinner = h.item(QStringLiteral("spinner"));
        QVERIFY(spinner);
        QVERIFY(spinner->isVisible());
        QVERIFY(!h.item(QStringLiteral("label"))->isVisible());
        h.window()->setProperty("busy", false);
        // Reads the pointer taken before the change, so the button has to hide the old content at
        // once and may delete it only later, from the event loop. Deleting it within the
        // setProperty call would leave this pointer dangling.
        QVERIFY(!spinner->isVisible());
        QVERIFY(h.item(QStringLiteral("label"))->isVisible());
        h.window()->setProperty("busy", true);
        // Retried until there is exactly one, since the earlier spinner may still be waiting for
        // its deletion beside the new one.
        QTRY_VERIFY(h.items(QStringLiteral("spinner")).size() == 1);
        QVERIFY(h.item(QStringLiteral("spinner"))->isVisible());
    }

    void disabledIgnoresTapsAndHover()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            property int taps: 0
            PrimaryButton { objectName: "button"; x: 100; y: 100; text: "Save"; enabled: false
                            onClicked: window.taps++ })"),
                 qPrintable(h.errors()));
        QQuickItem* button = h.item("button");
        QQuickItem* overlay = button->findChild<QQuickItem*>("overlay");
        // The pointer moves onto the button before the click, so that a disabled button which
        // still took hover would show it in the checks below.
        QTest::mouseMove(h.window(), KitHarness::centre(button));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(button));
        QCOMPARE(h.window()->property("taps").toInt(), 0);
        QVERIFY(!button->property("hovered").toBool());
        QCOMPARE(colorOf(overlay).alpha(), 0);
        QCOMPARE(colorOf(button->findChild<QQuickItem*>("label")), AppTheme::of(h.services()).txtTertiary());
        // As wide as its label plus 24 on each side.
        QCOMPARE(button->width(), button->findChild<QQuickItem*>("label")->width() + 48);
        NO_QML_WARNINGS();
    }

    void hoverAndDisableWhileHovered()
    {
        OwnRootKit h;
        QVERIFY(h.load(R"(PrimaryButton { objectName: "button"; x: 100; y: 100; text: "Save" })"));
        QQuickItem* button = h.item("button");
        QQuickItem* overlay = button->findChild<QQuickItem*>("overlay");
        QTest::mouseMove(h.window(), KitHarness::centre(button));
        QTRY_VERIFY(button->property("hovered").toBool());
        // Alpha 0x14 is 20 of 255, which makes the hover overlay black at about 8 percent.
        QTRY_COMPARE(colorOf(overlay).rgba(), 0x14000000u);
        button->setEnabled(false); // a caller that disables it while it saves
        // The pointer has not moved, so no mouse event will come to end the hover. The button must
        // drop it together with enabled, in the same call; only the overlay's colour may take its
        // time.
        QVERIFY(!button->property("hovered").toBool());
        QTRY_COMPARE(colorOf(overlay).alpha(), 0);
        NO_QML_WARNINGS();
    }

    void pressDragOffDoesNotFire()
    {
        OwnRootKit h;
        QVERIFY(h.load(R"(
            property int taps: 0
            PrimaryButton { objectName: "button"; x: 100; y: 100; text: "Save"; onClicked: window.taps++ }
            TextActionButton { objectName: "flat"; x: 100; y: 300; text: "Cancel"; onClicked: window.taps++ })"));
        // Both kinds of button go through the same drag. The first one's centre lies half its
        // height below y 100, so its drag ends that far below y 300, the top edge of the flat
        // button.
        for (const char* name : {"button", "flat"}) {
            QQuickItem* button = h.item(QString::fromLatin1(name));
            const QPoint c = KitHarness::centre(button);
            QTest::mousePress(h.window(), Qt::LeftButton, {}, c);
            QVERIFY(button->property("pressed").toBool());
            QTest::mouseMove(h.window(), c + QPoint(0, 200));
            // The mouse button is still down here: leaving the item is enough to end the pressed
            // state, and the release outside must then count as nothing.
            QVERIFY(!button->property("pressed").toBool());
            QTest::mouseRelease(h.window(), Qt::LeftButton, {}, c + QPoint(0, 200));
        }
        QCOMPARE(h.window()->property("taps").toInt(), 0);
        // An ordinary click has to count, which shows that the zero above came from the drag and
        // not from a handler that never runs.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("button")));
        QCOMPARE(h.window()->property("taps").toInt(), 1);
        NO_QML_WARNINGS();
    }

    void cleanButtonLoadingIgnoresTaps()
    {
        OwnRootKit h;
        QVERIFY(h.load(R"(
            property int taps: 0
            CleanButton { objectName: "button"; x: 100; y: 100; text: "Go"; isLoading: true
                          variant: CleanButtonVariant.Secondary; onClicked: window.taps++ })"));
        QQuickItem* button = h.item("button");
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(button));
        QCOMPARE(h.window()->property("taps").toInt(), 0);
        // Retried because the opacity may be animated. The click before it needed no such wait: a
        // loading button must ignore taps from the start.
        QTRY_COMPARE(button->opacity(), 0.38);
        QVERIFY(button->findChild<QQuickItem*>("spinner")->isVisible());
        button->setProperty("isLoading", false);
        QTRY_COMPARE(button->opacity(), 1.0);
        // The same click as before now counts, so it was the loading state alone that held it
        // back.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(button));
        QCOMPARE(h.window()->property("taps").toInt(), 1);
        NO_QML_WARNINGS();
    }

    void themeChangeRepaints()
    {
        OwnRootKit h;
        // An opacity of 0.08 gives alpha 20 (0x14) in light mode. In dark mode the same call gives
        // white at alpha 28 (0x1C), about 11 percent. The binding names AppTheme.isDark, so it has
        // to be evaluated again when the theme flips.
        QVERIFY(h.load(R"(
            Rectangle { objectName: "tint"; width: 10; height: 10; color: AppTheme.subtleOverlay(0.08, AppTheme.isDark) }
            ElegantCard { objectName: "card"; x: 50; width: 100; height: 40 })"));
        QCOMPARE(colorOf(h.item("tint")).rgba(), 0x14000000u);
        QQuickItem* surface = h.item("card")->findChild<QQuickItem*>("surface");
        QCOMPARE(colorOf(surface).rgba(), 0xFFFAF8F4u);
        AppTheme::of(h.services()).setDark(true);
        QCOMPARE(colorOf(h.item("tint")).rgba(), 0x1CFFFFFFu);
        // Reads the surface found before the switch: the card has to recolour the item it has, at
        // once, and not build another.
        QCOMPARE(colorOf(surface).rgba(), 0xFF2D2D2Du);
        putBackLightMode(h.services());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(ButtonsTest)

class ModalCountTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void outsideTapGivesNothingAndRestoresCount()
    {
        OwnRootKit h;
        // A sheet closed without a value reports undefined, which is written down as "none" so
        // that it still leaves an entry. Each emission appends one, so a doubled signal would show
        // as an extra entry.
        QVERIFY2(h.load(R"(
            property var results: []
            ElegantSheet { objectName: "sheet"; title: "Keep this?"
                Text { text: "Body"; Layout.fillWidth: true }
                onFinished: result => window.results = window.results.concat([result === undefined ? "none" : result]) })"),
                 qPrintable(h.errors()));
        QObject* sheet = h.object("sheet");
        auto& presence = h.services().modalPresence();
        QMetaObject::invokeMethod(sheet, "open");
        // The count goes up with the call to open itself, before the sheet has finished appearing,
        // which is why this check does not wait while the next one does.
        QCOMPARE(presence.count(), 1);
        QTRY_VERIFY(sheet->property("opened").toBool());
        // Near the window's corner and outside the sheet. The wait above makes sure that the click
        // meets a sheet that is fully open.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE(presence.count(), 0);
        QCOMPARE(h.window()->property("results").toStringList(), QStringList{"none"});
        // Closed with a value from inside.
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QMetaObject::invokeMethod(sheet, "finish", Q_ARG(QVariant, QStringLiteral("kept")));
        QTRY_COMPARE(presence.count(), 0);
        // The first entry is still there and only one was added, so each of the two closings
        // reported exactly once.
        QCOMPARE(h.window()->property("results").toStringList(), (QStringList{"none", "kept"}));
        NO_QML_WARNINGS();
    }

    void stackedOverlaysCountEach()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            ElegantSheet { objectName: "one"; Text { text: "One" } }
            ElegantRawSheet { objectName: "two"; backgroundColor: AppTheme.bgCard; Text { text: "Two" } }
            ElegantConfirmDialog { objectName: "confirm"; title: "Remove this playbook?"; confirmLabel: "Remove" }
            ElegantUnsavedChangesDialog { objectName: "unsaved"; body: "Your edits will be lost." })"),
                 qPrintable(h.errors()));
        auto& presence = h.services().modalPresence();
        // Opened one over the other without waiting: the two sheets bring the count to 2 and the
        // confirm dialog to 3, each within its own call.
        QMetaObject::invokeMethod(h.object("one"), "open");
        QMetaObject::invokeMethod(h.object("two"), "open");
        QCOMPARE(presence.count(), 2);
        QMetaObject::invokeMethod(h.object("confirm"), "open");
        QCOMPARE(presence.count(), 3);
        QMetaObject::invokeMethod(h.object("unsaved"), "open"); // not counted
        QCOMPARE(presence.count(), 3);
        // Closed in the reverse order of opening. The unsaved-changes dialog never raised the
        // count, so the three others have to bring it back to zero.
        for (const char* name : {"unsaved", "confirm", "two", "one"}) QMetaObject::invokeMethod(h.object(name), "close");
        QTRY_COMPARE(presence.count(), 0);
        NO_QML_WARNINGS();
    }

    void escapeAndDestructionLeaveOnce()
    {
        OwnRootKit h;
        // The Loader owns the sheet, so that the test can destroy it from outside by turning
        // showSheet off.
        QVERIFY(h.load(R"(
            property bool showSheet: true
            Loader { active: window.showSheet; sourceComponent: ElegantSheet { objectName: "sheet"; Text { text: "x" } } })"));
        auto& presence = h.services().modalPresence();
        QObject* sheet = h.window()->findChild<QObject*>("sheet");
        QVERIFY(sheet);
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTest::keyClick(h.window(), Qt::Key_Escape);
        QTRY_COMPARE(presence.count(), 0);
        QMetaObject::invokeMethod(sheet, "open");
        // Opening again after Escape must count as 1, neither 0 nor 2: the first round has left
        // nothing behind.
        QCOMPARE(presence.count(), 1);
        // The sheet is destroyed without having been closed, so its destruction has to give back
        // its place in the count. Otherwise the count would stay at 1 with nothing on screen.
        h.window()->setProperty("showSheet", false); // torn down while open
        QTRY_COMPARE(presence.count(), 0);
        NO_QML_WARNINGS();
    }

    void confirmButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("confirm") << "confirmButton" << "true";
        QTest::newRow("cancel") << "cancelButton" << "false";
        QTest::newRow("outside") << "" << "none";
    }
    void confirmButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, expected);
        OwnRootKit h;
        // The handler turns the answer into text: String(r) gives "true" or "false", and undefined
        // becomes "none". Cancelling and clicking outside are thereby told apart.
        QVERIFY(h.load(R"(
            property string result: ""
            ElegantConfirmDialog { objectName: "confirm"; title: "Remove?"; body: "Gone for good."; confirmLabel: "Remove"
                onFinished: r => window.result = r === undefined ? "none" : String(r) })"));
        QObject* dialog = h.object("confirm");
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("opened").toBool());
        if (button.isEmpty()) {
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            QQuickItem* b = h.item(button);
            QVERIFY(b);
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(b));
        }
        QTRY_COMPARE(h.window()->property("result").toString(), expected);
        QTRY_COMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(ModalCountTest)

namespace {
// Never suspends, and a QCoro task starts running when it is called, so the result is there before
// any loading dialog can appear.
QCoro::Task<int> instantAction() { co_return 7; }
// Suspends once on a 10 ms timer, so the exception is thrown after a return to the event loop and
// not during the call. The task keeps it and throws it again to whoever awaits.
QCoro::Task<int> failingAction()
{
    QTimer timer;
    timer.start(10);
    co_await timer;
    throw std::runtime_error("restart failed");
}
} // namespace

// The dialog over a controller made in C++ on the harness's root, as a page's controller makes
// one; the dialog goes before its controller.
struct LoadingDialogRig {
    // Declared first because the controller is built from this kit's services.
    std::unique_ptr<OwnRootKit> harness = std::make_unique<OwnRootKit>();
    std::unique_ptr<ElegantLoadingController> controller = std::make_unique<ElegantLoadingController>(harness->services());
    // Members would otherwise go in reverse order, the controller first, while the loaded dialog
    // still refers to it. Resetting the harness here takes down the dialog and its engine before
    // that.
    ~LoadingDialogRig() { harness.reset(); }
    bool load()
    {
        // Has to come before the load, since the snippet looks the name up while it is created.
        // The context does not take ownership; the rig's unique_ptr keeps the controller.
        harness->engine().rootContext()->setContextProperty(QStringLiteral("loadingModel"), controller.get());
        return harness->load(R"(ElegantLoadingDialog { objectName: "dialog"; controller: loadingModel })");
    }
};

// The loading dialog around a running action: the value or the exception has to reach the caller,
// and the dialog has to go away in both cases.
class LoadingDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void instantActionClosesAfterFirstFrame()
    {
        LoadingDialogRig rig;
        KitHarness& h = *rig.harness;
        QVERIFY2(rig.load(), qPrintable(h.errors()));
        ElegantLoadingController* controller = rig.controller.get();
        QObject* dialog = h.object("dialog");
        // Both spies are connected before the action starts, so that a dialog which shows and
        // closes quickly is still counted.
        QSignalSpy shown(dialog, SIGNAL(aboutToShow()));
        QSignalSpy closed(dialog, SIGNAL(closed()));
        const int value = await(
            withElegantLoading(QPointer(controller), QStringLiteral("Restarting onboarding..."), instantAction()), 5000);
        QCOMPARE(value, 7);
        // The action was finished before the dialog could draw, so at this point the closing is
        // only marked as pending. It follows later, and the counts then prove one showing and one
        // closing, not a showing that was skipped.
        QVERIFY(controller->pendingClose());
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }

    void failingActionClosesAndRethrows()
    {
        LoadingDialogRig rig;
        KitHarness& h = *rig.harness;
        QVERIFY(rig.load());
        ElegantLoadingController* controller = rig.controller.get();
        QObject* dialog = h.object("dialog");
        QString failure;
        // If nothing were thrown, failure would stay empty and the comparison below would fail, so
        // a swallowed exception does not go unnoticed.
        try {
            await(withElegantLoading(QPointer(controller), QStringLiteral("Working..."), failingAction()), 5000);
        } catch (const std::runtime_error& e) {
            failure = QString::fromUtf8(e.what());
        }
        QCOMPARE(failure, QStringLiteral("restart failed"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_COMPARE(h.services().modalPresence().count(), 0);
        QVERIFY(controller->disposed());
        NO_QML_WARNINGS();
    }

    void cardFitsItsMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("full");
        QTest::newRow("short") << "Saving..." << false;
        QTest::newRow("long") << "Restarting onboarding and bringing your earlier answers along..." << true;
    }
    void cardFitsItsMessage()
    {
        QFETCH(QString, message);
        QFETCH(bool, full);
        LoadingDialogRig rig;
        KitHarness& h = *rig.harness;
        QVERIFY(rig.load());
        ElegantLoadingController* controller = rig.controller.get();
        QObject* dialog = h.object("dialog");
        // The message is set before the dialog is shown, so the width read below belongs to this
        // text from the start.
        controller->setMessage(message);
        controller->show();
        QTRY_VERIFY(dialog->property("visible").toBool());
        const qreal width = dialog->property("width").toReal();
        if (full) {
            // A long message stops at exactly 320 and has to fit within that, while a short one
            // keeps the card narrower than 200.
            QCOMPARE(width, 320.0);
        } else {
            QVERIFY2(width < 200, qPrintable(QString::number(width))); // spinner, gap, message, padding
        }
        controller->dismiss();
        QTRY_COMPARE(h.services().modalPresence().count(), 0);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(LoadingDialogTest)

class CardsAndMenusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void morvaneCardOverflow_data()
    {
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("overflow");
        QTest::newRow("3 of 3") << 3 << 3 << false;
        // The overflow button takes one of the three places: with 4 actions, 2 stay visible and 4
        // - 2 = 2 go into the menu. With exactly 3 there is no need for it, and all are shown.
        QTest::newRow("4 of 3") << 4 << 2 << true;
        QTest::newRow("none") << 0 << 0 << false;
    }
    void morvaneCardOverflow()
    {
        QFETCH(int, actions);
        QFETCH(int, shown);
        QFETCH(bool, overflow);
        OwnRootKit h;
        QByteArray list = "[";
        // Leaves a comma after the last entry, which a JavaScript array literal allows without
        // adding an element. For 0 actions the result is just [].
        for (int i = 0; i < actions; ++i) list += "{ text: \"Action " + QByteArray::number(i) + "\" },";
        list += "]";
        QVERIFY2(h.load(R"(
            property int triggered: -1
            MorvaneCard { objectName: "card"; width: 600; title: "Dana Reyes"; subtitle: ""; description: "Supporter"
                maxVisibleActions: 3; actions: )" + list + R"(; onActionTriggered: index => window.triggered = index })"),
                 qPrintable(h.errors()));
        QQuickItem* card = h.item("card");
        QCOMPARE(card->property("shownActions").toInt(), shown);
        int visibleButtons = 0;
        for (int i = 0; i < actions; ++i) {
            QQuickItem* b = h.item(QStringLiteral("action%1").arg(i));
            // An action that is not shown may be missing altogether or exist unseen, and neither
            // counts. The total must agree with what the card itself says in shownActions.
            if (b && shownOnScreen(b)) ++visibleButtons;
        }
        QCOMPARE(visibleButtons, shown);
        QQuickItem* more = h.item("overflowButton");
        QCOMPARE(shownOnScreen(more), overflow);
        QVERIFY(!shownOnScreen(h.item("subtitle"))); // empty: no text, no gap
        if (overflow) {
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(more));
            QTRY_VERIFY(!h.items("menuRow").isEmpty());
            auto rows = h.items("menuRow");
            // Sorted by their height on screen, so that last() is the lowest row whatever order
            // the lookup gives.
            std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
                return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
            });
            QCOMPARE(rows.size(), actions - shown);
            QCOMPARE(rows.last()->height(), 48.0); // the card's overflow rows are taller than a menu's
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rows.last()));
            // The index refers to the card's whole list and not to the menu: with 4 actions the
            // last row is number 1 of the menu but has to report 3.
            QCOMPARE(h.window()->property("triggered").toInt(), actions - 1);
        }
        NO_QML_WARNINGS();
    }

    void popupRows()
    {
        OwnRootKit h;
        // One row of each kind: selected, disabled, and destructive below a divider. The anchor is
        // near the right edge, so that a menu starting at its left side would not fit. The multi
        // property comes last, as order does not matter to a QML binding.
        QVERIFY2(h.load(R"(
            property var chosen: []
            Rectangle { id: anchor; objectName: "anchor"; x: 900; y: 100; width: 40; height: 30; color: AppTheme.accent }
            ElegantPopup { objectName: "menu"; anchorItem: anchor; multiSelect: window.multi
                items: [ { value: "a", label: "Alpha", selected: true }, { value: "b", label: "Beta", enabled: false },
                         { value: "c", label: "Gamma", dividerBefore: true, destructive: true } ]
                onSelected: v => window.chosen = window.chosen.concat([v]) }
            property bool multi: false)"),
                 qPrintable(h.errors()));
        QObject* menu = h.object("menu");
        auto rowsInOrder = [&h] {
            auto rows = h.items("menuRow");
            std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
                return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
            });
            return rows;
        };
        QMetaObject::invokeMethod(menu, "show");
        QTRY_VERIFY(menu->property("opened").toBool());
        // Flipped to end at the right edge: right edges flush.
        QCOMPARE(menu->property("x").toDouble(), 940.0 - 240.0);
        auto rows = rowsInOrder();
        QCOMPARE(rows.size(), 3);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rows[1])); // disabled
        QVERIFY(menu->property("visible").toBool());
        QVERIFY(h.window()->property("chosen").toList().isEmpty());
        // With single selection, choosing a row reports its value and closes the menu, unlike the
        // disabled row above, which did neither.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rows[2]));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(h.window()->property("chosen").toStringList(), QStringList{"c"});
        // The menu is already closed, and dismissing it twice more must change nothing.
        QMetaObject::invokeMethod(menu, "dismiss");
        QMetaObject::invokeMethod(menu, "dismiss");
        QCOMPARE(h.services().modalPresence().count(), 0); // menus never count

        // Multi-select: toggling keeps the menu open and moves the check marks.
        h.window()->setProperty("multi", true);
        QMetaObject::invokeMethod(menu, "show");
        QTRY_VERIFY(menu->property("opened").toBool());
        // The rows are looked up again, as those from the first opening need not be the ones on
        // screen now.
        rows = rowsInOrder();
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rows[0]));
        QVERIFY(menu->property("visible").toBool());
        // The "c" is from the earlier choice. Unticking a row is reported just like ticking one,
        // so "a" is appended although it was selected before.
        QCOMPARE(h.window()->property("chosen").toStringList(), (QStringList{"c", "a"}));
        // Alpha started out selected, so the click takes its check mark away. The items given to
        // the menu still say selected, so the menu has to keep track of the toggling itself.
        QVERIFY(!shownOnScreen(rows[0]->findChild<QQuickItem*>("checkMark")));
        QTest::keyClick(h.window(), Qt::Key_Escape); // the back action closes only the menu
        QTRY_VERIFY(!menu->property("visible").toBool());
        NO_QML_WARNINGS();
    }

    // The window's menus are made at their first opening and kept.
    void windowMenusAtTheirFirstTap()
    {
        OwnRootKit h;
        QVERIFY2(h.load("WindowsMenuButtons { objectName: \"bar\"; x: 20; y: 20 }"), qPrintable(h.errors()));
        QVERIFY(!h.object(QStringLiteral("fileMenu")) && !h.object(QStringLiteral("viewMenu")));
        QObject* file = nullptr;
        // The file menu is opened twice with the view menu in between. The third round compares
        // its pointer with the one from the first and would fail if the menu were made anew.
        for (const char* name : {"fileMenu", "viewMenu", "fileMenu"}) {
            const QString label = QLatin1String(name) == QLatin1String("fileMenu") ? QStringLiteral("fileMenuLabel") : QStringLiteral("viewMenuLabel");
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(label)));
            QObject* menu = h.object(QLatin1String(name));
            QVERIFY(menu);
            QTRY_VERIFY(menu->property("opened").toBool());
            if (!file) file = menu;
            else if (QLatin1String(name) == QLatin1String("fileMenu")) QCOMPARE(menu, file); // kept
            // Closed again before the next round, so that the click on the other label does not
            // meet an open menu.
            QTest::keyClick(h.window(), Qt::Key_Escape);
            QTRY_VERIFY(!menu->property("visible").toBool());
        }
        NO_QML_WARNINGS();
    }

    void tooltipAfterRest()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            RightTooltip { objectName: "tip"; x: 20; y: 20; message: "Home"; Rectangle { width: 32; height: 32; color: AppTheme.bgCard } }
            RightTooltip { objectName: "silent"; x: 20; y: 120; message: ""; Rectangle { width: 32; height: 32; color: AppTheme.bgCard } })"),
                 qPrintable(h.errors()));
        QQuickItem* tip = h.item("tip");
        QVERIFY(!h.item("rightTooltip")); // made at its first showing
        QTest::mouseMove(h.window(), KitHarness::centre(tip));
        // Arriving only starts the delay: pending is set at once, and showing has to follow by
        // itself without another mouse event.
        QVERIFY(!tip->property("showing").toBool());
        QVERIFY(tip->property("pending").toBool());
        QTRY_VERIFY(tip->property("showing").toBool());
        // Its left-centre sits 8 px right of the control's right-centre.
        QQuickItem* bubble = h.item("rightTooltip");
        const QPointF rightCentre = tip->mapToScene(QPointF(tip->width(), tip->height() / 2));
        // Compared in scene coordinates, since the bubble need not share a parent with the
        // control.
        QCOMPARE(bubble->mapToScene(QPointF(0, bubble->height() / 2)), rightCentre + QPointF(8, 0));
        QTest::mouseMove(h.window(), QPoint(500, 500));
        // Leaving hides the tip immediately, with no delay like the one before it appears.
        QVERIFY(!tip->property("showing").toBool());
        // Rested on again, the same tip shows.
        QTest::mouseMove(h.window(), KitHarness::centre(tip));
        QTRY_VERIFY(tip->property("showing").toBool());
        // The same object as before: the bubble is made once and then reused.
        QCOMPARE(h.item("rightTooltip"), bubble);
        QTest::mouseMove(h.window(), QPoint(500, 500));
        QVERIFY(!tip->property("showing").toBool());
        QTest::mouseMove(h.window(), KitHarness::centre(h.item("silent")));
        // No message: hovering it starts no delay, so no tip can follow.
        QVERIFY(!h.item("silent")->property("pending").toBool());
        QVERIFY(!h.item("silent")->property("showing").toBool());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(CardsAndMenusTest)

class ToastLayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void newestLowestAndClosing()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            ToastLayer { objectName: "layer" }
            ElegantConfirmDialog { objectName: "confirm"; title: "Remove?"; confirmLabel: "Remove" })"),
                 qPrintable(h.errors()));
        // Opened before there are any toasts, so that the clicks below show whether the layer
        // stays reachable above an open dialog.
        QMetaObject::invokeMethod(h.object("confirm"), "open");
        int retries = 0;
        ToastQueue& queue = h.services().toasts();
        queue.show(QStringLiteral("One"));
        queue.show(QStringLiteral("Two"), QStringLiteral("I couldn't save it."), ToastVariant::error);
        // The action's handler captures the counter by reference and runs within the click, so the
        // count can be compared straight afterwards.
        queue.show(QStringLiteral("Three"), {}, ToastVariant::warning, {{QStringLiteral("Retry"), [&] { ++retries; }}});
        QTRY_COMPARE(h.items("toast").size(), 3);
        QVERIFY(!settledGrab(h.window()).isNull()); // the entry animations have ended
        auto toasts = h.items("toast");
        // Sorted from top to bottom, so that last() is the lowest toast, which has to be the
        // newest.
        std::sort(toasts.begin(), toasts.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        QCOMPARE(toasts.last()->property("title").toString(), QStringLiteral("Three"));
        const QPointF bottom = toasts.last()->mapToScene(QPointF(toasts.last()->width(), toasts.last()->height()));
        // The lowest toast's bottom right corner belongs 16 px in from both edges of a 1000 by 800
        // window, at (984, 784). The margin of 1.5 leaves room for fractional positions.
        QVERIFY(qAbs(bottom.y() - (800 - 16)) < 1.5);
        QVERIFY(qAbs(bottom.x() - (1000 - 16)) < 1.5);
        QVERIFY(toasts.last()->width() >= 280 && toasts.last()->width() <= 380);
        // Above the open dialog, and it still takes its own clicks: the action, then the close button.
        QQuickItem* action = h.item("toastAction0"); // only the last toast has an action
        QVERIFY(action);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(action));
        QCOMPARE(retries, 1);
        // Using the action also removes its toast, which leaves two. The close button clicked next
        // belongs to one of those and takes the queue down to one.
        QTRY_COMPARE(h.items("toast").size(), 2);
        QQuickItem* close = h.item("toastClose");
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(close));
        QTRY_COMPARE(queue.count(), 1);
        QCOMPARE(h.services().modalPresence().count(), 1); // only the dialog; toasts never count
        NO_QML_WARNINGS();
    }

    void narrowLayoutStretches()
    {
        OwnRootKit h;
        QVERIFY(h.load(R"(ToastLayer { })", 599, 700));
        h.services().toasts().show(QStringLiteral("Saved"), {}, ToastVariant::info);
        QTRY_COMPARE(h.items("toast").size(), 1);
        QQuickItem* toast = h.items("toast").constFirst();
        // Fills the width but for 24 px in all, so 575 here, well beyond the 380 that a toast may
        // reach in the wide window. Retried because the layout may settle after the toast appears.
        QTRY_COMPARE(toast->width(), 599.0 - 24);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(ToastLayerTest)

// An engine no root is attached to reaches none, not even a root alive beside it: the kit's
// singletons there are null, so what reads them fails with an error rather than taking the
// services of a root the engine was never given.
class RootlessEngineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reachesNoRoot()
    {
        // A second, living root in the same process: a lookup that fell back on whatever root
        // exists would find this one and fail the checks below.
        OwnRootKit alive;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QVERIFY(!AppServices::of(&engine));
        // The counterpart: the same lookup does find the root when it is given the engine that
        // belongs to it.
        QCOMPARE(AppServices::of(&alive.engine()), &alive.services());
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Morvane\nItem { property color shade: AppTheme.bg }\n",
                          QUrl(QStringLiteral("qrc:/rootless_engine_test.qml")));
        // A binding that fails does not stop the object from being created; it leaves the property
        // without a valid colour. The object is declared after the engine and the component, and
        // so is destroyed before them.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QVERIFY(!object->property("shade").value<QColor>().isValid());
        // A warning is the expected result here, which is why this class has no cleanup slot that
        // forbids them. AppTheme is read in one binding, so the message must appear exactly once.
        const QStringList warnings = morvane::test::WarningLog::take();
        QCOMPARE(warnings.filter(QStringLiteral("\"AppTheme\" is not available")).size(), 1);
    }
};
MORVANE_TEST(RootlessEngineTest)

#include "kit_tests.moc"
