/*
 * Reads presentation and manuscript proposals from JSON literals and checks both the record and
 * what it writes back. The table-driven tests parse an input column, run the reader inside
 * outcome() and compare a single string: the rendered record, "nothing" or "TypeError". Where
 * toJson() leaves fields out, the rendering adds them after the JSON, so a field lost in reading
 * still shows. Enumerations, presets and the copying methods are checked directly on records. No
 * test keeps state, so they can run in any order.
 */
#include "features/chat/chat_payloads/presentation_manuscript_payloads.h"
#include "payload_test_util.h"
#include "support/test_main.h"

#include <QtTest>

using OptText = std::optional<QString>;

namespace {

// Shows each slide twice, once through toJson() and once from its fields, which tells a loss in
// writing from a loss in reading. A slide with only the subheading S reads as -|S||-, where "-" is
// an absent text and the empty part is a bullet list with nothing in it.
QString showSpec(const PresentationProposalSpecV1& spec)
{
    QStringList slides;
    for (const auto& s : spec.slides)
        slides << opt(s.heading) + "|" + opt(s.subheading) + "|" + s.bullets.join(QLatin1Char('+')) + "|" + opt(s.notes);
    return dumped(spec.toJson()) + " slides=[" + slides.join(',') + "]";
}

} // namespace

// Covers the presentation spec, its enumerations and presets, and the payload that wraps the spec.
class PresentationProposalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enumerations()
    {
        // A theme is matched in either case shown here, and an unknown or absent one falls back to
        // light instead of failing.
        QCOMPARE(PresentationTheme::fromWire(QStringLiteral("DARK")), PresentationTheme(PresentationTheme::dark));
        QCOMPARE(PresentationTheme::fromWire(QStringLiteral("dark")), PresentationTheme(PresentationTheme::dark));
        QCOMPARE(PresentationTheme::fromWire(QStringLiteral("night")), PresentationTheme(PresentationTheme::light));
        QCOMPARE(PresentationTheme::fromWire(std::nullopt), PresentationTheme(PresentationTheme::light));
        QCOMPARE(PresentationTheme(PresentationTheme::dark).displayName(), QStringLiteral("Dark"));
        QCOMPARE(PresentationTheme(PresentationTheme::light).displayName(), QStringLiteral("Light"));

        using AR = PresentationAspectRatio;
        // Unlike the theme, the ratio is matched by exact case: "A4" is the print size, but "a4"
        // is unknown and falls back to widescreen, as does an absent value.
        QCOMPARE(AR::fromWire(QStringLiteral("16:9")), AR(AR::widescreen));
        QCOMPARE(AR::fromWire(QStringLiteral("A4")), AR(AR::printA4));
        QCOMPARE(AR::fromWire(QStringLiteral("a4")), AR(AR::widescreen));
        QCOMPARE(AR::fromWire(QStringLiteral("4:5")), AR(AR::portraitSocial));
        QCOMPARE(AR::fromWire(QStringLiteral("5:4")), AR(AR::widescreen));
        QCOMPARE(AR::fromWire(std::nullopt), AR(AR::widescreen));
        QStringList wires, labels;
        // Joining the values in the order values() gives them pins that order as well as the
        // spellings. A ratio added or moved must be changed in both lists below.
        for (AR ratio : AR::values()) {
            wires << ratio.wire();
            labels << ratio.label();
        }
        QCOMPARE(wires.join(','), QStringLiteral("16:9,4:3,16:10,9:16,3:4,1:1,4:5,A4,Letter,2:3"));
        QCOMPARE(labels.join(','), QStringLiteral("16:9,4:3,16:10,Vertical (9:16),Portrait (3:4),Square (1:1),"
                                                  "Portrait (4:5),Print (A4),Print (US Letter),Portrait (2:3)"));

        // Operations have no fallback: an unknown word, or a known one in the wrong case such as
        // "Add", gives an empty optional. The payload readers depend on this to turn away an edit
        // or drop a change they cannot name.
        QCOMPARE(PresentationEditOperation::fromWire(QStringLiteral("reorder")),
                 std::optional(PresentationEditOperation(PresentationEditOperation::reorder)));
        QVERIFY(!PresentationEditOperation::fromWire(QStringLiteral("move")));
        QVERIFY(!PresentationEditOperation::fromWire(QStringLiteral("Add")));
        QCOMPARE(ManuscriptChangeOperation::fromWire(QStringLiteral("retitle")),
                 std::optional(ManuscriptChangeOperation(ManuscriptChangeOperation::retitle)));
        QVERIFY(!ManuscriptChangeOperation::fromWire(std::nullopt));
    }

    void presetsPickTheirAspectRatio()
    {
        const auto& presets = PlacementPreset::presets();
        QCOMPARE(presets.size(), 9);
        QStringList ids;
        // The round trip through fromWire() exposes a misspelt ratio: a preset with "a4" would
        // come back as "16:9" and no longer match its own text.
        for (const auto& p : presets) {
            ids << p.id;
            // Every preset names a ratio that exists: none falls back silently.
            QCOMPARE(PresentationAspectRatio::fromWire(p.aspectRatio).wire(), p.aspectRatio);
        }
        QCOMPARE(ids.join(','), QStringLiteral("linkedin-carousel,instagram-portrait,story-reel,square-post,print-a4,"
                                               "print-letter,poster,widescreen,classic"));

        // The result is dereferenced unchecked, so the literal must keep its title, without which
        // the reader gives nothing. Dark and no watermark are both the opposite of the defaults,
        // so a copy that reset them would show.
        const auto spec = *PresentationProposalSpecV1::fromJson(doc(R"({"title":"T","theme":"dark","watermark":false})"));
        const auto instagram = spec.copyWithPreset(*PlacementPreset::byId(QStringLiteral("instagram-portrait")));
        QCOMPARE(instagram.aspectRatio, PresentationAspectRatio(PresentationAspectRatio::portraitSocial));
        QCOMPARE(instagram.placementPreset, OptText(QStringLiteral("instagram-portrait")));
        QCOMPARE(instagram.theme, PresentationTheme(PresentationTheme::dark));
        QCOMPARE(instagram.watermark, false);
        // The comparison is on text, so the order of the written keys counts too. The preset sets
        // both aspectRatio and placementPreset, and the rest stays as it was.
        const auto letter = spec.copyWithPreset(*PlacementPreset::byId(QStringLiteral("print-letter")));
        QCOMPARE(dumped(letter.toJson()),
                 QStringLiteral(R"({"title":"T","slides":[],"theme":"dark","watermark":false,"aspectRatio":"Letter","placementPreset":"print-letter"})"));
        QVERIFY(!PlacementPreset::byId(QStringLiteral("billboard")));
    }

    void specReads_data()
    {
        // Qt Test runs this before specReads() and then calls that slot once for each row. The
        // column names must match the QFETCH names there.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A title is all a spec needs. The other fields take their defaults, and the absent
        // placementPreset is left out of the writing, not written as null.
        QTest::newRow("defaults") << R"({"title":"Deck"})"
                                  << R"({"title":"Deck","slides":[],"theme":"light","watermark":true,"aspectRatio":"16:9"} slides=[])";
        QTest::newRow("watermark false") << R"({"title":"D","watermark":false})"
                                         << R"({"title":"D","slides":[],"theme":"light","watermark":false,"aspectRatio":"16:9"} slides=[])";
        // Turning the watermark off takes a JSON false. Neither 0 here nor the text "false" in the
        // next row does it, and neither counts as an error.
        QTest::newRow("watermark 0") << R"({"title":"D","watermark":0})"
                                     << R"({"title":"D","slides":[],"theme":"light","watermark":true,"aspectRatio":"16:9"} slides=[])";
        QTest::newRow("watermark text") << R"({"title":"D","watermark":"false"})"
                                        << R"({"title":"D","slides":[],"theme":"light","watermark":true,"aspectRatio":"16:9"} slides=[])";
        QTest::newRow("DARK, A4, preset") << R"({"title":"D","theme":"DARK","aspectRatio":"A4","placementPreset":"print-a4"})"
                                          << R"({"title":"D","slides":[],"theme":"dark","watermark":true,"aspectRatio":"A4","placementPreset":"print-a4"} slides=[])";
        // Unknown words fall back quietly, whereas a value of the wrong kind, such as the number
        // for theme further down, throws.
        QTest::newRow("a4, sepia") << R"({"title":"D","theme":"sepia","aspectRatio":"a4"})"
                                   << R"({"title":"D","slides":[],"theme":"light","watermark":true,"aspectRatio":"16:9"} slides=[])";
        // The bullet 2 and the slide 3 are dropped because they are not a text and not an object.
        // The last slide has no bullets key, yet it is written with an empty list.
        QTest::newRow("slides written back as read")
            << R"({"title":"D","slides":[{"heading":"H","bullets":["a",2,"b"],"notes":"n"},3,{"subheading":"S"}]})"
            << R"({"title":"D","slides":[{"heading":"H","bullets":["a","b"],"notes":"n"},{"subheading":"S","bullets":[]}],"theme":"light","watermark":true,"aspectRatio":"16:9"} slides=[H|-|a+b|n,-|S||-])";
        // A missing title gives nothing, while a title of the wrong kind throws in the next row.
        // Callers must be ready for both.
        QTest::newRow("no title") << R"({"slides":[]})" << "nothing";
        QTest::newRow("number for title") << R"({"title":3})" << "TypeError";
        QTest::newRow("number for theme") << R"({"title":"D","theme":1})" << "TypeError";
        // A wrong kind inside a slide fails the whole spec, although an entry that is not a slide
        // at all is merely skipped.
        QTest::newRow("number for a heading") << R"({"title":"D","slides":[{"heading":1}]})" << "TypeError";
    }
    void specReads()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        QCOMPARE(outcome([&] { return PresentationProposalSpecV1::fromJson(value); }, showSpec), expected);
    }

    void copyWithReplacesOnlyWhatIsGiven()
    {
        const auto spec = *PresentationProposalSpecV1::fromJson(
            doc(R"({"title":"D","watermark":false,"aspectRatio":"4:3","placementPreset":"classic","slides":[{}]})"));
        // An absent argument keeps the current value; the arguments are ratio, theme and
        // watermark, in that order. The ratio stays at 4:3 here, which is not the default, so a
        // copy that fell back to 16:9 would fail.
        const auto dark = spec.copyWith(std::nullopt, PresentationTheme::dark);
        QCOMPARE(dark.theme, PresentationTheme(PresentationTheme::dark));
        QCOMPARE(dark.watermark, false);
        QCOMPARE(dark.aspectRatio, PresentationAspectRatio(PresentationAspectRatio::standard));
        QCOMPARE(dark.slides.size(), 1);
        QCOMPARE(dark.placementPreset, OptText(QStringLiteral("classic")));
        // Changing the ratio does not touch placementPreset: the copy is 1:1 but still says
        // "classic". Only copyWithPreset() is seen to change the two together.
        const auto all = spec.copyWith(PresentationAspectRatio::square, PresentationTheme::light, true);
        QCOMPARE(dumped(all.toJson()),
                 QStringLiteral(R"({"title":"D","slides":[{"bullets":[]}],"theme":"light","watermark":true,"aspectRatio":"1:1","placementPreset":"classic"})"));
        QVERIFY(spec.copyWith() == spec);
    }

    void payloadReads()
    {
        const auto payload = PresentationProposalPayloadV1::fromJson(
            doc(R"({"spec":{"title":"D"},"proposalIndexId":"pi","summary":"s","updateArtifactId":"a-1","reasoning":"r","disposition":"create"})"));
        QVERIFY(payload);
        QCOMPARE(payload->spec.title, QStringLiteral("D"));
        QCOMPARE(payload->updateArtifactId, OptText(QStringLiteral("a-1")));
        QCOMPARE(payload->summary, OptText(QStringLiteral("s")));
        // The payload gives nothing without its proposalIndexId, and also when the spec inside it
        // cannot be read. A list in place of the spec counts as unreadable too and does not throw.
        QVERIFY(!PresentationProposalPayloadV1::fromJson(doc(R"({"spec":{"title":"D"}})")));
        QVERIFY(!PresentationProposalPayloadV1::fromJson(doc(R"({"spec":{},"proposalIndexId":"pi"})")));
        QVERIFY(!PresentationProposalPayloadV1::fromJson(doc(R"({"spec":[],"proposalIndexId":"pi"})")));
    }
};

// Covers edits to an existing presentation. toJson() writes just the artifact, the operation and
// the two indices, so the rows list the other fields separately.
class PresentationEditProposalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // written form, then what is not written
        QTest::newRow("reorder")
            << R"({"artifactId":"deck-1","operation":"reorder","slideIndex":2,"toIndex":0,"proposalIndexId":"pi","summary":"s","reasoning":"r"})"
            << R"({"artifactId":"deck-1","operation":"reorder","slideIndex":2,"toIndex":0} pi s r after=- before=-)";
        // Fractions are cut towards zero, not rounded or floored: 2.9 becomes 2 and -1.5 becomes
        // -1. A negative index is let through by the reader, so whoever uses it has to check the
        // range.
        QTest::newRow("fraction cut") << R"({"artifactId":"d","operation":"add","slideIndex":2.9,"toIndex":-1.5,"proposalIndexId":"pi"})"
                                      << R"({"artifactId":"d","operation":"add","slideIndex":2,"toIndex":-1} pi - - after=- before=-)";
        // Absent indices are written as null, unlike the optional fields of a spec, which are left
        // out.
        QTest::newRow("no indices written as null") << R"({"artifactId":"d","operation":"remove","proposalIndexId":"pi"})"
                                                    << R"({"artifactId":"d","operation":"remove","slideIndex":null,"toIndex":null} pi - - after=- before=-)";
        // The count 3.7 is cut to 3. The text "old" is not an object, so it reads as no summary
        // and does not fail the payload.
        QTest::newRow("summaries")
            << R"({"artifactId":"d","operation":"replace","slideIndex":1,"proposalIndexId":"pi","after":{"heading":"New","bulletCount":3.7},"before":"old"})"
            << R"({"artifactId":"d","operation":"replace","slideIndex":1,"toIndex":null} pi - - after=New/-/3 before=-)";
        QTest::newRow("unknown operation") << R"({"artifactId":"d","operation":"move","proposalIndexId":"pi"})" << "nothing";
        QTest::newRow("no artifact") << R"({"operation":"add","proposalIndexId":"pi"})" << "nothing";
        QTest::newRow("no index id") << R"({"artifactId":"d","operation":"add"})" << "nothing";
        // Digits in a text are not converted: "2" is a wrong kind and throws. The same holds for
        // the bullet count inside a summary in the next row.
        QTest::newRow("text slide index") << R"({"artifactId":"d","operation":"add","slideIndex":"2","proposalIndexId":"pi"})"
                                          << "TypeError";
        QTest::newRow("text bullet count")
            << R"({"artifactId":"d","operation":"add","proposalIndexId":"pi","before":{"bulletCount":"3"}})" << "TypeError";
        // 1e300 is a number but fits no int, and C++ leaves such a conversion undefined. The
        // reader has to throw before it converts.
        QTest::newRow("slide index out of range")
            << R"({"artifactId":"d","operation":"add","slideIndex":1e300,"proposalIndexId":"pi"})" << "TypeError";
    }
    void reads()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        auto show = [](const PresentationEditProposalPayloadV1& p) {
            // Tells an absent summary, a lone "-", from one that is there but has empty fields,
            // such as New/-/3.
            auto summary = [](const std::optional<SlideContentSummaryV1>& s) {
                return s ? opt(s->heading) + "/" + opt(s->subheading) + "/" + opt(s->bulletCount) : QStringLiteral("-");
            };
            return dumped(p.toJson()) + " " + p.proposalIndexId + " " + opt(p.summary) + " " + opt(p.reasoning)
                + " after=" + summary(p.after) + " before=" + summary(p.before);
        };
        QCOMPARE(outcome([&] { return PresentationEditProposalPayloadV1::fromJson(value); }, show), expected);
    }

    void cardEditKeepsEverythingButTheIndices()
    {
        const auto payload = *PresentationEditProposalPayloadV1::fromJson(
            doc(R"({"artifactId":"d","operation":"reorder","slideIndex":4,"toIndex":1,"proposalIndexId":"pi","summary":"s"})"));
        // Both indices are replaced, and nullopt clears one, so toIndex goes from 1 to null. This
        // differs from copyWith() on a spec, where nullopt keeps the old value.
        const auto edited = payload.withIndices(3, std::nullopt);
        QCOMPARE(dumped(edited.toJson()),
                 QStringLiteral(R"({"artifactId":"d","operation":"reorder","slideIndex":3,"toIndex":null})"));
        // These two fields are missing from the written form, so the comparison above could not
        // show them being lost.
        QCOMPARE(edited.summary, payload.summary);
        QCOMPARE(edited.proposalIndexId, payload.proposalIndexId);
    }
};

class ManuscriptEditProposalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAndWrites_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The absent body is left out of the writing, so this document comes back exactly as it
        // went in.
        QTest::newRow("retitle without body")
            << R"({"proposalId":"p","artifactId":"a","documentTitle":"Book","changes":[{"operation":"retitle","summary":"Rename","slug":"ch-2","newTitle":"Dawn"}],"summary":"One change"})"
            << R"({"proposalId":"p","artifactId":"a","documentTitle":"Book","changes":[{"operation":"retitle","summary":"Rename","slug":"ch-2","newTitle":"Dawn"}],"summary":"One change"})";
        // Three entries go: "remove" has no summary, "split" is no known operation and 4 is no
        // object. The two left keep their order, 2.6 is cut to 2, and body moves behind
        // chapterTitle because keys are written in a fixed order.
        QTest::newRow("broken changes dropped, order kept")
            << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":[{"operation":"add","summary":"First","body":"text","chapterTitle":"One"},{"operation":"remove"},{"operation":"split","summary":"x"},4,{"operation":"reorder","summary":"Move","toIndex":2.6}]})"
            << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":[{"operation":"add","summary":"First","chapterTitle":"One","body":"text"},{"operation":"reorder","summary":"Move","toIndex":2}]})";
        // Text in place of the list of changes gives an empty list, which is still written. The
        // absent summary is not.
        QTest::newRow("no summary, no changes") << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":"all"})"
                                                << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":[]})";
        // An empty summary is not an absent one: it is kept and written as "".
        QTest::newRow("empty summary written") << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","summary":""})"
                                               << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":[],"summary":""})";
        QTest::newRow("no document title") << R"({"proposalId":"p","artifactId":"a"})" << "nothing";
        QTest::newRow("number for body")
            << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":[{"operation":"add","summary":"s","body":1}]})"
            << "TypeError";
        // A number as the operation throws and fails the whole document, while an unknown word
        // there, like "split" above, costs just the one change.
        QTest::newRow("number for operation")
            << R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":[{"operation":1,"summary":"s"}]})"
            << "TypeError";
    }
    void readsAndWrites()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        QCOMPARE(outcome([&] { return ManuscriptEditProposalPayloadV1::fromJson(value); },
                         [](const ManuscriptEditProposalPayloadV1& p) { return dumped(p.toJson()); }),
                 expected);
    }
};

MORVANE_TEST(PresentationProposalTest)
MORVANE_TEST(PresentationEditProposalTest)
MORVANE_TEST(ManuscriptEditProposalTest)

#include "presentation_manuscript_test.moc"
