#include "support/test_main.h"
#include "workbook_builder.h"

#include "features/side_panel/grids/xlsx_viewer_model.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QString inlineCell(const QString& ref, const QString& text)
{
    return QStringLiteral(R"(<c r="%1" t="inlineStr"><is><t>%2</t></is></c>)").arg(ref, text);
}

// A workbook of three sheets: "People" (a blank second title, a short row), "Empty" (no rows)
// and "Header" (a title row only).
std::unique_ptr<XlsxBuffer> threeSheets()
{
    const QByteArray people = workbook_builder::sheet(
        QStringLiteral(R"(<row r="1">)") + inlineCell("A1", "Name") + inlineCell("C1", "City") + "</row>"
        + R"(<row r="2">)" + inlineCell("A2", "Ana") + inlineCell("B2", "x") + inlineCell("C2", "Oslo") + "</row>"
        + R"(<row r="3">)" + inlineCell("A3", "Ben") + "</row>");
    const QByteArray empty = workbook_builder::sheet(QString());
    const QByteArray header = workbook_builder::sheet(QStringLiteral(R"(<row r="1">)") + inlineCell("A1", "Only") + "</row>");
    return std::unique_ptr<XlsxBuffer>(
        XlsxBuffer::fromBytes(workbook_builder::workbook({{"People", people}, {"Empty", empty}, {"Header", header}})));
}

QStringList rowsOf(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char(';'));
    }
    return rows;
}

} // namespace

class XlsxViewerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first sheet shows unless the buffer names another; the choice goes back to the buffer.
    void opensOnTheActiveSheet_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none set: the first") << QString() << "People";
        QTest::newRow("set: that one") << "Header" << "Header";
    }
    void opensOnTheActiveSheet()
    {
        QFETCH(QString, active);
        QFETCH(QString, shown);
        auto buffer = threeSheets();
        if (!active.isEmpty()) buffer->setActiveSheetName(active);
        XlsxViewerModel viewer;
        viewer.setBuffer(buffer.get());
        QCOMPARE(viewer.currentSheet(), shown);
        QCOMPARE(buffer->activeSheetName().value_or(QString()), shown);
        QCOMPARE(viewer.sheetNames(), (QStringList{"People", "Empty", "Header"}));
    }

    // Blank titles are named by position, short rows padded; one row gives titles and no rows;
    // no rows give no columns.
    void sheetTables_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("blank title, short row") << "People" << QStringList{"Name", "Column 2", "City"}
                                                << QStringList{"Ana;x;Oslo", "Ben;;"};
        QTest::newRow("one row") << "Header" << QStringList{"Only"} << QStringList{};
        QTest::newRow("no rows") << "Empty" << QStringList{} << QStringList{};
    }
    void sheetTables()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, rows);
        auto buffer = threeSheets();
        XlsxViewerModel viewer;
        viewer.setBuffer(buffer.get());
        viewer.selectSheet(sheet);
        QCOMPARE(viewer.columnTitles(), titles);
        QCOMPARE(rowsOf(viewer.sheetModel()), rows);
        QStringList headers;
        for (int column = 0; column < viewer.sheetModel()->columnCount(); ++column)
            headers << viewer.sheetModel()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, titles);
    }

    // Typing changes nothing, and the buffer stays clean.
    void cellsAreReadOnly()
    {
        auto buffer = threeSheets();
        XlsxViewerModel viewer;
        viewer.setBuffer(buffer.get());
        QAbstractItemModel* model = viewer.sheetModel();
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(0, 0), QStringLiteral("Zed")));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Ana"));
        QVERIFY(!buffer->isDirty());
    }

    // Another sheet gets a grid of its own: the old sort does not carry over.
    void aSheetSwitchStartsAfresh()
    {
        auto buffer = threeSheets();
        XlsxViewerModel viewer;
        viewer.setBuffer(buffer.get());
        QPointer<QAbstractItemModel> first = viewer.sheetModel();
        viewer.sortByColumn(0, false);
        QCOMPARE(rowsOf(first).first(), QStringLiteral("Ben;;"));
        QSignalSpy switched(&viewer, &XlsxViewerModel::sheetChanged);
        viewer.selectSheet(QStringLiteral("Header"));
        viewer.selectSheet(QStringLiteral("People"));
        QCOMPARE(switched.size(), 2);
        QVERIFY(viewer.sheetModel() != first.data());
        QCOMPARE(rowsOf(viewer.sheetModel()).first(), QStringLiteral("Ana;x;Oslo"));
        QCOMPARE(buffer->activeSheetName().value_or(QString()), QStringLiteral("People"));
        // A name the workbook does not have changes nothing.
        viewer.selectSheet(QStringLiteral("Nope"));
        QCOMPARE(viewer.currentSheet(), QStringLiteral("People"));
    }

    // A title dragged elsewhere moves its column in the view only, with its width, and the sort
    // stays on the column it was on; another sheet starts from the workbook's order.
    void columnsMoveInTheViewOnly()
    {
        auto buffer = threeSheets();
        const QByteArray bytes = buffer->serialize();
        XlsxViewerModel viewer;
        viewer.setBuffer(buffer.get());
        QCOMPARE(viewer.gridColumnMenuItems().size(), 2); // no filter in the workbook
        viewer.columns()->resize(2, 40);
        viewer.sortByColumn(0, false);
        viewer.moveColumn(0, 2);
        QCOMPARE(viewer.columnTitles(), (QStringList{"Column 2", "City", "Name"}));
        QCOMPARE(rowsOf(viewer.sheetModel()), (QStringList{";;Ben", "x;Oslo;Ana"}));
        QCOMPARE(viewer.columns()->widthList(), (QVariantList{160.0, 200.0, 160.0}));
        viewer.moveColumn(0, 9);
        QCOMPARE(viewer.columnTitles(), (QStringList{"Column 2", "City", "Name"}));
        QVERIFY(!buffer->isDirty());
        QCOMPARE(buffer->serialize(), bytes);
        viewer.selectSheet(QStringLiteral("Header"));
        viewer.selectSheet(QStringLiteral("People"));
        QCOMPARE(viewer.columnTitles(), (QStringList{"Name", "Column 2", "City"}));
        QCOMPARE(viewer.columns()->widthList(), (QVariantList{160.0, 160.0, 160.0}));
    }

    // A workbook without sheets: the active name becomes "" (no longer none), told once.
    void noSheets()
    {
        std::unique_ptr<XlsxBuffer> buffer(XlsxBuffer::fromBytes(workbook_builder::workbook({})));
        QVERIFY(!buffer->activeSheetName().has_value());
        QSignalSpy told(buffer.get(), &Artifact::changed);
        XlsxViewerModel viewer;
        viewer.setBuffer(buffer.get());
        QVERIFY(!viewer.hasSheets());
        QCOMPARE(buffer->activeSheetName(), std::optional<QString>(QString()));
        QCOMPARE(told.size(), 1);
        QVERIFY(viewer.sheetModel() == nullptr);
    }
};
MORVANE_TEST(XlsxViewerTest)

#include "xlsx_viewer_tests.moc"
