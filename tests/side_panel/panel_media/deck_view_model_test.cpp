// The deck view's rules without a web view: the URL it loads, the load states with the one
// refresh of an expired link, the slide counter read back from the page, and the keys.

#include "media_fixture.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/side_panel/panel_media/deck_page.h"
#include "features/side_panel/panel_media/deck_view_model.h"
#include "features/side_panel/panel_media/panel_web_page.h"

#include <QTest>

namespace {
// A page that records the scripts it is given and answers each with the next scripted result.
class ScriptedPage : public QObject, public PanelWebPage {
public:
    // Calls done before returning, so a test can check the view model right after the call,
    // without turning the event loop. With no result queued the answer is an invalid QVariant,
    // which the tests use for a page without a counter.
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        scripts << script;
        done(results.isEmpty() ? QVariant() : results.takeFirst());
    }
    // Kept in call order. Tests compare the whole list, so one script too many fails as surely as
    // a missing one.
    QStringList scripts;
    // Taken from the front, one for each script, so a test queues its answer before the call that
    // runs the script.
    QVariantList results;
};
} // namespace

// In the tests that need both, the fixture is declared before the view model. Locals are destroyed
// in reverse, so the panel outlives the view model it was given to.
class DeckViewModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The marker goes at the very end, behind the query: "?sig=1" becomes "?sig=1#present". A
    // fragment is not sent to the server, so a signed link stays as it was signed.
    void presentUrl_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("no fragment: presentation mode") << "https://s.example/d.html?sig=1" << "https://s.example/d.html?sig=1#present";
        QTest::newRow("a fragment: unchanged") << "https://s.example/d.html#slide-4" << "https://s.example/d.html#slide-4";
    }
    void presentUrl()
    {
        QFETCH(QString, link);
        QFETCH(QString, loaded);
        MediaFixture f;
        f.openDeck(link);
        DeckViewModel vm;
        vm.setPanel(f.panel.get());
        QCOMPARE(vm.pageUrl(), loaded);
        // The key holds the link as it was opened, without "#present", and ends in 0 because
        // nothing has been reloaded yet.
        QCOMPARE(vm.viewKey(), QStringLiteral("deck-") + link + QStringLiteral("-0"));
        QCOMPARE(vm.viewState(), DeckViewModel::ViewState::Loading);
        // The web view has to be shown while the state is still Loading, and no overlay covers it.
        QVERIFY(vm.showsWebView());
        QVERIFY(!vm.showsOverlay());
    }

    // Each step is one event of the web view: "stop", "error", "subframe-error", "http:<status>",
    // "retry"; the fresh link is there unless the row says "no-fresh".
    void loadStates_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("freshExists");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("lookups");
        // True when the deck ends on the link the fixture's lister handed out, false when it is
        // still on the one it was opened with.
        QTest::addColumn<bool>("onFreshLink");
        QTest::addColumn<QString>("message");
        const QString failed = QStringLiteral("Couldn't load this presentation. Try again.");
        const QString timedOut = QStringLiteral("This preview timed out. Refresh to reload it.");
        using S = DeckViewModel::ViewState;
        QTest::newRow("loaded") << QStringList{"stop"} << true << int(S::Ready) << 0 << false << "";
        QTest::newRow("404: failed, no refresh") << QStringList{"http:404"} << true << int(S::Failed) << 0 << false << failed;
        QTest::newRow("a failed request") << QStringList{"error"} << true << int(S::Failed) << 0 << false << failed;
        // The true passed to onReceivedError marks a subframe. The state stays Loading, so a later
        // "stop" can still make the page Ready.
        QTest::newRow("a frame's error is not the page's") << QStringList{"subframe-error"} << true << int(S::Loading) << 0 << false << "";
        // The state is Loading and not Ready because no "stop" follows the reload in this row.
        QTest::newRow("401: one refresh, reloading the fresh link") << QStringList{"http:401"} << true << int(S::Loading) << 1 << true << "";
        QTest::newRow("410 then loaded") << QStringList{"http:410", "stop"} << true << int(S::Ready) << 1 << true << "";
        // The allowance is shared between statuses: the 401 uses it up, so the 403 makes no second
        // look-up and the count stays at 1. The deck keeps the fresh link even though that one
        // failed too.
        QTest::newRow("a second 403: timed out at once") << QStringList{"http:401", "http:403"} << true << int(S::TimedOut) << 1 << true
                                                         << timedOut;
        // The look-up counts as made even when it finds nothing. The old link stays and no new web
        // view is made.
        QTest::newRow("no fresh link: timed out") << QStringList{"http:410"} << false << int(S::TimedOut) << 1 << false << timedOut;
        // Traced: the first 401 looks up and reloads, the second times out, "retry" loads again
        // and restores the allowance, and the last 401 looks up a second time. That makes two
        // look-ups but three new web views.
        QTest::newRow("try again allows one more refresh")
            << QStringList{"http:401", "http:401", "retry", "http:401"} << true << int(S::Loading) << 2 << true << "";
        // A 500 does not mean an expired link, so neither it nor the retry asks for a fresh one;
        // the retry loads the old link again and clears the message.
        QTest::newRow("try again after a failure loads anew") << QStringList{"http:500", "retry"} << true << int(S::Loading) << 0 << false << "";
    }
    void loadStates()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, freshExists);
        QFETCH(int, state);
        QFETCH(int, lookups);
        QFETCH(bool, onFreshLink);
        QFETCH(QString, message);
        MediaFixture f;
        const QString stale = f.url(QStringLiteral("/storage/d1/deck.html?sig=old"));
        const QString fresh = f.url(QStringLiteral("/storage/d1/deck.html?sig=new"));
        if (freshExists) f.freshUrl = fresh;
        f.openDeck(stale);
        DeckViewModel vm;
        vm.setPanel(f.panel.get());
        int reloads = 0;
        // Read after setPanel, so that opening the deck does not count as a reload.
        QString key = vm.viewKey();
        for (const QString& step : steps) {
            if (step == QLatin1String("stop")) vm.onLoadStop();
            else if (step == QLatin1String("error")) vm.onReceivedError(false);
            else if (step == QLatin1String("subframe-error")) vm.onReceivedError(true);
            else if (step == QLatin1String("retry")) vm.retry();
            else vm.onReceivedHttpError(step.section(QLatin1Char(':'), 1).toInt(), false);
            // The look-up is a coroutine. It has to finish before the key is read, or its reload
            // would be counted for a later step or missed after the last one.
            QVERIFY(settle());
            if (vm.viewKey() != key) ++reloads;
            key = vm.viewKey();
        }
        QCOMPARE(int(vm.viewState()), state);
        QCOMPARE(f.lookups, lookups);
        QCOMPARE(vm.currentUrl(), onFreshLink ? fresh : stale);
        // The deck keeps the link that works, for its editor ("Open in editor") to load.
        const auto* deck = qobject_cast<const DeckArtifact*>(f.panel->openArtifact()->artifact.data());
        QVERIFY(deck);
        QCOMPARE(deck->downloadUrl(), onFreshLink ? fresh : stale);
        QCOMPARE(vm.messageText(), message);
        // The message and the web view exclude each other: Loading and Ready show the page with an
        // empty message, Failed and TimedOut show the text in its place.
        QCOMPARE(vm.showsWebView(), message.isEmpty());
        // A refresh that found a link, and every retry, make a new web view.
        QCOMPARE(reloads, vm.reloadCounter());
    }

    // What the page answers to the counter script, and the zones that follow.
    void slideCounter_data()
    {
        // The numbers are QVariant columns so that a row can expect an invalid one, meaning that
        // the number is not known.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        QTest::newRow("3 of 12") << QVariant("3/12") << QVariant(3) << QVariant(12) << true << true;
        QTest::newRow("first slide: no way back") << QVariant("1/12") << QVariant(1) << QVariant(12) << false << true;
        QTest::newRow("last slide: no way forward") << QVariant("12/12") << QVariant(12) << QVariant(12) << true << false;
        // Without numbers neither end of the deck can be recognised, so both directions stay open.
        QTest::newRow("no counter on the page: both zones") << QVariant() << QVariant() << QVariant() << true << true;
        // The counter script accepts spaces in the page's text but joins its two numbers with a
        // bare slash. An answer with spaces is therefore not its own, and both numbers are left
        // unset.
        QTest::newRow("not the script's form") << QVariant("3 / 12") << QVariant() << QVariant() << true << true;
        // 99999999999 is above 2147483647, the largest 32-bit int, so the current slide is unset.
        // The halves are converted separately, and the total of 12 survives.
        QTest::newRow("a number too long for a whole number") << QVariant("99999999999/12") << QVariant() << QVariant(12) << true << true;
    }
    void slideCounter()
    {
        QFETCH(QVariant, answer);
        QFETCH(QVariant, current);
        QFETCH(QVariant, total);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        MediaFixture f;
        f.openDeck(f.url(QStringLiteral("/d.html")));
        DeckViewModel vm;
        vm.setPanel(f.panel.get());
        ScriptedPage page;
        page.results << answer;
        vm.webViewCreated(&page);
        // The end of loading is what runs the counter script. Exactly one script is recorded, so
        // creating the web view ran none.
        vm.onLoadStop();
        QCOMPARE(page.scripts, QStringList{deck_page::counterScript()});
        QCOMPARE(vm.currentSlideValue(), current);
        QCOMPARE(vm.totalSlidesValue(), total);
        QCOMPARE(vm.backEnabled(), back);
        QCOMPARE(vm.forwardEnabled(), forward);
        // A retry forgets the numbers.
        vm.retry();
        QVERIFY(!vm.currentSlide() && !vm.totalSlides());
    }

    // handleKey takes the key, whether it is pressed, and whether it is a repeat. It returns true
    // when the deck used the key.
    void keys()
    {
        MediaFixture f;
        f.openDeck(f.url(QStringLiteral("/d.html")));
        DeckViewModel vm;
        vm.setPanel(f.panel.get());
        // Before the web view exists an arrow key does nothing.
        vm.handleKey(Qt::Key_Right, true, false);
        ScriptedPage page;
        vm.webViewCreated(&page);
        // The early key press is dropped, not kept for the page that arrives later.
        QVERIFY(page.scripts.isEmpty());

        // A navigation script also returns the counter, so each accepted key needs one answer
        // queued.
        page.results << QVariant("2/12");
        QVERIFY(vm.handleKey(Qt::Key_Right, true, false));
        // Refusing repeats makes a held arrow key move one slide only.
        QVERIFY(!vm.handleKey(Qt::Key_Right, true, true));  // repeat
        QVERIFY(!vm.handleKey(Qt::Key_Right, false, false)); // key up
        QVERIFY(!vm.handleKey(Qt::Key_Space, true, false));
        page.results << QVariant("1/12");
        QVERIFY(vm.handleKey(Qt::Key_Left, true, false));
        // Two scripts in all: none of the refused keys reached the page. True moves forward, false
        // back.
        QCOMPARE(page.scripts, (QStringList{deck_page::navigationScript(true), deck_page::navigationScript(false)}));
        QCOMPARE(vm.currentSlideValue(), QVariant(1));
        QVERIFY(!vm.backEnabled());
    }

    // The page reads these scripts; their text is the contract with it.
    void scriptsWordForWord()
    {
        // Page text such as "3 / 12" comes back as "3/12". A missing element or text without such
        // a pair gives null.
        const QString counter = QStringLiteral("var el = document.querySelector('.slide-number-a');\n"
                                               "var m = el ? /(\\d+)\\s*\\/\\s*(\\d+)/.exec(el.textContent || '') : null;\n"
                                               "return m ? (m[1] + '/' + m[2]) : null;\n");
        // The wrapping function makes return legal and keeps el and m out of the page's globals.
        QCOMPARE(deck_page::counterScript(), QStringLiteral("(function(){") + counter + QStringLiteral("})();"));
        // dispatchEvent runs the page's listeners before it returns, so the counter read after it
        // already reflects what they changed.
        QCOMPARE(deck_page::navigationScript(false), QStringLiteral("(function(){\n"
                                                                    "  document.dispatchEvent(new KeyboardEvent('keydown', {\n"
                                                                    "    key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37, which: 37,\n"
                                                                    "    bubbles: true, cancelable: true\n"
                                                                    "  }));\n"
                                                                    "  ")
                                                         + counter + QStringLiteral("\n})();\n"));
        // The chrome's style sheet goes in as a JSON string, into the head or else the root.
        const QVariantMap script = DovrinChromeCss::userScripts(QStringLiteral("a{content:\"</style>\"}")).value(0).toMap();
        const QString source = script.value(QStringLiteral("sourceCode")).toString();
        // The quotes inside the CSS must arrive escaped, or they would end the script's string
        // early.
        QVERIFY(source.contains(QStringLiteral("style.textContent = \"a{content:\\\"</style>\\\"}\";")));
        // A script injected at document creation can run before there is a head, hence the
        // fallback to the root element.
        QVERIFY(source.contains(QStringLiteral("var target = document.head || document.documentElement;")));
        QCOMPARE(script.value(QStringLiteral("injectionPoint")).toString(), QStringLiteral("DocumentCreation"));
    }
};

MORVANE_TEST(DeckViewModelTest)
#include "deck_view_model_test.moc"
