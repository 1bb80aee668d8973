// What scope tokens and response options read as, the scope filter's predicates, and the scope
// selection's reading and writing back of a token list.

#include "support/test_main.h"

#include "features/decisions/decision_display.h"
#include "features/decisions/decision_scope_selection.h"

#include <QTest>

namespace {

// Empty parts are skipped, so an empty string gives an empty list and extra spaces do no harm. A
// token that itself holds a space cannot be built this way.
QStringList tokens(const char* spaced) { return QString::fromUtf8(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// A list of one option with just its prose set, which is the part these label tests vary.
QList<DecisionAction> firstOption(const QString& prose)
{
    DecisionAction a;
    a.prose = prose;
    return {a};
}

} // namespace

// Nearly pure text and list checks: no server, no event loop and no state between slots. Rows come
// from the _data slots, and QTEST compares a result with the named column of the current row.
class DecisionScopeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionLabel_data()
    {
        QTest::addColumn<QStringList>("boundTo");
        QTest::addColumn<QString>("prose"); // "-" for no option
        QTest::addColumn<QString>("label");
        // A layer2 token decides the label before the options are looked at, so "surface
        // immediately" has no effect here.
        QTest::newRow("layer2 whatever the options") << tokens("news.layer3 content.layer2") << "surface immediately"
                                                     << "Filter these out quietly";
        QTest::newRow("no options") << QStringList() << "-" << "Watch quietly";
        QTest::newRow("blank prose") << QStringList() << "   " << "Watch quietly";
        // The known phrase is matched after trimming and without regard to case.
        QTest::newRow("surface immediately") << QStringList() << " Surface Immediately " << "Alert you right away";
        QTest::newRow("intel review") << QStringList() << "surface for intel review" << "Flag it for your review";
        // Prose that matches no known phrase is shown itself, trimmed and with its first letter
        // raised.
        QTest::newRow("other prose") << QStringList() << " draft a reply" << "Draft a reply";
    }
    void actionLabel()
    {
        QFETCH(QStringList, boundTo);
        QFETCH(QString, prose);
        // The "-" marker keeps two cases apart that an empty string would merge: no option at all,
        // and an option whose prose is blank.
        QTEST(decisionActionLabel(prose == QLatin1String("-") ? QList<DecisionAction>() : firstOption(prose), boundTo), "label");
    }

    // Three rules are covered. With a layer3 token the score decides and the priority is ignored;
    // with both layers there is no label; with neither layer the priority decides and the score is
    // ignored.
    void importanceLabel_data()
    {
        QTest::addColumn<QStringList>("boundTo");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("label"); // "" for none
        const QStringList kept = tokens("news.layer3");
        QTest::newRow("layer3, 9") << kept << int(DecisionPriority::LOW) << 9 << "Critical";
        QTest::newRow("layer3, 7") << kept << int(DecisionPriority::LOW) << 7 << "Important";
        // The CRITICAL priority does not lift the label: a score of 6 reads Routine, while 7 above
        // reads Important.
        QTest::newRow("layer3, 6") << kept << int(DecisionPriority::CRITICAL) << 6 << "Routine";
        QTest::newRow("both layers") << tokens("news.layer3 reddit.layer2") << int(DecisionPriority::HIGH) << 9 << "";
        QTest::newRow("MEDIUM") << QStringList() << int(DecisionPriority::MEDIUM) << 9 << "Routine";
        QTest::newRow("HIGH") << QStringList() << int(DecisionPriority::HIGH) << 1 << "Important";
        QTest::newRow("CRITICAL") << QStringList() << int(DecisionPriority::CRITICAL) << 1 << "Critical";
    }
    void importanceLabel()
    {
        QFETCH(QStringList, boundTo);
        QFETCH(int, priority);
        QFETCH(int, score);
        // An absent label is compared as an empty string, so these rows do not tell a missing
        // label from an empty one.
        QTEST(decisionImportanceLabel(boundTo, DecisionPriority::Value(priority), score).value_or(QString()), "label");
    }

    void scopeLabel_data()
    {
        QTest::addColumn<QStringList>("boundTo");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << QStringList() << "All activity";
        // content.layer2 covers the other sources, so news is not named beside it.
        QTest::newRow("content") << tokens("news.layer3 content.layer2") << "All content";
        QTest::newRow("inbox narrowed") << tokens("pipeline:messaging provider:whatsapp") << "Your inbox + Whatsapp";
        // The first two parts are named in token order and the rest are counted: four sources give
        // two names and "+2 more".
        QTest::newRow("four pipelines") << tokens("news.layer3 twitter.layer2 reddit.layer3 youtube.layer3") << "News + Twitter +2 more";
        QTest::newRow("inbox vip tags") << tokens("tag:messaging tag:VIP") << "Inbox messages from important people";
        // Ids mean nothing to a reader, so subjects and vendors are counted by kind, with the
        // plural following the count.
        QTest::newRow("counters") << tokens("subject:a subject:b vendor:c") << "2 subjects + 1 connection";
        QTest::newRow("clock") << tokens("kind:CLOCK") << "On a schedule";
        // The kind value is matched with its case. A lower-case clock adds no part, and the label
        // falls back to the one for an empty scope.
        QTest::newRow("clock, other case") << tokens("kind:clock") << "All activity";
        // Goals are not counted: two of them give the same single part as one.
        QTest::newRow("goals once") << tokens("goal:1 goal:2") << "Goal-linked";
        QTest::newRow("business tool") << tokens("provider:zoho_books") << "Zoho Books";
        QTest::newRow("schema") << tokens("schema:LeadCaptured") << "Lead Captured";
        QTest::newRow("keyword") << tokens("keyword:pricing") << "\"pricing\" mentions";
        QTest::newRow("hyphenated pipeline") << tokens("meta-ads.layer3") << "Meta ads";
    }
    void scopeLabel()
    {
        QFETCH(QStringList, boundTo);
        QTEST(decisionScopeLabel(boundTo), "label");
    }

    // Chips word the same tokens differently from the one-line label: an empty scope is
    // "Everywhere" here and "All activity" there, and providers get their product spelling, such
    // as WhatsApp for Whatsapp.
    void chips_data()
    {
        QTest::addColumn<QStringList>("boundTo");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("none") << QStringList() << QStringList{"Everywhere"};
        QTest::newRow("messaging") << tokens("pipeline:messaging") << QStringList{"Every message channel"};
        // Provider tokens narrow the pipeline, so they replace its chip and share one, joined with
        // a plus.
        QTest::newRow("two channels") << tokens("pipeline:messaging provider:whatsapp provider:facebook-messenger")
                                      << QStringList{"WhatsApp + Messenger"};
        QTest::newRow("one platform") << tokens("pipeline:engagement provider:twitter") << QStringList{"X (Twitter)"};
        // The channel is still shown without its pipeline, although the filter predicate below
        // does not count such a rule as a match.
        QTest::newRow("channel without its pipeline") << tokens("provider:whatsapp") << QStringList{"WhatsApp"};
        QTest::newRow("everything watched") << tokens("content.layer2") << QStringList{"Everything I watch"};
        // Tracked sources get a chip each. The layer2 one is marked as filtered out, while layer3
        // is the plain case.
        QTest::newRow("kept and filtered") << tokens("news.layer3 reddit.layer2") << QStringList{"News", "Reddit (filtered out)"};
        QTest::newRow("business and other") << tokens("provider:razorpay provider:other") << QStringList{"Razorpay", "Other"};
        QTest::newRow("one subject") << tokens("subject:x") << QStringList{"1 person or topic"};
        QTest::newRow("clock") << tokens("kind:CLOCK") << QStringList{"Clock"};
        QTest::newRow("stream") << tokens("stream:9") << QStringList{"A specific feed"};
    }
    void chips()
    {
        QFETCH(QStringList, boundTo);
        QTEST(decisionScopeChipLabels(boundTo), "chips");
    }

    void humanized_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("label");
        QTest::newRow("keyword") << "keyword:pricing" << "\"pricing\" mentions";
        // Goal, vendor and stream values are ids, so a fixed phrase stands in for them. Keyword
        // and relationship values are readable and are shown.
        QTest::newRow("goal") << "goal:1" << "Goal-linked";
        QTest::newRow("vendor") << "vendor:x" << "A connected account";
        QTest::newRow("stream") << "stream:9" << "A specific feed";
        QTest::newRow("relationship") << "relationship:close_friend" << "Close Friend";
        // With nothing after the colon the prefix itself becomes the label, so the chip is not
        // blank.
        QTest::newRow("empty value") << "provider:" << "Provider";
        // Without a colon the whole token is used, and the dot splits words just as an underscore
        // does.
        QTest::newRow("no colon") << "foo.bar" << "Foo Bar";
        QTest::newRow("tag") << "tag:VIP" << "important people";
    }
    void humanized()
    {
        QFETCH(QString, token);
        QTEST(humanizeScopeTag(token), "label");
    }

    void texts()
    {
        QCOMPARE(scopeTitleCase(QStringLiteral("zoho_books")), QStringLiteral("Zoho Books"));
        // The rest of each word is lowered, so inner capitals are lost. A brand name that needs
        // them cannot go through this function.
        QCOMPARE(scopeTitleCase(QStringLiteral("LinkedIn")), QStringLiteral("Linkedin"));
        QCOMPARE(humanizeSchemaName(QStringLiteral("LeadCaptured")), QStringLiteral("Lead Captured"));
        QCOMPARE(humanizeSchemaName(QStringLiteral("order_paid")), QStringLiteral("Order Paid"));
        // Just the first word is raised here, unlike scopeTitleCase, which raises each word.
        QCOMPARE(pipelineDisplayName(QStringLiteral("meta_ads")), QStringLiteral("Meta ads"));
        QCOMPARE(scopeTagLabel(QStringLiteral("close-friends")), QStringLiteral("close friends"));
        // The picker's business mode shows 15 rows, so a change to this list also changes the
        // count expected in the picker tests.
        QCOMPARE(decision_scope::businessVendorSlugs().size(), 15);
    }

    // The filter's reading of a rule's tokens. Names are compared without regard to case, and a
    // provider token narrows a pipeline instead of adding to it.
    void predicates()
    {
        const QString wa = QStringLiteral("whatsapp");
        QVERIFY(decisionMatchesMessagingChannel(tokens("pipeline:messaging"), wa));
        // Instagram narrows the pipeline, so WhatsApp is no longer covered by it.
        QVERIFY(!decisionMatchesMessagingChannel(tokens("pipeline:messaging provider:instagram-dm"), wa));
        QVERIFY(decisionMatchesMessagingChannel(tokens("Pipeline:Messaging provider:WhatsApp"), wa));
        // The pipeline token is required: a provider alone does not match the channel.
        QVERIFY(!decisionMatchesMessagingChannel(tokens("provider:whatsapp"), wa));
        // content.layer2 covers a source it does not name.
        QVERIFY(decisionMatchesTrackingPipeline(tokens("content.layer2"), QStringLiteral("news")));
        QVERIFY(decisionMatchesTrackingPipeline(tokens("News.Layer3"), QStringLiteral("news")));
        QVERIFY(!decisionMatchesTrackingPipeline(tokens("twitter.layer3"), QStringLiteral("news")));
        // Everywhere means no tokens here. The selection is looser: it opens a rule holding just
        // kind:CLOCK in everywhere mode and carries the token along.
        QVERIFY(!decisionMatchesEverywhere(tokens("kind:CLOCK")));
        QVERIFY(decisionMatchesEverywhere({}));
        QVERIFY(decisionMatchesPersonOrTopic(tokens("Subject:a")));
        QVERIFY(decisionMatchesBusinessTools(tokens("provider:Razorpay"), decision_scope::businessVendorSlugs()));
        QVERIFY(!decisionMatchesBusinessTools(tokens("provider:whatsapp"), decision_scope::businessVendorSlugs()));
        // A business provider token narrows the engagement pipeline too.
        QVERIFY(!decisionMatchesEngagementPlatform(tokens("pipeline:engagement provider:slack"), QStringLiteral("twitter")));
        QVERIFY(decisionMatchesEngagementPlatform(tokens("pipeline:engagement"), QStringLiteral("twitter")));
    }

    // The rows give a list to read, the mode it opens in and the list written back without edits.
    // The two lists may differ where reading tidies the tokens.
    void readAndWriteBack_data()
    {
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("written");
        using M = DecisionScopeSelection::Mode;
        QTest::newRow("messaging") << tokens("pipeline:messaging") << int(M::messaging) << tokens("pipeline:messaging");
        // The prefix is lowered, but the id keeps its case because it must still match the subject
        // it names.
        QTest::newRow("subject keeps case") << tokens("Subject:AbC") << int(M::subject) << tokens("subject:AbC");
        QTest::newRow("skip quietly, carried") << tokens("news.layer2 kind:CLOCK") << int(M::tracking) << tokens("news.layer2 kind:CLOCK");
        // Reading a lone channel chooses messaging, and writing adds the pipeline the channel
        // needs to take effect. The provider name is lowered on the way.
        QTest::newRow("channel alone") << tokens("provider:WhatsApp") << int(M::messaging)
                                       << tokens("pipeline:messaging provider:whatsapp");
        QTest::newRow("hyphenated pipeline") << tokens("meta-ads.layer3") << int(M::tracking) << tokens("meta-ads.layer3");
        // A source the selection does not know is carried unchanged and does not count as
        // tracking, so saving in everywhere mode keeps it.
        QTest::newRow("unknown pipeline") << tokens("foo.layer2") << int(M::everywhere) << tokens("foo.layer2");
        // Carried tokens are written back exactly, repeats included, whereas the subjects in the
        // next row are held as a set and lose theirs.
        QTest::newRow("repeats carried") << tokens("kind:CLOCK kind:CLOCK") << int(M::everywhere) << tokens("kind:CLOCK kind:CLOCK");
        QTest::newRow("subject repeats dropped") << tokens("subject:a subject:a") << int(M::subject) << tokens("subject:a");
        // One keep flag serves the whole selection. A single layer3 token sets it, so news.layer2
        // is written back as news.layer3.
        QTest::newRow("keep wins over skip") << tokens("news.layer2 reddit.layer3") << int(M::tracking)
                                             << tokens("news.layer3 reddit.layer3");
    }
    void readAndWriteBack()
    {
        QFETCH(QStringList, read);
        QFETCH(int, mode);
        DecisionScopeSelection s;
        s.classify(read);
        QCOMPARE(int(s.mode), mode);
        QTEST(s.computeBoundTo(), "written");
    }

    void selectionDetails()
    {
        DecisionScopeSelection s;
        // Mixes three groups so that the initial flags can be told apart from the mode: they
        // record which groups the tokens held, not which one was opened.
        s.classify(tokens("pipeline:messaging news.layer2 provider:slack"));
        // provider:slack is not a message channel, so it does not narrow messaging and the full
        // set stays selected.
        QCOMPARE(s.messagingChannels.items(), QStringList({"whatsapp", "instagram-dm", "facebook-messenger"}));
        QVERIFY(s.initialHasMessaging && s.initialHasTracking && s.initialHasBusiness && !s.initialHasSubject);
        // The one source token is layer2, so keep is off.
        QVERIFY(!s.trackingKeep);
        // Re-adding moves to the end; a partial selection writes its providers in set order.
        s.messagingChannels.remove(QStringLiteral("whatsapp"));
        s.messagingChannels.remove(QStringLiteral("instagram-dm"));
        // The set runs from WhatsApp, Instagram, Messenger down to Messenger alone, then to
        // Messenger, WhatsApp. Two of three is a partial choice, so the providers are written out
        // in that order.
        s.messagingChannels.add(QStringLiteral("whatsapp"));
        QCOMPARE(s.computeBoundTo(), tokens("pipeline:messaging provider:facebook-messenger provider:whatsapp"));
        // Reading again starts afresh.
        s.classify({});
        QCOMPARE(s.mode, DecisionScopeSelection::Mode::everywhere);
        // classify() must reset what the previous call set, including keep, which returns to on.
        // Otherwise a reused selection would mix two rules.
        QVERIFY(s.messagingChannels.isEmpty() && s.trackingKeep && !s.initialHasMessaging);

        // Compared as sets: a, b, a equals b, a despite the different lengths. Case still counts,
        // so a token that differs just in case is a change to save.
        QVERIFY(DecisionScopeSelection::boundToSetEquals(tokens("a b a"), tokens("b a")));
        QVERIFY(!DecisionScopeSelection::boundToSetEquals(tokens("a"), tokens("A")));
        QVERIFY(!DecisionScopeSelection::boundToSetEquals(tokens("a b"), tokens("a")));
    }
};

MORVANE_TEST(DecisionScopeTest)
#include "decision_scope_tests.moc"
