/*
 * Feeds small JSON drafts and wire words to the specs of the mandate, widget and playbook cards
 * and compares what comes out, along with the texts shown for places, actions and rule extensions.
 * Qt Test pairs the slots by name: a slot ending in _data fills a table, and its partner then runs
 * once per row and reads the columns with QFETCH. Record rows go through fromJson and back through
 * toJson, and the result is compared as one string, so key order and number format count as well
 * as values. The last slot has no table and checks the remaining dispositions directly.
 */
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/chat_cards/interrupt_card/mandate_spec.h"
#include "features/chat_cards/interrupt_card/playbook_spec.h"
#include "models/proposals/subject_spec.h"
#include "features/chat_cards/interrupt_card/widget_spec.h"

#include <QTest>

// The drafted records of the editable cards, read and written back as the server sees them.
class EditableRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected strings fix the output shape: name, condition, action and the lists are written
    // even when empty, while description, updatesMandateId and extendsMandateId appear when the
    // draft gives them.
    void mandateSpec_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty: observe defaults, notify acts without asking")
            << R"({})"
            << R"({"name":"","condition":"","action":"","boundTo":[],"actionType":"NOTIFY","priority":"MEDIUM","requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]})";
        // A missing requiresApproval is derived from the parsed action type, so the type has to be
        // settled first: "draft" becomes DRAFT, which gives true, while NOTIFY in the row above
        // gives false.
        QTest::newRow("a drafting rule without the flag asks first")
            << R"({"name":"R","actionType":"draft"})"
            << R"({"name":"R","condition":"","action":"","boundTo":[],"actionType":"DRAFT","priority":"MEDIUM","requiresApproval":true,"anchorSubjectIds":[],"boundToAddenda":[]})";
        QTest::newRow("observing without the flag acts alone")
            << R"({"actionType":"EMPTY_ACTION","priority":"low"})"
            << R"({"name":"","condition":"","action":"","boundTo":[],"actionType":"EMPTY_ACTION","priority":"LOW","requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]})";
        // The text "no" must not be read as false. It is ignored, and EXECUTE then supplies true,
        // so a malformed flag cannot switch approval off.
        QTest::newRow("a flag that is no boolean counts as missing")
            << R"({"actionType":"Execute","requiresApproval":"no"})"
            << R"({"name":"","condition":"","action":"","boundTo":[],"actionType":"EXECUTE","priority":"MEDIUM","requiresApproval":true,"anchorSubjectIds":[],"boundToAddenda":[]})";
        QTest::newRow("an explicit false is kept")
            << R"({"actionType":"ESCALATE","requiresApproval":false,"priority":"urgent"})"
            << R"({"name":"","condition":"","action":"","boundTo":[],"actionType":"ESCALATE","priority":"URGENT","requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]})";
        // NOTIFY_ALL falls back to NOTIFY, whose own default is false, yet the explicit true
        // survives: the flag is derived when missing, not whenever the type was replaced.
        QTest::newRow("unknown type and priority take the defaults")
            << R"({"actionType":"NOTIFY_ALL","priority":"asap","requiresApproval":true})"
            << R"({"name":"","condition":"","action":"","boundTo":[],"actionType":"NOTIFY","priority":"MEDIUM","requiresApproval":true,"anchorSubjectIds":[],"boundToAddenda":[]})";
        // Numbers are treated differently by field: name 5 becomes "5" and the place 7 becomes
        // "7", but description 3 is dropped. The bare text "s1" is not wrapped into a one-element
        // list; anchorSubjectIds comes out empty.
        QTest::newRow("texts in their text form, wrong kinds dropped, ids kept")
            << R"({"name":5,"condition":"c","action":"a","description":3,"boundTo":["twitter.layer2",7],"anchorSubjectIds":"s1","updatesMandateId":"m1","extendsMandateId":"m2","boundToAddenda":["news"],"actionType":"ALERT"})"
            << R"({"name":"5","condition":"c","action":"a","boundTo":["twitter.layer2","7"],"actionType":"ALERT","priority":"MEDIUM","requiresApproval":true,"anchorSubjectIds":[],"updatesMandateId":"m1","extendsMandateId":"m2","boundToAddenda":["news"]})";
        QTest::newRow("description kept")
            << R"({"description":"d","actionType":"NOTIFY"})"
            << R"({"name":"","condition":"","action":"","description":"d","boundTo":[],"actionType":"NOTIFY","priority":"MEDIUM","requiresApproval":false,"anchorSubjectIds":[],"boundToAddenda":[]})";
    }
    void mandateSpec()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // The temporary from toUtf8() lives until the end of the full expression, so the pointer
        // from constData() stays valid while the JSON is read. Storing that pointer in a variable
        // first would leave it dangling.
        QCOMPARE(dumped(MandateSpec::fromJson(J(in.toUtf8().constData())).toJson()), out);
    }

    void mandateDisposition_data()
    {
        QTest::addColumn<QString>("wire"); // "-" for none
        // Enum values travel as int, in the table and in QCOMPARE, so a failure prints plain
        // numbers.
        QTest::addColumn<int>("disposition");
        QTest::newRow("EXTEND in capitals") << "EXTEND" << int(MandateProposalDisposition::extend);
        QTest::newRow("Update") << "Update" << int(MandateProposalDisposition::update);
        // An unrecognised word gives the same result as no word at all, so a draft then counts as
        // a new rule.
        QTest::newRow("merge is unknown") << "merge" << int(MandateProposalDisposition::create);
        QTest::newRow("none") << "-" << int(MandateProposalDisposition::create);
    }
    void mandateDisposition()
    {
        QFETCH(QString, wire);
        QFETCH(int, disposition);
        const std::optional<QString> text = wire == "-" ? std::nullopt : std::optional<QString>(wire);
        QCOMPARE(int(MandateProposalDisposition::fromWire(text)), disposition);
    }

    // A place is read as pipeline, dot, layer: "twitter.layer2" gives the name "Twitter" and the
    // note "filter out". A layer without a wording of its own is shown as it stands, as with
    // layer7.
    void humanReadablePlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("readable");
        QTest::newRow("filter layer") << "twitter.layer2" << "Twitter (filter out)";
        QTest::newRow("alerts layer") << "news.layer3" << "News (alerts)";
        QTest::newRow("pipeline alone") << "youtube" << "YouTube";
        QTest::newRow("other pipeline and layer") << "reddit.layer7" << "Reddit (layer7)";
        QTest::newRow("any case, further parts ignored") << " LinkedIn.LAYER2.extra " << "LinkedIn (filter out)";
        // With no pipeline before the dot there is nothing to name, so the input comes back
        // untouched, leading blank included.
        QTest::newRow("starting with a dot, as given") << " .layer2" << " .layer2";
        QTest::newRow("blank") << "   " << "";
    }
    void humanReadablePlace()
    {
        QFETCH(QString, place);
        QFETCH(QString, readable);
        QCOMPARE(mandate_text::humanReadableBoundTo(place), readable);
    }

    void actionLabel_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        // The text is cut at ", " to "and notify me when prices drop", then "and " is removed,
        // then the first letter is raised.
        QTest::newRow("first clause, joining word dropped, capitalised")
            << "and notify me when prices drop, then log it" << int(MandateActionType::NOTIFY)
            << "Notify me when prices drop";
        // The first 40 characters end inside "whole", so the cut moves back to the blank before it
        // and leaves 35 characters.
        QTest::newRow("long text cut at the last blank within 40")
            << "send a very detailed message to the whole leadership team about it" << int(MandateActionType::ALERT)
            << "Send a very detailed message to the";
        // With no blank to move back to, the cut falls at exactly 40 characters.
        QTest::newRow("one long word cut at 40")
            << QString(50, QLatin1Char('x')) << int(MandateActionType::ALERT) << QString(40, QLatin1Char('x')).replace(0, 1, "X");
        QTest::newRow("a comma without a blank does not cut")
            << "spend up to 1,000 on ads" << int(MandateActionType::EXECUTE) << "Spend up to 1,000 on ads";
        QTest::newRow("empty action gives the type's label") << "   " << int(MandateActionType::DRAFT) << "Draft a reply";
        // The text is not blank, but the clause before the comma is, so the type's label is used
        // here too.
        QTest::newRow("nothing before the first clause") << ", then log" << int(MandateActionType::ESCALATE)
                                                         << "Escalate to a human";
        // The cut leaves "Or" alone. A joining word is dropped when a blank follows it, so this
        // one stays and the label is not emptied.
        QTest::newRow("semicolon cuts, 'Or' needs a blank") << "Or; else" << int(MandateActionType::NOTIFY) << "Or";
    }
    void actionLabel()
    {
        QFETCH(QString, action);
        QFETCH(int, type);
        QFETCH(QString, label);
        QCOMPARE(mandate_text::deriveActionLabel(action, static_cast<MandateActionType::Value>(type)), label);
    }

    void extendSentence_data()
    {
        QTest::addColumn<QString>("name"); // "-" for none
        QTest::addColumn<QStringList>("addenda");
        QTest::addColumn<QString>("sentence");
        // Qt Test turns narrow literals into QString as UTF-8, so the dash in these sentences
        // relies on the source being compiled as UTF-8.
        QTest::newRow("no name, no addenda") << "-" << QStringList{}
                                             << "I'm extending this rule — adding a new channel.";
        QTest::newRow("blank name, one place") << "  " << QStringList{"news.layer3"}
                                               << "I'm extending this rule — adding News (alerts).";
        // The name is trimmed before it is quoted. The blank place is removed before joining,
        // otherwise the commas and the final "and" would be placed for four items instead of
        // three.
        QTest::newRow("three places, a blank one left out")
            << " Press rule " << QStringList{"twitter.layer2", " ", "news", "youtube"}
            << "I'm extending \"Press rule\" — adding Twitter (filter out), News and YouTube.";
        QTest::newRow("two places") << "R" << QStringList{"news", "youtube"} << "I'm extending \"R\" — adding News and YouTube.";
    }
    void extendSentence()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, addenda);
        QFETCH(QString, sentence);
        const std::optional<QString> ruleName = name == "-" ? std::nullopt : std::optional<QString>(name);
        QCOMPARE(mandate_text::extendSentence(ruleName, addenda), sentence);
    }

    void widgetSpec_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty: the subject pulse, no size")
            << R"({})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":""})";
        // The order is truncated, not rounded: 2.7 gives 2. Sizes are written in lower case,
        // unlike mandate types and priorities, which are written in capitals.
        QTest::newRow("blank shape, size in capitals, order cut")
            << R"({"shapeId":"  ","subjectId":"s1","size":"LARGE","order":2.7,"updatesWidgetId":"w1"})"
            << R"({"shapeId":"generic.subject-pulse","subjectId":"s1","synthesisFocus":"","actionPolicy":"","size":"large","order":2,"updatesWidgetId":"w1"})";
        // An unknown size has no default and its key disappears. The order "3" is not converted to
        // a number, although the number 4 is converted to text for synthesisFocus.
        QTest::newRow("unknown size and a text order dropped, a number focus kept as its text")
            << R"({"shapeId":"common.competitors","size":"huge","order":"3","synthesisFocus":4})"
            << R"({"shapeId":"common.competitors","subjectId":"","synthesisFocus":"4","actionPolicy":""})";
    }
    void widgetSpec()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(dumped(WidgetSpec::fromJson(J(in.toUtf8().constData())).toJson()), out);
    }

    void playbookSpec_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty: a business preference") << R"({})" << R"({"content":"","scope":"playbook:business"})";
        // A scope that differs in case alone is unknown and becomes playbook:business, whereas
        // mandate action types are matched in any case.
        QTest::newRow("scope compared exactly") << R"({"content":7,"scope":"playbook:Temporary"})"
                                                << R"({"content":"7","scope":"playbook:business"})";
        // The end time is parsed and written again, so 00:00:00Z gains milliseconds as
        // 00:00:00.000Z. The empty "from" is left out without discarding the rest of validity.
        QTest::newRow("empty texts are left out, validity kept")
            << R"({"content":"c","scope":"playbook:temporary","subjectId":"","customTag":"","updatesNoteId":"n1","validity":{"from":"","until":"2026-02-09T00:00:00Z"}})"
            << R"({"content":"c","scope":"playbook:temporary","validity":{"until":"2026-02-09T00:00:00.000Z"},"updatesNoteId":"n1"})";
        QTest::newRow("validity that is no object is none")
            << R"({"scope":"playbook:custom","customTag":"vip","validity":"soon","mergesIntoNoteId":"n2"})"
            << R"({"content":"","scope":"playbook:custom","customTag":"vip","mergesIntoNoteId":"n2"})";
    }
    void playbookSpec()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(dumped(PlaybookSpec::fromJson(J(in.toUtf8().constData())).toJson()), out);
    }

    void dispositions()
    {
        // Capitals make this playbook word unknown, so it falls back to create; the widget check
        // at the end accepts UPDATE in capitals.
        QCOMPARE(int(PlaybookProposalDisposition::fromWire(QStringLiteral("Merge-Into-Existing"))),
                 int(PlaybookProposalDisposition::create));
        QCOMPARE(int(PlaybookProposalDisposition::fromWire(QStringLiteral("conflicts-with-existing"))),
                 int(PlaybookProposalDisposition::conflictsWithExisting));
        QCOMPARE(int(SubjectProposalDisposition::fromWire(QStringLiteral("MatchExisting"))),
                 int(SubjectProposalDisposition::matchExisting));
        // The beginning of a known word is not enough; the whole word has to match.
        QCOMPARE(int(SubjectProposalDisposition::fromWire(QStringLiteral("match"))), int(SubjectProposalDisposition::create));
        QCOMPARE(int(WidgetProposalDisposition::fromWire(QStringLiteral("UPDATE"))), int(WidgetProposalDisposition::update));
    }
};
// The class is declared in a .cpp, so the moc output has to be included after it; without that
// include the meta-object code behind Q_OBJECT would not be linked.
MORVANE_TEST(EditableRecordsTest)

#include "editable_records_tests.moc"
