/*
 * Checks the theme and zoom providers against the preferences of a TestEnv: what they load when
 * built, what they store and signal on a change, and how key events sent to a window move the
 * zoom. A test seeds the preferences first and builds the provider second, because the stored
 * value is read at construction. Some tests then delete the stored key, so that its mere presence
 * afterwards proves a write. The environment is declared before the provider that uses its
 * preferences, so the provider is destroyed first.
 */
#include "support/test_main.h"
#include "support/test_env.h"

#include "app/theme_provider.h"
#include "app/zoom_provider.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using Mode = ThemeProvider::ThemeMode;

class ThemeZoomTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void themeLoadsStoredName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Mode>("expected");
        QTest::newRow("none") << QString() << Mode::System;
        QTest::newRow("dark") << QStringLiteral("dark") << Mode::Dark;
        QTest::newRow("light") << QStringLiteral("light") << Mode::Light;
        QTest::newRow("system") << QStringLiteral("system") << Mode::System;
        // Names match by exact case: "Dark" is not "dark", so it falls back to System like any
        // other unknown name.
        QTest::newRow("unknown") << QStringLiteral("Dark") << Mode::System;
        QTest::newRow("empty") << QStringLiteral("") << Mode::System;
    }
    void themeLoadsStoredName()
    {
        QFETCH(QString, stored);
        QFETCH(Mode, expected);
        TestEnv env;
        // A null string marks the row with nothing stored. Testing isNull rather than isEmpty
        // still writes a string that is empty but not null.
        if (!stored.isNull()) env.preferences().setString(QStringLiteral("theme_mode"), stored);
        ThemeProvider provider(env.preferences());
        QCOMPARE(provider.themeMode(), expected);
    }

    void themeCyclesAndStoresAfterNotifying()
    {
        TestEnv env;
        ThemeProvider provider(env.preferences());
        QStringList storedAtNotify;
        // The listener reads the preferences while the signal is being delivered, so it captures
        // what was stored at that moment, not after cycle() has returned.
        connect(&provider, &ThemeProvider::themeModeChanged, this, [&] {
            storedAtNotify << env.preferences().getString(QStringLiteral("theme_mode")).value_or(QStringLiteral("<none>"));
        });
        QStringList stored;
        QList<Mode> modes;
        for (int i = 0; i < 3; ++i) {
            // Nothing is stored, so the start is System and the steps give Light, Dark and System
            // again.
            provider.cycle();
            modes << provider.themeMode();
            // Dereferencing needs a stored value, so each cycle must have written its name before
            // it returns.
            stored << *env.preferences().getString(QStringLiteral("theme_mode"));
        }
        QCOMPARE(modes, (QList<Mode>{Mode::Light, Mode::Dark, Mode::System}));
        QCOMPARE(stored, (QStringList{"light", "dark", "system"}));
        // Listeners hear of each change while the previous name is still the stored one.
        QCOMPARE(storedAtNotify, (QStringList{"<none>", "light", "dark"}));
    }

    void themeSameModeDoesNothing()
    {
        TestEnv env;
        env.preferences().setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        ThemeProvider provider(env.preferences());
        // The provider has already loaded Dark. With the key gone, a write by setThemeMode would
        // bring it back and be seen below.
        env.preferences().remove(QStringLiteral("theme_mode"));
        QSignalSpy spy(&provider, &ThemeProvider::themeModeChanged);
        provider.setThemeMode(Mode::Dark);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!env.preferences().contains(QStringLiteral("theme_mode")));
    }

    void zoomLoadsClamped_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("expected");
        QTest::newRow("none") << QVariant() << 1.0;
        // Values outside 0.6 to 2.0 are pulled to the nearer bound: 3.5 loads as 2.0 and 0.1 as
        // 0.6, while 1.25 is kept although it is not a whole step of 0.1.
        QTest::newRow("3.5") << QVariant(3.5) << 2.0;
        QTest::newRow("0.1") << QVariant(0.1) << 0.6;
        QTest::newRow("1.25") << QVariant(1.25) << 1.25;
    }
    void zoomLoadsClamped()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        TestEnv env;
        // An invalid QVariant marks the row with nothing stored.
        if (stored.isValid()) env.preferences().setDouble(QStringLiteral("desktop_zoom_v1"), stored.toDouble());
        ZoomProvider provider(env.preferences());
        QCOMPARE(provider.zoomFactor(), expected);
        // Loading never writes the clamped value back.
        if (stored.isValid())
            QCOMPARE(*env.preferences().getDouble(QStringLiteral("desktop_zoom_v1")), stored.toDouble());
    }

    // Plain addition would drift: in doubles 1.1 + 0.1 gives 1.2000000000000002. QCOMPARE compares
    // doubles loosely and would let that pass, hence QVERIFY with == here.
    void zoomStepsExactly()
    {
        TestEnv env;
        ZoomProvider provider(env.preferences());
        QList<double> seen;
        for (int i = 0; i < 3; ++i) {
            provider.zoomIn();
            seen << provider.zoomFactor();
        }
        // Exact equality: the two-decimal rounding leaves no binary drift.
        QVERIFY(seen == (QList<double>{1.1, 1.2, 1.3}));
        // The stored number has to be as exact as the one in memory, since the next start loads
        // it.
        QVERIFY(*env.preferences().getDouble(QStringLiteral("desktop_zoom_v1")) == 1.3);
        provider.reset();
        QVERIFY(provider.zoomFactor() == 1.0);
    }

    // A key as delivered to a window, as the platform delivers it, with the factor it leaves and
    // whether the key was consumed before any item saw it.
    void zoomKeys_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("written");
        // Reported handled: the zoom keys, even when the factor is already at its bound (the
        // key acted: it zoomed as far as the bound allows); every other key goes on to items.
        QTest::addColumn<bool>("handled");
        const int ctrl = Qt::ControlModifier;
        // Keypad keys carry KeypadModifier besides Control, so a test for Control alone by
        // equality would miss them.
        const int pad = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::newRow("ctrl =") << 1.0 << int(Qt::Key_Equal) << ctrl << false << 1.1 << true << true;
        QTest::newRow("ctrl +") << 1.0 << int(Qt::Key_Plus) << ctrl << false << 1.1 << true << true;
        QTest::newRow("keypad +") << 1.0 << int(Qt::Key_Plus) << pad << false << 1.1 << true << true;
        // A held key keeps zooming: an auto-repeated press counts like a first one, 1.5 to 1.6.
        QTest::newRow("repeat +") << 1.5 << int(Qt::Key_Plus) << ctrl << true << 1.6 << true << true;
        QTest::newRow("ctrl -") << 1.0 << int(Qt::Key_Minus) << ctrl << false << 0.9 << true << true;
        QTest::newRow("keypad -") << 1.0 << int(Qt::Key_Minus) << pad << false << 0.9 << true << true;
        QTest::newRow("ctrl 0") << 1.5 << int(Qt::Key_0) << ctrl << false << 1.0 << true << true;
        QTest::newRow("keypad 0") << 1.5 << int(Qt::Key_0) << pad << false << 1.0 << true << true;
        QTest::newRow("+ without ctrl") << 1.0 << int(Qt::Key_Plus) << 0 << false << 1.0 << false << false;
        QTest::newRow("ctrl other") << 1.0 << int(Qt::Key_A) << ctrl << false << 1.0 << false << false;
        // At a bound "written" and "handled" part: the factor stays at 2.0, so there is no signal
        // and no write, yet the key is consumed.
        QTest::newRow("at max") << 2.0 << int(Qt::Key_Plus) << ctrl << false << 2.0 << false << true;
        QTest::newRow("at min") << 0.6 << int(Qt::Key_Minus) << ctrl << false << 0.6 << false << true;
        QTest::newRow("ctrl 0 at 1.0") << 1.0 << int(Qt::Key_0) << ctrl << false << 1.0 << false << true;
    }
    void zoomKeys()
    {
        QFETCH(double, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(double, expected);
        QFETCH(bool, written);
        QFETCH(bool, handled);
        TestEnv env;
        env.preferences().setDouble(QStringLiteral("desktop_zoom_v1"), start);
        ZoomProvider provider(env.preferences());
        // The start value is loaded by now; removing it lets contains() below tell whether the key
        // press wrote anything.
        env.preferences().remove(QStringLiteral("desktop_zoom_v1"));
        QSignalSpy spy(&provider, &ZoomProvider::zoomFactorChanged);
        QWindow window;
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
        // A key the filter takes stays accepted; one it lets through reaches the bare window,
        // which ignores it.
        QCoreApplication::sendEvent(&window, &event);
        QVERIFY(provider.zoomFactor() == expected);
        // One flag covers signal and store, since a change must cause both and an unchanged factor
        // neither.
        QCOMPARE(spy.count(), written ? 1 : 0);
        QCOMPARE(env.preferences().contains(QStringLiteral("desktop_zoom_v1")), written);
        QCOMPARE(event.isAccepted(), handled);
        // A key-up never zooms.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
        // Sent after the press has taken effect, so a release that zoomed would show as a second
        // step, such as 1.1 to 1.2.
        QCoreApplication::sendEvent(&window, &release);
        QVERIFY(provider.zoomFactor() == expected);
    }

    void zoomKeysOncePerPressAndNotAfterDispose()
    {
        TestEnv env;
        ZoomProvider provider(env.preferences());
        QWindow window;
        // Declared after the window so that it is destroyed first and leaves its parent's child
        // list; in the other order the window would delete an object on the stack.
        QObject item(&window); // stands for an item the window hands the key on to
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier);
        // Delivery to a non-window object must not zoom. Otherwise one press would count twice, at
        // the window and again at the item it is handed to.
        QCoreApplication::sendEvent(&item, &press);
        QVERIFY(provider.zoomFactor() == 1.0);
        QCoreApplication::sendEvent(&window, &press);
        QVERIFY(provider.zoomFactor() == 1.1);
        // The provider object lives on after dispose() but no longer reacts to keys, so the factor
        // stays at 1.1 instead of reaching 1.2.
        provider.dispose();
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier);
        QCoreApplication::sendEvent(&window, &again);
        QVERIFY(provider.zoomFactor() == 1.1);
    }
};

MORVANE_TEST(ThemeZoomTest)
#include "theme_zoom_test.moc"
