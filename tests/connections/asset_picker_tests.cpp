/*
 * Drives the page picker that follows an account connection, from the root's presenter seam down
 * to the HTTP requests and the rendered sheet. OpenPicker starts the presenter as a coroutine,
 * takes the model from the dialog layer and stores the final answer in result. Most tests then act
 * on the model directly and wait for its body or for result to change, while sheet() goes through
 * real items and clicks. Answers must be registered before open(), because opening starts the
 * load. The wiring test stands apart: it uses a bare rig to follow an expired connection from its
 * toast to a new connection request.
 */
#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"
#include "support/window_harness.h"

#include "app/app_root_values.h"
#include "features/connections/connections_feature.h"
#include "features/connections/oauth_asset_picker.h"
#include "services/auth_service.h"
#include "services/connections/oauth_connect_launcher.h"
#include "theme/app_theme.h"
#include "widgets/app/dialog_layer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// One page is already attached, one has a blank name, and one has a number for its id. Tests
// address that last page by the text "3".
const QByteArray kThreePages =
    R"({"assets":[{"id":"p1","name":"Acme","attached":true},{"id":"p2","name":"  "},{"id":3,"name":"Beta"}]})";

// A picker opened through the root's seam on its dialog layer, with the sheet's task kept.
struct OpenPicker {
    // Declared first and so destroyed last: the model, the task and the context all go while the
    // rig's services still exist.
    FeatureRig<ConnectionsFeature> rig;
    // Empty until open() is called. It becomes ready only after result has been written, which is
    // what the destructor waits for.
    std::optional<QCoro::Task<void>> task;
    std::optional<OAuthAssetPickerResult> result;
    // The dialog layer can delete the model when the sheet closes; the guarded pointer then turns
    // null instead of dangling.
    QPointer<OAuthAssetPickerModel> model;
    QObject context;

    // The layer is installed before any open(), which reads the new model back from it.
    OpenPicker() { DialogLayer::of(rig.core()).install(); }
    // The presenter writes its answer into this struct once the sheet closes, and the rig's end
    // closes a sheet still open: close it here and let the presenter finish while this lives,
    // so that the answer never lands in the memory of a later test.
    ~OpenPicker()
    {
        // If the sheet has already closed and its model is gone, the pointer is null and the
        // delete does nothing.
        delete model.data();
        // With no task the condition holds at once. Otherwise events run for up to 5000 ms so that
        // the coroutine can finish; a destructor can't fail the test through the usual macros, so
        // a timeout is only logged.
        if (!QTest::qWaitFor([this] { return !task || task->isReady(); }, 5000)) qWarning("the picker's presenter did not finish");
    }
    // Can be called again for the same provider to change the answer, as loadErrors() does before
    // it retries.
    void serve(const QString& provider, int status, const QByteArray& body)
    {
        rig.server().route("GET", "/oauth/connections/" + provider + "/available-assets", loopback::Reply::json(status, body));
    }
    // Starts the presenter and returns its model, or null if the seam is empty or the layer's
    // current request is of another type. Callers check this before using model.
    OAuthAssetPickerModel* open(const QString& provider)
    {
        const oauth_connect::AssetPicker present = oauth_connect::of(rig.core()).presentOAuthAssetPicker;
        if (!present) return nullptr;
        // The lambda captures nothing on purpose: the closure is a temporary that dies with this
        // statement, while the coroutine lives on. Parameters are moved into the coroutine's
        // frame, so self and running stay valid across the co_await.
        task.emplace([](OpenPicker* self, QCoro::Task<OAuthAssetPickerResult> running) -> QCoro::Task<void> {
            self->result = co_await std::move(running);
        }(this, present(&context, provider)));
        // QCoro tasks run at once up to their first suspension, so the presenter has already put
        // its request on the layer by the time it is read here.
        model = qobject_cast<OAuthAssetPickerModel*>(DialogLayer::of(rig.core()).currentRequest());
        return model.data();
    }
    // Puts each row into a short text in list order, its id followed by + when checked or - when
    // not, such as "p1+" and "p2-". It dereferences model, so the sheet must still be open.
    QStringList rowsText() const
    {
        QStringList out;
        for (const QVariant& row : model->rows()) {
            const QVariantMap m = row.toMap();
            out << m.value("id").toString() + (m.value("checked").toBool() ? "+" : "-");
        }
        return out;
    }
};

} // namespace

// Each test begins with an emptied warning log and fails in cleanup() if QML complained while it
// ran.
class AssetPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        morvane::test::WarningLog::arm();
        morvane::test::WarningLog::clear();
    }
    void cleanup() { NO_QML_WARNINGS(); }

    // The sentences of a failed load, by provider and failure.
    void loadErrors_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("404 facebook") << "facebook" << 404 << QByteArray("{}")
                                      << "I couldn't find that account. Reconnect Facebook from Settings, then try again.";
        QTest::newRow("500 facebook") << "facebook" << 500 << QByteArray("{}")
                                      << "I couldn't reach Facebook to list your pages. Try again.";
        // zoho has no name of its own in these sentences, so the general words "this account" take
        // the place where "Facebook" stood.
        QTest::newRow("404 outside the table") << "zoho" << 404 << QByteArray("{}")
                                               << "I couldn't find that account. Reconnect this account from Settings, then try again.";
        QTest::newRow("500 outside the table") << "zoho" << 500 << QByteArray("{}")
                                               << "I couldn't reach this account to list your pages. Try again.";
        // The status is 200 but the name is a number, which fails the whole load with the general
        // sentence. An id that is a number is accepted, as kThreePages shows.
        QTest::newRow("a name that is not text") << "linkedin" << 200 << QByteArray(R"({"assets":[{"id":"a","name":5}]})")
                                                 << "Something went wrong loading your pages. Try again.";
    }
    void loadErrors()
    {
        QFETCH(QString, provider);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        OpenPicker p;
        p.serve(provider, status, body);
        QVERIFY(p.open(provider));
        // Compared without waiting: no events have run since open(), so the server's answer can't
        // have been handled yet.
        QCOMPARE(p.model->body(), OAuthAssetPickerModel::Body::Loading);
        QTRY_COMPARE(p.model->body(), OAuthAssetPickerModel::Body::LoadError);
        QCOMPARE(p.model->loadError(), error);
        // The failure is told inside the sheet only; a toast as well would say it twice.
        QVERIFY(toastLines(p.rig.core().toasts()).isEmpty());
        if (provider == "zoho") {
            QVERIFY(p.model->subtitle().contains(QLatin1String("Pick the this account pages")));
            QVERIFY(p.model->emptyText().contains(QLatin1String("this account")));
        }
        // "Retry" loads again, and a page list then shows.
        p.serve(provider, 200, kThreePages);
        p.model->load();
        QTRY_COMPARE(p.model->body(), OAuthAssetPickerModel::Body::List);
        // A load that succeeds has to clear the earlier sentence, not just switch the body.
        QCOMPARE(p.model->loadError(), QString());
    }

    // Ticking, unticking, attached pages that refuse, and exactly the remaining ids sent in order.
    void selectAndAttach()
    {
        OpenPicker p;
        // The names of p2 to p4 are left out altogether, which is allowed, unlike a name of the
        // wrong type.
        p.serve("linkedin", 200, R"({"assets":[{"id":"p1","name":"Acme","attached":true},{"id":"p2"},{"id":"p3"},{"id":"p4"}]})");
        p.rig.server().route("POST", "/oauth/connections/linkedin/attach-assets",
                             loopback::Reply::json(200, R"({"attached":2,"attachedWithoutToken":1})"));
        QVERIFY(p.open("linkedin"));
        QTRY_COMPARE(p.model->body(), OAuthAssetPickerModel::Body::List);
        // An attached page shows as checked from the start, yet it isn't part of the selection,
        // which is why canAttach() is still false below.
        QCOMPARE(p.rowsText(), (QStringList{"p1+", "p2-", "p3-", "p4-"}));
        QVERIFY(!p.model->canAttach());
        p.model->toggle("p1");
        QCOMPARE(p.model->selection(), QStringList());
        // The selection keeps the order of ticking. p4, p2 and p3 are added, then the second p2
        // removes it, leaving p4, p3 and not the list's order p3, p4.
        p.model->toggle("p4");
        p.model->toggle("p2");
        p.model->toggle("p3");
        p.model->toggle("p2");
        QCOMPARE(p.model->selection(), (QStringList{"p4", "p3"}));
        QVERIFY(p.model->canAttach());
        p.model->attach();
        // These two read the state set by attach() itself, before its answer arrives: the button's
        // text has changed and skipping is blocked.
        QCOMPARE(p.model->attachText(), QStringLiteral("Adding…"));
        QVERIFY(!p.model->canSkip());
        QTRY_VERIFY(p.result.has_value());
        QCOMPARE(p.result->outcome, OAuthAssetPickerOutcome::attached);
        QCOMPARE(p.result->attached, 2);
        QCOMPARE(p.result->attachedWithoutToken, 1);
        const auto sent = p.rig.server().requestsTo("POST", "/oauth/connections/linkedin/attach-assets");
        QCOMPARE(sent.size(), 1);
        // The whole body is compared, so the attached p1, the unticked p2 or a changed order would
        // each fail here.
        QCOMPARE(QString::fromUtf8(sent.first().body), QStringLiteral(R"({"assetIds":["p4","p3"]})"));
        // The result can be written before the layer has dropped the request, so this is waited
        // for separately.
        QTRY_COMPARE(DialogLayer::of(p.rig.core()).currentRequest(), nullptr);
    }

    // Three ways to leave without attaching: nothing left to tick, nothing listed at all, and a
    // dismissal with pages still on offer.
    void closings_data()
    {
        QTest::addColumn<QByteArray>("pages");
        QTest::addColumn<QString>("how"); // skip, done, dismiss
        QTest::newRow("all attached, skip") << QByteArray(R"({"assets":[{"id":"a","attached":true},{"id":"b","attached":true}]})") << "skip";
        QTest::newRow("empty list, Done") << QByteArray(R"({"assets":[]})") << "done";
        QTest::newRow("dismissed") << kThreePages << "dismiss";
    }
    void closings()
    {
        QFETCH(QByteArray, pages);
        QFETCH(QString, how);
        OpenPicker p;
        p.serve("facebook", 200, pages);
        QVERIFY(p.open("facebook"));
        // Waits on loading() because the rows end in different bodies: the empty list in Empty,
        // the others with pages to show.
        QTRY_VERIFY(!p.model->loading());
        if (how == "done") QCOMPARE(p.model->body(), OAuthAssetPickerModel::Body::Empty);
        else QVERIFY(!p.model->canAttach());
        // "skip" and "done" take the same call; they differ in the list they are answered with,
        // not in how the sheet is closed.
        if (how == "dismiss") p.model->dismiss();
        else p.model->skip();
        QTRY_VERIFY(p.result.has_value());
        QCOMPARE(p.result->outcome, OAuthAssetPickerOutcome::skipped);
        QCOMPARE(p.result->attached, 0);
        // The outcome alone could hide a request sent with no ids, so the server's count is
        // checked too.
        QCOMPARE(p.rig.server().count("POST", "/oauth/connections/facebook/attach-assets"), 0);
    }

    // A failed attach keeps the selection; an answer without counts still closes as attached.
    void attachAnswers()
    {
        OpenPicker p;
        p.serve("facebook", 200, kThreePages);
        // The queued 500 is used up by the first attach; the second one then gets the standing 200
        // from the route below.
        p.rig.server().enqueue("POST", "/oauth/connections/facebook/attach-assets", loopback::Reply::json(500, "{}"));
        p.rig.server().route("POST", "/oauth/connections/facebook/attach-assets", loopback::Reply::json(200, "{}"));
        QVERIFY(p.open("facebook"));
        QTRY_COMPARE(p.model->body(), OAuthAssetPickerModel::Body::List);
        p.model->toggle("3");
        p.model->attach();
        QTRY_VERIFY(!p.model->attaching());
        QCOMPARE(p.model->attachError(), QStringLiteral("I couldn't add those pages. Try again."));
        // The ticked page survives the failure, so the second attach() needs no new toggle. The
        // sheet is still open as well, since no result has been written.
        QCOMPARE(p.model->selection(), QStringList{"3"});
        QVERIFY(!p.result);
        QVERIFY(toastLines(p.rig.core().toasts()).isEmpty());
        p.model->attach();
        QTRY_VERIFY(p.result.has_value());
        QCOMPARE(p.result->outcome, OAuthAssetPickerOutcome::attached);
        // The answer "{}" has neither count, and both are read as 0 while the outcome remains
        // attached.
        QCOMPARE(p.result->attached, 0);
        QCOMPARE(p.result->attachedWithoutToken, 0);
    }

    // Dismissed while loading: skipped, and the late answer changes nothing. While attaching a
    // dismissal is refused and the attach's answer closes the sheet.
    void lateAnswers()
    {
        OpenPicker p;
        p.serve("linkedin", 200, kThreePages);
        // Held before open() so that the load's request arrives but stays unanswered while the
        // sheet is dismissed.
        p.rig.server().setHeld(true);
        QVERIFY(p.open("linkedin"));
        QVERIFY(p.rig.server().waitForRequests(1));
        p.model->dismiss();
        QTRY_VERIFY(p.result.has_value());
        QCOMPARE(p.result->outcome, OAuthAssetPickerOutcome::skipped);
        p.rig.server().setHeld(false);
        p.rig.server().releaseHeld();
        // Gives the released answer time to be handled; comparing straight after the release would
        // prove nothing about a late change.
        QVERIFY(settle());
        QCOMPARE(p.result->outcome, OAuthAssetPickerOutcome::skipped);

        // A second picker has its own rig and server, so the request count below starts from zero
        // and the held state of the first doesn't matter.
        OpenPicker q;
        q.serve("linkedin", 200, kThreePages);
        q.rig.server().route("POST", "/oauth/connections/linkedin/attach-assets", loopback::Reply::json(200, R"({"attached":1})"));
        QVERIFY(q.open("linkedin"));
        QTRY_COMPARE(q.model->body(), OAuthAssetPickerModel::Body::List);
        q.model->toggle("3");
        // Holding starts only after the list has loaded, so the attach is the one request kept
        // waiting.
        q.rig.server().setHeld(true);
        q.model->attach();
        // Two requests in all: the load that was answered and the attach that is now held.
        QVERIFY(q.rig.server().waitForRequests(2));
        QVERIFY(!q.model->dismissible());
        // Both ways out are tried. Events are then run before result is checked, so that a closing
        // that only takes effect later would be noticed.
        q.model->dismiss();
        q.model->skip();
        QVERIFY(settle());
        QVERIFY(!q.result);
        q.rig.server().setHeld(false);
        q.rig.server().releaseHeld();
        QTRY_VERIFY(q.result.has_value());
        QCOMPARE(q.result->outcome, OAuthAssetPickerOutcome::attached);
        QCOMPARE(q.result->attached, 1);
    }

    // The running client's root has the picker and the reconnector: an expired connection's toast
    // offers "Reconnect", whose tap starts the connection again.
    void wiring()
    {
        // A plain rig is enough here, since no sheet is opened; the test is about what the feature
        // has registered on the root.
        FeatureRig<ConnectionsFeature> rig;
        QVERIFY(oauth_connect::of(rig.core()).presentOAuthAssetPicker);
        QVERIFY(rig.core().oauthConnector());
        // As in the window: the application frame is there.
        QObject frame;
        rig.core().setApplicationContext(&frame);
        // The handler is stored by the auth service, so it holds the root through a guarded
        // pointer and returns an empty string if the root or its connector is gone.
        const QPointer<AppServices> root(&rig.core());
        rig.core().auth().attachToClient(rig.core().toasts(), rig.core().rootValues(), [root](QString provider) -> QCoro::Task<QString> {
            const AppServices::OAuthConnector connect = root ? root->oauthConnector() : nullptr;
            if (!connect) co_return QString();
            co_return co_await connect(provider);
        });
        rig.server().route("GET", "/watch", loopback::Reply::json(400, R"({"code":"OAUTH_EXPIRED","provider":"linkedin"})"));
        // Only the request itself matters to this test, so the start of the connection is answered
        // with a failure and goes no further.
        rig.server().route("POST", "/oauth/initiate-connection", loopback::Reply::json(500, "{}"));
        try {
            // The 400 may surface here as an exception, which is dropped: what counts is the toast
            // raised from the same answer.
            await(rig.core().http().send(RequestOptions::get(DioClient::url(QStringLiteral("/watch")))));
        } catch (const std::exception&) {
        }
        QTRY_VERIFY(!rig.core().toasts().ids().isEmpty());
        QVERIFY2(toastLines(rig.core().toasts()).first().contains(QLatin1String("|Linkedin connection expired|")), qPrintable(toastLines(rig.core().toasts()).join('\n')));
        // Action 0 of the first toast is "Reconnect"; triggering it runs the handler attached
        // above.
        rig.core().toasts().triggerAction(rig.core().toasts().ids().first(), 0);
        QTRY_COMPARE(rig.server().count("POST", "/oauth/initiate-connection"), 1);
        const QString body = QString::fromUtf8(rig.server().requestsTo("POST", "/oauth/initiate-connection").first().body);
        // Only the start of the body is fixed, so the provider must come first while the fields
        // after it are left open.
        QVERIFY2(body.startsWith(QLatin1String(R"({"provider":"linkedin")")), qPrintable(body));
        // Both hooks are undone before the end. frame is declared after rig and so is destroyed
        // before it, and the root must not keep a pointer to it.
        rig.core().auth().attachToClient(rig.core().toasts(), rig.core().rootValues(), {});
        rig.core().setApplicationContext(nullptr);
    }

    // The sheet on the window's dialog layer: three rows, one already added, one ticked.
    void sheet_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void sheet()
    {
        QFETCH(bool, dark);
        OpenPicker p;
        p.serve("linkedin", 200, kThreePages);
        // Declared after p, so the window is destroyed before the core it draws from.
        KitHarness harness(p.rig.core());
        AppTheme::of(p.rig.core()).setDark(dark);
        // The layer's view is loaded with no request present; the sheet has to appear in it once
        // open() adds one.
        QVERIFY(harness.load("DialogLayerView {}", 720, 1000));
        QVERIFY(p.open("linkedin"));
        QQuickItem* row = nullptr;
        // The row is found by the text form of its id, so the page with the number 3 is
        // oauth-asset-row-3. The lookup is repeated because the row exists only after the list has
        // loaded.
        QTRY_VERIFY((row = findVisualItem(harness.window()->contentItem(), QStringLiteral("oauth-asset-row-3"), true)));
        QQuickItem* added = findVisualItem(harness.window()->contentItem(), QStringLiteral("oauth-asset-row-p1"), true);
        QVERIFY(added);
        QQuickItem* add = findVisualItem(harness.window()->contentItem(), QStringLiteral("oauthAssetPickerAdd"), true);
        QVERIFY(add);
        // The sheet has risen: its footer stands inside the window, and stays.
        QTRY_VERIFY(add->mapToScene(QPointF(0, add->height())).y() <= harness.window()->height());
        // The clicks below use positions in the window, and a sheet still moving would put them on
        // the wrong row.
        QVERIFY(waitForAnimations(harness.window()));
        // One row is already checked, but it is the attached one, so there is nothing to add yet.
        QVERIFY(!add->isEnabled());
        // A tap on the attached row changes nothing; a tap on another ticks it.
        QTest::mouseClick(harness.window(), Qt::LeftButton, {}, KitHarness::centre(added));
        QCOMPARE(p.model->selection(), QStringList());
        QTest::mouseClick(harness.window(), Qt::LeftButton, {}, KitHarness::centre(row));
        QTRY_COMPARE(p.model->selection(), QStringList{"3"});
        QTRY_VERIFY(add->isEnabled());
        QVERIFY(waitForAnimations(harness.window()));
        QVERIFY(!saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("asset_picker_dark.png") : QStringLiteral("asset_picker_light.png"))
                     .isNull());
        // "Skip for now" closes the sheet as skipped.
        QQuickItem* skip = findVisualItem(harness.window()->contentItem(), QStringLiteral("oauthAssetPickerSkip"), true);
        QVERIFY(skip);
        // Raises the signal by name instead of clicking at a position. invokeMethod returns false
        // if the item has no such signal, so a changed control type fails here.
        QVERIFY(QMetaObject::invokeMethod(skip, "clicked"));
        QTRY_VERIFY(p.result.has_value());
        QCOMPARE(p.result->outcome, OAuthAssetPickerOutcome::skipped);
        // The sheet may still be animating out when the result arrives, so its item is polled for
        // until it is gone.
        QTRY_VERIFY(!findVisualItem(harness.window()->contentItem(), QStringLiteral("oauthAssetPickerSheet"), true));
    }
};
MORVANE_TEST(AssetPickerTest)

#include "asset_picker_tests.moc"
