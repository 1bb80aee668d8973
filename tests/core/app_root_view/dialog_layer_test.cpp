/*
 * Follows dialog requests through the layer: a request is raised on the layer's host, the current
 * one decides the kind and the view's URL, and its answer or closing brings up the next. The first
 * test checks the queue without a window, the next two load the QML views and press their buttons,
 * and the last goes through the app's save call down to the written file. Install comes before the
 * first request in the tests that use the layer as root navigator. A warning log is armed before
 * every test and checked after it.
 */
#include "dialog_layer_test.h"

#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/settle.h"
#include "support/window_harness.h"

#include "app/app_root_values.h"
#include "app/save_file_request.h"
#include "app/x_link_hijack_guard.h"
#include "widgets/app/dialog_layer.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Qt Test runs this before each test function, so warnings are collected anew for each one.
void DialogLayerTest::init() { morvane::test::WarningLog::arm(); }

// Runs after each test function. Tests that provoke a warning on purpose take it out of the log
// themselves and compare its text.
void DialogLayerTest::cleanup() { NO_QML_WARNINGS(); }

void DialogLayerTest::queueShowsOneAtATime()
{
    TestEnv env;
    DialogLayer& layer = DialogLayer::of(env.services());
    layer.install();
    // Installing makes the layer's host the root navigator, the place where requests from outside
    // a page arrive.
    QCOMPARE(env.services().rootNavigator(), layer.host());
    QCOMPARE(layer.currentRequest(), nullptr);

    QSignalSpy changed(&layer, &DialogLayer::currentChanged);
    auto* first = new BrandMismatchDialogRequest(QStringLiteral("Ostrel"), QStringLiteral("https://example.com/a"), layer.host()->urls());
    auto* second = new BrandMismatchDialogRequest(QStringLiteral("Other"), QStringLiteral("https://example.com/b"), layer.host()->urls());
    auto* third = new XLinkHandoffSheetRequest(layer.host());
    layer.host()->show(first);
    layer.host()->show(second);
    // Raised by the signal instead of show(): both ways must end in the same queue, in order of
    // arrival.
    Q_EMIT layer.host()->dialogRequested(third);
    QCOMPARE(layer.currentRequest(), first);
    QCOMPARE(layer.kind(), DialogLayer::Kind::BrandMismatch);
    QCOMPARE(layer.viewUrl(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/app/BrandMismatchDialog.qml")));
    // Turns the view's URL into a resource path: "qrc:/qt/qml/..." has the path "/qt/qml/...", and
    // with a colon in front QFile finds it among the resources. A renamed QML file fails here.
    QVERIFY(QFile::exists(u':' + layer.viewUrl().path()));
    // The count includes the request on screen: one shown and two waiting make 3, while the
    // current request has changed only once.
    QCOMPARE(layer.pending(), 3);
    QCOMPARE(changed.count(), 1);

    // A queued request that goes away before its turn is never shown.
    delete second;
    QCOMPARE(layer.currentRequest(), first);
    QCOMPARE(layer.pending(), 2);

    first->close();
    // The deleted second request leaves no gap: closing the first leads directly to the third.
    QCOMPARE(layer.currentRequest(), third);
    QCOMPARE(layer.kind(), DialogLayer::Kind::XLinkHandoff);
    QCOMPARE(layer.viewUrl(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/auth/XLinkHandoffSheet.qml")));
    QVERIFY(QFile::exists(u':' + layer.viewUrl().path()));
    third->dismiss();
    QCOMPARE(layer.currentRequest(), nullptr);
    QCOMPARE(layer.kind(), DialogLayer::Kind::None);
    QVERIFY(layer.viewUrl().isEmpty());
    QCOMPARE(layer.pending(), 0);

    // A request the layer has no view for is not queued (it would block every later dialog).
    auto stray = std::make_unique<QObject>();
    Q_EMIT layer.host()->dialogRequested(stray.get());
    QCOMPARE(layer.currentRequest(), nullptr);
    QCOMPARE(morvane::test::WarningLog::take(), QStringList{QStringLiteral("[DIALOG] No view for request QObject")});
    // No event loop runs in this test, so pending deferred deletions are carried out by hand while
    // env is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DialogLayerTest::viewAnswersItsRequest()
{
    TestEnv env;
    DialogLayer& layer = DialogLayer::of(env.services());
    layer.install();
    QList<QUrl> opened;
    // Records links instead of opening a browser, and returns true to report each as opened.
    env.openUrlsWith([&opened](const QUrl& url) { return opened << url, true; });

    QQmlEngine engine;
    env.services().attachTo(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Morvane\n"
                      "Window { width: 900; height: 700; visible: true\n  DialogLayerView {}\n}\n",
                      QUrl(QStringLiteral("qrc:/dialog_layer_test.qml")));
    // Declared after the engine and the component, so the window is destroyed before the engine it
    // runs on.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Two brand dialogs in a row: each gets a fresh dialog; the store button opens the link.
    auto* first = new BrandMismatchDialogRequest(QStringLiteral("Ostrel"), QStringLiteral("https://example.com/store"), layer.host()->urls());
    auto* second = new BrandMismatchDialogRequest(QStringLiteral("Other"), QStringLiteral("https://example.com/other"), layer.host()->urls());
    layer.host()->show(first);
    layer.host()->show(second);
    QQuickItem* store = nullptr;
    // The view is loaded some time after the request, so the lookup is repeated until the button
    // exists; the assignment keeps the item found.
    QTRY_VERIFY((store = findVisualItem(window->contentItem(), QStringLiteral("confirmButton"), true)));
    // Emits the button's signal by name, so the test does not depend on mouse events or on where
    // the button lies.
    QVERIFY(QMetaObject::invokeMethod(store, "clicked"));
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.constFirst(), QUrl(QStringLiteral("https://example.com/store")));
    // The next dialog is of the same type, with buttons of the same names, so the second request
    // must be current before its button is looked up.
    QTRY_COMPARE(layer.currentRequest(), second);

    QQuickItem* ok = nullptr;
    QTRY_VERIFY((ok = findVisualItem(window->contentItem(), QStringLiteral("cancelButton"), true)));
    QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
    QTRY_COMPARE(layer.currentRequest(), nullptr);
    // Still the one link from the store button: cancelling opens nothing.
    QCOMPARE(opened.size(), 1);

    // The X hand-off sheet: its button answers "open settings".
    auto* sheet = new XLinkHandoffSheetRequest(layer.host());
    // Taken before the click, so the answer can be read without touching the sheet again once it
    // has been dismissed.
    const auto state = sheet->state();
    Q_EMIT layer.host()->dialogRequested(sheet);
    QQuickItem* settings = nullptr;
    QTRY_VERIFY((settings = findVisualItem(window->contentItem(), QStringLiteral("xLinkHandoffSettingsButton"), true)));
    QVERIFY(QMetaObject::invokeMethod(settings, "clicked"));
    QTRY_VERIFY(state->choice.has_value());
    QCOMPARE(*state->choice, XLinkHandoffChoice::openSettings);
    QTRY_COMPARE(layer.currentRequest(), nullptr);
    // The handler refers to the local list of opened links, which is destroyed before env, so it
    // is removed first.
    env.openUrlsWith(nullptr);

    // The save dialog: the request's file is the dialog's first choice, and accepting it
    // answers the request with its path.
    const QTemporaryDir dir;
    auto* save = new SaveFileRequest(QStringLiteral("Budget.csv"), QStringLiteral("csv"), dir.path(), layer.host());
    QSignalSpy answered(save, &SaveFileRequest::finished);
    Q_EMIT layer.host()->dialogRequested(save);
    // The sheet's view before it may still be on its way out: the save dialog is the loaded
    // view titled as the save dialog.
    QObject* dialog = nullptr;
    // Goes through the loader's item property, since the test needs the dialog as a plain object.
    // The result is null while no loader or no view is there, and the title check rejects the
    // outgoing sheet.
    const auto saveDialogShown = [&] {
        QQuickItem* loader = findVisualItem(window->contentItem(), QStringLiteral("dialogLoader"), false);
        dialog = loader ? loader->property("item").value<QObject*>() : nullptr;
        return dialog && dialog->property("title").toString() == QLatin1String("Save document");
    };
    QTRY_VERIFY(saveDialogShown());
    QCOMPARE(dialog->property("nameFilters").toStringList(), QStringList{QStringLiteral("CSV files (*.csv)")});
    // Accepts without choosing a file, so the path must come from the request's own folder and
    // name: Budget.csv in the temporary folder.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(save->state()->path, dir.filePath(QStringLiteral("Budget.csv")));
    QTRY_COMPARE(layer.currentRequest(), nullptr);
    // Freed here, since its state is read after the answer, and only once the layer no longer
    // holds it as current.
    delete save;
}

// The window's layer and its types are made with the first request, not with the window, and
// kept for the next request.
void DialogLayerTest::windowMakesTheLayerAtItsFirstRequest()
{
    TestEnv env;
    DialogLayer& layer = DialogLayer::of(env.services());
    layer.install();
    WindowHarness w(env.services());
    QVERIFY2(w.window(), qPrintable(w.errors()));
    QQuickItem* slot = w.item(QStringLiteral("dialogLayerSlot"));
    QVERIFY(slot);
    // Lets the window finish loading, so that an empty slot below means "not made" and not merely
    // "not made yet".
    QVERIFY(settle());
    QCOMPARE(slot->property("item").value<QObject*>(), nullptr);

    // The second round shows that the layer made in the first still takes requests; the slot must
    // hold an item even after its dialog has closed.
    for (int round = 0; round < 2; ++round) {
        layer.host()->show(new BrandMismatchDialogRequest(QStringLiteral("Ostrel"), QStringLiteral("https://example.com/a"), layer.host()->urls()));
        QQuickItem* ok = nullptr;
        QTRY_VERIFY((ok = w.item(QStringLiteral("cancelButton"), true)));
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
        QTRY_COMPARE(layer.currentRequest(), nullptr);
        QVERIFY(slot->property("item").value<QObject*>());
    }
}

// The app's save dialog: bytes go to the chosen file; a cancel, or no window to ask, writes nothing.
void DialogLayerTest::saveDialogWritesTheChosenFile()
{
    TestEnv env;
    DialogLayer& layer = DialogLayer::of(env.services());
    const QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("mine.csv"));
    // Takes a function that returns the host, not the host itself; the windowless case below uses
    // this to return none.
    HostSaveFileDialog dialog([&layer] { return layer.host(); });
    for (const bool accept : {true, false}) {
        // The coroutine runs at once up to its wait for an answer, so the request is already
        // current on the next line without an event loop.
        QCoro::Task<std::optional<QString>> saving = ArtifactIO::saveRawBytesAs(dialog, "a,b\n", QStringLiteral("csv"), QStringLiteral("Budget.csv"));
        auto* request = qobject_cast<SaveFileRequest*>(layer.currentRequest());
        QVERIFY(request);
        QCOMPARE(layer.kind(), DialogLayer::Kind::SaveFile);
        QVERIFY(request->suggestedFile().toLocalFile().endsWith(QStringLiteral("/Budget.csv")));
        // Picks mine.csv although Budget.csv was suggested, so the result shows that the chosen
        // path wins over the suggested one.
        if (accept) request->accept(QUrl::fromLocalFile(target));
        else request->cancel();
        // The task can only be moved, so await takes it over. Accepting gives the target path,
        // cancelling gives no path.
        QCOMPARE(await(std::move(saving)), accept ? std::optional<QString>(target) : std::nullopt);
        QCOMPARE(layer.currentRequest(), nullptr);
    }
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("a,b\n"));

    HostSaveFileDialog windowless([] { return static_cast<DialogHost*>(nullptr); });
    // With no host there is nobody to ask: the call ends with no path, as a cancel does, and
    // leaves a warning.
    QCOMPARE(await(windowless.chooseSavePath(QStringLiteral("x.md"), QStringLiteral("md"))), std::optional<QString>());
    QCOMPARE(morvane::test::WarningLog::take(), QStringList{QStringLiteral("[ArtifactIO] no window to show the save dialog in")});
}


MORVANE_TEST(DialogLayerTest)
