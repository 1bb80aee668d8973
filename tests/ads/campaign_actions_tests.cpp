// The actions of a campaign row over the ads view model: which rows are enabled, what pause,
// resume and delete send and toast (only while the page is shown), the dialogs they open, and the
// links to the platforms' own editors with their ids encoded.

#include "ads_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/ads/pages/campaign_actions_controller.h"

#include <QTest>

namespace {

// Runs a CampaignActionsController with its outside effects replaced by recorders: the callbacks
// from seams() append toasts, warnings, links, dialog kinds and confirmation texts to lists that
// the tests compare. Changes still go through the real view model to the loopback server, so a
// successful pause, resume or delete ends in a reload before its toast. The page member stands for
// the open page; a controller whose page object is destroyed shows no more toasts.
struct ActionsRig : AdsRig {
    QStringList success, error, warning;
    QList<QUrl> opened;
    QList<AdsActions::CampaignDialog> dialogs;
    QStringList confirmBodies;
    // Read each time the confirm callback runs, so a test can change it between two selects.
    bool confirmAnswer = true;
    QObject page;

    ActionsRig()
    {
        // Empty answers are enough for the reload after a change, since the controllers get their
        // row from the test and not from the table.
        answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"success":true})");
        answer(QStringLiteral("DELETE /ads-management/campaigns/c1"), R"({"success":true})");
    }
    // The callbacks write to this rig through a captured pointer, so the rig must outlive the
    // controllers made with them.
    CampaignActionsController::Seams seams(QObject* shown = nullptr)
    {
        (void)shown;
        CampaignActionsController::Seams s;
        s.toasts = {[this](const QString& t) { success << t; }, [this](const QString& t) { error << t; }};
        s.warning = [this](const QString& t) { warning << t; };
        s.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        s.confirm = [this](QString, QString body, QString) -> QCoro::Task<bool> {
            confirmBodies << body;
            co_return confirmAnswer;
        };
        s.openDialog = [this](AdsActions::CampaignDialog kind, AdCampaignMetrics) -> QCoro::Task<void> {
            dialogs << kind;
            co_return;
        };
        return s;
    }
};

// The default id matches the PUT and DELETE answers set in the rig. The account can be absent or
// an empty string, two cases that end in different messages.
AdCampaignMetrics actionsRow(const char* platform, std::optional<CampaignStatus> status, std::optional<QString> account = QStringLiteral("act_1"),
                             QString id = QStringLiteral("c1"), QString name = QStringLiteral("Spring"))
{
    AdCampaignMetrics c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.platform = QString::fromLatin1(platform);
    c.status = status;
    c.adAccountId = std::move(account);
    return c;
}

QList<bool> actionsEnabled(const AdCampaignMetrics& row)
{
    QList<bool> out;
    for (const auto& r : CampaignActionsController::rowsFor(row)) out << r.enabled;
    return out;
}

} // namespace

class CampaignActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enabledRows()
    {
        // The second and third flags swap with the status: an active campaign gets the second,
        // while one without a status is treated as not running and gets the third.
        QCOMPARE(actionsEnabled(actionsRow("meta", std::nullopt)), (QList<bool>{true, false, true, true, true, true, true}));
        QCOMPARE(actionsEnabled(actionsRow("meta", CampaignStatus::active)), (QList<bool>{true, true, false, true, true, true, true}));
        // Active, so by status the second flag would be on; the account lock turns off everything
        // but the first row.
        AdCampaignMetrics locked = actionsRow("linkedin", CampaignStatus::active);
        locked.accountLocked = true;
        QCOMPARE(actionsEnabled(locked), (QList<bool>{true, false, false, false, false, false, false}));
        QCOMPARE(CampaignActionsController::rowsFor(locked).last().label, QStringLiteral("Delete"));
        QVERIFY(CampaignActionsController::rowsFor(locked).last().destructive);
    }

    void resumeAndPause()
    {
        ActionsRig rig;
        CampaignActionsController resume(rig.vm(), actionsRow("meta", CampaignStatus::paused), &rig.page, rig.seams());
        resume.select(AdsAction::resume);
        QTRY_COMPARE(rig.success, QStringList{QStringLiteral("Live again on meta.")});
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/ads-management/campaigns/c1")).first().body),
                 QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","status":"ACTIVE"})"));
        QCOMPARE(rig.statsReads(), 3); // the table reloaded before the toast

        // The server's 400 text is turned into advice for the user, worded with the platform's
        // name.
        rig.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"message":"User request limit reached"})", 400);
        CampaignActionsController pause(rig.vm(), actionsRow("meta", CampaignStatus::active), &rig.page, rig.seams());
        pause.select(AdsAction::pause);
        QTRY_COMPARE(rig.error, QStringList{QStringLiteral("Meta rate-limited the request. Give it a couple of minutes and try again.")});

        // Without an account the controller refuses by itself, and its toast is there as soon as
        // select() returns. An empty account id gets past that check and is refused by the view
        // model, whose result has no message, so the general text is shown.
        CampaignActionsController absent(rig.vm(), actionsRow("meta", CampaignStatus::active, std::nullopt), &rig.page, rig.seams());
        absent.select(AdsAction::pause);
        QCOMPARE(rig.error.last(), QStringLiteral("I can't pause this — the ad account context didn't come through."));
        CampaignActionsController empty(rig.vm(), actionsRow("meta", CampaignStatus::active, QString()), &rig.page, rig.seams());
        empty.select(AdsAction::pause);
        QTRY_COMPARE(rig.error.last(), QStringLiteral("Couldn't pause this campaign. Try again in a moment."));
    }

    void aClosedPageShowsNoToast()
    {
        ActionsRig rig;
        // Has a pointer of its own so that it can be destroyed while the PUT waits; the controller
        // outlives it.
        auto page = std::make_unique<QObject>();
        rig.server().setHeld(true);
        CampaignActionsController pause(rig.vm(), actionsRow("meta", CampaignStatus::active), page.get(), rig.seams());
        pause.select(AdsAction::pause);
        QVERIFY(rig.server().waitForRequests(1));
        page.reset();
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        // Closing the page doesn't cancel the change: it runs to its end, and only the toast is
        // left out.
        QTRY_VERIFY(!rig.vm().isActionInFlight(QStringLiteral("meta"), QStringLiteral("c1")));
        QVERIFY(settle());
        QVERIFY(rig.success.isEmpty());
        QVERIFY(rig.error.isEmpty());
    }

    void deleting()
    {
        ActionsRig rig;
        rig.confirmAnswer = false;
        CampaignActionsController google(rig.vm(), actionsRow("google", CampaignStatus::active), &rig.page, rig.seams());
        google.select(AdsAction::remove);
        // Gives a wrongly sent request time to arrive before the count of 0 is checked.
        QVERIFY(settle());
        QCOMPARE(rig.server().requests().size(), 0);
        QVERIFY(rig.success.isEmpty() && rig.error.isEmpty());
        QVERIFY(rig.confirmBodies.first().startsWith(QStringLiteral("I'll archive \"Spring\" on google.")));
        QVERIFY(CampaignActionsController::deleteBody(actionsRow("google", std::nullopt, {}, "c1", QString()))
                    .startsWith(QStringLiteral("I'll archive this campaign on google. The platforms don't allow hard deletion")));
        rig.confirmAnswer = true;
        google.select(AdsAction::remove);
        QTRY_COMPARE(rig.success, QStringList{QStringLiteral("Deleted. The platform keeps a soft-archive copy.")});
        // The first request is the DELETE, as the declined attempt before it sent none.
        QCOMPARE(rig.server().requests().first().method, QStringLiteral("DELETE"));
    }

    void dialogsAndLinks()
    {
        ActionsRig rig;
        CampaignActionsController budget(rig.vm(), actionsRow("meta", CampaignStatus::active), &rig.page, rig.seams());
        budget.select(AdsAction::adjustBudget);
        budget.select(AdsAction::setDayparting);
        QTRY_COMPARE(rig.dialogs, (QList<AdsActions::CampaignDialog>{AdsActions::CampaignDialog::budget, AdsActions::CampaignDialog::dayparting}));
        // Changing the schedule needs the account just as pausing does: without it an error toast
        // appears at once.
        CampaignActionsController noAccount(rig.vm(), actionsRow("meta", CampaignStatus::active, std::nullopt), &rig.page, rig.seams());
        noAccount.select(AdsAction::changeSchedule);
        QCOMPARE(rig.error.last(), QStringLiteral("I can't change the schedule — the ad account context didn't come through."));

        // The slash in the ids shows the encoding at work: left as it is, it would split a path
        // segment in the linkedin link below, where a/b has to stay one segment as a%2Fb.
        // FullyEncoded keeps the escapes in the text.
        const QUrl meta = *CampaignActionsController::externalEditUrl(actionsRow("meta", {}, {}, QStringLiteral("c/1")));
        QVERIFY(meta.toString(QUrl::FullyEncoded).contains(QStringLiteral("campaign_ids=c%2F1")));
        QCOMPARE(meta.scheme(), QStringLiteral("https"));
        const QUrl google = *CampaignActionsController::externalEditUrl(actionsRow("google", {}, {}, QStringLiteral("c/1")));
        QVERIFY(google.toString(QUrl::FullyEncoded).contains(QStringLiteral("/aw/campaigns?campaignId=c%2F1")));
        const QUrl linkedin = *CampaignActionsController::externalEditUrl(actionsRow("linkedin", {}, QStringLiteral("a/b"), QStringLiteral("c/1")));
        QVERIFY(linkedin.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/campaignmanager/accounts/a%2Fb/campaigns/c%2F1/edit")));
        const QUrl bare = *CampaignActionsController::externalEditUrl(actionsRow("linkedin", {}, std::nullopt, QStringLiteral("c/1")));
        QVERIFY(bare.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/campaignmanager/accounts//campaigns/c%2F1/edit")));

        // A platform without a known editor gives a warning, not an error.
        CampaignActionsController reddit(rig.vm(), actionsRow("reddit", CampaignStatus::active), &rig.page, rig.seams());
        reddit.select(AdsAction::edit);
        QCOMPARE(rig.warning, QStringList{QStringLiteral("No external editor wired for this platform yet.")});
        budget.select(AdsAction::edit);
        // Just meta's link: the reddit attempt before it opened nothing.
        QCOMPARE(rig.opened.size(), 1);
    }
};

MORVANE_TEST(CampaignActionsTest)
#include "campaign_actions_tests.moc"
