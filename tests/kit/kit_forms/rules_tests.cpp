/*
 * Holds the rules behind question cards, tables, row labels, form controls and loading bars to
 * fixed results, with no QML view loaded. Most slots come in pairs: the one ending in _data fills
 * a table, and Qt Test runs its partner once per row, where QFETCH reads the columns back by name
 * and type, so both sides must agree on them. Card slots build a fresh state per row, since taps
 * change it. Several rules are asked twice, as plain C++ functions and through the QVariant form a
 * view uses, and both must give the same result.
 */
#include "support/test_main.h"

#include "theme/ui/elegant_table_rules.h"
#include "theme/ui/form_control_rules.h"
#include "theme/ui/question_card_state.h"
#include "theme/ui/row_labels.h"
#include "theme/ui/shimmer_clock.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

namespace {
// A card's state made for its kind, with its parameters handed in as the QML view hands them.
std::unique_ptr<QuestionCardState> questionCard(int kind, const QStringList& options, int min = -1, int max = -1,
                                                bool allowFreeText = false, const QVariant& initial = {},
                                                bool allowEmpty = false)
{
    // The options go in before the initial value here, so a radio card can match its pick at once.
    // radioInitialValue covers the opposite order by setting up a second card by hand.
    auto state = std::make_unique<QuestionCardState>(kind);
    state->setOptionValues(options);
    state->setMinSelections(min);
    state->setMaxSelections(max);
    state->setAllowFreeText(allowFreeText);
    state->setAllowEmpty(allowEmpty);
    state->setInitialValue(initial);
    return state;
}
// Several expected texts depend on there being exactly four options: "Picked 4" in the reserve
// rows, and the row whose maximum of 4 can't be passed.
const QStringList kAbcd{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
} // namespace

using SortReq = std::optional<tablerules::Sort>;
// Test tables keep their cells by meta type, so the optional sort has to be known to it before
// addColumn and QFETCH can carry one. An empty optional means the table is unsorted.
Q_DECLARE_METATYPE(SortReq)

class KitFormRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A bound of -1 means none was given. A missing minimum acts like 1, while an explicit 0 lets
    // the card be sent with nothing picked, so the two must not be folded together.
    void multiSelectSubmitAndHelper_data()
    {
        QTest::addColumn<int>("minSelections");
        QTest::addColumn<int>("maxSelections");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<bool>("canSubmit");
        QTest::addColumn<QString>("helper");
        QTest::newRow("min 0, nothing picked") << 0 << -1 << QStringList{} << true << QString();
        QTest::newRow("min absent, nothing picked") << -1 << -1 << QStringList{} << false
                                                    << QStringLiteral("Pick at least one to continue.");
        QTest::newRow("min 1, nothing picked") << 1 << -1 << QStringList{} << false
                                               << QStringLiteral("Pick at least one to continue.");
        // From the second required pick on, the line names the number. It gives the minimum
        // itself, 3, and not the two picks still lacking.
        QTest::newRow("min 3, one pick") << 3 << -1 << QStringList{"a"} << false
                                         << QStringLiteral("Pick at least 3 to continue.");
        QTest::newRow("min 3, three picks") << 3 << -1 << QStringList{"a", "b", "c"} << true << QString();
        // The maximum is advice: going past it changes the helper and leaves submit enabled. With
        // a maximum of 2 the line appears at the third pick, and the next row shows that two picks
        // still give no line.
        QTest::newRow("max 2, three picks, still enabled")
            << -1 << 2 << QStringList{"a", "b", "c"} << true
            << QStringLiteral("Picked 3. The AI suggested up to 2 \u2014 you can still continue.");
        QTest::newRow("max 2, two picks") << -1 << 2 << QStringList{"a", "b"} << true << QString();
        // A second tap on the same value takes the pick back, so the card ends where it started,
        // with the minimum's line showing again.
        QTest::newRow("unpicked again") << -1 << -1 << QStringList{"a", "a"} << false
                                        << QStringLiteral("Pick at least one to continue.");
    }
    void multiSelectSubmitAndHelper()
    {
        QFETCH(int, minSelections);
        QFETCH(int, maxSelections);
        QFETCH(QStringList, taps);
        QFETCH(bool, canSubmit);
        QFETCH(QString, helper);
        auto card = questionCard(QuestionCardKind::MultiSelect, kAbcd, minSelections, maxSelections);
        for (const QString& v : taps) card->tap(v);
        QCOMPARE(card->canSubmit(), canSubmit);
        QCOMPARE(card->helperText(), helper);
    }

    // The room kept for the helper: its longest line over every number of picks.
    void multiSelectHelperReserve_data()
    {
        // The reserve depends on the bounds and the number of options, not on the current picks. A
        // row therefore needs no taps, and its text is the longest line that its bounds can lead
        // to.
        QTest::addColumn<int>("minSelections");
        QTest::addColumn<int>("maxSelections");
        QTest::addColumn<QString>("reserve");
        QTest::newRow("no bounds: the minimum's line") << -1 << -1 << QStringLiteral("Pick at least one to continue.");
        // With four options and a maximum of 2, the over-limit line can occur at three and at four
        // picks. The expected text counts 4, and it is longer than the minimum's line shown at
        // zero picks.
        QTest::newRow("a maximum: every option picked")
            << -1 << 2 << QStringLiteral("Picked 4. The AI suggested up to 2 \u2014 you can still continue.");
        // Four options can't exceed a maximum of 4, so the over-limit line can't be reached and
        // the minimum's line is the longest left.
        QTest::newRow("a maximum of all four: the minimum's line") << 1 << 4 << QStringLiteral("Pick at least one to continue.");
        // A minimum of 0 asks for nothing and no maximum can be passed, so no room is kept.
        QTest::newRow("no line ever") << 0 << -1 << QString();
    }
    void multiSelectHelperReserve()
    {
        QFETCH(int, minSelections);
        QFETCH(int, maxSelections);
        QFETCH(QString, reserve);
        auto card = questionCard(QuestionCardKind::MultiSelect, kAbcd, minSelections, maxSelections);
        QCOMPARE(card->helperReserve(), reserve);
        // One pick clears the minimum's line from the helper, yet the reserve must stay as it was,
        // or the room kept for it would change while the user is tapping.
        card->tap(QStringLiteral("a"));
        QCOMPARE(card->helperReserve(), reserve);
    }

    // Typed text counts only if something is left after trimming. The last row mixes spaces with a
    // line break, so removing spaces alone would not be enough.
    void otherTextAloneEnables_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canSubmit");
        QTest::newRow("multi-select, typed") << int(QuestionCardKind::MultiSelect) << " Our own idea " << true;
        QTest::newRow("multi-select, blanks") << int(QuestionCardKind::MultiSelect) << "   " << false;
        QTest::newRow("radio, typed") << int(QuestionCardKind::Radio) << "Something else" << true;
        QTest::newRow("radio, blanks") << int(QuestionCardKind::Radio) << " \n " << false;
    }
    void otherTextAloneEnables()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, canSubmit);
        auto card = questionCard(kind, kAbcd, -1, -1, /*allowFreeText*/ true);
        card->setText(text);
        QCOMPARE(card->canSubmit(), canSubmit);
        const QuestionResponse r = card->answer();
        QVERIFY(r.selectedValues.isEmpty());
        // Blank text must come out as no free text at all, not as an empty string. That is why the
        // presence of a value goes hand in hand with canSubmit here.
        QCOMPARE(r.freeText.has_value(), canSubmit);
        if (canSubmit) QCOMPARE(*r.freeText, text.trimmed());
        QVERIFY(!r.confirmed);
        // Without the "Other" field the same text does not count.
        auto closed = questionCard(kind, kAbcd);
        // questionCard leaves free text off unless told otherwise, so setText is still accepted on
        // this card but can't make it ready to send.
        closed->setText(text);
        QVERIFY(!closed->canSubmit());
    }

    void multiSelectKeepsPickOrder()
    {
        auto card = questionCard(QuestionCardKind::MultiSelect, kAbcd);
        // Traced through: b; b a; b a c; then the second b removes it, leaving a c; the last b
        // appends it, giving a c b. Sorting by option order would give a b c, and ignoring the
        // toggle would give b a c.
        for (const char* v : {"b", "a", "c", "b", "b"}) card->tap(QLatin1String(v));
        // b was unpicked and picked again: it moves to the end.
        QCOMPARE(card->answer().selectedValues, (QStringList{"a", "c", "b"}));
        // The keys have to be present and hold a null. A missing key would read as an invalid
        // QVariant, which is not equal to one holding nullptr.
        QCOMPARE(card->response().value("freeText"), QVariant::fromValue(nullptr));
        QCOMPARE(card->response().value("confirmed"), QVariant::fromValue(nullptr));
    }

    // An initial value picks an option only on an exact match, letter case included. A value that
    // matches nothing leaves the card without a pick and so not ready to send.
    void radioInitialValue_data()
    {
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QStringList>("picked");
        QTest::newRow("matching") << QVariant("c") << QStringList{"c"};
        QTest::newRow("unmatched") << QVariant("z") << QStringList{};
        QTest::newRow("case differs") << QVariant("C") << QStringList{};
        QTest::newRow("none") << QVariant() << QStringList{};
    }
    void radioInitialValue()
    {
        QFETCH(QVariant, initial);
        QFETCH(QStringList, picked);
        auto card = questionCard(QuestionCardKind::Radio, kAbcd, -1, -1, false, initial);
        QCOMPARE(card->selectedValues(), picked);
        QCOMPARE(card->canSubmit(), !picked.isEmpty());
        // The view's bindings may hand the initial value before the options: the same pick.
        QuestionCardState early(QuestionCardKind::Radio);
        // Nothing can match while there are no options, so the state has to remember the value and
        // try it again when setOptionValues brings them.
        early.setInitialValue(initial);
        QVERIFY(early.selectedValues().isEmpty());
        early.setOptionValues(kAbcd);
        QCOMPARE(early.selectedValues(), picked);
        // A radio tap replaces the pick: after a and then b the answer holds b alone, also in the
        // row that began with c.
        card->tap(QStringLiteral("a"));
        card->tap(QStringLiteral("b"));
        QCOMPARE(card->answer().selectedValues, QStringList{"b"});
        card->tap(QStringLiteral("b")); // a pick cannot be cleared
        QCOMPARE(card->answer().selectedValues, QStringList{"b"});
        QVERIFY(card->helperText().isEmpty());
    }

    // Trimming applies to the answer, not to the field: the user keeps the blanks they typed,
    // while canSubmit and the free text go by what is left without them.
    void prose_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<bool>("canSubmit");
        QTest::addColumn<QString>("freeText");
        QTest::newRow("blanks") << "   " << false << false << QString();
        QTest::newRow("blanks, empty allowed") << "   " << true << true << QString("");
        QTest::newRow("text is trimmed") << "  We sell tea.\n" << false << true << QString("We sell tea.");
    }
    void prose()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowEmpty);
        QFETCH(bool, canSubmit);
        QFETCH(QString, freeText);
        auto card = questionCard(QuestionCardKind::Prose, {}, -1, -1, false, QVariant(text), allowEmpty);
        QCOMPARE(card->text(), text); // the field starts with the initial value
        QCOMPARE(card->canSubmit(), canSubmit);
        // A card that can't be sent has no answer worth comparing, so the freeText column means
        // nothing in the row that stops here.
        if (!canSubmit) return;
        const QuestionResponse r = card->answer();
        QVERIFY(r.selectedValues.isEmpty());
        // QString compares null and empty as equal, so the comparison after this could not tell
        // them apart. The check on the optional is what does.
        QVERIFY(r.freeText.has_value()); // an allowed empty answer is an empty text, not none
        QCOMPARE(*r.freeText, freeText);
    }

    // The confirmation answer comes from a static function that needs no card state. It fills the
    // same three keys as other answers, with an empty list and a null text, so a reader can treat
    // them alike.
    void confirmation()
    {
        const QVariantMap yes = QuestionCardState::confirmation(true);
        QCOMPARE(yes.value("confirmed"), QVariant(true));
        QCOMPARE(yes.value("selectedValues").toStringList(), QStringList{});
        QCOMPARE(yes.value("freeText"), QVariant::fromValue(nullptr));
        QCOMPARE(QuestionCardState::confirmation(false).value("confirmed"), QVariant(false));
        // The limit is exclusive: 359 stacks and 360 no longer does. Both neighbours are asked, so
        // moving the limit by one in either direction fails.
        QVERIFY(question::confirmationStacks(359));
        QVERIFY(!question::confirmationStacks(360));
    }

    // Tapping one column walks descending, ascending, unsorted. A tap on a different column starts
    // again at descending, whatever direction the old column had.
    void tableSortCycle_data()
    {
        using tablerules::Sort;
        constexpr auto asc = ElegantSortDirection::Ascending;
        constexpr auto desc = ElegantSortDirection::Descending;
        QTest::addColumn<SortReq>("current");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<SortReq>("request");
        QTest::newRow("unsorted -> desc") << SortReq{} << 1 << SortReq{Sort{1, desc}};
        QTest::newRow("desc -> asc") << SortReq{Sort{1, desc}} << 1 << SortReq{Sort{1, asc}};
        QTest::newRow("asc -> none") << SortReq{Sort{1, asc}} << 1 << SortReq{};
        // Column 0 is ascending here. If its place in the cycle were carried over to column 2, the
        // request would be unsorted instead of descending.
        QTest::newRow("another column -> desc") << SortReq{Sort{0, asc}} << 2 << SortReq{Sort{2, desc}};
    }
    // Each row is stepped twice: once on the C++ types, and once turned into the view's value,
    // stepped there and turned back. An error in either conversion shows even when the rule itself
    // is right.
    void tableSortCycle()
    {
        QFETCH(SortReq, current);
        QFETCH(int, tapped);
        QFETCH(SortReq, request);
        QCOMPARE(tablerules::nextSort(current, tapped), request);
        // The same through the view's form, { columnIndex, direction } or null.
        QCOMPARE(ElegantTableRules::sortFromVariant(
                     ElegantTableRules::nextSort(ElegantTableRules::sortToVariant(current), tapped)),
                 request);
    }

    // The indicator is a direction for the sorted column and -1 for a column without one. A null
    // sort, meaning an unsorted table, gives -1 as well instead of being read as column 0.
    void tableIndicator()
    {
        const QVariant sort = ElegantTableRules::sortToVariant(tablerules::Sort{2, ElegantSortDirection::Ascending});
        QCOMPARE(ElegantTableRules::indicatorDirection(sort, 2), int(ElegantSortDirection::Ascending));
        QCOMPARE(ElegantTableRules::indicatorDirection(sort, 1), -1);
        QCOMPARE(ElegantTableRules::indicatorDirection(QVariant::fromValue(nullptr), 0), -1);
    }

    void tableColumnWidths_data()
    {
        using tablerules::ColumnSize;
        using tablerules::SizeKind;
        QTest::addColumn<std::vector<ColumnSize>>("sizes");
        QTest::addColumn<double>("available");
        // Content widths are looked up by column index, so the mixed row puts 50 at index 2 and
        // zeros at the columns sized otherwise. With no content column the list may be empty.
        QTest::addColumn<std::vector<double>>("content");
        QTest::addColumn<std::vector<double>>("widths");
        // 600 wide, three gaps of 12: fixed 100, content 50, flex 2:1 share 600 - 36 - 150 = 414.
        QTest::newRow("mixed") << std::vector<ColumnSize>{{SizeKind::Flex, 2}, {SizeKind::Fixed, 100},
                                                          {SizeKind::Content, 0}, {SizeKind::Flex, 1}}
                               << 600.0 << std::vector<double>{0, 0, 50, 0} << std::vector<double>{276, 100, 50, 138};
        // The fixed 300 and one gap of 12 already pass the 200 available, which leaves -112. The
        // flex share stops at 0 instead of going negative, and the fixed column isn't shrunk to
        // fit.
        QTest::newRow("flex gets nothing when fixed columns overflow")
            << std::vector<ColumnSize>{{SizeKind::Fixed, 300}, {SizeKind::Flex, 1}} << 200.0
            << std::vector<double>{} << std::vector<double>{300, 0};
        // One column has no gap beside it, and its weight of 3 is the whole sum of weights, so it
        // takes the full 480.
        QTest::newRow("single flex fills") << std::vector<ColumnSize>{{SizeKind::Flex, 3}} << 480.0
                                           << std::vector<double>{} << std::vector<double>{480};
    }
    void tableColumnWidths()
    {
        QFETCH(std::vector<tablerules::ColumnSize>, sizes);
        QFETCH(double, available);
        QFETCH(std::vector<double>, content);
        QFETCH(std::vector<double>, widths);
        // Vectors are compared with ==, without the tolerance QCOMPARE gives to single doubles.
        // Rows should use numbers that divide evenly, such as 414 / 3 = 138.
        QCOMPARE(tablerules::columnWidths(sizes, available, content, 12), widths);
    }

    void tableRowBackground()
    {
        // Rows count from 0 and the odd ones carry the stripe, so the first row is plain.
        QVERIFY(!tablerules::isStriped(0));
        QVERIFY(tablerules::isStriped(1));
        QVERIFY(!tablerules::isStriped(2));
        QVERIFY(tablerules::isStriped(3));
        // A plain row is fully transparent, so whatever lies behind it shows through.
        QCOMPARE(ElegantTableRules::rowBackground(false, false, false).alpha(), 0);
        // rgb() leaves the opacity out, so colour and alpha are checked apart. The alpha is stored
        // in 8 bits: 0.025 * 255 = 6.375, which rounds to 6.
        const QColor stripe = ElegantTableRules::rowBackground(false, true, false);
        QCOMPARE(stripe.rgb(), QColor(Qt::black).rgb());
        QCOMPARE(stripe.alpha(), qRound(0.025 * 255)); // black at 2.5 %
        // Hover wins over the stripe.
        QCOMPARE(ElegantTableRules::rowBackground(true, true, false), ElegantTableRules::rowBackground(true, false, false));
        // The equality above would also hold if the first argument had no effect on a striped row
        // and the stripe had none at all. This check makes hover change the colour.
        QVERIFY(ElegantTableRules::rowBackground(true, true, false) != ElegantTableRules::rowBackground(false, true, false));
    }

    // The current time is a parameter of the rule, so the rows give the same text on whatever day
    // they run.
    void relativeTime_data()
    {
        const QDateTime now = QDateTime(QDate(2025, 3, 12), QTime(10, 0));
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << now.addSecs(-59) << now << "Just now";
        // A time ahead of now, as two clocks out of step can produce, reads as "Just now" and not
        // as a negative age.
        QTest::newRow("future") << now.addSecs(3600) << now << "Just now";
        // Units are cut off, not rounded: 330 seconds are 5.5 minutes and read 5m. In the same way
        // 61 minutes read 1h, and 167 hours, almost seven days, still read 6d.
        QTest::newRow("5 min") << now.addSecs(-5 * 60 - 30) << now << "5m ago";
        QTest::newRow("61 min") << now.addSecs(-61 * 60) << now << "1h ago";
        QTest::newRow("6 d 23 h") << now.addSecs(-(6 * 24 + 23) * 3600) << now << "6d ago";
        // Seven full days is where ages end and dates begin. The day keeps its leading zero,
        // unlike in the date field's text.
        QTest::newRow("7 days") << now.addDays(-7) << now << "05 Mar";
        QTest::newRow("a year on, no year") << QDateTime(QDate(2024, 11, 20), QTime(8, 0)) << now << "20 Nov";
    }
    void relativeTime()
    {
        QFETCH(QDateTime, time);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QCOMPARE(rowtext::relativeTime(time, now), text);
    }

    // The text shows one decimal and drops it when it is zero. The band is chosen from the score
    // as given: Critical from 9, Important from 7, Routine below that.
    void scores_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("band");
        QTest::newRow("8") << 8.0 << "8/10" << "Important";
        // 7.25 has an exact binary form, so this is a true tie. Rounding halves to the even digit
        // would give 7.2.
        QTest::newRow("7.25 rounds half up") << 7.25 << "7.3/10" << "Important";
        QTest::newRow("6.94") << 6.94 << "6.9/10" << "Routine";
        QTest::newRow("exactly 9") << 9.0 << "9/10" << "Critical";
        // Text and band part here: 8.99 is shown as 9/10 but stays below the Critical limit.
        // Choosing the band from the rounded score would fail this row and the 6.95 one.
        QTest::newRow("8.99") << 8.99 << "9/10" << "Important";
        QTest::newRow("7") << 7.0 << "7/10" << "Important";
        QTest::newRow("6.95") << 6.95 << "7/10" << "Routine";
        QTest::newRow("10") << 10.0 << "10/10" << "Critical";
        QTest::newRow("0") << 0.0 << "0/10" << "Routine";
    }
    void scores()
    {
        QFETCH(double, score);
        QFETCH(QString, text);
        QFETCH(QString, band);
        QCOMPARE(rowtext::scoreText(score), text);
        QCOMPARE(rowtext::scoreBandLabel(rowtext::scoreBand(score)), band);
    }

    void updateRowTexts()
    {
        // The chip counts what is left after the first entry: 3 gives "+2 more", while 1 leaves
        // nothing over. Zero must give an empty text too, not "+-1 more".
        QCOMPARE(rowtext::moreChip(1), QString());
        QCOMPARE(rowtext::moreChip(0), QString());
        QCOMPARE(rowtext::moreChip(3), QStringLiteral("+2 more"));
        QCOMPARE(rowtext::authorAndDate(QStringLiteral("Ana Ruiz"), "Mar 5"), QStringLiteral("Ana Ruiz | Mar 5"));
        // An empty author and an absent one both drop the separator along with the name.
        QCOMPARE(rowtext::authorAndDate(QString(""), "Mar 5"), QStringLiteral("Mar 5"));
        QCOMPARE(rowtext::authorAndDate(std::nullopt, "Mar 5"), QStringLiteral("Mar 5"));
    }

    // Letter case and the choice of dash or underscore make no difference to the group. A type
    // that isn't listed, or is missing, falls back to general, so a new kind of notification still
    // gets an icon.
    void notificationGroups_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("group");
        QTest::newRow("upper case") << QVariant("PENDING_APPROVAL") << "approval";
        QTest::newRow("lower case") << QVariant("pending-approval") << "approval";
        QTest::newRow("task shares nothing but the glyph") << QVariant("todo") << "task";
        QTest::newRow("reel") << QVariant("new_reel") << "instagram";
        QTest::newRow("x") << QVariant("x") << "xPosts";
        QTest::newRow("unlisted") << QVariant("SOMETHING_NEW") << "general";
        QTest::newRow("missing") << QVariant() << "general";
    }
    void notificationGroups()
    {
        QFETCH(QVariant, type);
        QFETCH(QString, group);
        // An invalid QVariant becomes an absent type here. toString() alone would turn it into an
        // empty string, which is a different input for the rule.
        const std::optional<QString> t = type.isValid() ? std::optional<QString>(type.toString()) : std::nullopt;
        QCOMPARE(rowtext::notificationGroup(t), group);
        QCOMPARE(RowLabels::notificationIcon(type), rowtext::notificationGroupIcon(group));
        // The comparison above would also pass if both icons were empty, so the icon must be shown
        // to exist.
        QVERIFY(!RowLabels::notificationIcon(type).isEmpty());
        // The approval and task groups share a glyph; the general icon is a glyph of its own.
        QCOMPARE(rowtext::notificationGroupIcon("task"), rowtext::notificationGroupIcon("approval"));
    }

    void dateFieldTexts_data()
    {
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("date") << QVariant(QDate(2025, 3, 5)) << "Mar 5, 2025";
        QTest::newRow("two-digit day") << QVariant(QDate(2025, 12, 25)) << "Dec 25, 2025";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 1, 9), QTime(12, 0))) << "Jan 9, 2026";
        QTest::newRow("none") << QVariant() << "Pick a date";
        // This QVariant is itself valid and holds an invalid QDate, so a check on the variant
        // alone would miss it. The row above covers the variant that holds nothing.
        QTest::newRow("invalid") << QVariant(QDate()) << "Pick a date";
    }
    void dateFieldTexts()
    {
        QFETCH(QVariant, date);
        QFETCH(QString, text);
        // Whatever the machine's locale, the field speaks US English.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString shown = RowLabels::fieldDate(date);
        // The default locale belongs to the whole process, and a failing QCOMPARE returns from the
        // slot at once. Restoring it before the comparison keeps German from leaking into later
        // slots.
        QLocale::setDefault(before);
        QCOMPARE(shown, text);
    }

    // Segments share one width: the widest label's advance in the segment font, rounded up, plus
    // 40. The measure is taken from the same font the rule uses, so the result doesn't hang on the
    // fonts installed.
    void segmentWidthFollowsTheWidestLabel()
    {
        const QFontMetricsF metrics(formrules::segmentFont());
        const QStringList labels{"By status", "By tag", "By assignee"};
        const double widest = std::ceil(metrics.horizontalAdvance(QStringLiteral("By assignee")));
        QCOMPARE(formrules::segmentWidth(labels), widest + 40);
        QCOMPARE(formrules::segmentWidth({"By assignee", "A"}), formrules::segmentWidth({"By assignee"}));
        QVERIFY(formrules::segmentWidth({"A"}) < formrules::segmentWidth(labels));
        // With no labels there is no widest one to look for, and the width is the bare 40.
        QCOMPARE(formrules::segmentWidth({}), 40.0);
    }

    void selectLabelAndMenu()
    {
        const QVariantList options{QVariantMap{{"value", 1}, {"label", "Newest"}},
                                   QVariantMap{{"value", 2}, {"label", "Oldest"}}};
        // Options are found by their value, not their position: value 2 sits at index 1. A value
        // without an option, or no value, gives the prompt "Select".
        QCOMPARE(FormControlRules::selectLabel(options, 2), QStringLiteral("Oldest"));
        QCOMPARE(FormControlRules::selectLabel(options, 7), QStringLiteral("Select"));
        QCOMPARE(FormControlRules::selectLabel(options, QVariant()), QStringLiteral("Select"));
        // The menu keeps the order of the options and marks the one whose value equals the current
        // one.
        const QVariantList items = FormControlRules::selectMenuItems(options, 2);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].toMap().value("selected").toBool(), false);
        QCOMPARE(items[1].toMap().value("selected").toBool(), true);
        QCOMPARE(items[1].toMap().value("label").toString(), QStringLiteral("Oldest"));
    }

    // Without a call to setExpanded the accordion keeps its own state: a tap flips it and then
    // reports the new state, here false for closed. The spy is attached after the setup, so it
    // counts the tap alone.
    void accordionUncontrolled()
    {
        AccordionState s;
        s.setInitiallyExpanded(true);
        QVERIFY(s.isOpen());
        QSignalSpy told(&s, &AccordionState::expansionRequested);
        s.tapHeader();
        QVERIFY(!s.isOpen());
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toBool(), false);
    }

    // Once setExpanded has been called, a tap only asks, and the parent's next value decides. If
    // the taps flipped a hidden state, the second request would carry false instead of true.
    void accordionControlled()
    {
        AccordionState s;
        s.setInitiallyExpanded(true); // ignored once the parent controls the card
        s.setExpanded(false);
        QVERIFY(!s.isOpen());
        QSignalSpy told(&s, &AccordionState::expansionRequested);
        s.tapHeader();
        s.tapHeader();
        // A parent that ignores the request keeps the card closed; each tap asks to open.
        QVERIFY(!s.isOpen());
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.at(1).at(0).toBool(), true);
        s.setExpanded(true);
        QVERIFY(s.isOpen());
    }

    // The content column reads 0 for loading, 1 for loaded and 2 for failed, with loading tested
    // before the error. Controls show only when they were given, are wanted and the content is 1.
    void setupListStates_data()
    {
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<QVariant>("errorText");
        QTest::addColumn<bool>("hasControls");
        QTest::addColumn<bool>("showControls");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("controls");
        QTest::newRow("loading hides the controls") << true << QVariant() << true << true << 0 << false;
        QTest::newRow("loaded with controls") << false << QVariant() << true << true << 1 << true;
        QTest::newRow("empty library hides the bar") << false << QVariant() << true << false << 1 << false;
        QTest::newRow("no controls given") << false << QVariant() << false << true << 1 << false;
        QTest::newRow("failed") << false << QVariant("Could not load templates.") << true << true << 2 << false;
        QTest::newRow("loading wins over an old error") << true << QVariant("Old") << true << true << 0 << false;
    }
    void setupListStates()
    {
        QFETCH(bool, isLoading);
        QFETCH(QVariant, errorText);
        QFETCH(bool, hasControls);
        QFETCH(bool, showControls);
        QFETCH(int, content);
        QFETCH(bool, controls);
        QCOMPARE(FormControlRules::setupContent(isLoading, errorText), content);
        QCOMPARE(FormControlRules::setupControlsShown(hasControls, showControls, isLoading, errorText), controls);
    }

    // The rows fit half of the width beyond 800, held at 24 or more: 1400 gives 600 / 2 = 300, 848
    // gives 48 / 2 = 24, and 600 would give -100 but gets 24.
    void skeletonGeometry_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("inset");
        QTest::newRow("1400") << 1400.0 << 300.0;
        QTest::newRow("848, just above the floor") << 848.0 << 24.0;
        QTest::newRow("600") << 600.0 << 24.0;
    }
    void skeletonGeometry()
    {
        QFETCH(double, available);
        QFETCH(double, inset);
        QCOMPARE(shimmer::detailInset(available), inset);
        // Bars sized by the window never pass their row.
        QCOMPARE(shimmer::fractionWidth(0.6, 1000, 400), 400.0);
        // Here the share is under the row's width, 0.4 * 500 = 200, so the cap of 400 leaves it
        // alone.
        QCOMPARE(shimmer::fractionWidth(0.4, 500, 400), 200.0);
    }

    // The points fit a steady sweep from -2 to 2 over 1500 ms: phase = -2 + 4 * t / 1500, so 750
    // gives 0 and 1499 about 1.997. The end value belongs to the next round, where 1500 is back at
    // -2.
    void shimmerSweep()
    {
        QCOMPARE(shimmer::phaseAt(0), -2.0);
        QCOMPARE(shimmer::phaseAt(750), 0.0);
        QVERIFY(shimmer::phaseAt(1499) > 1.99);
        QCOMPARE(shimmer::phaseAt(1500), -2.0); // starts over, no reverse
        QVERIFY(shimmer::phaseAt(300) < shimmer::phaseAt(600));
    }
};
MORVANE_TEST(KitFormRulesTest)

#include "rules_tests.moc"
