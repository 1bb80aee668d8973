/*
 * Exercises LogUploadController from the tap to the finished signal and the toast. Most tests swap
 * the upload for a coroutine that waits on the fake clock, so the 30 s limit passes within one
 * advance call; two keep the real upload and send a log file to the local backend or the loopback
 * server. The environment is rebuilt for each test and owns the clock, the toasts and the log
 * path. The localBackendLogArea table leaves the controller out and puts requests straight to
 * LocalBackend::answer.
 */
#include "support/fake_clock.h"
#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "support/settle.h"

#include "app/app_root_values.h"
#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "widgets/shell/log_upload_controller.h"

#include "local_backend.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

// The settings menu's log upload: one upload per tap, a dialog that may be closed without
// stopping it, a 30 s limit, and one toast for the outcome.
class ShellLogUploadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Borrowed from m_env and set again in init, since each environment brings its own clock; not
    // valid once cleanup has run.
    FakeClock* m_clock = nullptr;

    QStringList toastTitles()
    {
        QStringList titles;
        for (quint64 id : m_env->services().toasts().ids()) titles << m_env->services().toasts().titleOf(id);
        return titles;
    }
    // An upload that takes `ms` on the fake clock and then succeeds or throws `error`.
    LogUploadController::Upload upload(int ms, QString error, int* calls)
    {
        // This lambda only starts the coroutine and is not one itself. runUpload takes everything
        // as parameters, which a coroutine copies into its own frame, so a suspended upload does
        // not depend on the lambda's captures still existing.
        return [this, ms, error, calls]() { return runUpload(m_clock, ms, error, calls); };
    }
    static QCoro::Task<void> runUpload(FakeClock* clock, int ms, QString error, int* calls)
    {
        // Counted before the wait, and a QCoro task runs at once up to its first suspension, so
        // the tests can read calls right after start without moving the clock.
        ++*calls;
        co_await clock->delay(std::chrono::milliseconds(ms));
        // The exception is kept in the task and rethrown where it is awaited; its text is what the
        // tests expect as the message of finished.
        if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
    }

    // What the process printed while a test ran.
    static QStringList& printed()
    {
        static QStringList lines;
        return lines;
    }
    // A Qt message handler is a plain function pointer and cannot capture anything, so the lines
    // go to a static list. That list outlives a test and has to be cleared before use.
    static void keepLine(QtMsgType, const QMessageLogContext&, const QString& line) { printed() << line; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_clock = &m_env->clock();
        if (!m_env->services().toasts().layerAttached()) m_env->services().toasts().attachLayer();
    }
    void cleanup() { m_env.reset(); }

    void outcome_data()
    {
        QTest::addColumn<int>("uploadMs");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("message");
        QTest::newRow("uploaded") << 2000 << QString() << true << "Logs uploaded" << "";
        QTest::newRow("server refuses") << 2000 << "Upload failed with status 500" << false << "Failed to upload logs"
                                        << "Upload failed with status 500";
        // The upload itself would succeed at 45 s, but the limit has already settled the outcome
        // at 30 s as a failure.
        QTest::newRow("slower than 30 s") << 45000 << QString() << false << "Failed to upload logs"
                                          << "Upload timed out after 30 seconds";
    }
    void outcome()
    {
        QFETCH(int, uploadMs);
        QFETCH(QString, error);
        QFETCH(bool, ok);
        QFETCH(QString, toast);
        QFETCH(QString, message);
        int calls = 0;
        LogUploadController controller(m_env->services());
        controller.setUploadForTests(upload(uploadMs, error, &calls));
        QSignalSpy finished(&controller, &LogUploadController::finished);

        controller.start();
        QVERIFY(controller.running());
        QVERIFY(controller.dialogVisible());
        // One step past both the 30 s limit and the slowest upload at 45 s, so a late completion
        // also happens before the checks and would show up as a second signal or toast.
        m_clock->advance(std::chrono::milliseconds(60000));

        QCOMPARE(finished.size(), 1); // a late upload after the time limit reports nothing more
        QCOMPARE(finished.first().at(0).toBool(), ok);
        QCOMPARE(finished.first().at(1).toString(), message);
        QCOMPARE(toastTitles(), QStringList{toast});
        QVERIFY(!controller.running());
        QVERIFY(!controller.dialogVisible());
        QCOMPARE(calls, 1);
    }

    void secondTapWhileRunningSendsNothing()
    {
        int calls = 0;
        LogUploadController controller(m_env->services());
        controller.setUploadForTests(upload(1000, {}, &calls));
        controller.start();
        controller.start();
        QCOMPARE(calls, 1);
        m_clock->advance(std::chrono::milliseconds(1000));
        QCOMPARE(toastTitles(), QStringList{QStringLiteral("Logs uploaded")});
        // This second upload is still waiting on the clock when the test ends; that it started is
        // all the count needs.
        controller.start(); // done: a new tap uploads again
        QCOMPARE(calls, 2);
    }

    void closingTheDialogKeepsTheUpload()
    {
        int calls = 0;
        LogUploadController controller(m_env->services());
        controller.setUploadForTests(upload(1000, {}, &calls));
        controller.start();
        // Only the dialog's flag changes. The upload keeps running and its toast still appears, so
        // the user learns the outcome without the dialog.
        controller.dismissDialog();
        QVERIFY(!controller.dialogVisible());
        QVERIFY(controller.running());
        m_clock->advance(std::chrono::milliseconds(1000));
        QCOMPARE(toastTitles(), QStringList{QStringLiteral("Logs uploaded")});
    }

    // The real upload against the developer's backend: the log arrives whole, the backend's
    // console names its size and never its lines, and the user reads "Logs uploaded" alone.
    void uploadsToTheLocalBackend()
    {
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(*m_env, {QStringLiteral("api")}));
        const QByteArray log = "[MAIN] a line only the support desk should read\n";
        {
            // The inner scope closes the file, and so flushes it, before the controller reads it.
            // It is opened without text mode, so the newline stays one byte and the size matches
            // log.size() on each platform.
            QFile file(m_env->logPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(log);
        }
        LogUploadController controller(m_env->services());
        QSignalSpy finished(&controller, &LogUploadController::finished);
        printed().clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepLine);
        controller.start();
        // A plain wait with its result kept, because a failing QTRY macro would leave the function
        // with the message handler still installed.
        const bool done = QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000);
        // The handler is process-wide, so it is put back before the first check that can return
        // early.
        qInstallMessageHandler(previous);
        QVERIFY(done);
        QCOMPARE(finished.first().at(0).toBool(), true);
        QCOMPARE(toastTitles(), QStringList{QStringLiteral("Logs uploaded")});
        QVERIFY2(printed().contains(QStringLiteral("[local_backend] api POST /upload/system-logs")), qPrintable(printed().join('\n')));
        // The backend reports what it received, here 48 bytes, so a shortened log would fail even
        // though the upload claimed success.
        QVERIFY2(printed().contains(QStringLiteral("[local_backend] system log received: %1 bytes").arg(log.size())),
                 qPrintable(printed().join('\n')));
        for (const QString& line : std::as_const(printed())) QVERIFY2(!line.contains(QLatin1String("support desk")), qPrintable(line));
    }

    // A server that refuses the log: the upload's own toast says so, alone (the shared client's
    // generic "Resource not found." would only repeat it).
    void refusedUploadShowsOneToast()
    {
        QObject frame;
        m_env->services().setApplicationContext(&frame);
        // Also runs when a check below fails and returns. It is declared after frame and so is
        // destroyed before it, which takes the context back while the object still exists.
        const auto unmount = qScopeGuard([this] { m_env->services().setApplicationContext(nullptr); });
        m_env->services().http().init();
        // The client's error toasts.
        m_env->services().auth().attachToClient(m_env->services().toasts(), m_env->services().rootValues());
        {
            QFile file(m_env->logPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[MAIN] a line\n");
        }
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/upload/system-logs"), loopback::Reply::json(404, "{}"));
        LogUploadController controller(m_env->services());
        QSignalSpy finished(&controller, &LogUploadController::finished);
        controller.start();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(1).toString(), QStringLiteral("Upload failed with status code: 404"));
        // The titles are read after settling, since a second toast that came later than finished
        // would otherwise go unnoticed.
        QVERIFY(settle());
        QCOMPARE(toastTitles(), QStringList{QStringLiteral("Failed to upload logs")});
    }

    // The settings menu, the setup hub and the diagnostics page share the root's one upload.
    void oneUploadForTheWholeRoot()
    {
        LogUploadController& shared = rootLogUpload(m_env->services());
        QCOMPARE(&rootLogUpload(m_env->services()), &shared);
        int calls = 0;
        shared.setUploadForTests(upload(1000, {}, &calls));
        shared.start();
        // Another caller gets the same object, so this start meets a running upload and is ignored
        // like a second tap.
        rootLogUpload(m_env->services()).start();
        QCOMPARE(calls, 1);
        m_clock->advance(std::chrono::milliseconds(1000));
        QCOMPARE(toastTitles(), QStringList{QStringLiteral("Logs uploaded")});
    }

    // The local backend's log area: a signed-in form with the log's file part is taken, anything
    // else refused.
    void localBackendLogArea_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<int>("status");
        QTest::newRow("a log") << true << QByteArray(R"(form-data; name="file"; filename="app.log")") << 200;
        // The form is the same as in the accepted row, so the missing Authorization header alone
        // accounts for the 401. The two 400 rows are signed in and differ only in the disposition.
        QTest::newRow("signed out") << false << QByteArray(R"(form-data; name="file"; filename="app.log")") << 401;
        QTest::newRow("another field") << true << QByteArray(R"(form-data; name="files"; filename="app.log")") << 400;
        QTest::newRow("no file name") << true << QByteArray(R"(form-data; name="file")") << 400;
    }
    void localBackendLogArea()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, disposition);
        QFETCH(int, status);
        loopback::Request request;
        request.method = QStringLiteral("POST");
        request.path = request.target = QStringLiteral("/upload/system-logs");
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=b0undary")));
        if (signedIn) request.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer acc")));
        // The parts have to fit the boundary in the header: each delimiter is the boundary with
        // two leading dashes, the last also has two trailing ones, and an empty line separates the
        // part's headers from the log text.
        request.body = "--b0undary\r\nContent-Disposition: " + disposition
            + "\r\nContent-Type: text/plain\r\n\r\n[MAIN] a line\n\r\n--b0undary--\r\n";
        const std::optional<loopback::Reply> reply = LocalBackend::answer(QStringLiteral("api"), request);
        // Refusals must be real replies with a status; an empty optional would mean no answer at
        // all.
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
    }

    // The controller is destroyed while its upload waits. Advancing 60 s then passes the upload's
    // end at 1 s and the 30 s limit, and neither may raise a toast for an owner that no longer
    // exists.
    void goneBeforeTheAnswer()
    {
        int calls = 0;
        auto controller = std::make_unique<LogUploadController>(m_env->services());
        controller->setUploadForTests(upload(1000, {}, &calls));
        controller->start();
        controller.reset();
        m_clock->advance(std::chrono::milliseconds(60000));
        QVERIFY(toastTitles().isEmpty());
    }
};
MORVANE_TEST(ShellLogUploadTest)

#include "shell_log_upload_test.moc"
