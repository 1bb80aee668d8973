// The substep contract: the answer types' wire words, and what each card reads of its config and
// commits.

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/chat_cards/interrupt_card/goal_proposal_card_state.h"
#include "features/onboarding/proposals/goals/onboarding_goal_proposal_state.h"
#include "features/onboarding/walker/substeps/substep_renderer_registry.h"

#include <QTest>

// Takes substep cards from wire word to committed answer. SubstepAnswerType::fromWire() turns a
// word into a type, SubstepRendererRegistry::build() turns a descriptor with that type and a
// config into a component URL and a state object, and the state calls the commit callback with its
// edited outputs. The tests read the state before they submit to it, and collect commits in a list
// that the callback captures by reference. Commits are compared without waiting, so they must
// happen inside submit(), save() or skip().
class SubstepContractTest : public QObject {
    Q_OBJECT
private slots:
    void fromWire_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("member"); // or the error's message
        // The wire word serves both as the row's name and as its input.
        const auto member = [](const char* word, const char* name) { QTest::newRow(word) << word << name; };
        member("single-select", "SubstepAnswerType.singleSelect");
        member("multi-select", "SubstepAnswerType.multiSelect");
        member("text", "SubstepAnswerType.text");
        member("oauth", "SubstepAnswerType.oauth");
        member("file-upload", "SubstepAnswerType.fileUpload");
        member("api-key-paste", "SubstepAnswerType.apiKeyPaste");
        member("goal-proposal", "SubstepAnswerType.goalProposal");
        member("strategy-proposal", "SubstepAnswerType.strategyProposal");
        // The match is exact: other capitals, a part of a word and an empty word are all refused.
        for (const char* word : {"Single-Select", "select", ""}) {
            QTest::newRow(*word ? word : "empty")
                << word
                << QStringLiteral("Unknown answerType \"%1\" \u2014 extend `SubstepAnswerType` and update "
                                  "`SubstepRendererRegistry`.")
                       .arg(QString::fromLatin1(word));
        }
    }
    void fromWire()
    {
        QFETCH(QString, word);
        QFETCH(QString, member);
        QString got;
        // The value or the error's message ends up in the same string, so one column covers both
        // outcomes. An exception of another type is not caught here and fails the test.
        try {
            got = SubstepAnswerType::describe(SubstepAnswerType::fromWire(word));
        } catch (const std::invalid_argument& e) {
            got = QString::fromUtf8(e.what());
        }
        QCOMPARE(got, member);
    }

    // What a card reads of its config, and the edited outputs of an answer ("-": nothing committed).
    void cards_data()
    {
        QTest::addColumn<QString>("answerType");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QVariantMap>("response");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("committed");
        // freeText is present but null here, not left out of the map.
        const auto picks = [](QStringList values) {
            return QVariantMap{{"selectedValues", values}, {"freeText", QVariant::fromValue(nullptr)}};
        };
        const auto text = [](QVariant free) {
            return QVariantMap{{"selectedValues", QStringList()}, {"freeText", free}};
        };
        // A default outside the options is dropped, so nothing is preselected, and an answer
        // without picks commits nothing.
        QTest::newRow("default not an option")
            << "single-select" << QByteArray(R"({"options":["a","b"],"default":"c"})") << picks({})
            << "a,b initial=null"
            << "-";
        // The 3 is no string and is left out of the options. Of the two picks the first is
        // committed, as a plain string and not as a list.
        QTest::newRow("default") << "single-select"
                                 << QByteArray(R"({"options":["a","b",3],"default":"b","question":"Q?"})")
                                 << picks({"b", "a"}) << "a,b initial=b"
                                 << R"({"picked":"b"})";
        // The commit keeps the order of the picks, not that of the options. The limit of 2 is only
        // reported by the state: submit() passes on the three picks it is given.
        QTest::newRow("ticks in order") << "multi-select"
                                        << QByteArray(R"({"options":["a","b","c"],"maxSelections":2})")
                                        << picks({"c", "a", "b"}) << "a,b,c min=- max=2"
                                        << R"({"picked":["c","a","b"]})";
        // A minimum of 0 reads as 0, distinct from no minimum ("-"), yet an empty answer still
        // commits nothing.
        QTest::newRow("minimum of none") << "multi-select" << QByteArray(R"({"options":["a"],"minSelections":0})")
                                         << picks({}) << "a min=0 max=-"
                                         << "-";
        // Options that are no list read as empty, and 1.5 and "2" read as no limit, without an
        // error. The pick "x" is committed although it matches no option.
        QTest::newRow("limits of wrong kind")
            << "multi-select" << QByteArray(R"({"options":"a","minSelections":1.5,"maxSelections":"2"})")
            << picks({"x"}) << " min=- max=-"
            << R"({"picked":["x"]})";
        // minLines 2.7 is cut to 2, and maxLines 1 is raised to that minimum, which gives 2..2.
        QTest::newRow("text trimmed") << "text" << QByteArray(R"({"minLines":2.7,"maxLines":1})")
                                      << text(QStringLiteral("  hi there "))
                                      << "lines=2..2 placeholder=Tell us in your own words\u2026 text="
                                      << R"({"text":"hi there"})";
        // The draft fills the field, but a blank answer does not fall back to it: nothing is
        // committed. Without line limits the range is 3..6.
        QTest::newRow("text blank") << "text" << QByteArray(R"({"draft":"d","placeholder":"Say"})")
                                    << text(QStringLiteral("   ")) << "lines=3..6 placeholder=Say text=d"
                                    << "-";
        QTest::newRow("text none") << "text" << QByteArray("{}") << text(QVariant::fromValue(nullptr))
                                   << "lines=3..6 placeholder=Tell us in your own words\u2026 text="
                                   << "-";
    }
    void cards()
    {
        QFETCH(QString, answerType);
        QFETCH(QByteArray, config);
        QFETCH(QVariantMap, response);
        QFETCH(QString, reading);
        QFETCH(QString, committed);
        SubstepDescriptor descriptor;
        descriptor.moduleId = QStringLiteral("m");
        descriptor.substepId = QStringLiteral("s");
        descriptor.answerType = SubstepAnswerType::fromWire(answerType);
        descriptor.config = J(config.constData());
        QStringList commits;
        FakeClock clock;
        // The callback keeps a reference to commits and the build is handed the clock, so both are
        // declared before the card and outlive it.
        SubstepRenderer card = SubstepRendererRegistry::build(
            {clock}, descriptor, [&commits](SubstepResult result) { commits << dumped(result.editedOutputs); });
        QVERIFY(card.component.toString().endsWith(QStringLiteral("Card.qml")));

        QString got;
        // Tests validity, not the value, so that a limit of 0 prints as "0" and only a missing one
        // as "-".
        const auto shownNumber = [](const QVariant& v) { return v.isValid() ? v.toString() : QStringLiteral("-"); };
        if (auto* text = qobject_cast<TextEditCardState*>(card.state.get())) {
            got = QStringLiteral("lines=%1..%2 placeholder=%3 text=%4")
                      .arg(text->minLines())
                      .arg(text->maxLines())
                      .arg(text->placeholder(), text->text());
        } else {
            // Read by property name, which serves both select states without a cast; the casts
            // below add what is special to each.
            QStringList values;
            for (const QVariant& option : card.state->property("options").toList())
                values << option.toMap().value("value").toString();
            got = values.join(QLatin1Char(','));
            if (auto* single = qobject_cast<SingleSelectCardState*>(card.state.get()))
                got += QStringLiteral(" initial=")
                       + (single->initialValue().isNull() ? QStringLiteral("null") : single->initialValue().toString());
            if (auto* multi = qobject_cast<MultiSelectCardState*>(card.state.get()))
                got += QStringLiteral(" min=%1 max=%2")
                           .arg(shownNumber(multi->minSelections()), shownNumber(multi->maxSelections()));
        }
        QCOMPARE(got, reading);
        card.state->submit(response);
        // Joining the commits means that a second, unwanted one would show up in the comparison.
        QCOMPARE(commits.isEmpty() ? QStringLiteral("-") : commits.join(QLatin1Char('|')), committed);
    }

    // The goal proposal card commits the edited goal with the user's decision and the tree id.
    void goalProposal()
    {
        FakeClock clock;
        SubstepDescriptor descriptor;
        descriptor.moduleId = QStringLiteral("goal-setup");
        descriptor.substepId = QStringLiteral("first-goal");
        descriptor.answerType = SubstepAnswerType::GoalProposal;
        // The config spells the key tree_id, while the commit carries it as treeId.
        descriptor.config = J(R"({"proposal":{"name":"More regulars","metricName":"Repeat visits"},"tree_id":"t1"})");
        QList<Json> commits;
        SubstepRenderer card = SubstepRendererRegistry::build({clock}, descriptor, [&commits](SubstepResult r) { commits << r.editedOutputs; });
        QVERIFY(card.component.toString().endsWith(QStringLiteral("OnboardingGoalProposalCard.qml")));
        auto* goal = qobject_cast<OnboardingGoalProposalState*>(card.state.get());
        // Stops the test here if the registry chose another state, before the pointer is used.
        QVERIFY(goal);
        // The spaces around the name are there to be trimmed: the commit holds "Many more
        // regulars".
        goal->setNameText(QStringLiteral("  Many more regulars "));
        // Saving does not close the state to further decisions: the skip that follows commits
        // again, so commits[0] is the accepted goal and commits[1] the declined one.
        goal->save();
        goal->skip();
        QCOMPARE(commits.size(), 2);
        QCOMPARE(dumped(commits[0]["goalSpec"]["name"]), QStringLiteral(R"("Many more regulars")"));
        // Two dumps joined into one string: true followed by the quoted "t1".
        QCOMPARE(dumped(commits[0]["accepted"]) + dumped(commits[0]["treeId"]), QStringLiteral(R"(true"t1")"));
        QCOMPARE(dumped(commits[1]["accepted"]), QStringLiteral("false"));

        // A proposal that cannot be read shows the placeholder, which commits nothing.
        descriptor.config = J(R"({"proposal":{"metricUnit":3}})");
        // Drops the first card's two commits, so that the final check speaks for the unreadable
        // card alone.
        commits.clear();
        SubstepRenderer unreadable = SubstepRendererRegistry::build({clock}, descriptor, [&commits](SubstepResult r) { commits << r.editedOutputs; });
        // A metricUnit that is a number makes the proposal unreadable. build() must answer with
        // this state and not let the error out.
        QVERIFY(qobject_cast<UnimplementedRendererState*>(unreadable.state.get()));
        unreadable.state->submit({});
        QVERIFY(commits.isEmpty());
    }

    // The file, key and account cards each have their own card and state.
    void accountCards()
    {
        FakeClock clock;
        // The expected text is the component's file name, a space and the state's class name,
        // compared as one string.
        const QList<QPair<SubstepAnswerType::Value, QString>> cards = {
            {SubstepAnswerType::Oauth, QStringLiteral("OauthSubstepCard.qml OauthSubstepCardState")},
            {SubstepAnswerType::FileUpload, QStringLiteral("FileUploadCard.qml FileUploadCardState")},
            {SubstepAnswerType::ApiKeyPaste, QStringLiteral("ApiKeyPasteCard.qml ApiKeyPasteCardState")}};
        for (const auto& [type, expected] : cards) {
            // Neither a module nor a config is set, so these three cards must build from an empty
            // descriptor apart from the id and type.
            SubstepDescriptor descriptor;
            descriptor.substepId = QStringLiteral("s1");
            descriptor.answerType = type;
            SubstepRenderer card = SubstepRendererRegistry::build({clock}, descriptor, [](SubstepResult) { });
            // The meta object gives the class of the actual object behind the base pointer. A
            // state class without Q_OBJECT would report its base's name here.
            QCOMPARE(card.component.fileName() + QLatin1Char(' ') + QString::fromLatin1(card.state->metaObject()->className()),
                     expected);
        }
    }
};

MORVANE_TEST(SubstepContractTest)

#include "substep_contract_tests.moc"
