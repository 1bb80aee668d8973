// The task pages against the local backend, as a user trying them by hand: the newsletter task's
// history read line by line, the assignee sheet over a members list that names one person twice
// and the signed-in user, a step's inherited tag, the ten-tag task, the cancelled task's
// overflow, and a title edited and seen again in the list.

#include "support/feature_rig.h"
#include "support/local_backend_rig.h"

#include "local_backend.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/task_detail_controller.h"
#include "features/office/tasks_page_controller.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray fetched(const QString& url)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(10000)) return {};
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return bytes;
}

QStringList valuesOf(const QVariantList& rows, const char* key)
{
    QStringList out;
    for (const QVariant& row : rows) out << row.toMap().value(QLatin1String(key)).toString();
    return out;
}
} // namespace

class TaskPagesLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detailAsANewUserSeesIt()
    {
        FeatureRig<OfficeFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());

        auto* page = rig.open<TaskDetailController>(QStringLiteral("/tasks/local-task-1"));
        QVERIFY(page);
        page->setSelfId([] { return QStringLiteral("demo-user-1"); });
        QTRY_COMPARE_WITH_TIMEOUT(page->view(), TaskDetailController::DetailView::Ready, 10000);
        const QStringList history = valuesOf(page->historyRows(), "summary");
        QVERIFY2(history.size() >= 14, qPrintable(history.join(QLatin1Char('\n'))));
        // The deadlines' own words depend on today, which the backend's seed and the test's clock
        // count apart; what comes before them is exact.
        const QStringList expected = {"Alex Morgan created this", "Alex Morgan changed the status to 'Stuck'",
                                      "Alex Morgan changed the status to 'Working on it'", "Alex Morgan reassigned this from Ana Lopez to Alex Morgan",
                                      "Alex Morgan assigned this to Ana Lopez", "Alex Morgan unassigned Ana Lopez", "Alex Morgan cleared the deadline",
                                      "Alex Morgan set the deadline to ", "Alex Morgan moved the deadline to ", "Alex Morgan added a file",
                                      "Alex Morgan removed a file", "Alex Morgan updated this", "Alex Morgan added a note", "Someone added a note"};
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(history.at(i).startsWith(expected.at(i)), qPrintable(history.at(i)));
            if (!expected.at(i).endsWith(QLatin1Char(' '))) QCOMPARE(history.at(i), expected.at(i));
            else QVERIFY(history.at(i).size() > expected.at(i).size());
        }
        QCOMPARE(valuesOf(page->notes(), "text"), QStringList({"The events list is in; two stories to go.", "Printer booked for Friday."}));
        // Ana once, the signed-in user never.
        const QStringList answers = valuesOf(page->assigneeRows(), "answer");
        QCOMPARE(answers.count(QStringLiteral("local-member-2")), 1);
        QVERIFY(!answers.contains(QStringLiteral("demo-user-1")));
        QCOMPARE(answers.first(), QStringLiteral("__self__"));

        // A step shows its parent's tags, inert.
        auto* step = rig.open<TaskDetailController>(QStringLiteral("/tasks/local-task-3"));
        QTRY_COMPARE_WITH_TIMEOUT(step->view(), TaskDetailController::DetailView::Ready, 10000);
        QCOMPARE(valuesOf(step->tagChips(), "own"), QStringList({"false", "false"}));

        auto* tagged = rig.open<TaskDetailController>(QStringLiteral("/tasks/local-task-14"));
        QTRY_COMPARE_WITH_TIMEOUT(tagged->view(), TaskDetailController::DetailView::Ready, 10000);
        QCOMPARE(tagged->tagChips().size(), 8);
        QCOMPARE(tagged->tagActionText(), QStringLiteral("+ tag"));

        auto* cancelled = rig.open<TaskDetailController>(QStringLiteral("/tasks/local-task-13"));
        QTRY_COMPARE_WITH_TIMEOUT(cancelled->view(), TaskDetailController::DetailView::Ready, 10000);
        QCOMPARE(valuesOf(cancelled->overflowItems(), "value"), QStringList({"history", "delete"}));
    }

    // The fundraiser's files: one of each kind, each served back; a file added is served too.
    void filesServedAndAdded()
    {
        FeatureRig<OfficeFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());
        auto* page = rig.open<TaskDetailController>(QStringLiteral("/tasks/local-task-8"));
        QTRY_COMPARE_WITH_TIMEOUT(page->view(), TaskDetailController::DetailView::Ready, 10000);
        QCOMPARE(valuesOf(page->fileTiles(), "preview"), QStringList({"image", "image", "video", "file", "spreadsheet", "audio", "file"}));
        const QStringList urls = valuesOf(page->fileTiles(), "url");
        // Served as the backend's fixtures are (the backend executable carries them; a test binary may not).
        QCOMPARE(fetched(urls.at(3)), LocalBackend::fixture(QStringLiteral("pending_brief.pdf")));
        QCOMPARE(fetched(urls.at(5)), LocalBackend::fixture(QStringLiteral("task_voice_note.m4a")));

        QTemporaryDir dir;
        QFile agenda(dir.filePath(QStringLiteral("agenda.txt")));
        QVERIFY(agenda.open(QIODevice::WriteOnly));
        agenda.write("1. Venue\n2. Speakers\n");
        agenda.close();
        page->setPickers([path = agenda.fileName()](QStringList) -> QCoro::Task<std::optional<QString>> { co_return path; }, {});
        page->pickFile();
        QTRY_VERIFY_WITH_TIMEOUT(page->fileTiles().size() == 8 && !page->busy(), 10000);
        const QVariantMap added = page->fileTiles().last().toMap();
        QCOMPARE(added.value("fileName").toString(), QStringLiteral("agenda.txt"));
        QCOMPARE(fetched(added.value("url").toString()), QByteArray("1. Venue\n2. Speakers\n"));
        page->removeAttachment(added.value("attachmentId").toString());
        QTRY_VERIFY_WITH_TIMEOUT(page->fileTiles().size() == 7 && !page->busy(), 10000);
    }

    void editAndComeBack()
    {
        FeatureRig<OfficeFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());
        auto* list = rig.open<TasksPageController>(QStringLiteral("/tasks"));
        QTRY_COMPARE_WITH_TIMEOUT(list->view(), PageView::State::Ready, 10000);
        const auto at = std::find_if(list->tasks().cbegin(), list->tasks().cend(), [](const Task& t) { return t.id == QLatin1String("local-task-7"); });
        QVERIFY(at != list->tasks().cend());
        list->list()->onTaskTap(*at);
        QTRY_VERIFY_WITH_TIMEOUT(rig.top<TaskDetailController>(), 10000);
        auto* page = rig.top<TaskDetailController>();
        QTRY_COMPARE_WITH_TIMEOUT(page->view(), TaskDetailController::DetailView::Ready, 10000);
        page->beginTitleEdit();
        page->commitTitle(QStringLiteral("Plan the reader survey"));
        page->addTag(QStringLiteral("Surveys"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy() && page->view() == TaskDetailController::DetailView::Ready
                                     && page->task()->tags.contains(QStringLiteral("surveys")), 10000);
        QCOMPARE(page->title(), QStringLiteral("Plan the reader survey"));
        page->goBack();
        QTRY_COMPARE_WITH_TIMEOUT(rig.top<TasksPageController>(), list, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(list->tasks().cbegin(), list->tasks().cend(), [](const Task& t) {
            return t.id == QLatin1String("local-task-7") && t.title == QLatin1String("Plan the reader survey");
        }), 10000);
    }
};

MORVANE_TEST(TaskPagesLocalBackendTest)
#include "task_pages_local_backend_tests.moc"
