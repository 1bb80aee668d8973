// The budget, schedule and time-of-day dialogs' rules over the ads view model and the loopback
// server: what each accepts, what it sends (exact body), the toast of each answer, and a save
// whose dialog was dismissed, which completes and tells nobody.

#include "ads_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/ads/pages/campaign_dialogs.h"
#include "features/ads/pages/dayparting_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Drives the dialog controllers directly, without a window: a test sets fields, calls save(), then
// reads the error text, the toasts, the close signal and the bodies the loopback server kept. A
// save that fails a local check sets the error and keeps the dialog; one that passes sends a PUT
// through the ads view model, which reloads the stats before the success toast and the close. The
// toast callbacks point into the rig, so the rig is declared before the controllers and outlives
// them.
struct DialogToasts {
    QStringList success;
    QStringList error;
    // Both callbacks capture this object's address, so it must neither move nor go away while a
    // controller or a running save can still call them.
    CampaignToasts toasts()
    {
        return {[this](const QString& t) { success << t; }, [this](const QString& t) { error << t; }};
    }
};

// The optional arguments tell a missing currency or account apart from a given one. Passing {} for
// either means the campaign has none.
AdCampaignMetrics dialogCampaign(const char* platform = "meta", std::optional<QString> currency = QStringLiteral("USD"),
                                 std::optional<QString> account = QStringLiteral("act_1"), QString name = QStringLiteral("Spring"))
{
    AdCampaignMetrics c;
    c.id = QStringLiteral("c1");
    c.name = std::move(name);
    c.platform = QString::fromLatin1(platform);
    c.adAccountId = std::move(account);
    c.metrics.currency = std::move(currency);
    return c;
}

// A change that succeeds, and the reload after it.
struct DialogRig : AdsRig {
    DialogToasts toasts;
    DialogRig()
    {
        answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"success":true})");
        // Time windows go to the audiences route, unlike budget and schedule, which share the
        // campaigns route above. A test that changes one answer leaves the other as it is.
        answer(QStringLiteral("PUT /ads-management/audiences/c1/dayparting"), R"({"success":true})");
    }
    // Looks from the newest request back, since the reload's POSTs come after the PUT. Empty when
    // no PUT was sent.
    QString lastPut()
    {
        for (qsizetype i = server().requests().size() - 1; i >= 0; --i)
            if (server().requests()[i].method == QLatin1String("PUT")) return QString::fromUtf8(server().requests()[i].body);
        return {};
    }
    int puts()
    {
        int n = 0;
        // The comparison adds 1 for a PUT and 0 for any other method.
        for (const loopback::Request& r : server().requests()) n += r.method == QLatin1String("PUT");
        return n;
    }
};

} // namespace

class CampaignDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void budgetAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        // Digits and points are characters the field lets through, so this text is refused only
        // when save() reads it as a number.
        QTest::newRow("two points") << QStringLiteral("1.2.3");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("zero with decimals") << QStringLiteral("0.00");
    }
    void budgetAmounts()
    {
        QFETCH(QString, typed);
        DialogRig rig;
        BudgetDialogController dialog(rig.vm(), dialogCampaign(), rig.toasts.toasts());
        QSignalSpy closes(&dialog, &BudgetDialogController::closeRequested);
        // Chosen before the refused save, so the check further down can show that the refusal does
        // not reset it.
        dialog.setCadence(QStringLiteral("LIFETIME"));
        dialog.setAmountText(typed);
        dialog.save();
        QCOMPARE(dialog.error(), QStringLiteral("Enter an amount greater than zero."));
        // Typing keeps the error until the next Save; the cadence chosen stays.
        dialog.setAmountText(QStringLiteral("5"));
        QCOMPARE(dialog.error(), QStringLiteral("Enter an amount greater than zero."));
        QCOMPARE(dialog.cadence(), QStringLiteral("LIFETIME"));
        QCOMPARE(closes.size(), 0);
        QVERIFY(settle());
        // Counts every request, not just PUTs, so it also shows that creating a dialog reads
        // nothing from the server.
        QCOMPARE(rig.server().requests().size(), 0);
    }

    void budgetField()
    {
        DialogRig rig;
        BudgetDialogController dialog(rig.vm(), dialogCampaign(), rig.toasts.toasts());
        // The minus sign, the letters and the Arabic digit three all go, which leaves 12.5. Only
        // ASCII digits and the point count, so a general Unicode digit test would let too much in.
        dialog.setAmountText(QStringLiteral("-1a2b.5٣"));
        QCOMPARE(dialog.amountText(), QStringLiteral("12.5"));
        QCOMPARE(dialog.subtitle(), QStringLiteral("I'll update \"Spring\" on Meta."));
        // Without a name the sentence says "the budget" in place of the quoted name, and tiktok is
        // worded as Meta. The toasts can be left out because this controller never saves.
        QCOMPARE(BudgetDialogController(rig.vm(), dialogCampaign("tiktok", {}, {}, {}), {}).subtitle(),
                 QStringLiteral("I'll update the budget on Meta."));
        // A missing currency falls back to the dollar sign. Codes are matched without regard to
        // case: hkd has a symbol of its own, chf is shown as capitals, and abcd as capitals with a
        // space after it.
        const QList<QPair<std::optional<QString>, QString>> hints{
            {std::nullopt, QStringLiteral("$")},  {QStringLiteral("chf"), QStringLiteral("CHF")},
            {QStringLiteral("hkd"), QStringLiteral("HK$")}, {QStringLiteral("abcd"), QStringLiteral("ABCD ")},
            {QStringLiteral(""), QStringLiteral("$")}};
        for (const auto& [code, hint] : hints) QCOMPARE(BudgetDialogController(rig.vm(), dialogCampaign("meta", code), {}).currencyHint(), hint);
    }

    void budgetSaves_data()
    {
        QTest::addColumn<QString>("cadence");
        QTest::addColumn<std::optional<QString>>("currency");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        // The value is wrapped because a cell must have exactly the type its column was declared
        // with, here an optional string.
        QTest::newRow("daily") << "DAILY" << std::optional(QStringLiteral("USD"))
                               << R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":1500.0,"type":"DAILY","currency":"USD"}})"
                               << "Bumped to $1.5K/day on Meta.";
        QTest::newRow("lifetime") << "LIFETIME" << std::optional(QStringLiteral("USD"))
                                  << R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":1500.0,"type":"LIFETIME","currency":"USD"}})"
                                  << "Bumped to $1.5K/lifetime cap on Meta.";
        // The body leaves the currency key out altogether, while the toast still writes the amount
        // with a dollar sign.
        QTest::newRow("no currency") << "DAILY" << std::optional<QString>()
                                     << R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":1500.0,"type":"DAILY"}})"
                                     << "Bumped to $1.5K/day on Meta.";
    }
    void budgetSaves()
    {
        QFETCH(QString, cadence);
        QFETCH(std::optional<QString>, currency);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        DialogRig rig;
        BudgetDialogController dialog(rig.vm(), dialogCampaign("meta", currency), rig.toasts.toasts());
        QSignalSpy closes(&dialog, &BudgetDialogController::closeRequested);
        dialog.setAmountText(QStringLiteral("1500"));
        dialog.setCadence(cadence);
        dialog.save();
        // True straight after save(), because the answer can only arrive once the event loop runs.
        QVERIFY(dialog.saving());
        QTRY_COMPARE(closes.size(), 1);
        QCOMPARE(rig.lastPut(), body);
        QCOMPARE(rig.toasts.success, QStringList{toast});
        // The reload ran before the answer.
        QCOMPARE(rig.statsReads(), 3);
    }

    void budgetFailures()
    {
        DialogRig rig;
        {
            // Without an account the save ends at once: toast and close both come inside save(),
            // so they are checked without waiting, and no PUT follows.
            BudgetDialogController dialog(rig.vm(), dialogCampaign("meta", QStringLiteral("USD"), QString()), rig.toasts.toasts());
            QSignalSpy closes(&dialog, &BudgetDialogController::closeRequested);
            dialog.setAmountText(QStringLiteral("10"));
            dialog.save();
            QCOMPARE(closes.size(), 1);
            QCOMPARE(rig.toasts.error, QStringList{QStringLiteral("I can't update the budget — the ad account context didn't come through.")});
            QVERIFY(settle());
            QCOMPARE(rig.puts(), 0);
        }
        // Replaces the rig's success answer. The message about a disabled ad account is recognised
        // and gets a text of its own. The toast list carries on through the blocks, hence the
        // sizes 1, 2 and 3.
        rig.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), "{\"message\":\"Ad account can't be edited because it is disabled\"}", 400);
        {
            BudgetDialogController dialog(rig.vm(), dialogCampaign(), rig.toasts.toasts());
            dialog.setAmountText(QStringLiteral("10"));
            dialog.save();
            QTRY_COMPARE(rig.toasts.error.size(), 2);
            QVERIFY(rig.toasts.error.last().startsWith(QStringLiteral("Meta isn't accepting edits on this ad account")));
        }
        // An answer with no message to recognise ends in the general text.
        rig.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"status":"error"})", 500);
        {
            BudgetDialogController dialog(rig.vm(), dialogCampaign(), rig.toasts.toasts());
            dialog.setAmountText(QStringLiteral("10"));
            dialog.save();
            QTRY_COMPARE(rig.toasts.error.size(), 3);
            QCOMPARE(rig.toasts.error.last(), QStringLiteral("Couldn't update the budget. Try again in a moment."));
        }
    }

    void aSecondSaveWhileTheFirstIsHeld()
    {
        DialogRig rig;
        rig.server().setHeld(true);
        BudgetDialogController first(rig.vm(), dialogCampaign(), rig.toasts.toasts());
        first.setAmountText(QStringLiteral("10"));
        first.save();
        // The first change must be on its way before the second save, or there would be nothing
        // for it to collide with.
        QVERIFY(rig.server().waitForRequests(1));
        BudgetDialogController second(rig.vm(), dialogCampaign(), rig.toasts.toasts());
        second.setAmountText(QStringLiteral("20"));
        second.save();
        // The view model takes one action at a time for a campaign, so the second save fails at
        // once with the general text while the first is still held.
        QTRY_COMPARE(rig.toasts.error, QStringList{QStringLiteral("Couldn't update the budget. Try again in a moment.")});
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(rig.toasts.success.size(), 1);
        // The second save never reached the server, and the refusal did not disturb the first.
        QCOMPARE(rig.puts(), 1);
    }

    void dismissedWhileSaving()
    {
        DialogRig rig;
        rig.server().setHeld(true);
        // On the heap so that the controller can be destroyed in the middle of its save.
        auto dialog = std::make_unique<BudgetDialogController>(rig.vm(), dialogCampaign(), rig.toasts.toasts());
        dialog->setAmountText(QStringLiteral("10"));
        dialog->save();
        dialog->dismiss();
        // From here on the save runs without its dialog. Whatever completes it must not touch the
        // controller, and dismiss() has already told it to stay silent.
        dialog.reset();
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        // Waited for, because the request may not have reached the server when the dialog was
        // destroyed.
        QTRY_COMPARE(rig.puts(), 1);
        QTRY_COMPARE(rig.statsReads(), 3);
        // The campaign must be free again, or each later change to it would be refused like the
        // second save in the test above.
        QTRY_VERIFY(!rig.vm().isActionInFlight(QStringLiteral("meta"), QStringLiteral("c1")));
        QVERIFY(settle());
        QVERIFY(rig.toasts.success.isEmpty());
        QVERIFY(rig.toasts.error.isEmpty());
    }

    void scheduleBounds()
    {
        DialogRig rig;
        // Fixes today at 5 March 2025 before the dialog is made; the bounds below are counted from
        // it.
        rig.rig.clock().set(QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
        ScheduleDialogController dialog(rig.vm(), dialogCampaign(), rig.rig.clock(), rig.toasts.toasts());
        // A start may lie up to one year back and 1825 days ahead, which is five times 365.
        QCOMPARE(dialog.startBounds().first, QDate(2024, 3, 5));
        QCOMPARE(dialog.startBounds().last, QDate(2025, 3, 5).addDays(1825));
        // With no start chosen, the end begins at today. Once a start is picked, the end's first
        // day moves to it.
        QCOMPARE(dialog.endBounds().first, QDate(2025, 3, 5));
        QCOMPARE(dialog.startText(), QStringLiteral("Pick a date"));
        dialog.pickStart(QDate(2025, 3, 10));
        QCOMPARE(dialog.endBounds().first, QDate(2025, 3, 10));
        QCOMPARE(dialog.endBounds().initial, QDate(2025, 3, 10));
        dialog.pickEnd(QDate(2025, 3, 12));
        dialog.pickStart(QDate(2025, 3, 12)); // on the end: kept
        QCOMPARE(dialog.end(), std::optional(QDate(2025, 3, 12)));
        dialog.pickStart(QDate(2025, 3, 13)); // after it: removed
        QVERIFY(!dialog.end());
        QCOMPARE(dialog.subtitle(),
                 QStringLiteral("I'll change the run window on \"Spring\" (Meta). Either date is optional — set whichever you want me to update."));
    }

    void scheduleChecks()
    {
        DialogRig rig;
        rig.rig.clock().set(QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
        ScheduleDialogController dialog(rig.vm(), dialogCampaign(), rig.rig.clock(), rig.toasts.toasts());
        dialog.save();
        QCOMPARE(dialog.error(), QStringLiteral("Pick a start, an end, or both."));
        // Picking a date clears the error at once, unlike typing in the budget dialog, where it
        // stays until the next save.
        dialog.pickEnd(QDate(2025, 3, 7));
        QCOMPARE(dialog.error(), QString());
        dialog.clearEnd();
        // Brings the error back with both dates empty, so the picks that follow start from a
        // dialog showing one.
        dialog.save();
        dialog.pickStart(QDate(2025, 3, 9));
        // The order matters: picking a start later than the end would drop the end, so the start
        // has to come first to reach this state.
        dialog.pickEnd(QDate(2025, 3, 7)); // the picker would not offer it; the rule still holds
        dialog.save();
        QCOMPARE(dialog.error(), QStringLiteral("End date must be after the start date."));
        dialog.clearStart(); // a clear keeps the error
        QCOMPARE(dialog.error(), QStringLiteral("End date must be after the start date."));
        QCOMPARE(dialog.end(), std::optional(QDate(2025, 3, 7)));
        QSignalSpy closes(&dialog, &ScheduleDialogController::closeRequested);
        // Only the end is left, which is enough. The body then carries endDate alone, with no
        // empty start.
        dialog.save();
        QTRY_COMPARE(closes.size(), 1);
        QCOMPARE(rig.lastPut(), QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","schedule":{"endDate":"2025-03-07"}})"));
        QCOMPARE(rig.toasts.success, QStringList{QStringLiteral("Schedule updated on Meta — ending Mar 7, 2025.")});
        // A run that starts and ends on the same day is named with both dates.
        QCOMPARE(ScheduleDialogController::composeSummary(QDate(2025, 3, 5), QDate(2025, 3, 5)),
                 QStringLiteral("running Mar 5, 2025 → Mar 5, 2025"));
        QCOMPARE(ScheduleDialogController::composeSummary(QDate(2025, 3, 5), std::nullopt), QStringLiteral("starting Mar 5, 2025"));
    }

    void daypartingWindows()
    {
        DialogRig rig;
        // The locale is given, so the time texts do not depend on the machine the test runs on.
        DaypartingController dialog(rig.vm(), dialogCampaign(), rig.toasts.toasts(), QLocale(QLocale::English, QLocale::UnitedStates));
        // The dialog opens with Monday to Friday, 9:00 to 17:00, in minutes from midnight: 9 * 60
        // = 540 and 17 * 60 = 1020. The only window cannot be removed.
        QCOMPARE(DaypartingController::wireForm(dialog.windows()), J(R"([{"days":[1,2,3,4,5],"startMinute":540,"endMinute":1020}])"));
        QVERIFY(!dialog.canRemove());
        QCOMPARE(dialog.windowRows().first().toMap().value("fromText").toString(), QStringLiteral("9:00 AM"));
        DaypartingController german(rig.vm(), dialogCampaign(), {}, QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(german.windowRows().first().toMap().value("fromText").toString(), QStringLiteral("09:00"));

        while (dialog.canAdd()) dialog.addWindow();
        QCOMPARE(dialog.windows().size(), 8);
        // Removes from the end, so the remaining indices do not shift under the loop. Windows 0, 1
        // and 2 stay.
        for (int i = 7; i > 2; --i) dialog.removeWindow(i);
        // Window 2 of 3 removed: the third becomes "Window 2" in what follows.
        dialog.setStart(2, 22 * 60);
        // 22:00 to 02:00 would run past midnight. It is refused, since 120 is less than 1320; such
        // a time has to be set as two windows.
        dialog.setEnd(2, 2 * 60);
        dialog.removeWindow(1);
        dialog.save();
        QCOMPARE(dialog.error(), QStringLiteral("Window 2: end time must be after the start time."));
        dialog.setEnd(1, 22 * 60); // 22:00 to 22:00
        dialog.save();
        QCOMPARE(dialog.error(), QStringLiteral("Window 2: end time must be after the start time."));
        // Takes all five default days off the first window. The second is still wrong, yet the
        // error names Window 1: windows are checked in order and the first problem is reported.
        for (int d = 1; d <= 5; ++d) dialog.toggleDay(0, d);
        dialog.save();
        QCOMPARE(dialog.error(), QStringLiteral("Window 1: pick at least one day."));
        // Put back as 5 then 1 but sent as [1,5], so the order of the taps does not show in the
        // body.
        dialog.toggleDay(0, 5);
        dialog.toggleDay(0, 1);
        dialog.setEnd(1, 23 * 60);
        // Already empty before the next save, so editing a window clears the error.
        QCOMPARE(dialog.error(), QString());
        QSignalSpy closes(&dialog, &DaypartingController::closeRequested);
        dialog.save();
        QTRY_COMPARE(closes.size(), 1);
        // The second window's days 0 and 6 were never set here; an added window came with them.
        // Its times are 22 * 60 = 1320 and 23 * 60 = 1380.
        QCOMPARE(rig.lastPut(),
                 QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","dayparting":{"timezone":"USER","windows":[{"days":[1,5],"startMinute":540,"endMinute":1020},{"days":[0,6],"startMinute":1320,"endMinute":1380}]}})"));
        QCOMPARE(rig.toasts.success,
                 QStringList{QStringLiteral("Time windows set on Meta — I'll only run ads during the times you picked.")});
    }

    void daypartingPlatforms()
    {
        DialogRig rig;
        DaypartingController linkedin(rig.vm(), dialogCampaign("linkedin"), rig.toasts.toasts());
        QVERIFY(linkedin.isLinkedIn());
        // Saving does nothing for this platform: after the wait, no PUT has been sent.
        linkedin.save();
        QVERIFY(settle());
        QCOMPARE(rig.puts(), 0);
        QVERIFY(DaypartingController::fallbackFor(QStringLiteral("meta")).contains(QStringLiteral("On Meta these belong on the ad set")));
        QVERIFY(DaypartingController::fallbackFor(QStringLiteral("google")).contains(QStringLiteral("On Google these belong on the ad group")));
        // A platform without advice of its own gets the general sentence, with no hint where the
        // windows belong.
        QCOMPARE(DaypartingController::fallbackFor(QStringLiteral("reddit")),
                 QStringLiteral("Couldn't set the time windows — this platform doesn't support time-of-day scheduling natively."));
        // The failure carries no message, so the toast falls back to the platform's own advice,
        // not to one text shared by all.
        rig.answer(QStringLiteral("PUT /ads-management/audiences/c1/dayparting"), R"({"status":"error"})", 500);
        DaypartingController google(rig.vm(), dialogCampaign("google"), rig.toasts.toasts());
        google.save();
        QTRY_COMPARE(rig.toasts.error, QStringList{DaypartingController::fallbackFor(QStringLiteral("google"))});
    }
};

MORVANE_TEST(CampaignDialogsTest)
#include "campaign_dialogs_tests.moc"
