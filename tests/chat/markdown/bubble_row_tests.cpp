/*
 * Checks the decisions behind one chat row: its kind, its margins, whether it may be edited, its
 * time label and its empty state. Each test fills a BubbleMessageInput by hand, with a
 * BubbleHostState where the surroundings matter, and compares what a free function returns.
 * Table-driven tests come in pairs: the slot ending in _data declares typed columns and rows, and
 * Qt Test then runs the slot of the same name once per row, where QFETCH reads the columns by name
 * and type.
 */
#include "support/test_main.h"
#include "features/chat/bubble_row.h"

#include <QTest>

// addColumn and QFETCH look the struct up by its metatype, so this stands before the class that
// uses it.
Q_DECLARE_METATYPE(BubbleMessageInput)

class BubbleRowTest : public QObject {
    Q_OBJECT
private slots:
    void rowDecision_data() {
        QTest::addColumn<BubbleMessageInput>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withReasoning");
        // Builds an assistant message with fixed id and content, so the rows differ in type,
        // metadata and the two flags. Rows that need another role or flag change the returned
        // copy.
        auto msg = [](QString type, QVariantMap md, bool reasoning = false, bool multi = false) {
            BubbleMessageInput m;
            m.id = QStringLiteral("m1");
            m.role = QStringLiteral("assistant");
            m.content = QStringLiteral("Pick one");
            m.messageType = type;
            m.metadata = md;
            m.hasReasoning = reasoning;
            m.multiItem = multi;
            return m;
        };
        const QVariantMap resolved{{"type", "interrupt"}, {"interruptStatus", "EXPIRED"}};
        // The metadata alone selects the bar: messageType is left null here.
        QTest::newRow("resolved bar without messageType") << msg({}, resolved) << int(BubbleRowDecision::resolvedBar) << false;
        QTest::newRow("pending status stays a card")
            << msg("interrupt", {{"type", "interrupt"}, {"interruptStatus", "PENDING"}}) << int(BubbleRowDecision::interruptCard) << false;
        // multiItem decides the kind with no metadata at all, and the reasoning flag passes
        // through.
        QTest::newRow("multi-item card") << msg("interrupt", {}, true, true) << int(BubbleRowDecision::multiItemCard) << true;
        QTest::newRow("unknown kind is none") << msg("interrupt", {{"payloadKind", ""}}, false) << int(BubbleRowDecision::interruptCard) << false;
        // The message does have reasoning, so the expected false shows the card dropping the box,
        // not a lack of anything to show.
        QTest::newRow("question card, no reasoning box")
            << msg("interrupt", {{"payloadKind", "question-card-v1"}}, true) << int(BubbleRowDecision::questionCard) << false;
        QTest::newRow("strategy draft, no reasoning box")
            << msg("interrupt", {{"payloadKind", "strategy-draft-v2"}}, true) << int(BubbleRowDecision::strategyDraftCard) << false;
        // Same flag as the question and strategy rows, but a payloadKind without a card of its own
        // keeps its reasoning.
        QTest::newRow("other kind with reasoning")
            << msg("interrupt", {{"payloadKind", "approval-v1"}}, true) << int(BubbleRowDecision::hitlCard) << true;
        BubbleMessageInput progress = msg({}, {});
        progress.isProgress = true;
        QTest::newRow("progress takes no space") << progress << int(BubbleRowDecision::nothing) << false;
        // A user message normally has its own layout; the relevanceScore key moves it to the
        // assistant kind.
        BubbleMessageInput cardUser = msg({}, {{"relevanceScore", 0.8}});
        cardUser.role = QStringLiteral("user");
        QTest::newRow("user with card key is full width") << cardUser << int(BubbleRowDecision::assistant) << false;
    }
    void rowDecision() {
        QFETCH(BubbleMessageInput, message);
        QFETCH(int, kind);
        QFETCH(bool, withReasoning);
        // Index 1 of 3 is neither first nor last, so the edge margins play no part.
        const BubbleRowDecision d = decideBubbleRow(message, 1, 3);
        QCOMPARE(int(d.kind), kind);
        QCOMPARE(d.withReasoning, withReasoning);
        // An assistant row in this position would otherwise get a bottom margin of 16, so the zero
        // margins have to come from the nothing kind.
        if (kind == BubbleRowDecision::nothing) QCOMPARE(d.spacing, QMarginsF());
    }

    // QMarginsF takes left, top, right, bottom. Being first changes the top margin and being last
    // the bottom one.
    void spacing_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("total");
        QTest::addColumn<QMarginsF>("spacing");
        QTest::newRow("user, first") << "user" << 0 << 3 << QMarginsF(48, 8, 16, 24);
        QTest::newRow("user, middle") << "user" << 1 << 3 << QMarginsF(48, 24, 16, 24);
        QTest::newRow("assistant, middle") << "assistant" << 1 << 3 << QMarginsF(0, 0, 0, 16);
        QTest::newRow("assistant, last") << "assistant" << 2 << 3 << QMarginsF(0, 0, 0, 20);
        // One message is both first and last: top 8 from the first rule, bottom 20 from the last.
        QTest::newRow("only message") << "assistant" << 0 << 1 << QMarginsF(0, 8, 0, 20);
    }
    void spacing() {
        QFETCH(QString, role);
        QFETCH(int, index);
        QFETCH(int, total);
        QFETCH(QMarginsF, spacing);
        BubbleMessageInput m;
        m.role = role;
        QCOMPARE(decideBubbleRow(m, index, total).spacing, spacing);
    }

    // Each refused row differs from "editable" in a single column, so it proves that one condition
    // blocks editing by itself.
    void canEdit_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("metaRole");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("editable") << "m1" << "hi" << "user" << false << true;
        QTest::newRow("temporary") << "temp-1" << "hi" << "user" << false << false;
        QTest::newRow("blank") << "m1" << "  " << "user" << false << false;
        QTest::newRow("no role") << "m1" << "hi" << "" << false << false;
        QTest::newRow("controller busy") << "m1" << "hi" << "user" << true << false;
    }
    void canEdit() {
        QFETCH(QString, id);
        QFETCH(QString, content);
        QFETCH(QString, metaRole);
        QFETCH(bool, busy);
        QFETCH(bool, canEdit);
        BubbleMessageInput m;
        m.id = id;
        m.role = QStringLiteral("user");
        m.content = content;
        // The message's own role stays "user" throughout; the "no role" row leaves the metadata
        // key out.
        if (!metaRole.isEmpty()) m.metadata.insert(QStringLiteral("role"), metaRole);
        BubbleHostState host;
        // busy is tried as streaming alone, then as sending alone, so either flag must be enough
        // to block editing.
        host.streaming = busy;
        QCOMPARE(bubbleCanEdit(m, host), canEdit);
        host.streaming = false;
        host.sending = busy;
        QCOMPARE(bubbleCanEdit(m, host), canEdit);
    }

    void timeLabel() {
        BubbleMessageInput m;
        m.createdAt = QDateTime(QDate(2026, 3, 1), QTime(15, 7), Qt::LocalTime);
        m.senderName = QStringLiteral(" Ana ");
        m.sentBy = QStringLiteral("u2");
        BubbleHostState host;
        host.currentUserId = QStringLiteral("u1");
        QCOMPARE(bubbleUserTimeLabel(m, host), QStringLiteral("Ana · 3:07 PM"));
        // The name is shown while sentBy (u2) differs from the current user; once they match, the
        // time stands alone.
        host.currentUserId = QStringLiteral("u2");
        QCOMPARE(bubbleUserTimeLabel(m, host), QStringLiteral("3:07 PM"));
    }

    void emptyPlaceholderAndStatus() {
        BubbleMessageInput m;
        m.role = QStringLiteral("assistant");
        m.pending = true;
        // A status text flips both answers: the row stops counting as empty and the reasoning area
        // appears.
        QVERIFY(bubbleContentIsEmpty(m, {}));
        QVERIFY(!bubbleContentIsEmpty(m, QStringLiteral("Searching")));
        QVERIFY(bubbleShowsReasoning(m, QStringLiteral("Searching")));
        QVERIFY(!bubbleShowsReasoning(m, {}));
    }
};

MORVANE_TEST(BubbleRowTest)
#include "bubble_row_tests.moc"
