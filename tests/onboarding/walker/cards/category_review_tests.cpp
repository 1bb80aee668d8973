// The category review panel: the question it asks for each goal, and what resolving sends.

#include "cards_rig.h"

#include "support/test_main.h"

#include "features/onboarding/plans/category_review_panel.h"

#include <QTest>

using loopback::Reply;

namespace {

// Drives CategoryReviewPanelState through a list of reviews against the loopback server and checks
// what it shows and sends. ReviewRig::open builds the panel and counts its completion calls; the
// slots then act through choose() and finish() and read display(). Choosing the inferred category
// moves on without a request, while another one sends a PATCH first, so the slots wait for the
// index, the error text or the completion count.
PendingCategoryReview review(const char* goal, const char* category, double confidence = 0.8,
                             std::optional<QString> reasoning = std::nullopt)
{
    return PendingCategoryReview{QString::fromLatin1(goal), QStringLiteral("Goal ") + QLatin1String(goal),
                                 QString::fromLatin1(category), confidence, std::move(reasoning)};
}

struct ReviewRig : CardsRig {
    // Members of the derived rig are destroyed before CardsRig, so the panel goes while the client
    // and clock it was given still exist.
    std::unique_ptr<CategoryReviewPanelState> panel;
    int completions = 0;

    // Each call replaces the panel, so a reference from an earlier call is no longer valid.
    CategoryReviewPanelState& open(QList<PendingCategoryReview> reviews)
    {
        panel = std::make_unique<CategoryReviewPanelState>(env.services().http(), env.clock(), std::move(reviews), [this] { ++completions; });
        return *panel;
    }
};

} // namespace

class CategoryReviewTest : public QObject {
    Q_OBJECT
private slots:
    // The question card's fields for a review.
    void question_data()
    {
        QTest::addColumn<double>("confidence");
        QTest::addColumn<QString>("reasoning"); // "-": none
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("shownReasoning");
        // The index follows the fixed order of the options. The slots below show GROWTH at 0,
        // VIGILANCE at 1, RESPONSE at 2, REPORTING at 3 and INTEL at 4.
        QTest::addColumn<int>("defaultIndex");
        QTest::addColumn<QString>("tagged"); // the caption's name of the category, never its key
        // 0.456 is rounded to 46%. This sentence stands in when there is no reasoning, and the
        // next row shows that blanks count as none.
        QTest::newRow("confidence sentence") << 0.456 << "-" << "INTEL"
                                             << "Confidence on my pick was 46%. Pick the category that matches what "
                                                "this Goal is really about."
                                             << 4 << "Intel";
        QTest::newRow("blank reasoning") << 0.9 << "  " << "RESPONSE"
                                         << "Confidence on my pick was 90%. Pick the category that matches what this "
                                            "Goal is really about."
                                         << 2 << "Response";
        // A category outside the five options recommends index 0, yet the caption still names it,
        // with SALES_LEADS turned into "Sales Leads".
        QTest::newRow("reasoning, unknown category") << 0.2 << "You post daily." << "SALES_LEADS" << "You post daily." << 0 << "Sales Leads";
        QTest::newRow("growth") << 0.7 << "Reach." << "GROWTH" << "Reach." << 0 << "Growth";
    }
    void question()
    {
        QFETCH(double, confidence);
        QFETCH(QString, reasoning);
        QFETCH(QString, category);
        QFETCH(QString, shownReasoning);
        QFETCH(int, defaultIndex);
        QFETCH(QString, tagged);
        ReviewRig rig;
        PendingCategoryReview r = review("g1", "", confidence,
                                         reasoning == QLatin1String("-") ? std::nullopt : std::optional<QString>(reasoning));
        r.category = category;
        const QVariantMap d = rig.open({r}).display();
        QCOMPARE(d.value("question").toString(), QStringLiteral("Got the category right for \"Goal g1\"?"));
        QCOMPARE(d.value("reasoning").toString(), shownReasoning);
        QCOMPARE(d.value("recommendedIndex").toInt(), defaultIndex);
        QCOMPARE(d.value("options").toStringList().size(), 5);
        QCOMPARE(d.value("caption").toString(), QStringLiteral("I tagged this as ") + tagged + QLatin1Char('.'));
        // A single review shows no progress label; "Review 1 of 3" needs more than one.
        QVERIFY(d.value("progressLabel").toString().isEmpty());
    }

    // Three reviews run "Review 1 of 3" to "Review 3 of 3": the inferred category moves on
    // without a request, another sends one PATCH of it; after the last the completion runs.
    void walksThrough()
    {
        ReviewRig rig;
        rig.serve("PATCH", "/goals/g2", 200, R"({"status":"success","data":{"id":"g2"}})");
        CategoryReviewPanelState& panel = rig.open({review("g1", "GROWTH"), review("g2", "INTEL"), review("g3", "VIGILANCE")});
        QCOMPARE(panel.display().value("progressLabel").toString(), QStringLiteral("Review 1 of 3"));
        // Index 0 is GROWTH, the category already inferred for g1, so nothing is sent.
        panel.choose(0);
        QTRY_COMPARE(panel.currentIndex(), 1);
        QCOMPARE(panel.display().value("progressLabel").toString(), QStringLiteral("Review 2 of 3"));
        panel.choose(3);
        // The second press comes while the PATCH is under way and must be ignored, or g2 would be
        // saved twice or g3 answered unseen.
        panel.choose(3);
        QVERIFY(panel.resolving());
        QVERIFY(panel.display().value("busy").toBool());
        QTRY_COMPARE(panel.currentIndex(), 2);
        QCOMPARE(panel.display().value("progressLabel").toString(), QStringLiteral("Review 3 of 3"));
        QCOMPARE(rig.completions, 0);
        panel.choose(1);
        QTRY_COMPARE(rig.completions, 1);
        QCOMPARE(rig.bodies("PATCH", "/goals/g2"), QStringList{QStringLiteral(R"({"category":"REPORTING"})")});
        // One request in total proves that g1 and g3, both confirmed as inferred, sent nothing.
        QCOMPARE(rig.server().requests().size(), 1);
    }

    // A failed save keeps the review with the error line; the next choice clears it.
    void failedSave()
    {
        ReviewRig rig;
        rig.serve("PATCH", "/goals/g1", 500, R"({"message":"down"})");
        CategoryReviewPanelState& panel = rig.open({review("g1", "GROWTH")});
        // INTEL differs from the inferred GROWTH, so this choice needs the PATCH that the server
        // answers with 500.
        panel.choose(4);
        QTRY_COMPARE(panel.errorText(), QString::fromLatin1(CategoryReviewPanelState::kSaveFailed));
        QCOMPARE(panel.currentIndex(), 0);
        QVERIFY(!panel.resolving());
        // The inferred category needs no request, so the review completes although the route still
        // fails. The error is checked at once, without waiting, because choose() clears it before
        // returning.
        panel.choose(0);
        QCOMPARE(panel.errorText(), QString());
        QTRY_COMPARE(rig.completions, 1);
    }

    // No reviews: only Continue, which completes.
    void empty()
    {
        ReviewRig rig;
        CategoryReviewPanelState& panel = rig.open({});
        QVERIFY(panel.empty());
        // With no review to answer, choose() does nothing; the single completion comes from
        // finish().
        panel.choose(0);
        panel.finish();
        QCOMPARE(rig.completions, 1);
    }
};

MORVANE_TEST(CategoryReviewTest)

#include "category_review_tests.moc"
