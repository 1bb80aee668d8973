#include "card_fixture.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/chat_cards/interrupt_card/batch_proposal_table_state.h"
#include "features/chat_cards/interrupt_card/mandate_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/playbook_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/project_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/routine_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/sequence_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/subject_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/widget_proposal_card_state.h"

#include <QCoroTask>
#include <QTest>

#include <functional>

namespace {

// The card of one interrupt, and what its Approve sends, as "<id> <action> <event>".
struct EditableCardRun {
    TestEnv env;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    InterruptCardViewModel card;

    EditableCardRun(const char* kind, const QString& payload)
        : card(nullptr, sink, interruptMessage(QString::fromLatin1(kind), payload.toUtf8().constData()), env.services())
    {
    }
    template<typename State>
    State* state(int index = 0) const
    {
        return qobject_cast<State*>(card.cards().value(index).value<QObject*>());
    }
    // The editedPayload Approve sends; "-" when nothing went out.
    QString approvedPayload()
    {
        if (!QCoro::waitFor(card.handleApprove())) return QStringLiteral("-");
        const Json event = J(sink->answers.value(0).section(' ', 2).toUtf8().constData());
        return event.contains("editedPayload") ? dumped(event["editedPayload"]) : QStringLiteral("(none)");
    }
    QString approvedEvent()
    {
        return QCoro::waitFor(card.handleApprove()) ? sink->answers.value(0) : QStringLiteral("-");
    }
};

using MandateEdit = std::function<void(MandateProposalCardState&)>;
using SubjectEdit = std::function<void(SubjectProposalCardState&)>;

const char* const kMandate = R"({"spec":{"name":" Launch watch ","condition":" A rival launches ",
    "action":" and notify me when prices drop, then log it ","boundTo":["twitter.layer2","news"],
    "actionType":"draft","priority":"high"},"disposition":"create"})";

} // namespace

Q_DECLARE_METATYPE(MandateEdit)
Q_DECLARE_METATYPE(SubjectEdit)

class EditablePayloadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What Approve sends after each kind of edit, and the read view telling the same.
    void mandateEdits_data()
    {
        QTest::addColumn<MandateEdit>("edit");
        QTest::addColumn<QString>("actionLabel");
        QTest::addColumn<QString>("sent");
        QTest::newRow("untouched: texts trimmed, a drafting rule asks first")
            << MandateEdit([](MandateProposalCardState&) {}) << "Notify me when prices drop"
            << R"([{"name":"Launch watch","condition":"A rival launches","action":"and notify me when prices drop, then log it","boundTo":["twitter.layer2","news"],"actionType":"DRAFT","priority":"HIGH","requiresApproval":true,"anchorSubjectIds":[],"boundToAddenda":[]}])";
        QTest::newRow("emptied action observes; choices replace the draft's")
            << MandateEdit([](MandateProposalCardState& s) {
                   s.toggleEditing();
                   s.setAction(QStringLiteral("   "));
                   s.setRequiresApproval(false);
                   s.setPriority(MandateSpecPriority::URGENT);
                   s.setActionType(MandateActionType::EMPTY_ACTION);
                   s.toggleEditing();
               })
            << "Observe only"
            << R"([{"name":"Launch watch","condition":"A rival launches","action":"","boundTo":["twitter.layer2","news"],"actionType":"EMPTY_ACTION","priority":"URGENT","requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]}])";
        QTest::newRow("a typed action is what the label reads, sent while still editing")
            << MandateEdit([](MandateProposalCardState& s) {
                   s.toggleEditing();
                   s.setAction(QStringLiteral("but alert the team; then wait"));
                   s.setName(QStringLiteral(" "));
               })
            << "Alert the team"
            << R"([{"name":"","condition":"A rival launches","action":"but alert the team; then wait","boundTo":["twitter.layer2","news"],"actionType":"DRAFT","priority":"HIGH","requiresApproval":true,"anchorSubjectIds":[],"boundToAddenda":[]}])";
    }
    void mandateEdits()
    {
        QFETCH(MandateEdit, edit);
        QFETCH(QString, actionLabel);
        QFETCH(QString, sent);
        EditableCardRun run("mandate-proposal-v1", kMandate);
        auto* state = run.state<MandateProposalCardState>();
        QVERIFY(state);
        edit(*state);
        QCOMPARE(state->actionLabel(), actionLabel);
        const Json spec = state->editedSpec().toJson();
        QCOMPARE(state->actionText(), json::toQt(spec["action"].get<std::string>()));
        QCOMPARE(state->heroTitle(), json::toQt(spec["name"].get<std::string>()));
        QCOMPARE(state->requiresApproval(), spec["requiresApproval"].get<bool>());
        QCOMPARE(state->places(), (QStringList{"Twitter (filter out)", "News"}));
        QCOMPARE(run.approvedPayload(), sent);
    }

    void mandateStack()
    {
        // Three envelopes, one without a spec: two cards, each answering for itself, in order.
        EditableCardRun run("mandate-proposal-v1", R"([
            {"spec":{"name":"A","actionType":"NOTIFY"},"disposition":"update","existingMandateName":" Old rule "},
            {"name":"no spec"},
            {"spec":{"name":"B","actionType":"ALERT"},"disposition":"EXTEND","boundToAddenda":["youtube","news.layer3"]}])");
        QCOMPARE(run.card.cards().size(), 2);
        auto* first = run.state<MandateProposalCardState>(0);
        auto* second = run.state<MandateProposalCardState>(1);
        QCOMPARE(first->heading(), QStringLiteral("Here's the update I drafted"));
        QCOMPARE(first->notice(), QStringLiteral("I found \"Old rule\" already — I'll update it in place."));
        QVERIFY(first->extendNotice().isEmpty());
        QCOMPARE(second->heading(), QStringLiteral("Here's what I'd add to the rule"));
        QCOMPARE(second->extendNotice(), QStringLiteral("I'm extending this rule — adding YouTube and News (alerts)."));
        QCOMPARE(second->extendPlaces(), (QStringList{"YouTube", "News (alerts)"}));
        QCOMPARE(second->places(), QStringList());
        second->setName(QStringLiteral("B2"));
        QCOMPARE(run.approvedPayload(),
                 QStringLiteral(R"([{"name":"A","condition":"","action":"","boundTo":[],"actionType":"NOTIFY","priority":"MEDIUM","requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]},{"name":"B2","condition":"","action":"","boundTo":[],"actionType":"ALERT","priority":"MEDIUM","requiresApproval":true,"anchorSubjectIds":[],"boundToAddenda":[]}])"));
    }

    void unreadablePayloads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("mandate spec as text") << "mandate-proposal-v1" << R"({"spec":"x"})"
                                              << "I drafted a rule but couldn't load its details here. Please try again.";
        QTest::newRow("widget list of no objects") << "widget-proposal-v1" << R"([1,"a"])"
                                                   << "I drafted a widget but the payload looks empty — sorry, please try again.";
        QTest::newRow("widget spec with a number shape") << "widget-proposal-v1" << R"({"spec":{"shapeId":5,"subjectId":"s"}})"
                                                         << "I drafted a widget but the payload looks empty — sorry, please try again.";
        QTest::newRow("playbook without spec") << "playbook-proposal-v1" << R"({"content":"x"})"
                                               << "I drafted a rule but couldn't load its details here. Please try again.";
        QTest::newRow("routine without index id")
            << "routine-proposal-v1" << R"({"spec":{"name":"N","action":"A","clockCron":"0 9 * * *"}})"
            << "I drafted a check-in but couldn't load its details here. Please try again.";
        QTest::newRow("sequence spec without name") << "sequence-proposal-v1" << R"({"spec":{},"proposalIndexId":"p"})"
                                                    << "I drafted a follow-up plan but couldn't load its details here. Please try again.";
        QTest::newRow("project of the wrong kind") << "project-proposal-v1" << R"("project")"
                                                   << "I drafted a project but couldn't load its details here. Please try again.";
    }
    void unreadablePayloads()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, fallback);
        EditableCardRun run(kind.toLatin1().constData(), payload);
        QCOMPARE(run.card.bodyKind(), QStringLiteral("fallback"));
        QCOMPARE(run.card.fallbackText(), fallback);
        QVERIFY(!run.card.offersApprove());
        QVERIFY(QCoro::waitFor(run.card.handleReject()));
        QCOMPARE(run.sink->answers,
                 QStringList{R"(int-1 REJECT {"kind":"cancel-proposal-v1","proposalId":"int-1"})"});
    }

    void widgetEdits_data()
    {
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<int>("pickSize"); // -1: no pick
        QTest::addColumn<QString>("focus"); // "-": untouched
        QTest::addColumn<QString>("shown"); // heading | hero | notice | subject placeholder | size shown
        QTest::addColumn<QString>("sent");
        QTest::newRow("no size shows medium but sends none")
            << R"({"spec":{"subjectId":"","synthesisFocus":" Pricing ","actionPolicy":" Suggest moves "}})" << -1 << "-"
            << "Here's the widget I drafted||||(new — will create on confirm)|medium"
            << R"([{"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"Pricing","actionPolicy":"Suggest moves"}])";
        QTest::newRow("a picked size goes out, a cleared focus is empty")
            << R"({"spec":{"shapeId":"common.competitors","subjectId":"s1","size":"small","order":3},"headline":" Rivals "})"
            << 2 << "  " << "Here's the widget I drafted|Rivals||Rivals||large"
            << R"([{"shapeId":"common.competitors","subjectId":"s1","synthesisFocus":"","actionPolicy":"","size":"large","order":3}])";
        QTest::newRow("an update without a name, known subject")
            << R"({"spec":{"subjectId":"s9","updatesWidgetId":"w1"},"disposition":"Update","existingWidgetName":"  "})"
            << 1 << "Watch launches"
            << "Here's the refresh I drafted||I found this widget already — I'll refresh it in place.||(unknown Subject)|medium"
            << R"([{"shapeId":"generic.subject-pulse","subjectId":"s9","synthesisFocus":"Watch launches","actionPolicy":"","size":"medium","updatesWidgetId":"w1"}])";
        QTest::newRow("an update names the tile it refreshes")
            << R"({"spec":{"shapeId":"poultry.shed-pulse"},"disposition":"update","existingWidgetName":" Shed 4 "})"
            << -1 << "-"
            << "Here's the refresh I drafted|Shed 4|I found \"Shed 4\" already — I'll refresh it in place.||(new — will create on confirm)|medium"
            << R"([{"shapeId":"poultry.shed-pulse","subjectId":"","synthesisFocus":"","actionPolicy":""}])";
    }
    void widgetEdits()
    {
        QFETCH(QString, envelope);
        QFETCH(int, pickSize);
        QFETCH(QString, focus);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        EditableCardRun run("widget-proposal-v1", envelope);
        auto* state = run.state<WidgetProposalCardState>();
        QVERIFY(state);
        if (pickSize >= 0) state->setSize(pickSize);
        if (focus != "-") state->setSynthesisFocus(focus);
        QCOMPARE(QStringList({state->heading(), state->heroTitle(), state->notice(), state->subjectLabel(),
                              state->subjectPlaceholder(), state->sizeLabel()})
                     .join('|'),
                 shown);
        QCOMPARE(state->focusText(), state->editedSpec().synthesisFocus);
        QCOMPARE(run.approvedPayload(), sent);
    }

    void widgetShapeLabels()
    {
        const auto shape = [](const char* id) {
            WidgetSpec spec;
            spec.shapeId = QString::fromLatin1(id);
            return WidgetProposalCardState(spec, WidgetProposalDisposition::create, std::nullopt, std::nullopt).shapeLabel();
        };
        QCOMPARE(shape("common.mentions-dossier"), QStringLiteral("Mentions dossier"));
        QCOMPARE(shape("retail.floor-pulse"), QStringLiteral("Retail floor pulse"));
        QCOMPARE(shape("farm.custom-tile"), QStringLiteral("farm.custom-tile"));
    }

    // Aliases: untouched ones go out exactly as received, edited ones are split at commas; the
    // strip always shows what goes out.
    void subjectEdits_data()
    {
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<SubjectEdit>("edit");
        QTest::addColumn<QString>("sent");
        const char* const withCommas = R"({"spec":{"name":" Acme ","aliases":["Acme, Inc.","ACME"," "],"category":"organization",
            "metadata":{"hq":"Leeds"},"canonicalId":"wd:Q1","matchesExistingSubjectId":"sub-1"}})";
        QTest::newRow("untouched aliases keep their commas and blanks")
            << withCommas << SubjectEdit([](SubjectProposalCardState&) {})
            << R"([{"name":"Acme","aliases":["Acme, Inc.","ACME"," "],"category":"ORGANIZATION","metadata":{"hq":"Leeds"},"canonicalId":"wd:Q1","matchesExistingSubjectId":"sub-1"}])";
        QTest::newRow("typed back to the proposed text is untouched")
            << withCommas << SubjectEdit([](SubjectProposalCardState& s) {
                   const QString proposed = s.aliasesText();
                   s.setAliasesText(QStringLiteral("x"));
                   s.setAliasesText(proposed);
               })
            << R"([{"name":"Acme","aliases":["Acme, Inc.","ACME"," "],"category":"ORGANIZATION","metadata":{"hq":"Leeds"},"canonicalId":"wd:Q1","matchesExistingSubjectId":"sub-1"}])";
        QTest::newRow("edited aliases split, trimmed, empty pieces dropped, doubles kept")
            << withCommas << SubjectEdit([](SubjectProposalCardState& s) {
                   s.setAliasesText(QStringLiteral("  Acme Ltd , ,ACME,,  acme , ACME "));
               })
            << R"([{"name":"Acme","aliases":["Acme Ltd","ACME","acme","ACME"],"category":"ORGANIZATION","metadata":{"hq":"Leeds"},"canonicalId":"wd:Q1","matchesExistingSubjectId":"sub-1"}])";
        QTest::newRow("only commas and blanks send none")
            << withCommas << SubjectEdit([](SubjectProposalCardState& s) { s.setAliasesText(QStringLiteral(" , ,, ")); })
            << R"([{"name":"Acme","aliases":[],"category":"ORGANIZATION","metadata":{"hq":"Leeds"},"canonicalId":"wd:Q1","matchesExistingSubjectId":"sub-1"}])";
        QTest::newRow("a picked category keeps metadata and ids")
            << withCommas << SubjectEdit([](SubjectProposalCardState& s) {
                   s.toggleEditing();
                   s.setCategory(SubjectSpecCategory::COHORT);
                   s.setName(QStringLiteral("  Acme buyers "));
                   s.toggleEditing();
               })
            << R"([{"name":"Acme buyers","aliases":["Acme, Inc.","ACME"," "],"category":"COHORT","metadata":{"hq":"Leeds"},"canonicalId":"wd:Q1","matchesExistingSubjectId":"sub-1"}])";
    }
    void subjectEdits()
    {
        QFETCH(QString, envelope);
        QFETCH(SubjectEdit, edit);
        QFETCH(QString, sent);
        EditableCardRun run("subject-proposal-v1", envelope);
        QCOMPARE(run.card.bodyKind(), QStringLiteral("cards"));
        auto* state = run.state<SubjectProposalCardState>();
        QVERIFY(state);
        edit(*state);
        QCOMPARE(state->aliases(), state->editedSpec().aliases);
        QCOMPARE(state->heroTitle(), state->editedSpec().name);
        QCOMPARE(run.approvedPayload(), sent);
    }

    void subjectTexts_data()
    {
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<QString>("shown"); // heading | notice | canonical | category | aliases
        QTest::newRow("a match names the subject")
            << R"({"spec":{"name":"Dana","category":"PERSON","canonicalId":"  "},"disposition":"match-existing","matchesExistingSubjectName":" Dana Reyes "})"
            << "I already track this — confirm to keep using it|I already know \"Dana Reyes\" — using the existing entry. Confirm to proceed.||Person|";
        QTest::newRow("a match without a name")
            << R"({"spec":{"name":"Dana","aliases":["DR"],"canonicalId":"x1"},"disposition":"MATCHEXISTING"})"
            << "I already track this — confirm to keep using it|I already know this — using the existing entry. Confirm to proceed.|matched: x1|Other|DR";
        QTest::newRow("a new subject")
            << R"({"spec":{"name":"Egg prices","category":"topic","aliases":["a","b"]},"disposition":"create","matchesExistingSubjectName":"ignored"})"
            << "Here's the entity I'm setting up to watch|||Topic|a,b";
    }
    void subjectTexts()
    {
        QFETCH(QString, envelope);
        QFETCH(QString, shown);
        EditableCardRun run("subject-proposal-v1", envelope);
        auto* s = run.state<SubjectProposalCardState>();
        QVERIFY(s);
        QCOMPARE(QStringList({s->heading(), s->notice(), s->canonicalText(), s->categoryLabel(), s->aliases().join(',')})
                     .join('|'),
                 shown);
    }

    void playbookEdits_data()
    {
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<int>("scope");      // -1: untouched
        QTest::addColumn<int>("resolution"); // -1: untouched
        QTest::addColumn<QString>("sent");
        QTest::newRow("a new rule never sends a resolution")
            << R"({"spec":{"content":"\n  Never book before 10 AM \n\n","scope":"playbook:permanent","subjectId":"subject-123456789"}})"
            << -1 << 2 << R"([{"spec":{"content":"Never book before 10 AM","scope":"playbook:permanent","subjectId":"subject-123456789"}}])";
        QTest::newRow("a contradiction keeps the new rule unless told")
            << R"({"spec":{"content":"c"},"disposition":"conflicts-with-existing","conflictsWith":[{"noteId":"n1","content":"old","reason":"r"}]})"
            << -1 << -1 << R"([{"spec":{"content":"c","scope":"playbook:business"},"conflictResolution":"keep-new"}])";
        QTest::newRow("the third choice keeps both")
            << R"({"spec":{"content":"c"},"disposition":"conflicts-with-existing","conflictsWith":[]})"
            << -1 << 2 << R"([{"spec":{"content":"c","scope":"playbook:business"},"conflictResolution":"keep-both"}])";
        QTest::newRow("a picked scope, merge ids kept")
            << R"({"spec":{"content":"c","scope":"playbook:custom","customTag":"vip","mergesIntoNoteId":"n7"},"disposition":"merge-into-existing","existingNoteContent":"old text"})"
            << int(PlaybookScope::temporary) << -1
            << R"([{"spec":{"content":"c","scope":"playbook:temporary","customTag":"vip","mergesIntoNoteId":"n7"}}])";
    }
    void playbookEdits()
    {
        QFETCH(QString, envelope);
        QFETCH(int, scope);
        QFETCH(int, resolution);
        QFETCH(QString, sent);
        EditableCardRun run("playbook-proposal-v1", envelope);
        auto* state = run.state<PlaybookProposalCardState>();
        QVERIFY(state);
        if (scope >= 0) state->setScope(scope);
        if (resolution >= 0) state->setResolution(resolution);
        QCOMPARE(state->contentText(), json::toQt(state->editedPayload()["spec"]["content"].get<std::string>()));
        QCOMPARE(run.approvedPayload(), sent);
    }

    void playbookTexts()
    {
        EditableCardRun merge("playbook-proposal-v1", R"({"spec":{"content":" new ","scope":"playbook:temporary",
            "validity":{"until":"2026-02-09T12:00:00"}},"disposition":"merge-into-existing","existingNoteContent":"  "})");
        auto* m = merge.state<PlaybookProposalCardState>();
        QCOMPARE(m->heading(), QStringLiteral("Here's the merge I drafted"));
        QCOMPARE(m->mergeNotice(), QStringLiteral("I found a related rule already — this expands it. Confirm to merge."));
        QVERIFY(m->mergeBefore().isEmpty()); // a blank existing rule hides the before/after block
        QVERIFY(m->showsValidity());
        QCOMPARE(m->validityText(), QStringLiteral("Until 9 Feb 2026"));
        QCOMPARE(m->anchorText(), QStringLiteral("Generic (applies broadly)"));
        m->setScope(PlaybookScope::permanent);
        QVERIFY(!m->showsValidity());
        m->setScope(PlaybookScope::temporary);
        QVERIFY(m->showsValidity());

        EditableCardRun plain("playbook-proposal-v1", R"({"spec":{"content":"c","scope":"playbook:custom","customTag":" ",
            "subjectId":"abc"},"disposition":"Conflicts-With-Existing","conflictsWith":[{"content":"x"}]})");
        auto* p = plain.state<PlaybookProposalCardState>();
        QCOMPARE(p->heading(), QStringLiteral("Here's the rule I'm capturing")); // wire text in other case is create
        QVERIFY(p->conflictNotice().isEmpty() && !p->showsResolution() && p->conflicts().isEmpty());
        QCOMPARE(p->scopeChipText(), QStringLiteral("Custom"));
        QCOMPARE(p->anchorText(), QStringLiteral("Subject abc…"));
        QCOMPARE(p->validityText(), QStringLiteral("No sunset date set"));

        PlaybookSpec tagged;
        tagged.scope = PlaybookScope::custom;
        tagged.customTag = QStringLiteral(" vip ");
        PlaybookProposalCardState conflict(tagged, PlaybookProposalDisposition::conflictsWithExisting, std::nullopt,
                                           {PlaybookConflict{"n1", "Old rule", "  "}});
        QCOMPARE(conflict.scopeChipText(), QStringLiteral("Custom:  vip "));
        QCOMPARE(conflict.heading(), QStringLiteral("This contradicts a rule you already have"));
        QVERIFY(conflict.showsResolution());
        QCOMPARE(conflict.conflicts().value(0).toMap().value("reason").toString(), QString());
    }

    void routineCards_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("name");   // typed, "-" untouched
        QTest::addColumn<QString>("action"); // typed, "-" untouched
        QTest::addColumn<QString>("shown");  // heading | hero | cadence | note | intent
        QTest::addColumn<QString>("sent");
        QTest::newRow("a new check-in, renamed and rewritten")
            << R"({"spec":{"name":"Morning","intent":" Stay ahead ","action":"Summarise","clockCron":"0 8 * * 1-5","timezone":"Europe/London","cadenceLabel":" Weekdays at 8 "},"proposalIndexId":"p1"})"
            << " Morning round-up " << "  Pull overnight mentions  "
            << "Here's a check-in I'd schedule for you|Morning round-up|Weekdays at 8||Stay ahead"
            << R"([{"name":"Morning round-up","intent":" Stay ahead ","action":"Pull overnight mentions","clockCron":"0 8 * * 1-5","timezone":"Europe/London","cadenceLabel":" Weekdays at 8 "}])";
        QTest::newRow("an adjustment sends the unseen action as proposed")
            << R"({"spec":{"name":"  ","action":" Check the shed ","clockCron":"0 0 1 1 *"},"proposalIndexId":"p1","disposition":"adjust-existing","existingRoutineName":" Shed check ","adjustmentNote":" Earlier start "})"
            << "-" << "-" << "I'd rather adjust a check-in you already have running|Adjusting: Shed check||Earlier start|"
            << R"([{"name":"","intent":"","action":"Check the shed","clockCron":"0 0 1 1 *","timezone":"","cadenceLabel":""}])";
        QTest::newRow("an adjustment titled by its own name")
            << R"({"spec":{"name":"Evening","action":"a","clockCron":"0 18 * * *","cadenceLabel":"Daily at 6pm"},"proposalIndexId":"p1","disposition":"adjust-existing"})"
            << "-" << "-" << "I'd rather adjust a check-in you already have running|Adjusting: Evening|Daily at 6pm||"
            << R"([{"name":"Evening","intent":"","action":"a","clockCron":"0 18 * * *","timezone":"","cadenceLabel":"Daily at 6pm"}])";
        QTest::newRow("an adjustment with no names has no title; other case is a new check-in")
            << R"([{"spec":{"name":"","action":"a","clockCron":"x"},"proposalIndexId":"p1","disposition":"Adjust-Existing"}])"
            << "-" << "-" << "Here's a check-in I'd schedule for you||||"
            << R"([{"name":"","intent":"","action":"a","clockCron":"x","timezone":"","cadenceLabel":""}])";
    }
    void routineCards()
    {
        QFETCH(QString, payload);
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        EditableCardRun run("routine-proposal-v1", payload);
        auto* state = run.state<RoutineProposalCardState>();
        QVERIFY(state);
        if (name != "-") state->setName(name);
        if (action != "-") state->setAction(action);
        QCOMPARE(QStringList({state->heading(), state->heroTitle(), state->cadenceLabel(), state->adjustmentNote(),
                              state->intent()})
                     .join('|'),
                 shown);
        QCOMPARE(state->actionText(), state->editedSpec().action);
        QCOMPARE(run.approvedPayload(), sent);
    }

    void routineBatchFollowsTheSchedule_data()
    {
        QTest::addColumn<QString>("secondCron");
        QTest::addColumn<QString>("heading");
        QTest::newRow("every routine on 1 January") << "0 0 1 1 *" << "Dates I'll keep an eye on";
        QTest::newRow("one other schedule") << "0 9 * * 1" << "Check-ins I'd schedule";
    }
    void routineBatchFollowsTheSchedule()
    {
        QFETCH(QString, secondCron);
        QFETCH(QString, heading);
        const QString payload = QStringLiteral(
            R"([{"spec":{"name":"A","action":"a","clockCron":"0 0 1 1 *"},"proposalIndexId":"1"},
                {"spec":{"name":"B","action":"b","clockCron":"%1"},"proposalIndexId":"2"}])").arg(secondCron);
        EditableCardRun run("routine-proposal-v1", payload);
        auto* table = qobject_cast<BatchProposalTableState*>(run.card.table());
        QVERIFY(table);
        QCOMPARE(table->heading(), heading);
        table->toggleKeep(0);
        const QString event = run.approvedEvent();
        QVERIFY2(event.endsWith(R"("droppedIndices":[0]})"), qPrintable(event));
    }

    void sequenceCard()
    {
        EditableCardRun run("sequence-proposal-v1", R"({"spec":{"name":" Follow up ","description":"   ",
            "steps":[{"order":2,"offsetDays":3,"brief":" Send the deck ","cadenceLabel":"  "},
                     {"order":1,"offsetDays":0,"brief":"Thank them","cadenceLabel":" Same day "}],
            "maxSteps":4,"enrollContactIds":[7,"c2"]},"proposalIndexId":"s1","reasoning":" You asked ",
            "ambiguities":[{"field":"steps","question":"Which channel?"},{"field":"x"}]})");
        auto* state = run.state<SequenceProposalCardState>();
        QVERIFY(state);
        QCOMPARE(state->heroTitle(), QStringLiteral("Follow up"));
        QVERIFY(state->description().isEmpty());
        const QVariantList steps = state->steps();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps.at(0).toMap().value("label").toString(), QStringLiteral("Day 3"));
        QCOMPARE(steps.at(1).toMap().value("label").toString(), QStringLiteral("Same day"));
        QCOMPARE(steps.at(0).toMap().value("brief").toString(), QStringLiteral("Send the deck"));
        QCOMPARE(state->stopOnReplyText(), QStringLiteral("Keeps going even after they reply."));
        QCOMPARE(state->ambiguities(), QStringList{"Which channel?"});
        QCOMPARE(state->reasoning(), QStringLiteral("You asked"));
        state->setName(QStringLiteral("  After the meeting "));
        QCOMPARE(state->heroTitle(), QStringLiteral("After the meeting"));
        QCOMPARE(run.approvedPayload(),
                 QStringLiteral(R"([{"name":"After the meeting","description":"   ","steps":[{"order":2,"offsetDays":3,"offsetHours":0,"offsetMinutes":0,"channel":"","brief":" Send the deck ","cadenceLabel":"  "},{"order":1,"offsetDays":0,"offsetHours":0,"offsetMinutes":0,"channel":"","brief":"Thank them","cadenceLabel":" Same day "}],"stopOnReply":false,"maxSteps":4,"enrollContactIds":["7","c2"]}])"));
    }

    void projectTargetDates_data()
    {
        QTest::addColumn<QString>("targetDate");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a date") << "2026-01-05" << "5 Jan 2026";
        QTest::newRow("a local time") << "2026-03-31T10:00:00" << "31 Mar 2026";
        QTest::newRow("free words as sent") << "end of Q3" << "end of Q3";
        QTest::newRow("blank hides the row") << "  " << "";
    }
    void projectTargetDates()
    {
        QFETCH(QString, targetDate);
        QFETCH(QString, shown);
        ProjectProposalPayloadV1 payload;
        payload.spec.name = QStringLiteral("P");
        payload.spec.targetDate = targetDate;
        QCOMPARE(ProjectProposalCardState(payload).targetDateText(), shown);
    }

    void projectCard()
    {
        EditableCardRun run("project-proposal-v1", R"({"spec":{"name":"Website","brief":" Refresh the site ","targetDate":"2026-01-05",
            "initialMemberLinks":[{"memberKind":"routine","memberId":"r1","memberName":"Weekly review","role":"owner"},
                                  {"memberKind":"contact","memberId":"c1","memberName":"Dana"},
                                  {"memberKind":"task","memberId":"t1"}]},"proposalIndexId":"p1"})");
        auto* state = run.state<ProjectProposalCardState>();
        QVERIFY(state);
        QCOMPARE(state->brief(), QStringLiteral("Refresh the site"));
        const QVariantList members = state->members();
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(0).toMap().value("kindLabel").toString(), QStringLiteral("Scheduled check-in"));
        QCOMPARE(members.at(1).toMap().value("kindLabel").toString(), QStringLiteral("contact"));
        QCOMPARE(members.at(1).toMap().value("icon").toString(), QStringLiteral("circle"));
        state->setName(QStringLiteral(" "));
        QVERIFY(state->heroTitle().isEmpty());
        QCOMPARE(run.approvedPayload(),
                 QStringLiteral(R"([{"name":"","brief":" Refresh the site ","targetDate":"2026-01-05","initialMemberLinks":[{"memberKind":"routine","memberId":"r1","memberName":"Weekly review","role":"owner"},{"memberKind":"contact","memberId":"c1","memberName":"Dana"}]}])"));
    }

    // A single readable item of a batch kind is its card; two are the table.
    void singleOrBatch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("bodyKind");
        QTest::newRow("one subject of two objects") << "subject-proposal-v1" << R"([{"spec":{"name":"A"}},{"spec":"x"}])"
                                                    << "cards";
        QTest::newRow("two subjects") << "subject-proposal-v1" << R"([{"spec":{"name":"A"}},{"spec":{"name":"B"}}])" << "table";
        QTest::newRow("one sequence") << "sequence-proposal-v1" << R"([{"spec":{"name":"A"},"proposalIndexId":"1"}])" << "cards";
        QTest::newRow("two projects") << "project-proposal-v1"
                                      << R"([{"spec":{"name":"A"},"proposalIndexId":"1"},{"spec":{"name":"B"},"proposalIndexId":"2"}])"
                                      << "table";
    }
    void singleOrBatch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, bodyKind);
        EditableCardRun run(kind.toLatin1().constData(), payload);
        QCOMPARE(run.card.bodyKind(), bodyKind);
        QVERIFY(run.card.canApprove());
    }
};
MORVANE_TEST(EditablePayloadTest)

#include "editable_payload_tests.moc"
