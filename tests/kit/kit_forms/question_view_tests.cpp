/*
 * Loads a question card of a given kind, works it with clicks and keys, and checks its buttons,
 * its texts and the answer it reports. The QML comes from questionCard(), whose handler keeps the
 * latest answer in the window's `last` and counts in `answers`, so a test can check both what was
 * sent and how often. Items are mostly looked up through shown(), because an object name alone
 * does not tell whether its view is the one on display.
 */
#include "support/kit_harness.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The card keeps a view per kind and shows one: the shown item of that name.
QQuickItem* shown(const KitHarness& h, const char* name)
{
    // An item in Qt Quick counts as visible only if its parents are visible too, so this also
    // passes over items inside a hidden view.
    for (QQuickItem* it : h.items(QLatin1String(name)))
        if (it->isVisible()) return it;
    // Null is an ordinary result here: several tests use it to show that nothing of that name is
    // on screen.
    return nullptr;
}
// `props` is pasted in as QML, with its bindings separated by semicolons. The last one may go
// without, because a line break follows it.
QByteArray questionCard(const QByteArray& props, int width = 480)
{
    return "property var last: null\nproperty int answers: 0\n"
           "QuestionCard { objectName: \"card\"; width: " + QByteArray::number(width) + "; " + props
        + "\n onAnswered: r => { window.last = r; window.answers += 1 } }";
}
// This ends without a semicolon, so it goes last in the property text.
const QByteArray kOptions = R"(options: [ { value: "a", label: "Alpha" }, { value: "b", label: "Beta" },
                                         { value: "c", label: "Gamma" } ])";
} // namespace

// The question cards as a person uses them: taps on pills, typing, "Continue".
class QuestionCardViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void multiSelectThroughTheView()
    {
        OwnRootKit h;
        QVERIFY2(h.load(questionCard("kind: QuestionCardKind.MultiSelect; question: \"Which channels?\"; "
                                     "maxSelections: 2; " + kOptions)),
                 qPrintable(h.errors()));
        QQuickItem* submit = shown(h, "questionSubmit");
        QVERIFY(submit);
        QVERIFY(!submit->isEnabled());
        QCOMPARE(shown(h, "questionHelper")->property("text").toString(), QStringLiteral("Pick at least one to continue."));
        // The taps run c, a, b, unlike the order of the options, so the answer checked below
        // proves that values are kept in the order picked. The third tap goes past maxSelections,
        // 2, and must still count: the limit is a suggestion that changes the helper text and does
        // not block.
        for (const char* v : {"multi-select-c", "multi-select-a", "multi-select-b"})
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QLatin1String(v))));
        QTRY_VERIFY(submit->isEnabled());
        QCOMPARE(shown(h, "questionHelper")->property("text").toString(),
                 QStringLiteral("Picked 3. The AI suggested up to 2 \u2014 you can still continue."));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(submit));
        QCOMPARE(h.window()->property("answers").toInt(), 1);
        const QVariantMap r = h.window()->property("last").toMap();
        QCOMPARE(r.value("selectedValues").toStringList(), (QStringList{"c", "a", "b"}));
        // isNull() holds for a key that is absent as well as for one that is null, so either form
        // of "not given" passes.
        QVERIFY(r.value("freeText").isNull());
        QVERIFY(r.value("confirmed").isNull());
        NO_QML_WARNINGS();
    }

    void otherTextAloneEnablesThroughTheView()
    {
        OwnRootKit h;
        QVERIFY2(h.load(questionCard("kind: QuestionCardKind.MultiSelect; question: \"Anything?\"; allowFreeText: true; "
                                     + kOptions)),
                 qPrintable(h.errors()));
        QQuickItem* submit = shown(h, "questionSubmit");
        QVERIFY(submit);
        QVERIFY(!submit->isEnabled());
        // The search for the edit item starts at the visible "otherField", so an edit item of the
        // same name in another view cannot be picked by mistake.
        QQuickItem* edit = shown(h, "otherField")->findChild<QQuickItem*>("fieldEdit");
        QVERIFY(edit);
        edit->forceActiveFocus();
        // Two spaces are typed before the word and one after it; the answer must hold "Podcasts"
        // without them. No option is picked, so the text alone has to enable the button.
        for (const char c : QByteArray("  Podcasts ")) QTest::keyClick(h.window(), c);
        QTRY_VERIFY(submit->isEnabled());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(submit));
        const QVariantMap r = h.window()->property("last").toMap();
        QCOMPARE(r.value("selectedValues").toStringList(), QStringList{});
        QCOMPARE(r.value("freeText").toString(), QStringLiteral("Podcasts"));
        NO_QML_WARNINGS();
    }

    void radioUnmatchedInitialValue()
    {
        OwnRootKit h;
        QVERIFY2(h.load(questionCard("kind: QuestionCardKind.Radio; question: \"Which one?\"; initialValue: \"z\"; "
                                     + kOptions)),
                 qPrintable(h.errors()));
        // The initial value "z" is none of a, b and c, so it must not count as a selection and the
        // button stays off until a real option is tapped.
        QVERIFY(!shown(h, "questionSubmit")->isEnabled());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("radio-b")));
        QTRY_VERIFY(shown(h, "questionSubmit")->isEnabled());
        NO_QML_WARNINGS();
    }

    void submittingBlocksTheButton()
    {
        OwnRootKit h;
        QVERIFY2(h.load(questionCard("kind: QuestionCardKind.Prose; question: \"Tell us\"; initialValue: \"We sell tea\"; "
                                     "submitting: true")),
                 qPrintable(h.errors()));
        QQuickItem* submit = shown(h, "questionSubmit");
        QCOMPARE(submit->property("text").toString(), QStringLiteral("Saving\u2026"));
        QVERIFY(!submit->isEnabled());
        // The card already has a text, so `submitting` is the one thing that holds the button
        // back. The click must add no answer, and clearing the flag must enable the button without
        // more typing.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(submit));
        QCOMPARE(h.window()->property("answers").toInt(), 0);
        h.item("card")->setProperty("submitting", false);
        QTRY_VERIFY(submit->isEnabled());
        QCOMPARE(submit->property("text").toString(), QStringLiteral("Continue"));
        NO_QML_WARNINGS();
    }

    void emptyQuestionHidesTheRationale()
    {
        OwnRootKit h;
        QVERIFY2(h.load(questionCard("kind: QuestionCardKind.Radio; question: \"\"; rationale: \"Because\"; " + kOptions)),
                 qPrintable(h.errors()));
        // The rationale has a text of its own here, yet it must go away together with the empty
        // question.
        QVERIFY(!shown(h, "questionText"));
        QVERIFY(!shown(h, "questionRationale"));
        QVERIFY(shown(h, "multi-select-a") == nullptr && shown(h, "radio-a")); // the radio view is the one shown
        NO_QML_WARNINGS();
    }

    void noOptions()
    {
        OwnRootKit h;
        QVERIFY2(h.load(questionCard("kind: QuestionCardKind.MultiSelect; question: \"Pick\"; options: []")),
                 qPrintable(h.errors()));
        QVERIFY(shown(h, "noOptions"));
        NO_QML_WARNINGS();
    }

    void confirmationLayout_data()
    {
        QTest::addColumn<int>("bodyWidth");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("359 stacks") << 359 << true;
        QTest::newRow("360 in a row") << 360 << false;
    }
    void confirmationLayout()
    {
        QFETCH(int, bodyWidth);
        QFETCH(bool, stacked);
        // The width in the data row is that of the body; the card is made 32 wider. So 359 is
        // tested with a card of 391 and 360 with one of 392, the two sides of the switch.
        OwnRootKit h;
        // The shell insets its body by 16 on each side.
        QVERIFY2(h.load(questionCard("kind: QuestionCardKind.Confirmation; question: \"Go ahead?\"", bodyWidth + 32)),
                 qPrintable(h.errors()));
        QQuickItem* yes = h.item("yesButton");
        QQuickItem* no = h.item("noButton");
        QVERIFY(yes && no);
        // This kind has no "Continue" button: a tap on "Yes" or "No" is itself the answer.
        QVERIFY(!shown(h, "questionSubmit"));
        const QPointF y = yes->mapToScene({0, 0});
        const QPointF n = no->mapToScene({0, 0});
        if (stacked) {
            // When stacked, "Yes" is above "No" and both fill the body's width.
            QVERIFY(y.y() < n.y());
            QCOMPARE(yes->width(), double(bodyWidth));
            QCOMPARE(no->width(), double(bodyWidth));
        } else {
            QCOMPARE(y.y(), n.y());
            QVERIFY(n.x() + no->width() + 8 <= y.x() + 0.5); // "No" first, 8 apart, at the right
            // The right edge of "Yes" meets that of the body: the left inset of 16 plus 360 gives
            // 376.
            QCOMPARE(y.x() + yes->width(), 16.0 + bodyWidth);
        }
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(no));
        // A missing key would give an invalid variant, which does not equal false, so this needs
        // an explicit "no" in the answer.
        QCOMPARE(h.window()->property("last").toMap().value("confirmed"), QVariant(false));
        h.item("card")->setProperty("submitting", true);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(yes));
        // The count is still 1 from the tap on "No": the tap on "Yes" came while submitting and
        // must be ignored.
        QCOMPARE(h.window()->property("answers").toInt(), 1);
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(QuestionCardViewTest)

#include "question_view_tests.moc"
