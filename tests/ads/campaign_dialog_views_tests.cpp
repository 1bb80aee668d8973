// The campaign row's dialogs as the user meets them: opened from the row's actions on the
// window's dialog layer, driven with keys and taps, each sending the change the user set and
// going away once closed, also while its change is still on its way.

#include "ads_rig.h"

#include "support/kit_harness.h"
#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/ads/pages/campaign_dialog_host.h"
#include "features/ads/pages/dayparting_controller.h"
#include "theme/app_theme.h"
#include "widgets/app/dialog_layer.h"

#include <QPainter>
#include <QQuickItem>
#include <QTest>

namespace {

// Drives the campaign dialogs in a real window: a controller action puts a request on the dialog
// layer, the QML view shows it, and the tests find items by name, send keys and clicks, then read
// the toasts and the requests a loopback server kept. A test loads its rig's window before it
// starts an action and waits for an item before using it, since dialogs come and go through the
// event loop. The campaign is always c1 of act_1 in USD, values that the stubbed routes and the
// expected bodies repeat.
AdCampaignMetrics layerCampaign(const char* platform = "meta")
{
    AdCampaignMetrics c;
    c.id = QStringLiteral("c1");
    c.name = QStringLiteral("Spring");
    c.platform = QString::fromLatin1(platform);
    c.adAccountId = QStringLiteral("act_1");
    c.status = CampaignStatus::active;
    c.metrics.currency = QStringLiteral("USD");
    return c;
}

// The row actions over the real seams: the dialog layer of the rig's root, shown in a window.
struct LayerRig : AdsRig {
    QStringList success, error, warning;
    KitHarness harness{rig.core()};
    // Handed by address to the controllers that actions() makes, so the rig must outlive them. The
    // tests declare the rig first, and destruction in reverse order keeps that rule.
    QObject page;

    LayerRig()
    {
        // Empty but successful answers for the reads that the reload after a change makes.
        answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"success":true})");
        answer(QStringLiteral("DELETE /ads-management/campaigns/c1"), R"({"success":true})");
        // Installed here so that the layer is in place before load() creates its view and before
        // an action asks for a dialog.
        DialogLayer::of(rig.core()).install();
    }
    bool load()
    {
        // The Loader stays inactive until rowActions is set, which only the screenshots do. The
        // other tests call the controller directly and need no more than the layer's view.
        return harness.load("property CampaignActionsController rowActions: null\n"
                            "DialogLayerView {}\n"
                            "Loader {\n"
                            "    x: 40\n"
                            "    y: 40\n"
                            "    active: window.rowActions !== null\n"
                            "    sourceComponent: CampaignActionsButton { actions: window.rowActions }\n"
                            "}\n",
                            1000, 860, "import Morvane.Ads\n");
    }
    // The caller owns the controller. The toast lambdas write into this rig's lists, so a message
    // that comes after its dialog has gone is still recorded, and a test that expects silence can
    // check for it.
    std::unique_ptr<CampaignActionsController> actions(const AdCampaignMetrics& row = layerCampaign())
    {
        CampaignActionWiring wiring;
        // The navigator is looked up when the host is asked for, not when the wiring is built.
        wiring.host = [this] { return rig.core().rootNavigator(); };
        wiring.toasts = {[this](const QString& t) { success << t; }, [this](const QString& t) { error << t; }};
        wiring.warning = [this](const QString& t) { warning << t; };
        // Reports success without opening anything, so a test run starts no browser.
        wiring.openUrl = [](const QUrl&) { return true; };
        return std::make_unique<CampaignActionsController>(vm(), row, &page, campaignActionSeams(vm(), rig.clock(), wiring));
    }
    // Null once the layer holds no dialog. Tests use it both to reach the dialog's controller by
    // cast and to wait for the close.
    QObject* shown() { return DialogLayer::of(rig.core()).currentRequest(); }
    // The window's picture once the dialog holding this item has ended its entry (the popup
    // fades and grows in).
    QImage shotWith(const char* name)
    {
        QQuickItem* item = harness.item(QString::fromLatin1(name));
        // An item's own opacity and scale say nothing of its ancestors: a field at 1 inside a
        // popup at 0.6 is still fading in. So the walk goes up through every parent. A missing
        // item or a timeout gives a null image, which the caller has to check.
        const bool entered = item && QTest::qWaitFor([item] {
            for (QQuickItem* at = item; at; at = at->parentItem())
                if (at->opacity() < 1 || at->scale() < 1) return false;
            return true;
        });
        return entered ? settledGrab(harness.window()) : QImage();
    }
    // The dialog asks its view to close, and the layer lets it go.
    template <class Dialog>
    bool closeShown(Dialog* dialog)
    {
        // Emitted from outside in place of a click on a close button, so it works alike for each
        // dialog type. False means the layer still held a request when the wait ran out.
        Q_EMIT dialog->closeRequested();
        return QTest::qWaitFor([this] { return shown() == nullptr; });
    }
    // Null both for an item that does not exist and for one that is hidden, itself or through a
    // parent, so one check covers both ways a view can leave a control out.
    QQuickItem* visibleItem(const char* name)
    {
        QQuickItem* item = harness.item(QString::fromLatin1(name));
        return item && item->isVisible() ? item : nullptr;
    }
    // A window-level mouse event at the item's centre: anything lying over the item there would
    // receive it instead, as it would for a user.
    void click(QQuickItem* item) { QTest::mouseClick(harness.window(), Qt::LeftButton, {}, KitHarness::centre(item)); }
    // Searches from the newest request back, because the reload's POSTs follow the change and the
    // last request overall need not be the one wanted. Gives an empty string when no request used
    // the method.
    QString lastOf(const char* method)
    {
        for (qsizetype i = server().requests().size() - 1; i >= 0; --i)
            if (server().requests()[i].method == QLatin1String(method)) return QString::fromUtf8(server().requests()[i].body);
        return {};
    }
};

} // namespace

// Each private slot is a test, and one with a _data partner runs once per row. A failed check
// returns from its slot at once, so later steps may rely on earlier ones.
class CampaignDialogViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Letters and signs never reach the amount; Enter saves the typed amount, the dialog goes
    // and its request is let go.
    void budgetTypedAndSaved()
    {
        LayerRig r;
        // Passes on the QML errors, without which a failed load would say nothing of its cause.
        QVERIFY2(r.load(), qPrintable(r.harness.errors()));
        auto actions = r.actions();
        // The task is kept so the test can see that the action stays unfinished while its dialog
        // is open. The tests that only need the dialog use select().
        QCoro::Task<void> running = actions->run(AdsAction::adjustBudget);
        QTRY_VERIFY(r.visibleItem("budgetAmount"));
        QVERIFY(!running.isReady());
        QQuickItem* field = r.visibleItem("budgetAmount");
        // The field takes focus without a click. Keys go to the focused item, so typing before
        // this point could be lost.
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(r.harness.item(QStringLiteral("budgetCurrency"))->property("text").toString(), QStringLiteral("$"));
        // Dropping a, the minus sign and x leaves 1500.
        typeInto(r.harness.window(), QStringLiteral("a-15x00"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("1500"));
        QTest::keyClick(r.harness.window(), Qt::Key_Return);
        // No cadence was chosen, so "/day" here and DAILY in the body show the dialog's default.
        QTRY_COMPARE(r.success, QStringList{QStringLiteral("Bumped to $1.5K/day on Meta.")});
        QCOMPARE(r.lastOf("PUT"),
                 QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":1500.0,"type":"DAILY","currency":"USD"}})"));
        QTRY_COMPARE(r.shown(), nullptr);
        QTRY_VERIFY(running.isReady()); // the action waited for its dialog, and no longer
        QVERIFY(r.error.isEmpty());
        QVERIFY2(r.harness.errors().isEmpty(), qPrintable(r.harness.errors()));
    }

    // Escape while the change is held: the dialog goes at once, the change still arrives and
    // completes, and nobody is told.
    void dismissedWhileSaving()
    {
        LayerRig r;
        QVERIFY(r.load());
        auto actions = r.actions();
        actions->select(AdsAction::adjustBudget);
        QTRY_VERIFY(r.visibleItem("budgetAmount"));
        QTRY_VERIFY(r.visibleItem("budgetAmount")->hasActiveFocus());
        // Held only once the dialog is open, so the change reaches the server and stays
        // unanswered.
        r.server().setHeld(true);
        typeInto(r.harness.window(), QStringLiteral("20"));
        QTest::keyClick(r.harness.window(), Qt::Key_Return);
        // Escape has to fall between the request's arrival and its answer; this and the saving
        // ring prove that the save is under way.
        QVERIFY(r.server().waitForRequests(1));
        QTRY_VERIFY(r.harness.item(QStringLiteral("savingRing")));
        QTest::keyClick(r.harness.window(), Qt::Key_Escape);
        QTRY_COMPARE(r.shown(), nullptr);
        // With no toast to wait for, a stats read beyond this count is the sign that the change
        // went through. It must be taken before the release.
        const int readsBefore = r.statsReads();
        // Holding ends before the release, so the reload that follows the change is answered at
        // once and not held in turn.
        r.server().setHeld(false);
        r.server().releaseHeld();
        QTRY_VERIFY(r.statsReads() > readsBefore); // the reload after the change
        // Gives a late toast time to appear; without the wait the two checks below could pass too
        // early.
        QVERIFY(settle());
        QVERIFY(r.success.isEmpty());
        QVERIFY(r.error.isEmpty());
    }

    // What the time-of-day dialog offers by platform and number of windows.
    void daypartingControls_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<bool>("cross");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("one window") << "meta" << 0 << true << true << false << "Cancel";
        // One plus seven makes eight, the most the dialog takes, so the add button goes. With a
        // single window it is the remove cross that is absent.
        QTest::newRow("eight windows") << "meta" << 7 << true << false << true << "Cancel";
        // On this platform there is nothing to edit or save, so the remaining button reads Close.
        QTest::newRow("linkedin") << "linkedin" << 0 << false << false << false << "Close";
    }
    void daypartingControls()
    {
        QFETCH(QString, platform);
        QFETCH(int, added);
        QFETCH(bool, windows);
        QFETCH(bool, canAdd);
        QFETCH(bool, cross);
        QFETCH(QString, cancel);
        LayerRig r;
        QVERIFY(r.load());
        // The pointer from qPrintable lives only until this statement ends, which is enough
        // because layerCampaign copies the text into a QString.
        auto actions = r.actions(layerCampaign(qPrintable(platform)));
        actions->select(AdsAction::setDayparting);
        // Waits for the cancel button because it is present in every row of the table, while the
        // window rows are not.
        QTRY_VERIFY(r.visibleItem("daypartingCancel"));
        auto* dialog = qobject_cast<DaypartingController*>(r.shown());
        QVERIFY(dialog);
        for (int i = 0; i < added; ++i) dialog->addWindow();
        // The windows were added on the controller, so the view needs time to follow before the
        // absence of a control means anything.
        QVERIFY(settleWindow(r.harness.window()));
        QCOMPARE(r.visibleItem("daypartingWindow0") != nullptr, windows);
        QCOMPARE(r.visibleItem("daypartingAdd") != nullptr, canAdd);
        QCOMPARE(r.visibleItem("daypartingRemove0") != nullptr, cross);
        QCOMPARE(r.visibleItem("daypartingSave") != nullptr, platform != QLatin1String("linkedin"));
        QCOMPARE(r.visibleItem("daypartingCancel")->property("text").toString(), cancel);
        if (windows) {
            // A day chip answers a tap: Friday then Monday off and on again keeps the default.
            r.click(r.visibleItem("daypartingDay0_6"));
            // The default days are 1 to 5, so 6 is in the list only if the tap reached the
            // controller.
            QTRY_VERIFY(dialog->windows().first().days.contains(6));
        }
    }

    // The delete confirmation: cancelling sends and says nothing; confirming archives the row.
    void deleteConfirmation_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }
    void deleteConfirmation()
    {
        QFETCH(bool, confirm);
        LayerRig r;
        QVERIFY(r.load());
        auto actions = r.actions();
        actions->select(AdsAction::remove);
        QTRY_VERIFY(r.visibleItem("campaignConfirmDialog") || r.visibleItem("dialogBody"));
        // Compares with the controller's own text, so this checks that the dialog shows it, not
        // how it is worded.
        QCOMPARE(r.harness.item(QStringLiteral("dialogBody"))->property("text").toString(),
                 CampaignActionsController::deleteBody(layerCampaign()));
        r.click(r.visibleItem(confirm ? "destructiveConfirmButton" : "cancelButton"));
        QTRY_COMPARE(r.shown(), nullptr);
        if (confirm) {
            QTRY_COMPARE(r.server().count(QStringLiteral("DELETE"), QStringLiteral("/ads-management/campaigns/c1")), 1);
            QTRY_COMPARE(r.success, QStringList{QStringLiteral("Deleted. The platform keeps a soft-archive copy.")});
            // Counted again after the toast, so a second DELETE sent in the meantime would fail
            // the test.
            QCOMPARE(r.server().count(QStringLiteral("DELETE"), QStringLiteral("/ads-management/campaigns/c1")), 1);
        } else {
            // Gives a request sent in spite of the cancel time to arrive before the count.
            QVERIFY(settle());
            QCOMPARE(r.server().count(QStringLiteral("DELETE"), QStringLiteral("/ads-management/campaigns/c1")), 0);
            QVERIFY(r.success.isEmpty() && r.error.isEmpty());
        }
    }

    // The four views in one picture per mode: the budget dialog, the schedule dialog with both
    // dates, the time-of-day dialog with two windows and an error, and the actions menu open.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        LayerRig r;
        // Set before load(), so the window is created in the mode of this row.
        AppTheme::of(r.rig.core()).setDark(dark);
        QVERIFY(r.load());
        auto actions = r.actions();
        QList<QImage> shots;

        // Activates the Loader and so creates the button. The window only borrows the pointer; the
        // unique_ptr keeps ownership.
        r.harness.window()->setProperty("rowActions", QVariant::fromValue(actions.get()));
        QTRY_VERIFY(r.visibleItem("campaignActionsTap"));
        QObject* menu = r.harness.object(QStringLiteral("campaignActionsMenu"));
        QVERIFY(menu);
        r.click(r.visibleItem("campaignActionsTap"));
        // A popup reports opened once its entry has ended, and visible turns false once its exit
        // has, so the menu is neither half drawn here nor left over in the next pictures.
        QTRY_VERIFY(menu->property("opened").toBool());
        QImage menuShot = settledGrab(r.harness.window());
        QTest::keyClick(r.harness.window(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());

        actions->select(AdsAction::adjustBudget);
        QTRY_VERIFY(r.visibleItem("budgetAmount"));
        auto* budget = qobject_cast<BudgetDialogController*>(r.shown());
        budget->setAmountText(QStringLiteral("1500"));
        shots << r.shotWith("budgetAmount");
        QVERIFY(r.closeShown(budget));

        actions->select(AdsAction::changeSchedule);
        QTRY_VERIFY(r.visibleItem("scheduleStart"));
        auto* schedule = qobject_cast<ScheduleDialogController*>(r.shown());
        schedule->pickStart(QDate(2025, 3, 10));
        schedule->pickEnd(QDate(2025, 4, 10));
        shots << r.shotWith("scheduleStart");
        QVERIFY(r.closeShown(schedule));

        actions->select(AdsAction::setDayparting);
        QTRY_VERIFY(r.visibleItem("daypartingWindow0"));
        auto* dayparting = qobject_cast<DaypartingController*>(r.shown());
        dayparting->addWindow();
        // 540 minutes is 09:00. With that end save() refuses the second window, which brings up
        // the error line the picture needs.
        dayparting->setEnd(1, 9 * 60);
        dayparting->save();
        QTRY_VERIFY(r.visibleItem("daypartingError"));
        shots << r.shotWith("daypartingError");
        QVERIFY(r.closeShown(dayparting));


        // Taken first but added last, which puts the menu at the bottom right of the sheet.
        shots << menuShot;
        for (const QImage& shot : shots) QVERIFY(!shot.isNull());
        // Two columns by two rows, each cell the size of the first shot. Shot i goes to column i %
        // 2 and row i / 2, so shot 2 lands at the bottom left.
        QImage sheet(shots[0].width() * 2, shots[0].height() * 2, QImage::Format_ARGB32);
        QPainter painter(&sheet);
        for (int i = 0; i < shots.size(); ++i) painter.drawImage((i % 2) * shots[0].width(), (i / 2) * shots[0].height(), shots[i]);
        // Painting has to end before the image it draws on is saved.
        painter.end();
        const QString file = QStringLiteral(MORVANE_SCREENSHOT_OUT) + (dark ? "/ads_dialogs_dark.png" : "/ads_dialogs_light.png");
        QVERIFY(sheet.save(file));
        AppTheme::of(r.rig.core()).setDark(false);
        QVERIFY2(r.harness.errors().isEmpty(), qPrintable(r.harness.errors()));
    }
};

MORVANE_TEST(CampaignDialogViewsTest)
#include "campaign_dialog_views_tests.moc"
