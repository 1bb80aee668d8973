/*
 * Checks the theme and its neighbours against fixed numbers: colours, decorations, font warm-up,
 * the text a window shows, the palette of the stock controls, layout helpers, a modal counter and
 * entity refresh events. In the data-driven cases, a slot ending in _data lays out the rows and
 * QTest then runs the slot without that ending once per row. The cases that read an AppTheme take
 * it from a TestEnv that init() builds and cleanup() destroys, so a dark mode or text scale set by
 * one case is gone in the next. The application's palette and font are the exception: they belong
 * to the process and outlive the root that set them.
 */
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "state/entity_refresh_bus.h"
#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "theme/controls_palette.h"
#include "theme/font_warmup.h"
#include "theme/shown_text.h"
#include "theme/ui/drawn_text.h"
#include "theme/theme_math.h"
#include "theme/ui/icons.h"
#include "theme/ui/kit_enums.h"
#include "theme/ui/layout_helpers.h"
#include "routing/shell_modes.h"
#include "utils/json.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using theme::argb;

// Colours are compared as packed 0xAARRGGBB numbers, so opacity is checked together with the three
// channels. Where a method of AppTheme depends on the mode, the case sets the mode first instead
// of relying on the one a new root starts in.
class ThemeColorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accentAdapted_data()
    {
        // QTest checks while running that a streamed value has exactly the type of its column. The
        // u suffix makes the literals quint32; a small one such as 0x14000000 without it would be
        // an int and stop the test.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("input");
        QTest::addColumn<quint32>("expected");
        // Indigo (61, 74, 148) has lightness 209/510 = 0.41 and saturation 87/209 = 0.42. The
        // expected (105, 117, 180) has lightness 0.56 and saturation 75/225 = 0.33: 0.15 lighter,
        // with about four fifths of the saturation.
        QTest::newRow("indigo dark") << true << 0xFF3D4A94u << 0xFF6975B4u;
        QTest::newRow("accent dark") << true << 0xFFD97548u << 0xFFDDA891u;
        QTest::newRow("indigo light unchanged") << false << 0xFF3D4A94u << 0xFF3D4A94u;
        QTest::newRow("accent light unchanged") << false << 0xFFD97548u << 0xFFD97548u;
        QTest::newRow("opacity kept") << true << 0x803D4A94u << 0x806975B4u;
        // Without saturation only the lightness moves: 128/255 = 0.502, plus 0.15 is 0.652, and
        // 0.652 * 255 rounds to 166 = 0xA6 in the three channels.
        QTest::newRow("grey has no hue") << true << 0xFF808080u << 0xFFA6A6A6u;
    }
    void accentAdapted()
    {
        QFETCH(bool, dark);
        QFETCH(quint32, input);
        QFETCH(quint32, expected);
        // The name before :: is looked up among namespaces and types only, so theme:: still
        // reaches the namespace although this class has a method called theme().
        QCOMPARE(theme::accentAdapted(dark, argb(input)).rgba(), expected);
    }

    void lightnessCapsAtNinetyPercent()
    {
        // Lightness 0.8 + 0.15 would be 0.95; it stops at 0.9.
        const QColor out = theme::accentAdapted(true, argb(0xFFF0C8C8));
        // The colour was rounded to 8 bits per channel on the way, so its lightness comes back
        // only near 0.9 and needs the tolerance.
        QVERIFY(qAbs(theme::toHsl(out).lightness - 0.9) < 0.005);
        // White starts above the limit, so the cap darkens it: 0.9 * 255 = 229.5, which becomes
        // 230 = 0xE6.
        QCOMPARE(theme::accentAdapted(true, Qt::white).rgba(), argb(0xFFE6E6E6).rgba());
    }

    void tintsReplaceOpacity()
    {
        // The inputs with alpha 0x80 and 0x10 show that the incoming opacity is dropped. Had it
        // been multiplied in, 0x10 would give a tint of about 2 instead of 31.
        QCOMPARE(theme::accentText(true, argb(0x803D4A94)).alpha(), 255);
        // The light tint is 12 %: 0.12 * 255 = 30.6, rounded to 31 = 0x1F. The dark one is 15 %:
        // 38.25, rounded to 38.
        QCOMPARE(theme::accentBgTint(false, argb(0xFF3D4A94)).rgba(), 0x1F3D4A94u);
        QCOMPARE(theme::accentBgTint(true, argb(0xFF3D4A94)).alpha(), 38);
        QCOMPARE(theme::accentBgTint(false, argb(0x103D4A94)).alpha(), 31);
    }

    void subtleOverlay_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<quint32>("expected");
        // 0.08 * 255 = 20.4 gives alpha 20 = 0x14. In dark mode the same request comes out
        // stronger, 0.11 * 255 = 28 = 0x1C, so the opacity asked for is not the one painted.
        QTest::newRow("light 0.08") << false << 0.08 << 0x14000000u; // black at 8 %
        QTest::newRow("dark 0.08") << true << 0.08 << 0x1CFFFFFFu;   // white at 11 %
        QTest::newRow("light 0.06") << false << 0.06 << 0x0F000000u;
    }
    void subtleOverlay()
    {
        QFETCH(bool, dark);
        QFETCH(double, opacity);
        QFETCH(quint32, expected);
        QCOMPARE(theme::subtleOverlay(dark, opacity).rgba(), expected);
        // The two functions take their arguments in opposite order. A bool and a double convert
        // into each other silently, so a swapped call would compile and paint the wrong overlay.
        QCOMPARE(AppTheme::subtleOverlay(opacity, dark).rgba(), expected);
    }

    void paletteFollowsMode_data()
    {
        // The rows name Qt properties, the same ones QML binds to, so the lookup goes through the
        // meta-object and not through a C++ getter.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<quint32>("dark");
        QTest::addColumn<quint32>("light");
        QTest::newRow("txtPrimary") << QByteArray("txtPrimary") << 0xFFB8B8B8u << 0xFF1A1A1Au;
        QTest::newRow("bg") << QByteArray("bg") << 0xFF1E1E1Eu << 0xFFF5F1E8u;
        QTest::newRow("bdrNeutral") << QByteArray("bdrNeutral") << 0x30FFFFFFu << 0x20000000u;
        // The hairline replaces the neutral border's opacity with 30 %; it does not multiply it.
        QTest::newRow("bdrHairline") << QByteArray("bdrHairline") << 0x4DFFFFFFu << 0x4D000000u;
        QTest::newRow("hitlHeaderColor") << QByteArray("hitlHeaderColor") << 0xD9D97548u << 0xFFBF5A28u;
        // The colour below the opacity may change with the mode while the opacity stays: white in
        // dark and the accent in light, both at 0x1F.
        QTest::newRow("avatarBg") << QByteArray("avatarBg") << 0x1FFFFFFFu << 0x1FD97548u;
        QTest::newRow("accent fixed") << QByteArray("accent") << 0xFFD97548u << 0xFFD97548u;
        QTest::newRow("why box fixed") << QByteArray("whyBoxBorder") << 0x1F2D8B3Du << 0x1F2D8B3Du;
        QTest::newRow("failed attachment fixed") << QByteArray("attachmentErrorBorder") << 0x80E63D3Du << 0x80E63D3Du;
    }
    void paletteFollowsMode()
    {
        QFETCH(QByteArray, property);
        QFETCH(quint32, dark);
        QFETCH(quint32, light);
        AppTheme& t = theme();
        t.setDark(true);
        // A name that is not a property gives an invalid QVariant and from it an invalid QColor,
        // which reads as opaque black. No row expects that value, so a misspelt or renamed
        // property fails here.
        QCOMPARE(t.property(property.constData()).value<QColor>().rgba(), dark);
        t.setDark(false);
        QCOMPARE(t.property(property.constData()).value<QColor>().rgba(), light);
    }

    void modeChangeNotifiesOnce()
    {
        AppTheme& t = theme();
        // Start from a known mode before the spy is attached; otherwise the first setDark(true)
        // might be no change and the count would be 0.
        t.setDark(false);
        QSignalSpy spy(&t, &AppTheme::modeChanged);
        t.setDark(true);
        // Setting the mode already in force must stay silent, or whatever listens to modeChanged
        // would do its work again for nothing.
        t.setDark(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(t.current()->dark());
        QCOMPARE(t.current()->color(QStringLiteral("dialogBackground")).rgba(), 0xFF2D2D2Du);
        // The light theme leaves dialogs to the toolkit.
        QVERIFY(!t.lightTheme()->values().contains(QStringLiteral("dialogBackground")));
        t.setDark(false);
    }

    void shadows()
    {
        AppTheme& t = theme();
        t.setDark(true);
        // In dark mode the card shadow is gone but the medium one remains as a single layer; the
        // light card shadow has three. The shadow counts in decorations_data() follow from this.
        QVERIFY(t.shadowThemed().isEmpty());
        QCOMPARE(t.shadowThemedMd().size(), 1);
        t.setDark(false);
        QCOMPARE(t.shadowThemed().size(), 3);
        QVERIFY(AppTheme::elevationShadow(ElegantElevation::Flat).isEmpty());
        QCOMPARE(AppTheme::elevationShadow(ElegantElevation::Lifted).constFirst().toMap().value("color").value<QColor>().rgba(),
                 0x17000000u);
    }

    void decorations_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<quint32>("fill");
        QTest::addColumn<quint32>("border");
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("shadows");
        const QVariantMap none;
        QTest::newRow("light defaults") << false << none << 0xFFFAF8F4u << 0x4D000000u << 16.0 << 3;
        // The dark card has no shadow at all; an empty list takes it away in light mode too.
        QTest::newRow("dark defaults") << true << none << 0xFF2D2D2Du << 0x4DFFFFFFu << 16.0 << 0;
        QTest::newRow("light, empty shadow") << false << QVariantMap{{"shadow", QVariantList{}}} << 0xFFFAF8F4u
                                             << 0x4D000000u << 16.0 << 0;
        TestEnv env; // the rows are made before init()
        // theme() can't be used in a _data slot because m_env is still null there. The shadow list
        // is taken from a new root, which starts in light mode, so it has three layers where a
        // dark root would give one.
        const QVariantMap toast{{"borderRadius", 6}, {"shadow", AppTheme::of(env.services()).shadowThemedMd()}};
        QTest::newRow("radius 6 with the medium shadow") << false << toast << 0xFFFAF8F4u << 0x4D000000u << 6.0 << 3;
        // Giving only the colours leaves the other values at their defaults: radius 16 and, for a
        // dark card, no shadow. Each option replaces its own value and nothing else.
        QTest::newRow("own colours") << true
                                     << QVariantMap{{"backgroundColor", QColor(argb(0xFF101010))},
                                                    {"borderColor", QColor(argb(0xFF202020))}}
                                     << 0xFF101010u << 0xFF202020u << 16.0 << 0;
    }
    void decorations()
    {
        QFETCH(bool, dark);
        QFETCH(QVariantMap, options);
        QFETCH(quint32, fill);
        QFETCH(quint32, border);
        QFETCH(double, radius);
        QFETCH(int, shadows);
        AppTheme& t = theme();
        // The mode asked for decides, whichever mode is in force.
        for (bool current : {false, true}) {
            t.setDark(current);
            const QVariantMap d = t.cleanCardDecorationThemed(options, dark);
            QCOMPARE(d.value("color").value<QColor>().rgba(), fill);
            QCOMPARE(d.value("borderColor").value<QColor>().rgba(), border);
            QCOMPARE(d.value("borderWidth").toDouble(), 0.5);
            // Two opposite corners are read because the decoration stores each corner under its
            // own key; a radius applied only to the top or only to the left would show up here.
            QCOMPARE(d.value("topLeftRadius").toDouble(), radius);
            QCOMPARE(d.value("bottomRightRadius").toDouble(), radius);
            QCOMPARE(d.value("shadow").toList().size(), shadows);
        }
        t.setDark(false);
    }

    void fixedDecorationsAndSheet()
    {
        // The chip and the green card come from static functions, so they are the same in both
        // modes and need no theme.
        const QVariantMap chip = AppTheme::chipDecoration();
        QCOMPARE(chip.value("color").value<QColor>().rgba(), 0xFFF3F0EAu);
        QCOMPARE(chip.value("borderColor").value<QColor>().rgba(), 0x0A000000u);
        QCOMPARE(chip.value("topRightRadius").toDouble(), 8.0);
        QVERIFY(chip.value("shadow").toList().isEmpty());
        const QVariantMap green = AppTheme::cleanCardDecoration();
        QCOMPARE(green.value("color").value<QColor>().rgba(), 0x0A2D8B3Du);
        QCOMPARE(green.value("shadow").toList().size(), 3);
        AppTheme& t = theme();
        t.setDark(true);
        QVariantMap sheet = t.bottomSheetDecorationThemed();
        QCOMPARE(sheet.value("color").value<QColor>().rgba(), 0xFF2D2D2Du);
        QVERIFY(sheet.value("shadow").toList().isEmpty());
        t.setDark(false);
        sheet = t.bottomSheetDecorationThemed();
        // The sheet rises from the bottom edge of the window: only its upper corners are round,
        // and its shadow has a negative y so that it falls upwards over the page.
        QCOMPARE(sheet.value("topLeftRadius").toDouble(), 20.0);
        QCOMPARE(sheet.value("bottomLeftRadius").toDouble(), 0.0);
        const QVariantMap lift = sheet.value("shadow").toList().constFirst().toMap();
        QCOMPARE(lift.value("color").value<QColor>().rgba(), 0x0A000000u);
        QCOMPARE(lift.value("y").toDouble(), -4.0);
    }

    void tones()
    {
        QCOMPARE(AppTheme::toneColor(ElegantTone::Critical).rgba(), 0xFFD9534Fu);
        // Neutral has no colour of its own and shares the one of Warning. Code that has to tell
        // the two apart can't do it by colour.
        QCOMPARE(AppTheme::toneColor(ElegantTone::Neutral), AppTheme::toneColor(ElegantTone::Warning));
        QCOMPARE(elegantToneName(ElegantTone::Info), QStringLiteral("ElegantTone.info"));
        QCOMPARE(cleanButtonVariantName(CleanButtonVariant::Ghost), QStringLiteral("CleanButtonVariant.ghost"));
    }

    // A second root's theme keeps its own mode and text scale.
    void eachRootHasItsOwnTheme()
    {
        // This root lives beside the one from init(), so two themes exist at once. If the mode or
        // the text scale were kept in a static, the changes to the first would show in the second.
        TestEnv other;
        AppTheme& first = theme();
        AppTheme& second = AppTheme::of(other.services());
        QVERIFY(&first != &second);
        first.setDark(true);
        first.setTextScale(1.5);
        QVERIFY(!second.isDark());
        // The text scale multiplies the pixel size: 16 * 1.5 = 24, while the other root keeps 16.
        QCOMPARE(first.font(16).pixelSize(), 24);
        QCOMPARE(second.font(16).pixelSize(), 16);
    }

    void typeScaleAndFonts()
    {
        const QFont body = theme().textStyle(QStringLiteral("bodyMedium"));
        // QFont::family() returns the family that was asked for, installed or not. What is really
        // drawn comes from QFontInfo, so the two checks can differ and both hold.
        QCOMPARE(body.family(), QStringLiteral("NeueHaasGrotesk"));
        QCOMPARE(body.pixelSize(), 16);
        QCOMPARE(theme().textStyle(QStringLiteral("displayLarge")).weight(), QFont::Bold);
        QCOMPARE(AppTheme::lineHeight(QStringLiteral("sectionLabel")), 1.3);
        // The brand face is missing here: Inter stands in for it.
        QCOMPARE(QFontInfo(body).family(), QStringLiteral("Inter"));
        // The icon font is compiled in and has the glyphs of the table.
        const QString family = theme().iconFontFamily();
        QVERIFY(QFontDatabase::families().contains(family));
        // The braces matter: with round brackets the line would declare a function taking a QFont.
        // The size is left alone because only the presence of glyphs is asked.
        const QFontMetrics metrics{QFont(family)};
        for (const QString& name : Icons::names())
            QVERIFY2(metrics.inFontUcs4(Icons::codePoint(name)), qPrintable(name));
        // An unknown icon name gives an empty string, so a caller draws nothing instead of a wrong
        // glyph.
        QVERIFY(Icons::glyph(QStringLiteral("nope")).isEmpty());
    }
    // Each case paints with the theme of a root of its own.
    void init() { m_env = std::make_unique<TestEnv>(); }
    // QTest calls init() and cleanup() around every row as well as around every plain case, so
    // rows can't affect each other through the theme either.
    void cleanup() { m_env.reset(); }

private:
    // Valid only between init() and cleanup(): before that m_env is null, and a reference kept
    // longer would point into a destroyed root.
    AppTheme& theme() { return AppTheme::of(m_env->services()); }
    std::unique_ptr<TestEnv> m_env;
};
MORVANE_TEST(ThemeColorTest)

// Making the first pages' fonts ahead: a list without repeats, made one font per turn of the
// event loop and never all at once, and a stop that holds until the next start.
class FontWarmupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstPageFontsAreDistinct()
    {
        const QList<QFont> fonts = theme().firstPageFonts();
        QVERIFY(fonts.size() > 10);
        // Compares each pair once. A repeated font would take up a turn of the event loop without
        // preparing anything new.
        for (qsizetype i = 0; i < fonts.size(); ++i)
            for (qsizetype j = i + 1; j < fonts.size(); ++j) QVERIFY2(!(fonts.at(i) == fonts.at(j)), qPrintable(fonts.at(i).toString()));
        // Icons are drawn with a face of their own, which a list built from the text styles alone
        // would leave out.
        const bool icons = std::any_of(fonts.begin(), fonts.end(), [this](const QFont& f) {
            return f.family() == theme().iconFontFamily();
        });
        QVERIFY(icons);
    }

    void warmsOneFontPerTurn()
    {
        // mid(0, 4) keeps the case short and gives a known total to compare with.
        FontWarmup warmup(FontWarmup::enginesOnly(theme().firstPageFonts().mid(0, 4)));
        warmup.start();
        QCOMPARE(warmup.warmed(), 0); // nothing before the event loop runs
        // -1 means the timer has not fired yet; 0 would be a valid reading of warmed().
        int seenByNextTurn = -1;
        // This timer is queued after start(), so it fires after about one step. If the warm-up
        // worked through its list in a single turn, it would read 4 here.
        QTimer::singleShot(0, this, [&] { seenByNextTurn = warmup.warmed(); });
        QTRY_VERIFY(seenByNextTurn >= 0);
        QVERIFY2(seenByNextTurn < 4, "all fonts were made in one turn");
        QTRY_VERIFY(warmup.finished());
        QCOMPARE(warmup.warmed(), 4);

        FontWarmup stopped(FontWarmup::enginesOnly({theme().font(13), theme().font(15, 600)}));
        stopped.start();
        // Stopping before the event loop has run leaves the first step already scheduled. settle()
        // then gives it the chance to run, and warmed() must still be 0.
        stopped.stop();
        QVERIFY(settle());
        QCOMPARE(stopped.warmed(), 0);
        // The list survives a stop, so a new start makes both fonts.
        stopped.start();
        QTRY_COMPARE(stopped.warmed(), 2);
    }
    // A face's characters come in small pieces (a step must not hold up the start-up), without
    // the ones that draw nothing and never split in a surrogate pair; a face without any only
    // makes its engine.
    void plansPieces_data()
    {
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<bool>("drawn");
        // No characters means one step that only makes the engine: it carries the sample text "Aa"
        // and is marked as not drawn.
        QTest::newRow("engine only") << QString() << QStringList{QStringLiteral("Aa")} << false;
        QTest::newRow("pieces of four") << QStringLiteral("abcdefghi") << QStringList{"abcd", "efgh", "i"} << true;
        // Blanks go before the text is cut, the no-break space included. Cutting first would leave
        // short pieces and spend steps on characters without ink.
        QTest::newRow("blanks left out") << QStringLiteral("a b\tc\nd\u00a0e") << QStringList{"abcd", "e"} << true;
        // The emoji takes two UTF-16 units, so the first piece is five units long but four
        // characters. A cut after four units would leave half a pair on each side, and neither
        // half has a glyph.
        QTest::newRow("pair kept whole") << QStringLiteral("abc\U0001F600d") << QStringList{QStringLiteral("abc\U0001F600"), "d"} << true;
        // Characters were given but none can be drawn, so there is no step at all, unlike the
        // empty string above. The loop in plansPieces() doesn't run and only the comparison of the
        // texts counts.
        QTest::newRow("only blanks") << QStringLiteral(" \n") << QStringList{} << true;
    }
    void plansPieces()
    {
        QFETCH(QString, characters);
        QFETCH(QStringList, pieces);
        QFETCH(bool, drawn);
        const QFont font = theme().font(14, 500);
        const QList<FontWarmup::Step> steps = FontWarmup::plan({{font, characters}});
        QStringList texts;
        for (const FontWarmup::Step& step : steps) {
            texts << step.text;
            QCOMPARE(step.font, font);
            QCOMPARE(step.drawn, drawn);
        }
        QCOMPARE(texts, pieces);
    }

    // An engine-only step lays out its letters only in a font that has them: in the icon font
    // they would load fallback fonts that no page draws in it.
    void engineTextStaysInTheFont()
    {
        QCOMPARE(FontWarmup::engineText(theme().font(14, 500), QStringLiteral("Aa")), QStringLiteral("Aa"));
        QFont icons(theme().iconFontFamily());
        icons.setPixelSize(16);
        QCOMPARE(FontWarmup::engineText(icons, QStringLiteral("Aa")), QString());
        // The icon font has no text left to lay out but still counts as a step. If it were
        // skipped, warmed() would stop at 1.
        FontWarmup warmup(FontWarmup::enginesOnly({icons, theme().font(13)}));
        warmup.start();
        QTRY_VERIFY(warmup.finished());
        QCOMPARE(warmup.warmed(), 2);
    }

    // Each case paints with the theme of a root of its own.
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

private:
    AppTheme& theme() { return AppTheme::of(m_env->services()); }
    std::unique_ptr<TestEnv> m_env;
};
MORVANE_TEST(FontWarmupTest)

namespace {
// A drawn-text item with two lines of its own.
class TwoLineItem : public DrawnTextItem {
public:
    // The two lines have known counts, m twice and n once, which the expected order of characters
    // relies on. At y 120 the item is inside the 200 px high window and clear of the QML texts
    // above it.
    TwoLineItem(QQuickItem* parent, const QFont& font)
        : DrawnTextItem(parent)
    {
        m_a.set(QStringLiteral("mm"), font);
        m_b.set(QStringLiteral("n"), font);
        setSize(QSizeF(40, 20));
        setY(120);
    }
    QString accessibleText() const override { return {}; }
    // Returns pointers to members, so they are good only as long as the item lives.
    QList<const DrawnLine*> shownLines() const override { return {&m_a, &m_b}; }

private:
    DrawnLine m_a, m_b;
};
} // namespace

// What a window shows, per font, for the next start's warm-up: only what is visible in the
// window, fonts that differ only in spacing as one, the busiest font and character first; and
// the file it is kept in.
class ShownTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collectsWhatTheWindowShows()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            Item {
                width: 300; height: 200
                Text { text: "a ba"; font.pixelSize: 14 }
                Text { y: 20; text: "c"; font.pixelSize: 14; font.letterSpacing: 0.5 }
                Text { y: 40; text: "xy"; font.pixelSize: 20; font.weight: Font.DemiBold }
                TextInput { y: 60; text: "Q"; font.pixelSize: 14 }
                Text { y: 80; text: "hidden"; font.pixelSize: 14; visible: false }
                Item { opacity: 0; Text { text: "clear"; font.pixelSize: 14 } }
                Text { x: 400; text: "outside"; font.pixelSize: 14 }
                Text { y: 100; text: ""; font.pixelSize: 30 }
            }
        )", QUrl(QStringLiteral("qrc:/shown_text_test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The window is never shown. What counts as visible therefore comes from the items' own
        // flags, opacity and geometry, and the case needs nothing to be rendered.
        QQuickWindow window;
        window.resize(300, 200);
        auto* item = qobject_cast<QQuickItem*>(root.get());
        // This sets the visual parent only; root still owns the item. The locals are destroyed in
        // reverse order, so the window goes first, then the item, and the engine last, as QML
        // objects need.
        item->setParentItem(window.contentItem());
        // Start from the application font, as the QML texts do, so that the size is what sets this
        // face apart from theirs.
        QFont drawnFont = QGuiApplication::font();
        drawnFont.setPixelSize(11);
        new TwoLineItem(item, drawnFont);

        const QList<FontCharacters> faces = shown_text::collect(&window);
        // Three faces remain. The invisible text, the one under opacity 0, the one at x 400 in a
        // 300 px wide window and the empty one at 30 px add nothing. By characters drawn without
        // blanks the order is 14 px with five, 11 px with three and 20 px with two.
        QCOMPARE(faces.size(), 3);
        // 14 px: "a ba", "c" (letter-spaced) and "Q", the repeated "a" first.
        QCOMPARE(faces.at(0).font.pixelSize(), 14);
        // Characters used equally often follow in code point order: Q (81), b (98), c (99). The
        // order does not depend on which item was visited first, so the same page gives the same
        // text again.
        QCOMPARE(faces.at(0).characters, QStringLiteral("aQbc"));
        QCOMPARE(faces.at(1).font.pixelSize(), 11);
        QCOMPARE(faces.at(1).characters, QStringLiteral("mn"));
        QCOMPARE(faces.at(2).font.pixelSize(), 20);
        QCOMPARE(faces.at(2).font.weight(), QFont::DemiBold);
        QCOMPARE(faces.at(2).characters, QStringLiteral("xy"));
    }

    void keptInAFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("faces");
        QFont font = QGuiApplication::font();
        font.setPixelSize(13);
        // One line per face: the font as QFont writes it, a tab, then the characters in UTF-8. The
        // two bytes c3 a9 are one character, é, so reading them as Latin-1 would give four
        // characters instead of three.
        const QByteArray line = font.toString().toUtf8() + "\tab\xc3\xa9\n";
        QTest::newRow("a font") << line << 1;
        // Two equal lines stay two entries: reading does not merge faces, that is done when they
        // are collected.
        QTest::newRow("two") << line + line << 2;
        // A line that can't be read is skipped and the ones after it still count, so one damaged
        // line does not cost the whole file.
        QTest::newRow("no tab") << QByteArray("just text\n") + line << 1;
        QTest::newRow("no characters") << font.toString().toUtf8() + "\t\n" << 0;
        QTest::newRow("no font") << QByteArray("\tabc\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void keptInAFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, faces);
        const QList<FontCharacters> read = shown_text::read(text);
        QCOMPARE(read.size(), faces);
        for (const FontCharacters& face : read) {
            QCOMPARE(face.font.pixelSize(), 13);
            QCOMPARE(face.characters, QStringLiteral("ab\u00e9"));
        }
        // Written and read back through a file (a missing one reads as nothing).
        QTemporaryDir dir;
        // The folder "kept" does not exist yet, so save() has to create it before it can write.
        const QString path = dir.filePath(QStringLiteral("kept/shown"));
        QVERIFY(shown_text::load(path).isEmpty());
        shown_text::save(path, read);
        QCOMPARE(shown_text::load(path), read);
        // The same characters again leave the file as it is (its time set back shows a write).
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
        {
            QFile kept(path);
            // ReadWrite creates the file if it is missing, so the rows without faces also have one
            // whose time can be set. The block closes it again before save() looks at it.
            QVERIFY(kept.open(QIODevice::ReadWrite));
            QVERIFY(kept.setFileTime(old, QFileDevice::FileModificationTime));
        }
        shown_text::save(path, read);
        QCOMPARE(QFileInfo(path).lastModified().toUTC(), old);
        // One more face makes the content differ, so this time save() must write. Without this
        // check a save() that never replaced an existing file would pass.
        QList<FontCharacters> other = read;
        other.append({QGuiApplication::font(), QStringLiteral("xyz")});
        shown_text::save(path, other);
        QCOMPARE(shown_text::load(path), other);
    }
};
MORVANE_TEST(ShownTextTest)

// The palette the stock controls are drawn with, per mode.
class ControlsPaletteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roles_data()
    {
        // Group and role travel as plain int and are cast back to the QPalette enums in roles().
        // The expected colours are opaque throughout, also for the border, whose colour in the
        // theme is translucent.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<quint32>("expected");
        const int active = QPalette::Active;
        const int disabled = QPalette::Disabled;
        // text field: fill, 1 px border, 2 px focus border and selection, label
        QTest::newRow("light field fill") << false << active << int(QPalette::Base) << 0xFFF3F0EAu;
        QTest::newRow("dark field fill") << true << active << int(QPalette::Base) << 0xFF282828u;
        QTest::newRow("light field border") << false << active << int(QPalette::Mid) << 0xFFEAE7E2u;
        QTest::newRow("dark field border") << true << active << int(QPalette::Mid) << 0xFF3C3C3Cu;
        // The focus colour is the plain accent in both modes; it is not lightened for dark as the
        // link colour is.
        QTest::newRow("light focus") << false << active << int(QPalette::Highlight) << 0xFFD97548u;
        QTest::newRow("dark focus") << true << active << int(QPalette::Highlight) << 0xFFD97548u;
        QTest::newRow("light label") << false << active << int(QPalette::PlaceholderText) << 0xFF555B64u;
        QTest::newRow("dark label") << true << active << int(QPalette::PlaceholderText) << 0xFF909090u;
        // scheme surface and text
        QTest::newRow("light window") << false << active << int(QPalette::Window) << 0xFFF5F1E8u;
        QTest::newRow("dark window") << true << active << int(QPalette::Window) << 0xFF1E1E1Eu;
        QTest::newRow("light text") << false << active << int(QPalette::Text) << 0xFF1A1A1Au;
        // Light is checked through Text and dark through WindowText: controls read one or the
        // other, and both have to carry the primary text colour.
        QTest::newRow("dark text") << true << active << int(QPalette::WindowText) << 0xFFB8B8B8u;
        QTest::newRow("dark checked") << true << active << int(QPalette::Dark) << 0xFFD97548u;
        // elevated button, the same in both modes
        QTest::newRow("light button") << false << active << int(QPalette::Button) << 0xFF3D4A94u;
        QTest::newRow("dark button text") << true << active << int(QPalette::ButtonText) << 0xFFF5F8FAu;
        // tooltip on the menu surface
        QTest::newRow("light tooltip") << false << active << int(QPalette::ToolTipBase) << 0xFFFAF8F4u;
        QTest::newRow("dark tooltip") << true << active << int(QPalette::ToolTipBase) << 0xFF2D2D2Du;
        QTest::newRow("dark tooltip text") << true << active << int(QPalette::ToolTipText) << 0xFFB8B8B8u;
        // links stay readable in dark mode
        QTest::newRow("light link") << false << active << int(QPalette::Link) << 0xFF3D4A94u;
        // The same indigo as in light mode, put through the dark adaptation: 0xFF3D4A94 becomes
        // 0xFF6975B4, as in the first row of accentAdapted_data().
        QTest::newRow("dark link") << true << active << int(QPalette::Link) << 0xFF6975B4u;
        // an unfocused window looks the same; disabled text is the tertiary text
        QTest::newRow("inactive fill") << false << int(QPalette::Inactive) << int(QPalette::Base) << 0xFFF3F0EAu;
        QTest::newRow("light disabled text") << false << disabled << int(QPalette::Text) << 0xFF7D8590u;
        QTest::newRow("dark disabled text") << true << disabled << int(QPalette::ButtonText) << 0xFF707070u;
        QTest::newRow("dark disabled fill") << true << disabled << int(QPalette::Base) << 0xFF353535u;
    }
    void roles()
    {
        QFETCH(bool, dark);
        QFETCH(int, group);
        QFETCH(int, role);
        QFETCH(quint32, expected);
        const QPalette p = ControlsPalette::build(dark);
        QCOMPARE(p.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)).rgba(), expected);
    }

    void applicationPaletteFollowsTheMode()
    {
        theme().setDark(false);
        // Installed once; the later mode changes reach the application palette without another
        // call, so install() also has to follow the theme and not just copy its present colours.
        ControlsPalette::install(theme());
        QCOMPARE(QGuiApplication::palette().color(QPalette::Base).rgba(), 0xFFF3F0EAu);
        QCOMPARE(QGuiApplication::font().family(), AppTheme::fontFamily());
        theme().setDark(true);
        QCOMPARE(QGuiApplication::palette().color(QPalette::Base).rgba(), 0xFF282828u);
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window).rgba(), 0xFF1E1E1Eu);
        // The palette belongs to the whole process, so ending in light mode also leaves light
        // colours behind for the cases that run later.
        theme().setDark(false);
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window).rgba(), 0xFFF5F1E8u);
    }
    // Each case paints with the theme of a root of its own.
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

private:
    AppTheme& theme() { return AppTheme::of(m_env->services()); }
    std::unique_ptr<TestEnv> m_env;
};
MORVANE_TEST(ControlsPaletteTest)

class LayoutHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void centeredWidth_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("expected");
        QTest::newRow("wide") << 1500.0 << 1280.0 << 96.0 << 1280.0;
        // 1200 - 2 * 96 = 1008, below the maximum of 1280, so the margins decide. At 1500 the rest
        // would be 1308 and the maximum decides.
        QTest::newRow("1200") << 1200.0 << 1280.0 << 96.0 << 1008.0;
        QTest::newRow("reports") << 1000.0 << 820.0 << 96.0 << 808.0;
        // 192 - 2 * 96 leaves nothing. Instead of a width of 0 the maximum comes back, here wider
        // than the space available, so a caller can't take the result as a limit to that space.
        QTest::newRow("at twice the margin") << 192.0 << 1280.0 << 96.0 << 1280.0;
    }
    void centeredWidth()
    {
        QFETCH(double, available);
        QFETCH(double, maxWidth);
        QFETCH(double, margin);
        QFETCH(double, expected);
        QCOMPARE(layout::centeredContentWidth(available, maxWidth, margin), expected);
    }

    void providerIcons_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");
        // QTest stores a plain string literal as a QString, so these rows match their columns
        // without QStringLiteral.
        QTest::newRow("Twitter") << "Twitter" << "" << "assets/icons/x.svg";
        QTest::newRow("X") << "X" << "" << "assets/icons/x.svg";
        QTest::newRow("meta_ads") << "meta_ads" << "" << "assets/icons/facebook.svg";
        QTest::newRow("webhook") << "webhook_generic" << "" << "assets/icons/automated.svg";
        // With no match the fallback is returned as it is, so an empty result means that there is
        // no icon to show.
        QTest::newRow("unknown, no fallback") << "keyword" << "" << "";
        QTest::newRow("unknown, fallback") << "keyword" << "assets/icons/website.svg" << "assets/icons/website.svg";
        QTest::newRow("empty") << "" << "assets/icons/updates.svg" << "assets/icons/updates.svg";
    }
    void providerIcons()
    {
        QFETCH(QString, provider);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        QCOMPARE(PageLayout::providerIconAsset(provider, fallback), expected);
    }

    void stripColors_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("empty") << "" << 0xFF130303u;
        // A single character hashes to its own code: 97 mod 12 = 1, which picks the entry at index
        // 1.
        QTest::newRow("a") << "a" << 0xFFE53935u;
        // 31 * 97 + 98 = 3105, 3105 mod 12 = 9.
        QTest::newRow("ab") << "ab" << 0xFF3949ABu;
        // A surrogate pair counts as one code point: U+1F600 = 128512, mod 12 = 4.
        QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600") << 0xFF7CB342u;
    }
    void stripColors()
    {
        QFETCH(QString, key);
        QFETCH(quint32, expected);
        QCOMPARE(layout::stripColorFor(key).rgba(), expected);
    }

    void shellModeText()
    {
        // The leading :: is needed: inside this slot the plain name finds the slot itself, which
        // takes no argument, and the call would not compile.
        QCOMPARE(::shellModeText(ShellMode::commandCenter), QStringLiteral("ShellMode.commandCenter"));
        QCOMPARE(::shellModeText(ShellMode::scope), QStringLiteral("ShellMode.scope"));
    }

    void hashStaysPositive()
    {
        // Long enough to overflow many times. With h = 31 * h + code the sixth z (122) already
        // gives 3609181632, above 0x7FFFFFFF. The result has to stay within 31 bits, since a
        // negative number would give a negative index into the colours.
        const QString longKey(2000, QLatin1Char('z'));
        QVERIFY(layout::paletteHash(longKey) <= 0x7FFFFFFFu);
        QCOMPARE(layout::stripColorFor(longKey), layout::stripColorFor(longKey));
    }
};
MORVANE_TEST(LayoutHelpersTest)

class PresenceAndBusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void neverBelowZero()
    {
        TestEnv env;
        auto& p = env.services().modalPresence();
        QSignalSpy spy(&p, &ModalPresence::countChanged);
        p.enter();
        p.exit();
        // One exit too many. The count goes 1, 0 and stays 0, and since nothing changed the third
        // call sends no signal: two signals for three calls. A count of -1 would make the next
        // dialog look like none.
        p.exit();
        QCOMPARE(p.count(), 0);
        QCOMPARE(spy.count(), 2);
    }

    void entityEvents_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("goalsDelta");
        // The 7 is dropped and the two texts stay; one odd id does not make the event invalid. The
        // counter rises by one per event, not per id.
        QTest::newRow("goal with a number") << QByteArray(R"({"entityKind":"goal","entityIds":["g1",7,"g2"]})") << true
                                            << QStringList{"g1", "g2"} << 1;
        // An empty list is valid and still raises the counter, while a missing list makes the
        // event invalid.
        QTest::newRow("empty list") << QByteArray(R"({"entityKind":"goal","entityIds":[]})") << true << QStringList{} << 1;
        QTest::newRow("no ids") << QByteArray(R"({"entityKind":"goal"})") << false << QStringList{} << 0;
        QTest::newRow("kind not text") << QByteArray(R"({"entityKind":3,"entityIds":[]})") << false << QStringList{} << 0;
        // A kind that is parsed but not counted here: the event is valid and its ids are read, yet
        // neither of the two counters moves.
        QTest::newRow("note") << QByteArray(R"({"entityKind":"note","entityIds":["n"]})") << true << QStringList{"n"} << 0;
    }
    void entityEvents()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(QStringList, ids);
        QFETCH(int, goalsDelta);
        EntityRefreshBus bus;
        // Only the difference from the starting value is compared, so the cases don't depend on
        // where a counter begins.
        const int goals = bus.goalsRevision();
        const int adapters = bus.sourceAdaptersRevision();
        const auto event = ChatEntityChangedSseEvent::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(event.has_value(), valid);
        // Only a parsed event is dispatched; reading an empty optional is undefined behaviour. For
        // the invalid rows the comparisons below then confirm that the counters stayed where they
        // were.
        if (event) {
            QCOMPARE(event->entityIds, ids);
            dispatchEntityChanged(bus, *event);
        }
        QCOMPARE(bus.goalsRevision(), goals + goalsDelta);
        QCOMPARE(bus.sourceAdaptersRevision(), adapters);
    }

    void kindsReachTheirCounter()
    {
        EntityRefreshBus bus;
        const int a = bus.sourceAdaptersRevision();
        const int s = bus.subjectsRevision();
        QSignalSpy spy(&bus, &EntityRefreshBus::changed);
        // The kind is matched as text, hyphen included. An event without ids is enough to raise
        // the counter.
        dispatchEntityChanged(bus, {QStringLiteral("source-adapter"), {}});
        dispatchEntityChanged(bus, {QStringLiteral("subject"), {}});
        QCOMPARE(bus.sourceAdaptersRevision(), a + 1);
        QCOMPARE(bus.subjectsRevision(), s + 1);
        // One signal per event, whichever counter it raised, so a listener has to look at the
        // revisions to see what changed.
        QCOMPARE(spy.count(), 2);
    }
};
MORVANE_TEST(PresenceAndBusTest)

#include "theme_tests.moc"
