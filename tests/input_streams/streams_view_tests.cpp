// The input streams page offscreen against the local backend: the cards as the store lists
// them (the failing camera with its last error and without its password), a card expanded to
// its details, the rules link, a search, a stream paused from its menu and shown paused only
// after the reload, a stop answered "Keep watching", a cadence re-timed; the anchor lines and
// detail grids; screenshots in both themes.

#include "streams_rig.h"

#include "support/kit_harness.h"
#include "support/qml_warnings.h"
#include "support/local_backend_rig.h"
#include "support/page_driving.h"
#include "support/test_main.h"

#include "routing/router.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

// Drives the real QML page offscreen with clicks and keys, over a feature rig whose HTTP client
// talks to a local backend. init() builds the rig and the backend before each test or data row,
// load() opens a route and hosts the page on the controller that route made, and cleanup() takes
// all of it down. Tests find a card by its stream id and then look inside it by object name. What
// comes from the server or from a menu is waited for with the QTRY macros, while plain checks
// follow where an earlier wait has settled the page.
class StreamsViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<FeatureRig<InputStreamsFeature>> m_rig;
    std::unique_ptr<LocalBackendRig> m_backend;
    std::unique_ptr<KitHarness> m_harness;
    // Shared ownership keeps the controller alive when the router moves on, as after the click on
    // the rules link, while the page on screen still uses it.
    std::shared_ptr<QObject> m_controller;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const { return shownOnScreen(item(name)); }
    QQuickItem* card(const char* id) const { return item(QStringLiteral("stream-") + QLatin1String(id)); }
    // Every card repeats the same inner names, so the search starts at the card: "streamStatus"
    // alone would not say whose status it is.
    QQuickItem* inCard(const char* id, const char* name) const { return findVisualItem(card(id), QString::fromLatin1(name), true); }
    // A missing item reads as an empty string, so comparing with "" holds both for an absent item
    // and for an empty one.
    static QString textOf(QQuickItem* found, const char* property = "text") { return found ? found->property(property).toString() : QString(); }
    QString snackText() const { return textOf(item(QStringLiteral("snackBarText"))); }

    void load(bool dark = false, const QString& location = QStringLiteral("/input-streams"))
    {
        m_rig->router().go(location);
        m_controller = m_rig->router().currentPage()->controller;
        QVERIFY(m_controller);
        m_harness = std::make_unique<KitHarness>(m_rig->core());
        // Set before the page is loaded, so its first paint is already in the wanted mode.
        AppTheme::of(m_rig->core()).setDark(dark);
        // The QML below refers to pageController by name, so the property has to exist before
        // load(). The context gets a bare pointer and owns nothing; m_controller must outlive the
        // harness.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        QVERIFY2(m_harness->load("InputStreamsPage { anchors.fill: parent; controller: pageController }", 1100, 1000,
                                 "import Morvane.InputStreams\n"),
                 qPrintable(m_harness->errors()));
        // The list arrives over HTTP after the page is up. Waiting here lets the tests look at
        // cards right after load() without waiting themselves.
        QTRY_VERIFY(shows(QStringLiteral("streamsList")));
    }

private Q_SLOTS:
    // The rig comes first because the backend needs its HTTP client and environment. The address
    // and the token are in place before load() opens a page.
    void init()
    {
        m_rig = std::make_unique<FeatureRig<InputStreamsFeature>>();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->start({QStringLiteral("api"), QStringLiteral("auth")}));
        m_backend->pointClient(m_rig->core().http());
        m_backend->storeToken(m_rig->env());
    }
    void cleanup()
    {
        // The order matters: the QML goes first because it points at the controller without owning
        // it, then the controller, and the rig with the router and client last.
        m_harness.reset();
        m_controller.reset();
        m_backend.reset();
        m_rig.reset();
    }

    void alertsAgainstTheLocalBackend()
    {
        load(false, QStringLiteral("/input-streams?health=needs-attention"));
        QCOMPARE(textOf(inCard("is-camera-bay", "streamHeading")), QStringLiteral("RTSP camera \u2014 rtsp://10.0.0.5/bay"));
        QCOMPARE(textOf(inCard("is-camera-bay", "streamStatus"), "label"), QStringLiteral("Failing"));
        QCOMPARE(textOf(inCard("is-camera-bay", "streamLastError")), QStringLiteral("Last error: The camera stopped answering at 06:10."));
        QCOMPARE(textOf(inCard("is-linkedin-paused", "streamStatus"), "label"), QStringLiteral("Paused"));
        // The filter leaves out a stream that the unfiltered page lists, as the next test shows.
        QVERIFY(!card("is-twitter-jane"));
        QVERIFY(shows(QStringLiteral("rulesLink")));
        QCOMPARE(textOf(item(QStringLiteral("rulesCount")), "label"), QStringLiteral("1"));

        // A tap shows the details, without the camera's password.
        QVERIFY(!shownOnScreen(inCard("is-camera-bay", "streamDetails")));
        clickWhenStill(inCard("is-camera-bay", "streamCadence"));
        QTRY_VERIFY(shownOnScreen(inCard("is-camera-bay", "streamDetails")));
        // Each detail row has its own "detailValue", so the row is found first and the value
        // inside it.
        QCOMPARE(textOf(findVisualItem(inCard("is-camera-bay", "detail_Source"), QStringLiteral("detailValue"), true)), QStringLiteral("rtsp://10.0.0.5/bay"));
        clickWhenStill(item(QStringLiteral("rulesLink")));
        // Compared without waiting: the click has to have moved the router by the time it returns.
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/decisions"));
        NO_QML_WARNINGS();
    }

    // One long session on one page: each step starts from the state the step before left, so the
    // steps can't be reordered freely.
    void pageAgainstTheLocalBackend()
    {
        load();
        QCOMPARE(textOf(inCard("is-twitter-jane", "streamCadence")), QStringLiteral("Checking every hour"));
        QCOMPARE(textOf(inCard("is-twitter-jane", "streamDescription")), QStringLiteral("The founder's own posts and replies."));
        QVERIFY(!card("is-camera-bay"));

        clickWhenStill(item(QStringLiteral("searchInput")));
        typeInto(m_harness->window(), "  CATS");
        QTRY_VERIFY(!card("is-camera-bay"));
        QVERIFY(shows(QStringLiteral("stream-is-reddit-cats")));
        typeInto(m_harness->window(), "zzz");
        QTRY_VERIFY(shows(QStringLiteral("streamsNoMatch")));
        // The controls stay when nothing matches, otherwise the search could not be cleared from
        // the page.
        QVERIFY(shows(QStringLiteral("streamsControls")));
        clickWhenStill(item(QStringLiteral("searchClear")));
        QTRY_VERIFY(shows(QStringLiteral("stream-is-twitter-jane")));

        // Paused from its menu: shown paused once the list came back.
        clickWhenStill(inCard("is-twitter-jane", "streamManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Pause")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Pause")));
        QTRY_COMPARE(snackText(), QStringLiteral("Paused \u2014 I'll stop checking until you resume."));
        // Waited for apart from the snack bar, since the label follows the reloaded list and not
        // the click.
        QTRY_COMPARE(textOf(inCard("is-twitter-jane", "streamStatus"), "label"), QStringLiteral("Paused"));
        clickWhenStill(inCard("is-twitter-jane", "streamManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Resume")));
        // Resume is already showing, so the menu is open and the absence of Pause can be checked
        // at once.
        QVERIFY(!openMenuRow(*m_harness, QStringLiteral("Pause")));
        QTest::keyClick(m_harness->window(), Qt::Key_Escape);
        // The menu must be gone before the next click, which is meant for another card.
        QTRY_VERIFY(!openMenuRow(*m_harness, QStringLiteral("Resume")));

        // Stopping asks first; "Keep watching" keeps it.
        clickWhenStill(inCard("is-reddit-cats", "streamManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Stop watching")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Stop watching")));
        QTRY_VERIFY(shows(QStringLiteral("stopDialog")) || shows(QStringLiteral("cancelButton")));
        QCOMPARE(textOf(item(QStringLiteral("dialogTitle"))), QStringLiteral("Stop watching Cats community?"));
        clickWhenStill(item(QStringLiteral("cancelButton")));
        QTRY_VERIFY(!shows(QStringLiteral("cancelButton")));
        QVERIFY(card("is-reddit-cats"));

        // Re-timed from the cadence dialog, the current choice marked.
        clickWhenStill(inCard("is-reddit-cats", "streamManage"));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Change cadence")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Change cadence")));
        QTRY_VERIFY(shows(QStringLiteral("cadence_1440")));
        // Choices are named by their minutes: 360 is the six hours this stream has now, so its
        // mark is the checked icon.
        QCOMPARE(textOf(findVisualItem(item(QStringLiteral("cadence_360")), QStringLiteral("choiceMark"), true), "name"), QStringLiteral("circleCheck"));
        clickWhenStill(item(QStringLiteral("cadence_1440")));
        QTRY_COMPARE(snackText(), QStringLiteral("I'll check this one every 24 hours."));
        // The same 1440 minutes are worded in two ways: "every 24 hours" in the snack bar and
        // "every day" on the card.
        QTRY_COMPARE(textOf(inCard("is-reddit-cats", "streamCadence")), QStringLiteral("Checking every day"));
        NO_QML_WARNINGS();
    }

    // The anchor line and the grid of a stream anchored to a named subject, of one whose
    // subject the server gave no name and of a poll without a cadence.
    void anchorsAndDetails_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("anchor"); // "": no anchor line
        // Each entry is "label=value"; the label also picks the row, so "Source=acme launch" is
        // looked up as "detail_Source".
        QTest::addColumn<QStringList>("details");
        QTest::newRow("named subject") << "facebook" << "is-facebook-anchored" << "Watching: Riverside Market"
                                       << QStringList{"Provider=Facebook", "Source=riverside.market", "How=Poll", "Cadence=30 min",
                                                      "Anchored to=Riverside Market"};
        QTest::newRow("subject without a name") << "news" << "is-news-launch" << "Anchored to a subject"
                                                << QStringList{"Provider=News", "Source=acme launch", "How=Poll", "Cadence=360 min",
                                                               "Anchored to=a subject"};
        // Neither a Cadence nor an "Anchored to" row is expected, which leaves three.
        QTest::newRow("poll without cadence") << "email" << "is-email-inbox" << ""
                                              << QStringList{"Provider=Email", "Source=press@acme.example", "How=Poll"};
    }
    void anchorsAndDetails()
    {
        QFETCH(QString, provider);
        QFETCH(QString, id);
        QFETCH(QString, anchor);
        QFETCH(QStringList, details);
        load(false, QStringLiteral("/input-streams?provider=") + provider);
        // Keeps the bytes alive for the whole test, as the card helpers take plain char pointers.
        const QByteArray key = id.toUtf8();
        QTRY_VERIFY(card(key.constData()));
        QCOMPARE(textOf(inCard(key.constData(), "anchorText")), anchor);
        clickWhenStill(inCard(key.constData(), "streamCadence"));
        QTRY_VERIFY(shownOnScreen(inCard(key.constData(), "streamDetails")));
        QStringList shownLines;
        for (const QString& line : details) {
            // Cuts at the first "=", so "Cadence=30 min" gives "Cadence".
            const QString label = line.section(QLatin1Char('='), 0, 0);
            QQuickItem* row = inCard(key.constData(), ("detail_" + label).toUtf8().constData());
            QVERIFY2(row, qPrintable(label));
            QQuickItem* value = findVisualItem(row, QStringLiteral("detailValue"), true);
            // Rebuilt from the value on screen, so one comparison after the loop covers all rows.
            shownLines << label + QLatin1Char('=') + textOf(value);
            // Values start 96 in, with 6 of room under the line.
            QCOMPARE(value->mapToItem(row, QPointF()).x(), 96.0);
            QCOMPARE(value->property("lineHeight").toDouble(), 1.35);
            QVERIFY(row->height() >= value->height() + 6);
        }
        QCOMPARE(shownLines, details);
        // The loop finds only the rows it expects; the count catches a row too many.
        QCOMPARE(shownVisualItems(inCard(key.constData(), "streamDetails"), QStringLiteral("detailValue")).size(), details.size());
        // A second tap folds the card again.
        clickWhenStill(inCard(key.constData(), "streamCadence"));
        QTRY_VERIFY(!shownOnScreen(inCard(key.constData(), "streamDetails")));
        NO_QML_WARNINGS();
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "input_streams_light.png";
        QTest::newRow("dark") << true << "input_streams_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // This filter puts a failing and a paused card in the same picture, and the paused one is
        // opened to show its details too.
        load(dark, QStringLiteral("/input-streams?health=needs-attention"));
        clickWhenStill(inCard("is-linkedin-paused", "streamCadence"));
        QTRY_VERIFY(shownOnScreen(inCard("is-linkedin-paused", "streamDetails")));
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message gives the colour of a pixel near the top left corner.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
MORVANE_TEST(StreamsViewTests)
#include "streams_view_tests.moc"
