// The step-list page and the summary page in the application window: the failed step with its
// actions and substeps, the summary's badges, steps and supporter card, driven as a user would,
// and their look in both themes.

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "theme/app_theme.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

using loopback::Reply;

namespace {
// Draws 29 by 29 modules: solid 7 by 7 blocks in three corners and a repeatable scatter elsewhere.
// In the top row, x = 8 gives 56 % 5 = 1 and is black, x = 9 gives 63 % 5 = 3 and stays white. The
// pattern encodes no text; the summary test needs a picture that loads, not one that scans.
QByteArray qrPngBase64()
{
    QImage picture(29, 29, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x)
            if ((x * 7 + y * 13) % 5 < 2 || (x < 7 && y < 7) || (x > 21 && y < 7) || (x < 7 && y > 21))
                painter.fillRect(x, y, 1, 1, Qt::black);
    painter.end();
    QByteArray png;
    // The buffer writes straight into png, so the array holds the encoded picture once save
    // returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.toBase64();
}
} // namespace

// Each test row gets its own environment and an opened shell from init, and cleanup takes both
// down again. Replies must be registered before the navigation or tap that asks for them.
class StepsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    OnboardingShell m_shell;

    // Hands over a function instead of a page pointer, because navigation changes the current
    // page. The result can be null, which is why callers verify it.
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // A failed QVERIFY in here returns from tap alone: the failure is recorded, but the calling
    // test carries on with its next line. The window is settled first so the click meets the final
    // layout.
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    // Writes the picture for viewing and compares it with no reference; the checks cover just an
    // empty grab and a failed save.
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }

private Q_SLOTS:
    // Runs before each data row. The profile reply is registered before the shell opens, so a
    // request made during opening already finds it.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        route("GET", "/user/profile", R"({"name":"Asha"})");
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 900)), qPrintable(m_shell.window->errors()));
    }
    // The shell closes first, while the services it was opened with still exist.
    void cleanup()
    {
        m_shell.close();
        m_env.reset();
    }

    void themes()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // Two rows, so the whole scenario runs once light and once dark.
    void failedStep_data() { themes(); }
    void failedStep()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        route("GET", "/onboarding/config", R"({"steps":[{"id":"introduction","order":1,"title":"Introduce yourself","icon":"person"},
            {"id":"research","order":2,"title":"Research","description":"I read what the web says about you.","icon":"research","canSkip":true},
            {"id":"news_feeds","order":3,"title":"News feeds","icon":"news_feeds"}]})");
        // The statuses come in two shapes, a plain string and an object with an error, and
        // news_feeds has none. The five substeps cover five different statuses.
        route("GET", "/onboarding", R"({"overallStatus":"IN_PROGRESS","currentStepId":"research",
            "stepStatuses":{"introduction":"COMPLETED","research":{"status":"FAILED","error":"The news archive did not answer."}},
            "research":{"web":{"status":"COMPLETED","title":"Web search"},"news_archive":{"status":"FAILED","error":"Timed out after 30 s."},
                        "social":{"status":"IN_PROGRESS"},"podcasts":{"status":"PENDING"},"press":{"status":"SKIPPED"}}})");
        route("POST", "/onboarding/steps/research/retry", R"({"overallStatus":"IN_PROGRESS","currentStepId":"research",
            "stepStatuses":{"introduction":"COMPLETED","research":"IN_PROGRESS"}})");
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding"));
        QQuickItem* percent = waitShown(QStringLiteral("progressPercent"));
        QVERIFY(percent);
        // One completed step of three gives 33%; the failed one adds nothing.
        QCOMPARE(percent->property("text").toString(), QStringLiteral("33%"));
        QVERIFY(waitShown(QStringLiteral("stepRetry")));
        QVERIFY(waitShown(QStringLiteral("stepSkipAction")));
        QVERIFY(waitShown(QStringLiteral("substep_4")));
        QQuickItem* message = waitShown(QStringLiteral("stepStatusMessage"));
        QCOMPARE(message->property("text").toString(), QStringLiteral("The news archive did not answer."));
        // Taken before the retry, while the error and its actions still show.
        grab(dark ? QStringLiteral("onboarding_steps_dark.png") : QStringLiteral("onboarding_steps_light.png"));
        tap(waitShown(QStringLiteral("stepRetry")));
        QTRY_COMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/steps/research/retry")), 1);
        // The retry's reply carries no error, so the message is built from the configured title
        // instead.
        QTRY_COMPARE(waitShown(QStringLiteral("stepStatusMessage"))->property("text").toString(), QStringLiteral("Processing Research..."));
    }

    void summary_data() { themes(); }
    void summary()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        // The links use JSON's escaped slashes, which parsing turns into plain ones. QRCODE is
        // replaced after the literal because the picture is computed at run time; the match is
        // case-sensitive, so the key qrCodeDataUrl stays whole.
        route("GET", "/onboarding/summary", QByteArray(R"({"data":{"steps":[
            {"stepId":"introduction","title":"Introduce yourself","status":"COMPLETED","message":"Thanks, Asha."},
            {"stepId":"research","title":"Research","status":"COMPLETED","message":"Found 14 articles and 3 profiles."},
            {"stepId":"news_feeds","title":"News feeds","status":"SKIPPED"}],"totalDurationMs":75000,
            "supporterCard":{"cardId":"c1","supportLink":"https:\/\/support.example\/join\/c1","qrCodeDataUrl":"data:image\/png;base64,QRCODE"}}})")
                                                 .replace("QRCODE", qrPngBase64()));
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/summary"));
        QQuickItem* rate = waitShown(QStringLiteral("summaryRateBadge"));
        QVERIFY(rate);
        // The skipped step lowers the step count to 2/3 but not the success rate.
        QCOMPARE(rate->property("label").toString(), QStringLiteral("100% success"));
        QCOMPARE(waitShown(QStringLiteral("summaryStepsBadge"))->property("label").toString(), QStringLiteral("2/3 steps"));
        // 75000 ms is 75 s, shown as 1m 15s.
        QCOMPARE(waitShown(QStringLiteral("summaryDurationBadge"))->property("label").toString(), QStringLiteral("in 1m 15s"));
        QQuickItem* qr = waitShown(QStringLiteral("supporterQr"));
        QVERIFY(qr);
        QVERIFY(qr->property("valid").toBool());
        grab(dark ? QStringLiteral("onboarding_summary_dark.png") : QStringLiteral("onboarding_summary_light.png"));
        tap(waitShown(QStringLiteral("supportLinkCopy")));
        // The copied link has plain slashes, so it is the parsed value and not the raw JSON text.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://support.example/join/c1"));
    }
};

MORVANE_TEST(StepsViewTest)

#include "steps_view_tests.moc"
