/*
 * Takes the records behind proposal cards from JSON text through their readers, and compares what
 * comes out: the JSON they write back, or the strings a batch row shows. A slot with a matching
 * _data slot runs once for each row of that table and fetches the columns by name; the others run
 * once. The round trips compare the whole dumped text, so key order, filled-in defaults and
 * left-out keys all count. The number and cadence slots feed the text helpers directly. No slot
 * leaves state for another, so they can run in any order.
 */
#include "support/json_literal.h"
#include "support/test_main.h"

#include "models/proposals/goal_spec.h"
#include "models/proposals/input_stream_spec.h"
#include "features/chat_cards/interrupt_card/batch_rows.h"
#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

#include <QTest>

class ProposalRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goalSpecRoundTrip_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Two kinds of missing key are told apart here: most come back with a default, such as
        // "higher_is_better", while metricUnit, targetDescription and targetValue stay out of the
        // output altogether.
        QTest::newRow("defaults")
            << R"({"name":"Eggs"})"
            << R"({"name":"Eggs","anchorSubjectId":"","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","horizonKind":"ongoing","derivation":{}})";
        // One row covers several conversions: the number 7 becomes the text "7", case and hyphens
        // are ignored in the enum words, 168 is written as 168.0 because the target is a floating
        // value, and a derivation that is a list falls back to {}.
        QTest::newRow("empty unit and description are left out, aliases read")
            << R"({"name":"A","anchorSubjectId":7,"metricUnit":"","targetDescription":"","metricDirection":"Lower-Is-Better","horizonKind":"lifespan-of-anchor","targetValue":168,"derivation":[1]})"
            << R"({"name":"A","anchorSubjectId":"7","touches":[],"metricName":"","metricDirection":"lower_is_better","targetKind":"numeric","targetValue":168.0,"horizonKind":"lifespan_of_anchor","derivation":{}})";
    }
    void goalSpecRoundTrip()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // The byte array made by toUtf8 lives until the end of the full expression, so the pointer
        // from constData is still valid while J reads it.
        QCOMPARE(dumped(GoalSpec::fromJson(J(in.toUtf8().constData())).toJson()), out);
    }

    // The reader is not lenient everywhere. anchorSubjectId turns a number into text, but a target
    // value sent as text and a unit sent as a number both throw instead of being converted or
    // dropped.
    void goalSpecRefusesWrongKinds()
    {
        QVERIFY_THROWS_EXCEPTION(json::TypeError, GoalSpec::fromJson(J(R"({"targetValue":"12"})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, GoalSpec::fromJson(J(R"({"metricUnit":3})")));
    }

    void inputStreamSpec_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // A record with just a name reads as a polled webhook_generic stream. Source and tags are
        // written even when empty; cadenceMinutes, webhookMode and subjectId appear only when they
        // were given.
        QTest::newRow("name only")
            << R"({"name":"N"})" << R"({"name":"N","provider":"webhook_generic","source":"","kind":"POLL","tags":[]})";
        // "Twitter" differs from the known word "twitter" in its capital, so the provider falls
        // back to webhook_generic, whereas "Webhook" is accepted as WEBHOOK. The cadence 30.9
        // loses its fraction and becomes 30, and "batched" is an alias written back as AGGREGATED.
        QTest::newRow("provider matched with case, kind without, fraction cut")
            << R"({"name":"N","provider":"Twitter","kind":"Webhook","cadenceMinutes":30.9,"webhookMode":"batched"})"
            << R"({"name":"N","provider":"webhook_generic","source":"","kind":"WEBHOOK","cadenceMinutes":30,"webhookMode":"AGGREGATED","tags":[]})";
        // An explicit null counts as no mode, so the key is not written back as null. The tag 2 is
        // kept as the text "2" rather than dropped.
        QTest::newRow("null mode stays absent")
            << R"({"name":"N","provider":"meta_ads","webhookMode":null,"subjectId":"s1","tags":["a",2]})"
            << R"({"name":"N","provider":"meta_ads","source":"","kind":"POLL","subjectId":"s1","tags":["a","2"]})";
    }
    void inputStreamSpec()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(dumped(InputStreamSpec::fromJson(J(in.toUtf8().constData())).toJson()), out);
    }

    void describeWithCadence_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cadence"); // -1: none
        QTest::addColumn<QString>("text");
        QTest::newRow("hour") << int(InputStreamKind::poll) << 60 << "Check every hour";
        QTest::newRow("day") << int(InputStreamKind::poll) << 1440 << "Check every day";
        // A larger unit is used only when it divides evenly: 90 minutes is one and a half hours
        // and stays in minutes, 360 / 60 gives 6 hours, and 2880 / 1440 gives 2 days. Exactly one
        // hour or one day drops the number.
        QTest::newRow("minutes") << int(InputStreamKind::poll) << 90 << "Check every 90 min";
        QTest::newRow("hours") << int(InputStreamKind::poll) << 360 << "Check every 6 hours";
        QTest::newRow("days") << int(InputStreamKind::poll) << 2880 << "Check every 2 days";
        QTest::newRow("zero") << int(InputStreamKind::poll) << 0 << "Check every 0 days";
        QTest::newRow("none") << int(InputStreamKind::poll) << -1 << "Check on a cadence";
        // The cadence matters to the poll kind alone; a webhook given 60 still reads as a push.
        QTest::newRow("webhook ignores cadence") << int(InputStreamKind::webhook) << 60 << "Push when ready";
        QTest::newRow("manual") << int(InputStreamKind::manual) << -1 << "When you upload";
    }
    void describeWithCadence()
    {
        QFETCH(int, kind);
        QFETCH(int, cadence);
        QFETCH(QString, text);
        // The table stores the kind as a plain int, so it has to be cast back to the enum before
        // the wrapper can be built.
        const InputStreamKind k(static_cast<InputStreamKind::Value>(kind));
        // Any negative number stands for a missing cadence. Zero is passed on as a real value,
        // which keeps the "zero" and "none" rows apart.
        QCOMPARE(k.describeWithCadence(cadence < 0 ? std::nullopt : std::optional<int>(cadence)), text);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << "1,000" << true << 1000.0;
        // Outer spaces, a sign, repeated groups and a fraction are accepted together: "
        // -1,234,567.5 " reads as -1234567.5.
        QTest::newRow("grouped fraction") << " -1,234,567.5 " << true << -1234567.5;
        QTest::newRow("exponent") << "2.5e3" << true << 2500.0;
        // Commas are not simply stripped. The group after a comma needs three digits, so "10,00"
        // is refused instead of being read as 1000.
        QTest::newRow("misplaced comma") << "10,00" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("hex is no decimal") << "0x10" << false << 0.0;
        // 1e999 lies beyond the range of a double, and the parser answers with no value rather
        // than infinity.
        QTest::newRow("infinite") << "1e999" << false << 0.0;
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const std::optional<double> parsed = proposal_text::parseDecimal(text);
        QCOMPARE(parsed.has_value(), reads);
        // The value column is a filler in rows that don't read. Dereferencing an empty optional is
        // undefined, so the comparison runs only after the check above has shown that a number is
        // there.
        if (reads) QCOMPARE(*parsed, value);
    }

    void writtenNumbers()
    {
        // The two writers treat whole numbers differently: the editable form keeps a decimal, 168
        // as "168.0", while the grouped form drops it and adds commas, 1234567 as "1,234,567".
        QCOMPARE(proposal_text::editableNumber(168), QStringLiteral("168.0"));
        QCOMPARE(proposal_text::editableNumber(12.5), QStringLiteral("12.5"));
        QCOMPARE(proposal_text::groupedNumber(1234567), QStringLiteral("1,234,567"));
        // The sign is not counted as a digit when grouping, so -1500 gets a single comma after the
        // 1.
        QCOMPARE(proposal_text::groupedNumber(-1500), QStringLiteral("-1,500"));
        QCOMPARE(proposal_text::groupedNumber(12.5), QStringLiteral("12.5"));
        QCOMPARE(proposal_text::groupedNumber(999), QStringLiteral("999"));
    }

    void batchRowTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("details");
        // Two briefs on either side of the length limit: 80 characters are shown whole, 81 are
        // cut.
        const QString brief80(80, QLatin1Char('b'));
        const QString brief81(81, QLatin1Char('b'));
        // The source is trimmed before it is joined to the provider label, so " @acme " shows as
        // "@acme". The cadence phrase is the one tested in describeWithCadence, for 60 minutes.
        QTest::newRow("stream with source")
            << "stream" << R"({"spec":{"name":"Acme","provider":"twitter","source":" @acme ","kind":"POLL","cadenceMinutes":60}})"
            << "Acme" << "" << "Twitter · @acme — Check every hour" << QStringList();
        // Without a source its separator goes too, and the missing provider takes the default,
        // whose label is "Webhook".
        QTest::newRow("stream without source")
            << "stream" << R"({"spec":{"name":"Hook","kind":"WEBHOOK"}})" << "Hook" << "" << "Webhook — Push when ready"
            << QStringList();
        // Aliases are joined into the description. A canonical id of spaces counts as none, so
        // there is no "matched" detail line, in contrast to the next row.
        QTest::newRow("subject with aliases and blank canonical id")
            << "subject" << R"({"spec":{"name":"Ada","category":"person","aliases":["A. L.","Countess"],"canonicalId":"  "}})"
            << "Ada" << "Person" << "A. L. · Countess" << QStringList();
        QTest::newRow("subject matched")
            << "subject" << R"({"spec":{"name":"Acme","category":"MEDIA_OUTLET","canonicalId":"q42"}})" << "Acme"
            << "Publication" << "" << QStringList{"matched: q42"};
        // The existing routine's name is blank, so the title falls back to the name in the spec.
        // The cadence label is shown as the description, not the cron text.
        QTest::newRow("routine adjustment")
            << "routine" << R"({"proposalIndexId":"1","disposition":"adjust-existing","existingRoutineName":"  ","spec":{"name":"Weekly","action":"a","clockCron":"0 9 * * 1","cadenceLabel":"Mondays"}})"
            << "Adjusting: Weekly" << "Adjustment" << "Mondays" << QStringList();
        // A step count, singular for one, takes the place of the description "d"; the next row
        // shows that the description returns when there are no steps.
        QTest::newRow("sequence of one step")
            << "sequence" << R"({"proposalIndexId":"1","spec":{"name":"Follow","description":"d","steps":[{}]}})" << "Follow"
            << "" << "1 step" << QStringList();
        QTest::newRow("sequence without steps")
            << "sequence" << R"({"proposalIndexId":"1","spec":{"name":"Follow","description":"d"}})" << "Follow" << ""
            << "d" << QStringList();
        QTest::newRow("project brief of 80")
            << "project" << QStringLiteral(R"({"proposalIndexId":"1","spec":{"name":"P","brief":"%1"}})").arg(brief80) << "P"
            << "" << brief80 << QStringList();
        // The cut text keeps 77 letters and adds three dots, so the result is again 80 characters
        // long.
        QTest::newRow("project brief of 81")
            << "project" << QStringLiteral(R"({"proposalIndexId":"1","spec":{"name":"P","brief":"%1"}})").arg(brief81) << "P"
            << "" << QString(77, QLatin1Char('b')) + "..." << QStringList();
    }
    void batchRowTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, badge);
        QFETCH(QString, description);
        QFETCH(QStringList, details);
        const Json obj = J(item.toUtf8().constData());
        BatchProposalRow row;
        // The reader's result is dereferenced unchecked, here and in the branches below, so an
        // item in the table must be complete enough for its reader to accept it.
        if (kind == "stream") row = batch_rows::forStream(*InputStreamEnvelope::fromJson(obj));
        if (kind == "subject") row = batch_rows::forSubject(*SubjectEnvelope::fromJson(obj));
        if (kind == "routine") row = batch_rows::forRoutine(*RoutineProposalPayloadV1::fromJson(obj));
        if (kind == "sequence") row = batch_rows::forSequence(*SequenceProposalPayloadV1::fromJson(obj));
        if (kind == "project") row = batch_rows::forProject(*ProjectProposalPayloadV1::fromJson(obj));
        QCOMPARE(row.title, title);
        // A missing badge and an empty one compare equal here, which lets the table write "" for
        // both; the description is treated the same way.
        QCOMPARE(row.badge.value_or(QString()), badge);
        QCOMPARE(row.description.value_or(QString()), description);
        QCOMPARE(row.detailLines, details);
    }

    void routineHeading()
    {
        // Builds the smallest routine these tests need, with the cron text as the one part that
        // varies.
        auto routine = [](const char* cron) {
            return *RoutineProposalPayloadV1::fromJson(
                J(QStringLiteral(R"({"proposalIndexId":"1","spec":{"name":"n","action":"a","clockCron":"%1"}})")
                      .arg(QLatin1String(cron))
                      .toUtf8()
                      .constData()));
        };
        // "0 0 1 1 *" fires on 1 January, a calendar date, and two of those give the heading about
        // dates. Swapping one for "0 9 * * 1", each Monday at nine, is enough to change it to the
        // heading about check-ins.
        QCOMPARE(batch_rows::routineHeading({routine("0 0 1 1 *"), routine("0 0 1 1 *")}),
                 QStringLiteral("Dates I'll keep an eye on"));
        QCOMPARE(batch_rows::routineHeading({routine("0 0 1 1 *"), routine("0 9 * * 1")}),
                 QStringLiteral("Check-ins I'd schedule"));
    }
};
MORVANE_TEST(ProposalRecordsTest)

#include "proposal_records_tests.moc"
