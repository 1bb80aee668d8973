/*
 * Loads the table and several kinds of list rows from QML snippets and compares their texts,
 * places, colours and reported taps with what is expected. The table tests share two snippets:
 * kTable is filled from plain arrays and writes each requested sort back to the table, while
 * kModelTable is filled from KitTableRowsModel, whose rows can be replaced by a reset. Items come
 * back in no particular order, so byX() and byY() put them in screen order before a test uses them
 * by index. The chat row test builds its own services, because it needs a clock that it can move.
 */
#include "forms_test_items.h"
#include "support/kit_harness.h"
#include "support/fake_clock.h"
#include "support/test_main.h"

#include "app/app_services.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "theme/ui/elegant_table_rules.h"

#include <QAbstractListModel>
#include <QTest>

namespace {
using namespace formstest;
// A caller that keeps the sort the table asks for, as the ads list does.
const QByteArray kTable = R"(
    property var requests: []
    property var tappedRow: null
    Component { id: openCell; Text { required property var modelData; objectName: "openCell"; text: "Open " + modelData.name } }
    ElegantTable {
        id: table
        objectName: "table"
        width: 700
        sort: null
        columns: [
            { label: "Campaign", sortable: true, size: ElegantTableRules.flex(2), text: r => r.name },
            { label: "Spend", sortable: true, size: ElegantTableRules.fixed(120), align: Qt.AlignRight, text: r => r.spend },
            { label: "", size: ElegantTableRules.content(), cell: openCell }
        ]
        rowSemanticLabel: r => "Campaign " + r.name
        onSortRequested: s => { window.requests = window.requests.concat([s]); table.sort = s }
        onRowTapped: r => window.tappedRow = r
    })";

// A caller's own list model, read by the table through get(): names and spends, put in a new
// order by a reset as a page's model is on a new sort.
class KitTableRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit KitTableRowsModel(QStringList names)
        : m_names(std::move(names))
    {
    }
    // A flat list has rows only under the invalid root index, so a valid parent must report none.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_names.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_names.size()) return {};
        // The spend comes from the row's place and not from its name: row 0 is "$1" and row 2 is
        // "$3". After a reorder a name therefore shows the spend of its new place. Any role other
        // than UserRole gives the name.
        return role == Qt::UserRole ? QVariant(QStringLiteral("$") + QString::number(index.row() + 1)) : QVariant(m_names.at(index.row()));
    }
    // These names match the keys that get() puts in its map, so a row offers the same fields by
    // either way of reading. A change to one has to be made in the other.
    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "name"}, {Qt::UserRole, "spend"}}; }
    // Q_INVOKABLE is what lets QML call this function by name.
    Q_INVOKABLE QVariantMap get(int row) const
    {
        // A row out of range gives an empty map. Its `name` is then undefined in QML, and calling
        // trim() on that raises an error there, so such a read does not pass unnoticed.
        if (row < 0 || row >= m_names.size()) return {};
        return {{QStringLiteral("name"), data(index(row), Qt::DisplayRole)}, {QStringLiteral("spend"), data(index(row), Qt::UserRole)}};
    }
    void reorder(QStringList names)
    {
        // The names change only between the two reset calls. A view may then drop what it knew of
        // the old rows and read the count again, which is why the new list can have another length
        // or be empty.
        beginResetModel();
        m_names = std::move(names);
        endResetModel();
    }

private:
    // One entry per row; the row count is this list's size and the spends are worked out from its
    // indexes.
    QStringList m_names;
};

// Its cells read the row's fields as texts, so a row read at no place fails loudly.
const QByteArray kModelTable = R"(
    property var tappedRow: null
    Component { id: nameCell; Text { required property var modelData; objectName: "nameCell"; text: modelData.name.trim() } }
    ElegantTable {
        id: table
        objectName: "table"
        width: 700
        columns: [
            { label: "Campaign", size: ElegantTableRules.flex(2), cell: nameCell },
            { label: "Spend", size: ElegantTableRules.fixed(120), align: Qt.AlignRight, text: r => r.spend.trim() }
        ]
        rowSemanticLabel: r => "Campaign " + r.name.trim()
        onRowTapped: r => window.tappedRow = r
    })";

// Gives the texts of the visible cells from top to bottom, so a compare with a list checks the
// order of the rows as well as their content.
QStringList kitCellTexts(const KitHarness& h, const char* name)
{
    QStringList out;
    for (QQuickItem* c : byY(h.items(QLatin1String(name))))
        if (c->isVisible()) out << c->property("text").toString();
    return out;
}
} // namespace

// The table and the list rows as views.
class RowViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // This also runs after a test that stopped at a failed check, where the call at the end of
        // its body is not reached.
        NO_QML_WARNINGS();
    }

    void tableSortCycleThroughHeaders()
    {
        OwnRootKit h;
        QVERIFY2(h.load(kTable + "\nComponent.onCompleted: table.rows = [ { name: \"Spring\", spend: \"$40\" } ]"),
                 qPrintable(h.errors()));
        const auto headers = byX(h.items("headerCell"));
        QCOMPARE(headers.size(), 3);
        // Three taps on one header go through the whole cycle: descending, ascending, no sort.
        // This works because the snippet writes each request back into table.sort, so the next tap
        // starts from the state that the last one asked for.
        for (int i = 0; i < 3; ++i) QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(headers[0]));
        // This tap must leave no trace: in the expected list "none" is followed directly by the "0
        // desc" of the next tap.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(headers[2])); // not sortable
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(headers[0]));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(headers[0]));
        // Column 0 is ascending at this point. A tap on another column does not carry on that
        // cycle but starts its own with descending, hence "1 desc".
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(headers[1]));
        QVariantList got;
        for (const QVariant& r : h.window()->property("requests").toList()) {
            // A request to clear the sort converts to no value, which is written as "none" so that
            // it keeps its place in the list.
            const auto s = ElegantTableRules::sortFromVariant(r);
            got << (s ? QVariant(QStringLiteral("%1 %2").arg(s->columnIndex).arg(s->direction == ElegantSortDirection::Ascending ? "asc" : "desc"))
                      : QVariant(QStringLiteral("none")));
        }
        QCOMPARE(got, (QVariantList{"0 desc", "0 asc", "none", "0 desc", "0 asc", "1 desc"}));
        // The indicator sits on the sorted column only.
        const auto indicators = h.items("sortIndicator");
        int shown = 0;
        for (QQuickItem* i : indicators) shown += i->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        // The last request was for column 1, so the visible indicator must be the one inside that
        // header.
        for (QQuickItem* i : indicators) QCOMPARE(i->isVisible(), headers[1]->isAncestorOf(i));
        // A sort naming no column shows no indicator.
        h.item("table")->setProperty("sort", QVariantMap{{"columnIndex", 7}, {"direction", 0}});
        // The table has columns 0 to 2, so index 7 matches none of them, and the indicator shown
        // before has to go.
        for (QQuickItem* i : h.items("sortIndicator")) QVERIFY(!i->isVisible());
        NO_QML_WARNINGS();
    }

    void tableRowsAndColumns()
    {
        OwnRootKit h;
        QVERIFY2(h.load(kTable + R"(
            Component.onCompleted: table.rows = [1, 2, 3, 4, 5].map(i => ({ name: "C" + i, spend: "$" + i })))"),
                 qPrintable(h.errors()));
        // The wait keeps the event loop running until all five rows exist; the items are fetched
        // again after it, so the sorted list is complete.
        QTRY_COMPARE(h.items("tableRow").size(), 5);
        const auto rows = byY(h.items("tableRow"));
        QCOMPARE(rows.size(), 5);
        QVERIFY(!h.item("tableEmpty")->isVisible());
        const auto backgrounds = h.items("rowBackground");
        // Finds a row's background by ancestry and reads its colour anew on each call. The wait
        // for the hover colour depends on that, since a stored colour would never change. A row
        // without a background gives an invalid colour.
        auto fill = [&backgrounds](QQuickItem* row) {
            for (QQuickItem* b : backgrounds)
                if (row->isAncestorOf(b)) return b->property("color").value<QColor>();
            return QColor();
        };
        // Between this call and the one for the hovered row only the first argument differs, so
        // that one stands for hover; the second stands for the stripe.
        const QColor stripe = ElegantTableRules::rowBackground(false, true, false);
        // Counting from 0, rows 1 and 3 have the stripe, and rows 0 and 2 must be fully
        // transparent rather than painted in some plain colour.
        QCOMPARE(fill(rows[0]).alpha(), 0);
        QCOMPARE(fill(rows[1]), stripe);
        QCOMPARE(fill(rows[2]).alpha(), 0);
        QCOMPARE(fill(rows[3]), stripe);
        // Hover wins over the stripe.
        QTest::mouseMove(h.window(), KitHarness::centre(rows[1]));
        QTRY_COMPARE(fill(rows[1]), ElegantTableRules::rowBackground(true, true, false));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rows[1]));
        // The tap hands over the whole row object, so its name shows which row was reported: the
        // second one, "C2".
        QCOMPARE(h.window()->property("tappedRow").toMap().value("name").toString(), QStringLiteral("C2"));
        // A custom cell gets its row.
        QStringList opened;
        for (QQuickItem* c : byY(h.items("openCell"))) opened << c->property("text").toString();
        QCOMPARE(opened, (QStringList{"Open C1", "Open C2", "Open C3", "Open C4", "Open C5"}));
        // Widths: fixed 120, content as wide as its widest cell, flex takes the rest (700 - 32 - 24).
        const auto headers = byX(h.items("headerCell"));
        QCOMPARE(headers[1]->width(), 120.0);
        const double content = headers[2]->width();
        double widest = 0;
        for (QQuickItem* c : h.items("openCell")) widest = std::max(widest, c->implicitWidth());
        // The width is rounded up to a whole pixel, so a widest text of 46.3 would give a column
        // of 47 and is not cut.
        QCOMPARE(content, std::ceil(widest));
        // The 24 is made of the two gaps of 12 between three columns. With a content column of 50,
        // for example, the first column gets 700 - 32 - 24 - 120 - 50 = 474.
        QCOMPARE(headers[0]->width(), 700 - 32 - 24 - 120 - content);
        QCOMPARE(headers[1]->x() - (headers[0]->x() + headers[0]->width()), 12.0);
        NO_QML_WARNINGS();
    }

    void tableEmpty()
    {
        OwnRootKit h;
        // The snippet sets no rows by itself, so loading it alone gives the empty table.
        QVERIFY2(h.load(kTable), qPrintable(h.errors()));
        QVERIFY(h.items("tableRow").isEmpty());
        QVERIFY(h.item("tableEmpty")->isVisible());
        QCOMPARE(h.item("tableEmpty")->property("text").toString(), QStringLiteral("Nothing to show yet."));
        // The header stays even without rows; only the body is replaced by the message.
        QVERIFY(h.item("tableHeader")->isVisible());
        NO_QML_WARNINGS();
    }

    // Rows from a list model: each row's fields as its cells, label and tap get them; a reset
    // (a new order, fewer rows) takes the old rows down quietly and shows the new ones.
    void tableOverAListModel()
    {
        // The model is declared before the kit, so it is destroyed after it. In the other order
        // the table could still be there when its rows are already gone.
        KitTableRowsModel model({"Spring", "Webinar", "Brand"});
        OwnRootKit h;
        QVERIFY2(h.load(kModelTable), qPrintable(h.errors()));
        // The pointer is cast to QObject* so that the variant holds a type QML knows without any
        // registration of this class.
        h.item("table")->setProperty("rows", QVariant::fromValue(static_cast<QObject*>(&model)));
        QTRY_COMPARE(h.items("tableRow").size(), 3);
        QTRY_COMPARE(kitCellTexts(h, "nameCell"), (QStringList{"Spring", "Webinar", "Brand"}));
        const auto rows = byY(h.items("tableRow"));
        // The tap lands 200 pixels to the right of the row's centre and must still report that
        // row. It is at index 2, so its spend is "$3".
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(rows[2]) + QPoint(200, 0));
        QCOMPARE(h.window()->property("tappedRow").toMap().value("spend").toString(), QStringLiteral("$3"));
        // Checked here as well as at the end, so a warning from the first filling is told apart
        // from one caused by a reset.
        NO_QML_WARNINGS();

        // This changes the order and the number of rows at once: three become two, and "Brand"
        // moves from last to first.
        model.reorder({"Brand", "Spring"});
        QTRY_COMPARE(h.items("tableRow").size(), 2);
        QTRY_COMPARE(kitCellTexts(h, "nameCell"), (QStringList{"Brand", "Spring"}));
        QVERIFY(!h.item("tableEmpty")->isVisible());
        // An empty list is a valid reset too, and must bring the empty message back.
        model.reorder({});
        QTRY_VERIFY(h.item("tableEmpty")->isVisible());
        NO_QML_WARNINGS();
    }

    void chatRowReadsTheClock()
    {
        // The test keeps its own pointer to the clock, so it can move the time after the services
        // have been built with it.
        auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2025, 3, 12), QTime(10, 0)));
        AppServices::Seams seams;
        seams.clock = clock;
        AppServices root(seams);
        // The services are declared before the kit that is built on them, so they are also
        // destroyed after it.
        KitHarness h(root);
        QVERIFY2(h.load(R"(CleanChatListItem { objectName: "row"; width: 420; title: "Launch plan"; preview: ""
                                updatedAt: new Date(2025, 2, 12, 8, 59, 0) })"),
                 qPrintable(h.errors()));
        // JavaScript counts months from 0, so the row's date is 12 March, 8:59. At 10:00 that is
        // 61 minutes ago, which is shown as one full hour.
        QCOMPARE(h.item("chatAge")->property("text").toString(), QStringLiteral("1h ago"));
        QVERIFY(!h.item("chatPreview")->isVisible());
        // A week later the row is expected to show the date in place of an age. The clock must be
        // moved before ageTick is changed, because the new text is compared right after that
        // change, with no wait.
        clock->set(QDateTime(QDate(2025, 3, 19), QTime(10, 0)));
        h.item("row")->setProperty("ageTick", 1);
        QCOMPARE(h.item("chatAge")->property("text").toString(), QStringLiteral("12 Mar"));
        NO_QML_WARNINGS();
    }

    void notificationReadLook_data()
    {
        QTest::addColumn<bool>("isRead");
        QTest::newRow("unread") << false;
        QTest::newRow("read") << true;
    }
    void notificationReadLook()
    {
        QFETCH(bool, isRead);
        OwnRootKit h;
        QVERIFY2(h.load("CleanNotificationListItem { width: 420; title: \"Approve the post\"; body: \"Ready\"; "
                        "type: \"pending_approval\"; time: new Date(); isRead: "
                        + QByteArray(isRead ? "true" : "false") + " }"),
                 qPrintable(h.errors()));
        // A read row has a fully transparent fill, while an unread one may have any fill that
        // shows; the test does not tie itself to a colour.
        QCOMPARE(h.item("notificationFill")->property("color").value<QColor>().alpha() == 0, isRead);
        QCOMPARE(h.item("unreadDot")->isVisible(), !isRead);
        QCOMPARE(h.item("notificationTitle")->property("font").value<QFont>().weight(), isRead ? 400 : 500);
        // The icon belongs to the type "pending_approval" and must be the same for a read and an
        // unread row.
        QCOMPARE(h.item("notificationIcon")->property("name").toString(), QStringLiteral("clipboardCheck"));
        NO_QML_WARNINGS();
    }

    void updateRow_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<bool>("chip");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("byline");
        // The related count includes the story itself, so 3 gives "+2 more". The score 8.99 is
        // shown rounded, as "9/10".
        QTest::newRow("story of three, scored")
            << QByteArray("relatedCount: 3; score: 8.99; reason: \"Mentions you\"; authorLabel: \"Ana\"; summary: \"Rates\"")
            << true << true << false << true << "Ana | Mar 5";
        // A count of 1 means there are no others, so no chip is shown. An empty author must also
        // take the separator away and leave just the date.
        QTest::newRow("alone, unscored, empty author")
            << QByteArray("relatedCount: 1; authorLabel: \"\"; summary: \"Rates\"") << false << false << false << true << "Mar 5";
        // A summary of two spaces counts as blank and must be hidden. This is also the row with a
        // video, so the play mark is checked only where a thumbnail is expected.
        QTest::newRow("thumbnail with a blank summary")
            << QByteArray("thumbnailUrl: \"qrc:/assets/icons/whatsapp.svg\"; summary: \"  \"; isVideo: true") << false << false << true
            << false << "Mar 5";
    }
    void updateRow()
    {
        QFETCH(QByteArray, props);
        QFETCH(bool, chip);
        QFETCH(bool, footer);
        QFETCH(bool, thumbnail);
        QFETCH(bool, summary);
        QFETCH(QString, byline);
        OwnRootKit h;
        QVERIFY2(h.load("CleanUpdateListItem { width: 520; title: \"Rate cut\"; source: \"x\"; dateText: \"Mar 5\"; " + props
                        + " }"),
                 qPrintable(h.errors()));
        QCOMPARE(h.item("moreChip")->isVisible(), chip);
        if (chip) QCOMPARE(h.item("moreChipText")->property("text").toString(), QStringLiteral("+2 more"));
        QCOMPARE(h.item("scoreFooter")->isVisible(), footer);
        if (footer) {
            QCOMPARE(h.item("scoreBand")->property("text").toString(), QStringLiteral("Important"));
            QCOMPARE(h.item("scoreText")->property("text").toString(), QStringLiteral("9/10"));
        }
        QCOMPARE(h.item("thumbnail")->isVisible(), thumbnail);
        if (thumbnail) QVERIFY(h.item("playMark")->isVisible());
        QCOMPARE(h.item("summary")->isVisible(), summary);
        QCOMPARE(h.item("authorAndDate")->property("text").toString(), byline);
        NO_QML_WARNINGS();
    }

    void dateField_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<bool>("clearGlyph");
        // Without a date the field shows its prompt in the muted colour, and there is nothing to
        // clear.
        QTest::newRow("no date") << QByteArray("clearable: false") << "Pick a date" << true << false;
        QTest::newRow("picked, clearable") << QByteArray("date: new Date(2025, 2, 5); clearable: true") << "Mar 5, 2025"
                                           << false << true;
    }
    void dateField()
    {
        QFETCH(QByteArray, props);
        QFETCH(QString, text);
        QFETCH(bool, muted);
        QFETCH(bool, clearGlyph);
        OwnRootKit h;
        QVERIFY2(h.load("property int taps: 0\nproperty int clears: 0\nScheduleDateField { width: 320; label: \"Starts\"; "
                        + props + "; onTapped: window.taps += 1; onCleared: window.clears += 1 }"),
                 qPrintable(h.errors()));
        QQuickItem* shown = h.item("dateText");
        QCOMPARE(shown->property("text").toString(), text);
        QCOMPARE(shown->property("color").value<QColor>(),
                 muted ? QColor(0xFF7D8590) : AppTheme::of(h.services()).txtPrimary());
        QCOMPARE(h.item("clearDate")->isVisible(), clearGlyph);
        // The cross lies within the field, so its tap could be taken for one on the field as well;
        // that is why both counters are checked. The handler only counts and leaves the date as it
        // is.
        if (clearGlyph) {
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("clearDate")));
            QCOMPARE(h.window()->property("clears").toInt(), 1);
            QCOMPARE(h.window()->property("taps").toInt(), 0); // the cross runs the clear action only
        }
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(shown));
        // The count is exactly 1 in both data rows, which again shows that a tap on the cross did
        // not add to it.
        QCOMPARE(h.window()->property("taps").toInt(), 1);
        NO_QML_WARNINGS();
    }

    void zonesAndSubjects()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(Column { width: 400
                CameraZonesCard { objectName: "one"; width: 400; zones: [ { name: "Lobby", people: 2 } ] }
                CameraZonesCard { objectName: "three"; width: 400
                    zones: [ { name: "Lobby", people: 2 }, { name: "Desk", people: 0 }, { name: "Dock", people: 5 } ] }
                ScopeSubjectRow { objectName: "selected"; width: 300; name: "Acme"; selected: true }
                ScopeSubjectRow { objectName: "plain"; width: 300; name: "Birch" } })"),
                 qPrintable(h.errors()));
        // Counts the visible dividers inside one named card; the truth value adds 1 or 0. The
        // ancestor check is needed because the two cards use the same object names.
        auto dividers = [&h](const char* card) {
            int n = 0;
            for (QQuickItem* d : h.items("zoneDivider"))
                n += h.item(QLatin1String(card))->isAncestorOf(d) && d->isVisible();
            return n;
        };
        QCOMPARE(dividers("one"), 0);
        // Three zones have two dividers between them, and a single zone has none.
        QCOMPARE(dividers("three"), 2);
        // Selected and plain subject names line up.
        QVERIFY(inside(h, "one", "zoneCount"));
        const auto a = inside(h, "selected", "subjectName");
        const auto b = inside(h, "plain", "subjectName");
        // Scene positions are compared because the two names lie in different rows, each with its
        // own coordinates.
        QCOMPARE(a->mapToScene({}).x(), b->mapToScene({}).x());
        QCOMPARE(a->property("font").value<QFont>().weight(), 600);
        QCOMPARE(b->property("font").value<QFont>().weight(), 400);
        // Zone counts follow the mode.
        const QColor light = inside(h, "one", "zoneCount")->property("color").value<QColor>();
        // The mode changes while the cards are on screen, so this checks that a colour already
        // painted follows it without a reload.
        AppTheme::of(h.services()).setDark(true);
        const QColor dark = inside(h, "one", "zoneCount")->property("color").value<QColor>();
        // Light mode is put back before the colours are compared: a failed QCOMPARE returns from
        // the test at once and would skip a later call.
        putBackLightMode(h.services());
        QCOMPARE(light, QColor(0xFF555B64));
        QCOMPARE(dark, QColor(0xFF909090));
        NO_QML_WARNINGS();
    }

    void documentRow()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(Column {
                DocumentPickerRow { objectName: "csv"; width: 360; fileName: "leads.csv"; kind: "csv"; ageText: "2d ago" }
                DocumentPickerRow { objectName: "md"; width: 360; fileName: "plan.md"; kind: "markdown"; summary: "Q3" } })"),
                 qPrintable(h.errors()));
        // Both rows lie in one window and share the names of their inner items, so each lookup
        // goes through the row's own name.
        QCOMPARE(inside(h, "csv", "kindIcon")->property("name").toString(), QStringLiteral("sheet"));
        // The CSV row was given an age but no summary, so its summary line must be hidden and not
        // just empty; the other row has "Q3" and shows it.
        QVERIFY(!inside(h, "csv", "documentSummary")->isVisible());
        QCOMPARE(inside(h, "md", "kindIcon")->property("name").toString(), QStringLiteral("fileText"));
        QVERIFY(inside(h, "md", "documentSummary")->isVisible());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(RowViewTest)

#include "row_view_tests.moc"
