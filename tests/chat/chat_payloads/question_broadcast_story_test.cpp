/*
 * Feeds small JSON texts to payload readers and checks what comes back, mostly by flattening it to
 * one line of text. In the table-driven tests a _data slot fills the input and expected columns,
 * and the slot of the same name runs once per row. An expected "nothing" stands for a reader that
 * returned an empty optional, and "TypeError" for one that threw. The remaining slots check single
 * calls directly. The .moc include must stay below the classes, because the generated code needs
 * their definitions.
 */
#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"
#include "payload_test_util.h"
#include "support/test_main.h"

#include <QtTest>

using OptText = std::optional<QString>;

class QuestionCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A wrong type is handled by field: a flag that is no bool reads as false and options that are
    // no list read as empty, while question, minSelections or an option's value of the wrong type
    // throws.
    void reads_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Option b has no label and 7 is no object, so both are dropped while a and c keep their
        // order. The fraction in minSelections is cut off, 1.5 to 1, which gives the range 1..2.
        QTest::newRow("multi select")
            << R"({"question":"Which?","kind":"multi_select","options":[{"value":"a","label":"A","description":"first"},{"value":"b"},7,{"value":"c","label":"C"}],"minSelections":1.5,"maxSelections":2,"allowFreeText":true,"allowEmpty":false})"
            << "Which? multi_select [a=A(first),c=C(-)] 1..2 free=1 empty=0";
        // A bound that was not sent prints as "-", so "-..-" differs from a range starting at 0.
        QTest::newRow("defaults") << R"({"question":"Sure?","kind":"confirmation"})"
                                  << "Sure? confirmation [] -..- free=0 empty=0";
        // Neither the text "true" nor the number 1 is converted; both flags end up false without
        // an error.
        QTest::newRow("flags given as text") << R"({"question":"Q","kind":"prose","allowFreeText":"true","allowEmpty":1})"
                                             << "Q prose [] -..- free=0 empty=0";
        QTest::newRow("options not a list") << R"({"question":"Q","kind":"radio","options":{"value":"a","label":"A"}})"
                                            << "Q radio [] -..- free=0 empty=0";
        // The kind must match its wire spelling exactly. There is no fallback kind, so a near miss
        // such as multiSelect loses the whole card.
        QTest::newRow("camel-case kind") << R"({"question":"Q","kind":"multiSelect"})" << "nothing";
        QTest::newRow("dashed kind") << R"({"question":"Q","kind":"multi-select"})" << "nothing";
        QTest::newRow("no kind") << R"({"question":"Q"})" << "nothing";
        QTest::newRow("no question") << R"({"kind":"radio"})" << "nothing";
        // A missing question gives an empty optional but a mistyped one throws, so a caller has
        // two failures to handle.
        QTest::newRow("number for question") << R"({"question":1,"kind":"radio"})" << "TypeError";
        QTest::newRow("text for minSelections") << R"({"question":"Q","kind":"radio","minSelections":"1"})" << "TypeError";
        // An error inside one option ends the whole read, unlike an option without a label, which
        // is just skipped.
        QTest::newRow("number for an option value")
            << R"({"question":"Q","kind":"radio","options":[{"value":1,"label":"One"}]})" << "TypeError";
    }
    void reads()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The bytes from toUtf8 live only until the end of this statement, so the parsed value
        // must not point into them.
        const Json value = doc(input.toUtf8().constData());
        auto show = [](const QuestionCardPayloadV1& q) {
            QStringList options;
            for (const auto& o : q.options) options << o.value + "=" + o.label + "(" + opt(o.description) + ")";
            // The first arg call fills %1 to %5 in one pass. Each later call takes the lowest
            // marker left, so the order of the last two decides which flag lands in free= and
            // which in empty=.
            return QStringLiteral("%1 %2 [%3] %4..%5 free=%6 empty=%7")
                .arg(q.question, q.kind.wire(), options.join(','), opt(q.minSelections), opt(q.maxSelections))
                .arg(int(q.allowFreeText))
                .arg(int(q.allowEmpty));
        };
        // The reader is called inside a lambda so that outcome can turn a throw into text; called
        // beforehand, it would throw out of the slot.
        QCOMPARE(outcome([&] { return QuestionCardPayloadV1::fromJson(value); }, show), expected);
    }

    void plainOptionIsLabelledWithItsValue()
    {
        const auto option = QuestionCardOption::plain(QStringLiteral("weekly"));
        QCOMPARE(option.label, QStringLiteral("weekly"));
        QVERIFY(!option.description);
    }

    // This reader returns a plain object rather than an optional, so even empty input gives a
    // result whose members can be read at once.
    void resolutionPayload()
    {
        const auto answered = QuestionCardResolutionPayload::fromJson(
            doc(R"({"selectedValues":["a",2,"b"],"freeText":"","confirmed":false})"));
        // The number 2 is skipped, not turned into "2".
        QCOMPARE(answered.selectedValues, (QStringList{"a", "b"}));
        // An empty text still counts as an answer: the optional must hold a blank string, not be
        // absent.
        QCOMPARE(answered.freeText, OptText(QString()));
        // An explicit false has to stay distinct from no answer, which the bare case below checks.
        QCOMPARE(answered.confirmed, std::optional<bool>(false));
        const auto bare = QuestionCardResolutionPayload::fromJson(doc(R"({"selectedValues":"a"})"));
        QVERIFY(bare.selectedValues.isEmpty());
        QVERIFY(!bare.confirmed && !bare.freeText);
        QVERIFY(QuestionCardResolutionPayload::fromJson(Json()).selectedValues.isEmpty());
        // Unlike the card's flags, which fall back to false, a mistyped confirmed throws.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, QuestionCardResolutionPayload::fromJson(doc(R"({"confirmed":"yes"})")));
    }
};

class BroadcastBatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The li entry has no mode and is dropped. The ig count of 1.9 is cut to 1.
        QTest::newRow("full")
            << R"({"sagaId":"saga-1","title":"Launch week","channelSummary":[{"platform":"x","count":3,"mode":"auto"},{"platform":"li","count":2},{"platform":"ig","count":1.9,"mode":"manual"}],"totalPosts":4,"flaggedCount":1,"reviewState":"PENDING"})"
            << "saga-1 Launch week [x:3:auto,ig:1:manual] 4 flagged=1 PENDING preview=-";
        // A missing flaggedCount becomes 0, whereas totalPosts is required. A float such as 1.0 is
        // accepted as a total.
        QTest::newRow("no flagged count") << R"({"sagaId":"s","title":"t","totalPosts":1.0,"reviewState":"R"})"
                                          << "s t [] 1 flagged=0 R preview=-";
        // Each medium prints as type|name|url|thumbnail with "-" for a gap. The entry without a
        // type and the bare "x" are skipped, leaving two.
        QTest::newRow("single item preview")
            << R"({"sagaId":"s","title":"t","totalPosts":1,"reviewState":"R","singleItemPreview":{"platform":"x","text":"Hello","targetLabel":"@me","media":[{"type":"image","url":"https://cdn/a.png","thumbnailUrl":"https://cdn/a.jpg"},{"name":"no type"},"x",{"type":"video","name":"clip"}]}})"
            << "s t [] 1 flagged=0 R preview=x:Hello:@me:[image|-|https://cdn/a.png|https://cdn/a.jpg,video|clip|-|-]";
        // An unusable preview costs only the preview; the rest of the batch is still read.
        QTest::newRow("preview without text")
            << R"({"sagaId":"s","title":"t","totalPosts":1,"reviewState":"R","singleItemPreview":{"platform":"x"}})"
            << "s t [] 1 flagged=0 R preview=-";
        QTest::newRow("preview not an object")
            << R"({"sagaId":"s","title":"t","totalPosts":1,"reviewState":"R","singleItemPreview":"Hello"})"
            << "s t [] 1 flagged=0 R preview=-";
        QTest::newRow("no review state") << R"({"sagaId":"s","title":"t","totalPosts":1})" << "nothing";
        QTest::newRow("no total") << R"({"sagaId":"s","title":"t","reviewState":"R"})" << "nothing";
        QTest::newRow("text for a count")
            << R"({"sagaId":"s","title":"t","totalPosts":1,"reviewState":"R","channelSummary":[{"platform":"x","count":"3","mode":"auto"}]})"
            << "TypeError";
        QTest::newRow("text for total") << R"({"sagaId":"s","title":"t","totalPosts":"1","reviewState":"R"})" << "TypeError";
        // A list is accepted too, but its first element alone is read and the second is ignored.
        QTest::newRow("list of two reads the first")
            << R"([{"sagaId":"first","title":"t","totalPosts":2,"reviewState":"R"},{"sagaId":"second","title":"t","totalPosts":2,"reviewState":"R"}])"
            << "first t [] 2 flagged=0 R preview=-";
        // The reader does not search on for a usable element, so a valid second entry cannot
        // rescue a broken first one.
        QTest::newRow("list whose first is broken")
            << R"([{"sagaId":"first"},{"sagaId":"second","title":"t","totalPosts":2,"reviewState":"R"}])" << "nothing";
        QTest::newRow("empty list") << "[]" << "nothing";
    }
    void reads()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        auto show = [](const BroadcastBatchApprovalPayloadV1& b) {
            QStringList channels;
            for (const auto& c : b.channelSummary) channels << c.platform + ":" + QString::number(c.count) + ":" + c.mode;
            QString preview = QStringLiteral("-");
            if (const auto& p = b.singleItemPreview) {
                QStringList media;
                // A bar separates the fields because URLs contain colons, which already separate
                // the parts of the preview.
                for (const auto& m : p->media)
                    media << QStringList{m.type, opt(m.name), opt(m.url), opt(m.thumbnailUrl)}.join('|');
                preview = p->platform + ":" + p->text + ":" + opt(p->targetLabel) + ":[" + media.join(',') + "]";
            }
            // This form of arg takes only strings, so both counts go through QString::number. One
            // pass fills all markers, so a "%2" inside a title would stay as it is.
            return QStringLiteral("%1 %2 [%3] %4 flagged=%5 %6 preview=%7")
                .arg(b.sagaId, b.title, channels.join(','), QString::number(b.totalPosts), QString::number(b.flaggedCount),
                     b.reviewState, preview);
        };
        QCOMPARE(outcome([&] { return BroadcastBatchApprovalPayloadV1::fromInterruptPayload(value); }, show), expected);
    }
};

class StoryProjectTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAndWrites_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Only proposalId and title are required. Plain text fields are written even when blank,
        // while an unset cadence or targetDate leaves its key out.
        QTest::newRow("defaults") << R"({"proposalId":"p","title":"The Lighthouse"})"
                                  << R"({"proposalId":"p","workKind":"story","title":"The Lighthouse","premise":"","characters":"","setting":"","visualStyle":"","chapterPlan":[]})";
        QTest::newRow("comic with cadence")
            << R"({"proposalId":"p","workKind":"comic","title":"T","premise":"pr","characters":"ch","setting":"se","visualStyle":"ink","chapterPlan":["One",2,"Two"],"cadence":"weekly","targetDate":"2027-01-01"})"
            << R"({"proposalId":"p","workKind":"comic","title":"T","premise":"pr","characters":"ch","setting":"se","visualStyle":"ink","chapterPlan":["One","Two"],"cadence":"weekly","targetDate":"2027-01-01"})";
        // An unknown work kind turns into story instead of failing. Blank cadence and targetDate
        // count as unset, so their keys vanish on writing.
        QTest::newRow("unknown work kind, blank cadence")
            << R"({"proposalId":"p","workKind":"opera","title":"T","cadence":"","targetDate":""})"
            << R"({"proposalId":"p","workKind":"story","title":"T","premise":"","characters":"","setting":"","visualStyle":"","chapterPlan":[]})";
        // Matching is case-sensitive, so "Book" is as unknown as "opera".
        QTest::newRow("work kind in capitals") << R"({"proposalId":"p","workKind":"Book","title":"T"})"
                                               << R"({"proposalId":"p","workKind":"story","title":"T","premise":"","characters":"","setting":"","visualStyle":"","chapterPlan":[]})";
        QTest::newRow("course") << R"({"proposalId":"p","workKind":"course","title":"T","chapterPlan":"one"})"
                                << R"({"proposalId":"p","workKind":"course","title":"T","premise":"","characters":"","setting":"","visualStyle":"","chapterPlan":[]})";
        QTest::newRow("no title") << R"({"proposalId":"p"})" << "nothing";
        QTest::newRow("no proposal id") << R"({"title":"T"})" << "nothing";
        QTest::newRow("number for premise") << R"({"proposalId":"p","title":"T","premise":4})" << "TypeError";
        // The fallback to story covers unknown texts only; a number throws.
        QTest::newRow("number for work kind") << R"({"proposalId":"p","title":"T","workKind":1})" << "TypeError";
    }
    void readsAndWrites()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        // The comparison is on text, so the order in which toJson writes its keys matters as well.
        QCOMPARE(outcome([&] { return StoryProjectProposalPayloadV1::fromJson(value); },
                         [](const StoryProjectProposalPayloadV1& s) { return dumped(s.toJson()); }),
                 expected);
    }

    void editedPayloadLeavesBlankOptionalsOut()
    {
        // cadence is deliberately left unset here, and its key must be missing from the output
        // although the blank premise is written.
        StoryProjectProposalPayloadV1 edited;
        edited.proposalId = QStringLiteral("p");
        edited.workKind = StoryWorkKind::book;
        edited.title = QStringLiteral("T");
        edited.chapterPlan = {QStringLiteral("Start")};
        edited.targetDate = QStringLiteral("spring");
        QCOMPARE(dumped(edited.toJson()),
                 QStringLiteral(R"({"proposalId":"p","workKind":"book","title":"T","premise":"","characters":"","setting":"","visualStyle":"","chapterPlan":["Start"],"targetDate":"spring"})"));
        // Reading the written form back must give an equal object; an empty optional from fromJson
        // would fail here too.
        QCOMPARE(StoryProjectProposalPayloadV1::fromJson(edited.toJson()), std::optional(edited));
    }
};

MORVANE_TEST(QuestionCardTest)
MORVANE_TEST(BroadcastBatchTest)
MORVANE_TEST(StoryProjectTest)

#include "question_broadcast_story_test.moc"
