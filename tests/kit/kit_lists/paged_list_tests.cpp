#include "support/settle.h"
#include "support/test_main.h"

#include "view_models/paged_list_model.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

PaginatedResponse<QVariant> pageOf(const QString& prefix, int first, int count, int page, int limit, bool hasNext)
{
    PaginatedResponse<QVariant> r;
    for (int i = 0; i < count; ++i) r.items << QVariant(prefix + QString::number(first + i));
    r.pagination.page = page;
    r.pagination.limit = limit;
    r.pagination.total = 1000;
    r.pagination.hasNext = hasNext;
    return r;
}

// A fetch whose requests wait until the test answers them.
class ScriptedPager : public QObject {
    Q_OBJECT
public:
    struct Call {
        PaginationParams params;
        std::optional<PaginatedResponse<QVariant>> reply;
        bool failed = false;
        bool done = false;
    };
    QList<std::shared_ptr<Call>> calls;

    // A call the test left unanswered fails as the pager goes (its model finds itself gone or
    // moved on), so that no coroutine stays suspended on it to the end of the process. The
    // signal wait resumes through a queued call, delivered here.
    ~ScriptedPager() override
    {
        // An answer still queued goes first: one emission a wait, as a second delivery for a
        // wait that already ended would reach its freed frame.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        bool open = false;
        for (const auto& call : calls) {
            if (call->done) continue;
            call->failed = true;
            call->done = true;
            open = true;
        }
        if (!open) return;
        Q_EMIT answered();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }

    PagedListModel::Fetch fetch()
    {
        return [this](PaginationParams params) { return run(params); };
    }
    void answer(int i, PaginatedResponse<QVariant> page)
    {
        calls[i]->reply = std::move(page);
        calls[i]->done = true;
        Q_EMIT answered();
    }
    void fail(int i)
    {
        calls[i]->failed = true;
        calls[i]->done = true;
        Q_EMIT answered();
    }

Q_SIGNALS:
    void answered();

private:
    QCoro::Task<PaginatedResponse<QVariant>> run(PaginationParams params)
    {
        auto call = std::make_shared<Call>();
        call->params = params;
        calls << call;
        while (!call->done) co_await qCoro(this, &ScriptedPager::answered);
        if (call->failed) throw std::runtime_error("connection refused");
        co_return *call->reply;
    }
};

QStringList rowTexts(const PagedListModel& model)
{
    QStringList out;
    for (const QVariant& v : model.items()) out << v.toString();
    return out;
}

} // namespace

class PagedListTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedPager> pager;
    std::unique_ptr<PagedListModel> model;

    void loadFirst(int count, int limit, bool hasNext)
    {
        model->start();
        QTRY_COMPARE(pager->calls.size(), 1);
        pager->answer(0, pageOf(QStringLiteral("a"), 0, count, 1, limit, hasNext));
        QTRY_COMPARE(model->state(), PagedListModel::State::loaded);
    }

private Q_SLOTS:
    void init()
    {
        pager = std::make_unique<ScriptedPager>();
        model = std::make_unique<PagedListModel>();
        model->setFetch(pager->fetch());
        model->setPageSize(20);
    }
    void cleanup()
    {
        model.reset();
        // Release the coroutines still waiting, so that nothing outlives the test.
        for (int i = 0; i < pager->calls.size(); ++i)
            if (!pager->calls[i]->done) pager->fail(i);
        pager.reset();
    }

    void scrollThreshold_data()
    {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("requests");
        QTest::newRow("0.8 of 2000 at 1599") << 0.8 << 1599.0 << false;
        QTest::newRow("0.8 of 2000 at 1600") << 0.8 << 1600.0 << true;
        QTest::newRow("0.85 of 2000 at 1699") << 0.85 << 1699.0 << false;
        QTest::newRow("0.85 of 2000 at 1700") << 0.85 << 1700.0 << true;
    }
    void scrollThreshold()
    {
        QFETCH(double, threshold);
        QFETCH(double, offset);
        QFETCH(bool, requests);
        model->setLoadMoreThreshold(threshold);
        loadFirst(20, 7, true);
        model->onScroll(offset, 2000);
        QCOMPARE(pager->calls.size(), requests ? 2 : 1);
        if (!requests) return;
        QVERIFY(model->loadingMore());
        // The second request takes the limit the first page came back with, not pageSize.
        QCOMPARE(pager->calls[1]->params, (PaginationParams{2, 7}));
        // While it loads, more scrolling asks for nothing more.
        model->onScroll(1990, 2000);
        model->loadNextPage();
        QCOMPARE(pager->calls.size(), 2);
    }

    void appendsWithInsertsUntilTheEnd()
    {
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy itemsChanged(model.get(), &PagedListModel::itemsChanged);
        loadFirst(2, 2, true);
        QCOMPARE(pager->calls[0]->params, (PaginationParams{1, 20}));
        model->onScroll(100, 100);
        pager->answer(1, pageOf(QStringLiteral("a"), 2, 2, 2, 2, false));
        QTRY_VERIFY(!model->loadingMore());
        QCOMPARE(rowTexts(*model), (QStringList{"a0", "a1", "a2", "a3"}));
        QCOMPARE(inserts.count(), 2);
        QCOMPARE(inserts.last().at(1).toInt(), 2);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(itemsChanged.count(), 2);
        QVERIFY(model->noMorePages());
        // After the last page nothing is asked for and no spinner shows.
        model->onScroll(100, 100);
        model->loadNextPage();
        QCOMPARE(pager->calls.size(), 2);
        QVERIFY(!model->loadingMore());
    }

    void emptyFirstPage_data()
    {
        QTest::addColumn<bool>("hasNext");
        QTest::newRow("no more pages") << false;
        QTest::newRow("a second page announced") << true;
    }
    void emptyFirstPage()
    {
        QFETCH(bool, hasNext);
        loadFirst(0, 20, hasNext);
        QVERIFY(model->showsEmpty());
        QVERIFY(!model->showsError());
    }

    void firstPageFailsThenRetry()
    {
        model->setWhatFailed(QStringLiteral("your goals"));
        model->start();
        QTRY_COMPARE(pager->calls.size(), 1);
        pager->fail(0);
        QTRY_COMPARE(model->state(), PagedListModel::State::error);
        QVERIFY(model->showsError());
        QVERIFY(!model->errorTitle().isEmpty());
        QVERIFY(!model->errorMessage().isEmpty());
        // A second refresh while the first is loading starts no second request.
        model->refresh();
        model->refresh();
        QTRY_COMPARE(pager->calls.size(), 2);
        QCOMPARE(model->state(), PagedListModel::State::loading);
        QVERIFY(!model->showsError());
        pager->answer(1, pageOf(QStringLiteral("a"), 0, 3, 1, 20, false));
        QTRY_COMPARE(model->state(), PagedListModel::State::loaded);
        QCOMPARE(model->count(), 3);
        QCOMPARE(pager->calls.size(), 2);
    }

    void nextPageFailureIsQuiet()
    {
        loadFirst(3, 3, true);
        model->loadNextPage();
        pager->fail(1);
        QTRY_VERIFY(!model->loadingMore());
        QCOMPARE(model->state(), PagedListModel::State::loaded);
        QCOMPARE(model->count(), 3);
        model->loadNextPage(); // the next scroll may try again
        QCOMPARE(pager->calls.size(), 3);
        QCOMPARE(pager->calls[2]->params, (PaginationParams{2, 3}));
    }

    // A refresh or a new filter while a next page is on its way drops that page: no page is
    // appended twice and no row of the old filter shows under the new one.
    void stalePageDropped_data()
    {
        QTest::addColumn<bool>("startOver");
        QTest::newRow("refresh") << false;
        QTest::newRow("new search") << true;
    }
    void stalePageDropped()
    {
        QFETCH(bool, startOver);
        loadFirst(3, 3, true);
        model->loadNextPage();
        QCOMPARE(pager->calls.size(), 2);
        if (startOver) model->startOver();
        else model->refresh();
        QTRY_COMPARE(pager->calls.size(), 3);
        QVERIFY(!model->loadingMore());
        if (startOver) QCOMPARE(model->count(), 0);
        // The old page 2 arrives after the refresh started, then the new page 1.
        pager->answer(1, pageOf(QStringLiteral("a"), 3, 3, 2, 3, true));
        QVERIFY(settle());
        pager->answer(2, pageOf(QStringLiteral("b"), 0, 3, 1, 3, true));
        QTRY_COMPARE(model->state(), PagedListModel::State::loaded);
        QCOMPARE(rowTexts(*model), (QStringList{"b0", "b1", "b2"}));
        // Paging on continues from the new list's page 1.
        model->loadNextPage();
        QCOMPARE(pager->calls.size(), 4);
        QCOMPARE(pager->calls[3]->params, (PaginationParams{2, 3}));
    }

    // A new search while the old filter's first page loads: that page never shows.
    void startOverDropsOldFirstPage()
    {
        model->start();
        QTRY_COMPARE(pager->calls.size(), 1);
        model->startOver();
        QTRY_COMPARE(pager->calls.size(), 2);
        pager->answer(0, pageOf(QStringLiteral("old"), 0, 2, 1, 20, false));
        QVERIFY(settle());
        QCOMPARE(model->state(), PagedListModel::State::loading);
        QCOMPARE(model->count(), 0);
        pager->answer(1, pageOf(QStringLiteral("new"), 0, 1, 1, 20, false));
        QTRY_COMPARE(model->state(), PagedListModel::State::loaded);
        QCOMPARE(rowTexts(*model), (QStringList{"new0"}));
    }

    void typedFetchAndRoles()
    {
        PagedListModel typed;
        typed.setTypedFetch<QString>([](PaginationParams params) -> QCoro::Task<PaginatedResponse<QString>> {
            PaginatedResponse<QString> r;
            r.items << QStringLiteral("row %1").arg(params.page);
            co_return r;
        });
        typed.setRoles({{Qt::UserRole + 10, "title"}}, [](const QVariant& item, int) { return item.toString().toUpper(); });
        typed.start();
        QTRY_COMPARE(typed.count(), 1);
        QCOMPARE(typed.data(typed.index(0), Qt::UserRole + 10).toString(), QStringLiteral("ROW 1"));
        QCOMPARE(typed.roleNames().value(PagedListModel::ItemRole), QByteArray("item"));
    }
};
MORVANE_TEST(PagedListTest)

#include "paged_list_tests.moc"
