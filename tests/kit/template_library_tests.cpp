// The library frame that the goal, check-in and follow-up plan libraries share: what its body
// shows (the skeleton over an error, the empty card without controls), the category menu in
// first-seen order with the uncategorised last, the search over the raw category key, a chosen
// category that outlives a refresh without its entries, the grid's columns at the expanded
// layout's edge, cards without a description line, and taps that open only an openable
// library's cards while the add control always works.

#include "support/kit_harness.h"
#include "support/page_driving.h"
#include "support/quick_items.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "theme/ui/template_library_filter.h"

#include <QSet>
#include <QTest>

namespace {

// Leaves out the meta, import and similar keys that the on-screen cards carry. The one-letter
// default description keeps the search cases honest: a word under test can only be found in a
// title, a category or a description given on purpose.
QVariantMap libraryEntry(const QString& title, const QString& category, const QString& description = QStringLiteral("d"))
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("category"), category}, {QStringLiteral("description"), description}};
}

// Keeps the menu's order, so comparing the result with a list checks the sorting as well as the
// names.
QStringList optionLabels(const TemplateLibraryFilter& filter)
{
    QStringList out;
    for (const QVariant& o : filter.categoryOptions()) out << o.toMap().value(QStringLiteral("label")).toString();
    return out;
}

// The scaffold over entries given as a QML list, the signals it sends counted on the window.
QByteArray scaffoldQml(const QByteArray& entries, const QByteArray& extra = {})
{
    // The two index properties start at -1 because 0 is a real card index, so "nothing happened"
    // differs from "the first card". The handlers write through the id window, which the
    // surrounding document has to provide. The extra text lands inside the scaffold as plain QML,
    // so it can set further properties but must not repeat one already set here.
    return "property int added: -1\n"
           "property int opened: -1\n"
           "property int refreshes: 0\n"
           "TemplateLibraryScaffold {\n"
           "  objectName: \"scaffold\"; anchors.fill: parent\n"
           "  introTitle: \"Library\"; introText: \"Ready-made\"; introKey: \"tests.library\"; searchHint: \"Search\"\n"
           "  entries: " + entries + "\n" + extra + "\n"
           "  onAddRequested: index => window.added = index\n"
           "  onOpened: index => window.opened = index\n"
           "  onRefreshRequested: window.refreshes++\n"
           "}\n";
}

// Categories alternate by i % 2, so four cards carry c0, c1, c0, c1. The description is pasted in
// unescaped: a quote or backslash in it would break the QML. A count of 0 gives "[]".
QByteArray cardsOf(int count, const char* description = "A line")
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ",";
        out += "{ title: \"Entry " + QByteArray::number(i) + "\", description: \"" + description + "\", category: \"c" + QByteArray::number(i % 2)
             + "\", meta: \"Every week\", imported: false, importing: false, canImport: true }";
    }
    return out + "]";
}

// Walks the item tree anew on each call, which lets the QTRY macros poll it while cards are still
// being created or removed.
QList<QQuickItem*> shownCards(const KitHarness& h) { return shownVisualItems(h.window()->contentItem(), QStringLiteral("libraryCard")); }

} // namespace

// The first two cases drive the filter alone, without a window. The others load the scaffold in a
// window and check that the same rules reach the screen and that taps come back as signals.
class TemplateLibraryTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows set competing conditions together, since only an overlap can show which one wins:
    // loading beats an error, an error beats entries, and the entry count decides only when
    // neither is set.
    void bodyPrecedence_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("body");
        QTest::newRow("loading over an error") << true << "I couldn't load." << 2 << int(TemplateLibraryFilter::Body::Loading);
        QTest::newRow("error over entries") << false << "I couldn't load." << 2 << int(TemplateLibraryFilter::Body::Error);
        QTest::newRow("no entries, no error") << false << "" << 0 << int(TemplateLibraryFilter::Body::Empty);
        QTest::newRow("entries") << false << "" << 2 << int(TemplateLibraryFilter::Body::Grid);
    }
    void bodyPrecedence()
    {
        QFETCH(bool, loading);
        QFETCH(QString, error);
        QFETCH(int, entries);
        QFETCH(int, body);
        TemplateLibraryFilter filter;
        QVariantList list;
        for (int i = 0; i < entries; ++i) list << libraryEntry(QStringLiteral("T%1").arg(i), QString());
        // The body is read only after all three setters have run, so it must follow from the final
        // state and not from whichever setter came last.
        filter.setEntries(list);
        filter.setLoading(loading);
        filter.setErrorText(error);
        QCOMPARE(int(filter.body()), body);
    }

    void categoriesSearchAndAVanishedChoice()
    {
        TemplateLibraryFilter filter;
        // Positions matter below, because shown() returns indexes into this list: "two" (1) has no
        // category, "three" (2) is the only "a" and "five" (4) the only "lead_nurture".
        filter.setEntries({libraryEntry("one", "b"), libraryEntry("two", ""), libraryEntry("three", "a"), libraryEntry("four", "b"),
                           libraryEntry("five", "lead_nurture", "Warm leads")});
        // "b" occurs twice but gives one option. The entry without a category comes second in the
        // list, yet its option "Other" is last. "lead_nurture" is turned into "Lead Nurture" for
        // the label only.
        QCOMPARE(optionLabels(filter), (QStringList{"All categories", "B", "A", "Lead Nurture", "Other"}));
        // The index does not count "All categories", which is -1. So B is 0, A is 1, Lead Nurture
        // is 2 and Other is 3.
        filter.chooseCategory(3); // "Other": exactly the uncategorised
        QCOMPARE(filter.shown(), QVariantList{1});
        filter.chooseCategory(-1);
        // The raw key is searched: the category matches though title and description lack the word.
        filter.setSearchText(QStringLiteral("  NURTURE "));
        // Blanks around the text and upper case are ignored: "  NURTURE " finds the key
        // "lead_nurture" of entry 4.
        QCOMPARE(filter.shown(), QVariantList{4});
        // With a space instead of the underscore the text equals the label in lower case but is
        // not part of the key, so nothing matches.
        filter.setSearchText(QStringLiteral("lead nurture"));
        QCOMPARE(filter.body(), TemplateLibraryFilter::Body::NoMatch);
        // The search is cleared so that the next results depend on the category alone.
        filter.setSearchText(QString());

        // A refresh without the chosen category's entries keeps it chosen, with nothing shown.
        filter.chooseCategory(1); // "A"
        QCOMPARE(filter.shown(), QVariantList{2});
        filter.setEntries({libraryEntry("one", "b"), libraryEntry("two", "")});
        // The label has to come from the remembered choice, because the current entries no longer
        // offer "A".
        QCOMPARE(filter.selectedCategoryLabel(), QStringLiteral("A"));
        QCOMPARE(filter.body(), TemplateLibraryFilter::Body::NoMatch);
        QCOMPARE(optionLabels(filter), (QStringList{"All categories", "B", "Other"}));
        // "All categories" must not be marked either: the choice still stands, it just has no
        // option in the menu at the moment.
        for (const QVariant& o : filter.categoryOptions()) QVERIFY(!o.toMap().value(QStringLiteral("selected")).toBool());
        // And it comes back when its entries do.
        filter.setEntries({libraryEntry("three", "a")});
        // The index refers to the new list, where "three" is now at 0 and no longer at 2.
        QCOMPARE(filter.shown(), QVariantList{0});
    }

    void statesOnScreen_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<QString>("shown");
        QTest::newRow("loading with an error: the skeleton only") << QByteArray("loading: true; errorText: \"I couldn't load.\"") << cardsOf(2)
                                                                  << "libraryPlaceholders";
        QTest::newRow("no entries: the empty card, no controls") << QByteArray() << QByteArray("[]") << "libraryEmpty";
        QTest::newRow("error: the panel") << QByteArray("errorText: \"I couldn't load.\"") << cardsOf(2) << "libraryError";
    }
    void statesOnScreen()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QByteArray, entries);
        QFETCH(QString, shown);
        OwnRootKit h;
        QVERIFY2(h.load(scaffoldQml(entries, extra), 1000, 800), qPrintable(h.errors()));
        // Every part is checked against the one expected name, so a second part shown beside the
        // right one fails too. No row expects libraryControls, which means the controls must be
        // hidden in all three states.
        for (const char* part : {"libraryPlaceholders", "libraryError", "libraryEmpty", "libraryGrid", "libraryNoMatch", "libraryControls"}) {
            const QString name = QString::fromLatin1(part);
            QTRY_COMPARE_WITH_TIMEOUT(shownOnScreen(h.item(name)), name == shown, 5000);
        }
        // Only the error panel offers a retry; its tap has to travel through the scaffold's
        // refreshRequested to the counter on the window.
        if (shown == QLatin1String("libraryError")) {
            clickWhenStill(h.item(QStringLiteral("libraryRetry")));
            QTRY_COMPARE(h.window()->property("refreshes").toInt(), 1);
        }
    }

    // The two widths lie one pixel apart, so a limit that is off by one, or a "greater than" in
    // place of "at least", fails one of the rows.
    void columnsAtTheExpandedEdge_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("839: two") << 839 << 2;
        QTest::newRow("840: four") << 840 << 4;
    }
    void columnsAtTheExpandedEdge()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        OwnRootKit h;
        // Six cards need more than one row in both layouts (2 + 2 + 2 or 4 + 2), so counting
        // distinct left edges gives the columns and not the cards.
        QVERIFY2(h.load(scaffoldQml(cardsOf(6)), width, 900), qPrintable(h.errors()));
        QTRY_COMPARE(shownCards(h).size(), 6);
        QCOMPARE(h.object(QStringLiteral("scaffold"))->property("columns").toInt(), columns);
        // Cards of one column share a left edge and fall into one entry. Rounding keeps fractions
        // of a pixel from splitting a column in two.
        QSet<int> xs;
        for (QQuickItem* card : shownCards(h)) xs.insert(qRound(card->mapToScene(QPointF()).x()));
        QCOMPARE(xs.size(), columns);
        // 16 between neighbouring cards.
        QList<int> sorted(xs.begin(), xs.end());
        // A QSet has no order, so the edges must be sorted before the first two can be taken as
        // neighbours.
        std::sort(sorted.begin(), sorted.end());
        QQuickItem* first = shownCards(h).first();
        QCOMPARE(sorted.at(1) - sorted.at(0), qRound(first->width()) + 16);
    }

    void blankDescriptionKeepsMetaAndFooter()
    {
        OwnRootKit h;
        // Three blanks stand for a description that is present but empty to the eye; it has to be
        // treated like none, without taking the other lines of the card with it.
        QVERIFY2(h.load(scaffoldQml(cardsOf(1, "   ")), 1000, 800), qPrintable(h.errors()));
        QTRY_COMPARE(shownCards(h).size(), 1);
        QQuickItem* card = shownCards(h).first();
        QVERIFY(!findVisualItem(card, QStringLiteral("cardDescription"), true));
        QVERIFY(findVisualItem(card, QStringLiteral("cardMeta"), true));
        QVERIFY(findVisualItem(card, QStringLiteral("cardCategory"), true));
        QVERIFY(findVisualItem(card, QStringLiteral("cardAdd"), true));
    }

    void tapsOpenOnlyOpenableCards_data()
    {
        QTest::addColumn<bool>("openable");
        QTest::newRow("not openable") << false;
        QTest::newRow("openable") << true;
    }
    void tapsOpenOnlyOpenableCards()
    {
        QFETCH(bool, openable);
        OwnRootKit h;
        // The row that is not openable leaves the property unset, so it also pins the scaffold's
        // default.
        QVERIFY2(h.load(scaffoldQml(cardsOf(2), openable ? "openable: true" : ""), 1000, 800), qPrintable(h.errors()));
        QTRY_COMPARE(shownCards(h).size(), 2);
        // The second card has index 1, which cannot be confused with the initial -1 or with a
        // handler that reports 0 for any card.
        QQuickItem* second = shownCards(h).at(1);
        clickWhenStill(findVisualItem(second, QStringLiteral("cardTitle"), true));
        if (openable) {
            QTRY_COMPARE(h.window()->property("opened").toInt(), 1);
        } else {
            // A signal that must not come cannot be waited for, so the test lets the scene settle
            // first and then checks that the value is still -1.
            QVERIFY(settle());
            QCOMPARE(h.window()->property("opened").toInt(), -1);
        }
        clickWhenStill(findVisualItem(second, QStringLiteral("cardAdd"), true));
        QTRY_COMPARE(h.window()->property("added").toInt(), 1);
        // In the library that is not openable, the add tap must not open the card it sits on: the
        // value is still -1.
        QCOMPARE(h.window()->property("opened").toInt(), openable ? 1 : -1);
    }

    void vanishedCategoryOnScreen()
    {
        OwnRootKit h;
        QVERIFY2(h.load(scaffoldQml(cardsOf(4)), 1000, 800), qPrintable(h.errors()));
        QTRY_COMPARE(shownCards(h).size(), 4);
        auto* filter = qobject_cast<TemplateLibraryFilter*>(h.object(QStringLiteral("libraryFilter")));
        QVERIFY(filter);
        // c0 is seen first and has index 0, so 1 is c1. Of the four cards those at 1 and 3 remain.
        filter->chooseCategory(1); // "C1"
        QTRY_COMPARE(shownCards(h).size(), 2);
        // A refresh brings only the other category.
        QObject* scaffold = h.object(QStringLiteral("scaffold"));
        QVariantList onlyC0;
        for (const QVariant& e : scaffold->property("entries").toList())
            if (e.toMap().value(QStringLiteral("category")) == QLatin1String("c0")) onlyC0 << e;
        // The list read from the property is a copy, so the shortened one has to be written back
        // whole to count as a refresh.
        scaffold->setProperty("entries", onlyC0);
        QTRY_VERIFY(shownOnScreen(h.item(QStringLiteral("libraryNoMatch"))));
        // Unlike an empty library, one without a match keeps its controls: they are the way out of
        // a category that has nothing to show.
        QVERIFY(shownOnScreen(h.item(QStringLiteral("libraryControls"))));
        QCOMPARE(shownCards(h).size(), 0);
        QCOMPARE(filter->selectedCategoryLabel(), QStringLiteral("C1"));
        QVERIFY(h.errors().isEmpty());
    }
};

MORVANE_TEST(TemplateLibraryTests)
#include "template_library_tests.moc"
