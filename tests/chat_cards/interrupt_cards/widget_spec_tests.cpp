// The spec of a proposed dashboard widget: its reader's defaults and strict keys, its writer as
// exact text, copyWith, and the size and disposition words.

#include "features/chat_cards/interrupt_card/widget_spec.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include <QTest>

// Text goes in through fromJson and is compared as text after toJson, so a change in key order or
// in which keys are left out breaks a row. copyWith and the word lookups are tested apart from the
// reader.
class WidgetSpecTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readAndWrite_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out"); // "fails" when the read throws json::TypeError
        // Shape, subject, focus and policy are written even when nothing was sent. Size, order and
        // updatesWidgetId are optional and stay out.
        QTest::newRow("no keys: four keys back")
            << R"({})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":""})";
        // Gives the same text as {}: a null is neither written back nor treated as a wrong kind.
        QTest::newRow("nulls are missing")
            << R"({"shapeId":null,"subjectId":null,"size":null,"order":null,"updatesWidgetId":null})"
            << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":""})";
        QTest::newRow("a shape of spaces is the subject pulse")
            << R"({"shapeId":"   "})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":""})";
        // Spaces are ignored only to decide whether the shape is blank, as in the row above. A
        // shape that has other characters is not trimmed.
        QTest::newRow("a shape is kept as sent, leading space and all")
            << R"({"shapeId":" common.competitors"})" << R"({"shapeId":" common.competitors","subjectId":"","synthesisFocus":"","actionPolicy":""})";
        QTest::newRow("\"Large\" is large, written lower-case")
            << R"({"size":"Large"})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":"","size":"large"})";
        // An unknown size word is dropped quietly, while a size that isn't text at all throws, as
        // the row with the number 2 shows.
        QTest::newRow("a size that names none is left out")
            << R"({"size":"huge"})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":""})";
        QTest::newRow("order 2.9 is 2")
            << R"({"order":2.9})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":"","order":2})";
        // The fraction is cut toward zero. Rounding down would give -3 here.
        QTest::newRow("order -2.9 is -2")
            << R"({"order":-2.9})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":"","order":-2})";
        // Unlike shapeId and size, an order of the wrong kind does not throw; it is treated as
        // missing.
        QTest::newRow("order as the text 2 is none")
            << R"({"order":"2"})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":""})";
        // These three keys accept other kinds and store their text form: 42 as "42", 1.5 as "1.5"
        // and true as "true".
        QTest::newRow("subject, focus and policy take any value's text")
            << R"({"actionPolicy":true,"synthesisFocus":1.5,"subjectId":42})"
            << R"({"shapeId":"generic.subject-pulse","subjectId":"42","synthesisFocus":"1.5","actionPolicy":"true"})";
        // The input lists the keys in reverse, so the output order can come only from the writer.
        // The unknown key "extra" is not carried along.
        QTest::newRow("every key, written in the fixed order")
            << R"({"updatesWidgetId":"w-7","order":3,"size":"medium","actionPolicy":"advise only","synthesisFocus":"late orders","subjectId":"sub-1","shapeId":"retail.floor-pulse","extra":1})"
            << R"({"shapeId":"retail.floor-pulse","subjectId":"sub-1","synthesisFocus":"late orders","actionPolicy":"advise only","size":"medium","order":3,"updatesWidgetId":"w-7"})";
        // Empty and missing differ for this key: "" is written back, whereas a null leaves it out.
        QTest::newRow("an empty updated widget id is kept")
            << R"({"updatesWidgetId":""})" << R"({"shapeId":"generic.subject-pulse","subjectId":"","synthesisFocus":"","actionPolicy":"","updatesWidgetId":""})";
        QTest::newRow("a number shape fails") << R"({"shapeId":5})" << "fails";
        QTest::newRow("a number size fails") << R"({"size":2})" << "fails";
        QTest::newRow("a number updated widget fails") << R"({"updatesWidgetId":9})" << "fails";
    }
    void readAndWrite()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        const Json obj = J(in.toUtf8().constData());
        QString written;
        try {
            written = dumped(WidgetSpec::fromJson(obj).toJson());
        } catch (const json::TypeError&) {
            // Written JSON starts with a brace, so this word can't be mistaken for a successful
            // result.
            written = QStringLiteral("fails");
        }
        QCOMPARE(written, out);
    }

    void copyWith()
    {
        // All seven keys are set to something other than their defaults, so a field lost in
        // copying would show in the text.
        const WidgetSpec spec = WidgetSpec::fromJson(
            J(R"({"shapeId":"common.competitors","subjectId":"s","synthesisFocus":"pricing","actionPolicy":"ask","size":"small","order":1,"updatesWidgetId":"w"})"));

        // Only the size given: focus and policy stay.
        const WidgetSpec larger = spec.copyWith({.size = WidgetSize::large});
        QCOMPARE(dumped(larger.toJson()),
                 QStringLiteral(R"({"shapeId":"common.competitors","subjectId":"s","synthesisFocus":"pricing","actionPolicy":"ask","size":"large","order":1,"updatesWidgetId":"w"})"));

        // An empty focus is a value; nothing given changes nothing.
        QCOMPARE(dumped(spec.copyWith({.synthesisFocus = QString(), .actionPolicy = QStringLiteral("act")}).toJson()),
                 QStringLiteral(R"({"shapeId":"common.competitors","subjectId":"s","synthesisFocus":"","actionPolicy":"act","size":"small","order":1,"updatesWidgetId":"w"})"));
        // Empty braces name no field at all, so the copy must equal its source.
        QVERIFY(spec.copyWith({}) == spec);
        QCOMPARE(spec.synthesisFocus, QStringLiteral("pricing")); // the original is untouched
    }

    void words_data()
    {
        QTest::addColumn<QString>("text"); // "-" for no text
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("disposition");
        QTest::newRow("no text") << "-" << "none" << "WidgetProposalDisposition.create";
        QTest::newRow("empty") << "" << "none" << "WidgetProposalDisposition.create";
        QTest::newRow("UPDATE") << "UPDATE" << "none" << "WidgetProposalDisposition.update";
        // The words are matched without regard to case but are not trimmed. A text that isn't
        // exactly the update word means create.
        QTest::newRow("update with spaces is no update") << " update" << "none" << "WidgetProposalDisposition.create";
        QTest::newRow("MEDIUM") << "MEDIUM" << "medium" << "WidgetProposalDisposition.create";
        QTest::newRow("small") << "small" << "small" << "WidgetProposalDisposition.create";
        // Only a letter whose lower-case form is the word's counts (the long s folds to s
        // under a case-insensitive compare, but does not lower-case to it).
        QTest::newRow("a look-alike letter") << QStringLiteral("\u017Fmall") << "none" << "WidgetProposalDisposition.create";
    }
    void words()
    {
        QFETCH(QString, text);
        // "-" becomes an empty optional, so the table can test a missing text separately from an
        // empty one.
        const std::optional<QString> word = text == "-" ? std::nullopt : std::optional<QString>(text);
        const std::optional<WidgetSize> size = WidgetSize::fromWire(word);
        // QTEST finds the expected value by column name in the current row, which is why size and
        // disposition are not fetched above.
        QTEST(size ? size->wire() : QStringLiteral("none"), "size");
        QTEST(WidgetProposalDisposition::fromWire(word).toString(), "disposition");
    }
};
MORVANE_TEST(WidgetSpecTest)

#include "widget_spec_tests.moc"
