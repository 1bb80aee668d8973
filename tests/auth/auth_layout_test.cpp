// The sign-in frame: its column and decoration geometry, the theme tones, the tinted logo, and
// what the frame shows for a page with and without help action and footer.

#include "support/test_env.h"
#include "support/test_main.h"

#include "support/kit_harness.h"

#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "widgets/auth/auth_chrome.h"
#include "widgets/auth/auth_decorations.h"
#include "kit/mark_picture.h"
#include "widgets/auth/auth_layout_style.h"

#include <QPainter>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {
// What the window's next frame shows of an item, as its scene node draws it.
QImage shownOf(QQuickItem* item)
{
    const QImage frame = item->window()->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return frame.copy(item->mapRectToScene(item->boundingRect()).toAlignedRect());
}
} // namespace

class AuthLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { NO_QML_WARNINGS(); }

    void columnGeometry_data()
    {
        QTest::addColumn<qreal>("windowWidth");
        QTest::addColumn<qreal>("contentWidth");
        QTest::newRow("wide window keeps 440") << 1280.0 << 392.0;
        QTest::newRow("exactly 440") << 440.0 << 392.0;
        QTest::newRow("narrow window narrows it") << 360.0 << 312.0;
        QTest::newRow("narrower than the padding") << 30.0 << 0.0;
    }
    void columnGeometry()
    {
        QFETCH(qreal, windowWidth);
        QFETCH(qreal, contentWidth);
        QCOMPARE(AuthLayoutStyle::contentWidth(windowWidth), contentWidth);
        QCOMPARE(AuthLayoutStyle::topGap(800), 64.0);
    }

    // The gap above the logo is 8% of the window height while the column fits under it, and
    // gives way before the column's own content is pushed past the area's bottom edge.
    void columnPlacement_data()
    {
        QTest::addColumn<qreal>("viewport");
        QTest::addColumn<qreal>("column");
        QTest::addColumn<qreal>("top");
        // A window 800 high: a gap of 64 at most.
        QTest::newRow("short column centred under the gap") << 748.0 << 300.0 << 64.0 + 192.0;
        QTest::newRow("fits exactly with the whole gap") << 748.0 << 684.0 << 64.0;
        QTest::newRow("gap shrinks to what is left") << 748.0 << 700.0 << 48.0;
        QTest::newRow("fits exactly without gap") << 748.0 << 748.0 << 0.0;
        QTest::newRow("taller than the area scrolls from the top") << 748.0 << 900.0 << 0.0;
    }
    void columnPlacement()
    {
        QFETCH(qreal, viewport);
        QFETCH(qreal, column);
        QFETCH(qreal, top);
        QCOMPARE(AuthLayoutStyle::columnTop(800, viewport, column), top);
        if (column <= viewport) QVERIFY(top + column <= viewport);
    }

    void decorationGeometry()
    {
        // Dots at 20 + 40k on both axes, only inside the area.
        const QList<QPointF> dots = AuthLayoutStyle::dotCenters(QSizeF(101, 61));
        QCOMPARE(dots, (QList<QPointF>{{20, 20}, {60, 20}, {100, 20}, {20, 60}, {60, 60}, {100, 60}}));
        QVERIFY(AuthLayoutStyle::dotCenters(QSizeF(20, 500)).isEmpty());
        // Hatch lines every 8 from the panel's top, inside it.
        const QList<qreal> lines = AuthLayoutStyle::hatchOffsets(120);
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.first(), 0.0);
        QCOMPARE(lines.last(), 112.0);
    }

    // The grid on screen is the picture of the whole grid: the dots of every row on the
    // pixels they would have there, none missing at the edges, none added.
    void dotGridOnScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("recoloured");
        QTest::newRow("window") << QSize(1280, 800) << false;
        QTest::newRow("odd size, partial last row and column") << QSize(333, 97) << false;
        // Its rows made again after the first frame, away from the window's origin.
        QTest::newRow("recoloured, inside a moved parent") << QSize(333, 197) << true;
    }
    void dotGridOnScreen()
    {
        QFETCH(QSize, size);
        QFETCH(bool, recoloured);
        const QPoint offset = recoloured ? QPoint(37, 23) : QPoint();
        OwnRootKit h;
        QQuickWindow* window = h.load(QByteArrayLiteral("color: \"white\"\n"
                                                        "Item { objectName: \"frame\"; property bool moved: false\n"
                                                        "    x: moved ? 37 : 0; y: moved ? 23 : 0; width: parent.width - x; height: parent.height - y\n"
                                                        "    AuthDotGrid { objectName: \"grid\"; anchors.fill: parent; color: \"#80204060\" } }"),
                                      size.width(), size.height());
        QVERIFY2(window, qPrintable(h.errors()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (recoloured) {
            h.item(QStringLiteral("frame"))->setProperty("moved", true);
            QCOMPARE(h.item(QStringLiteral("grid"))->mapToScene(QPointF(0, 0)), QPointF(offset));
            QVERIFY(!window->grabWindow().isNull());
            h.item(QStringLiteral("grid"))->setProperty("color", QColor(0x60, 0x20, 0x40, 0x80));
            QVERIFY(!window->grabWindow().isNull());
            h.item(QStringLiteral("grid"))->setProperty("color", QColor(0x20, 0x40, 0x60, 0x80));
        }
        const QImage shown = window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), size);

        QImage dots(size, QImage::Format_ARGB32_Premultiplied);
        dots.fill(Qt::transparent);
        {
            QPainter p(&dots);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x20, 0x40, 0x60, 0x80));
            const qreal r = AuthLayoutStyle::kDotRadius;
            for (const QPointF& c : AuthLayoutStyle::dotCenters(QSizeF(size - QSize(offset.x(), offset.y()))))
                p.drawEllipse(c + offset, r, r);
        }
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(0, 0, dots);

        int worst = 0;
        QPoint at;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                if (d > worst) {
                    worst = d;
                    at = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("off by %1 at %2,%3").arg(worst).arg(at.x()).arg(at.y())));
    }

    // The start-up backdrop and the sign-in page show the same decorations: a picture of the
    // same kind, size and colour is painted once, and each item shows it where the item is.
    void decorationsPaintedOnce()
    {
        const int before = AuthTonePainter::paintedCount();
        {
            OwnRootKit h;
            // A colour no other test paints with, so that no earlier picture is reused.
            QQuickWindow* window = h.load(QByteArrayLiteral("AuthSoftCircle { width: 90; height: 90; color: \"#a1305071\" }\n"
                                                            "AuthSoftCircle { x: 100; width: 90; height: 90; color: \"#a1305071\" }\n"
                                                            "AuthFineLines { y: 100; width: 70; height: 40; color: \"#a1305071\" }\n"
                                                            "AuthFineLines { x: 100; y: 100; width: 70; height: 40; color: \"#a1305071\" }"),
                                          300, 200);
            QVERIFY2(window, qPrintable(h.errors()));
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(!window->grabWindow().isNull());
        }
        QCOMPARE(AuthTonePainter::paintedCount() - before, 2);

        OwnRootKit h;
        QQuickWindow* window = h.load(QByteArrayLiteral("color: \"white\"\n"
                                                        "AuthSoftCircle { objectName: \"disc\"; x: 60; y: 30; width: 100; height: 100; color: \"#a0305070\" }"),
                                      300, 200);
        QVERIFY2(window, qPrintable(h.errors()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shown = window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        auto* disc = qobject_cast<AuthTonePainter*>(h.item(QStringLiteral("disc")));
        QVERIFY(disc);
        QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(60, 30, disc->picture(1.0));
        QCOMPARE(shown, expected);
    }

    // Under a clipping parent a disc paints only the part the parent shows, and the screen
    // shows exactly what the whole disc would there; when the parent grows, the part it shows
    // now is painted.
    void discPaintedWhereItShows()
    {
        OwnRootKit h;
        QQuickWindow* window = h.load(QByteArrayLiteral("color: \"white\"\n"
                                                        "Item { objectName: \"frame\"; clip: true; width: 240; height: 160\n"
                                                        "    AuthSoftCircle { objectName: \"disc\"; x: 150; y: -50; width: 160; height: 160; color: \"#b0406080\" } }\n"
                                                        "Item { x: 400\n"
                                                        "    AuthSoftCircle { objectName: \"whole\"; width: 160; height: 160; color: \"#b0406080\" } }"),
                                      300, 200);
        QVERIFY2(window, qPrintable(h.errors()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* disc = qobject_cast<AuthTonePainter*>(h.item(QStringLiteral("disc")));
        auto* whole = qobject_cast<AuthTonePainter*>(h.item(QStringLiteral("whole")));
        QVERIFY(disc && whole);
        const QImage wholeDisc = whole->picture(1.0);
        QCOMPARE(wholeDisc.size(), QSize(160, 160));

        const auto expectedFor = [&](const QSize& frame) {
            QImage expected(window->size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            QPainter p(&expected);
            p.setClipRect(QRect(QPoint(0, 0), frame));
            p.drawImage(150, -50, wholeDisc);
            return expected;
        };
        QRectF part;
        QCOMPARE(disc->picture(1.0, &part).size(), QSize(90, 110));
        QCOMPARE(part, QRectF(0, 50, 90, 110));
        QCOMPARE(window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied), expectedFor(QSize(240, 160)));

        h.item(QStringLiteral("frame"))->setSize(QSizeF(300, 200));
        QCOMPARE(disc->picture(1.0).size(), QSize(150, 110));
        QCOMPARE(window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied), expectedFor(QSize(300, 200)));

        // Turned, it is painted whole: the parent's edges no longer run along its pixels.
        disc->setRotation(10);
        QCOMPARE(disc->picture(1.0).size(), QSize(160, 160));
    }

    void themeTones()
    {
        const QVariantMap light = AuthLayoutStyle::decorationColors(false);
        const QVariantMap dark = AuthLayoutStyle::decorationColors(true);
        QCOMPARE(light.value("circleA").value<QColor>().name(), QStringLiteral("#d4c4a8"));
        QCOMPARE(dark.value("circleA").value<QColor>().name(), QStringLiteral("#3a3530"));
        // In the dark theme the dots and lines turn to faint white.
        const QColor dots = dark.value("dots").value<QColor>();
        QCOMPARE(dots.rgb(), QColor(Qt::white).rgb());
        QCOMPARE(qRound(dots.alphaF() * 100), 5);
        QCOMPARE(qRound(dark.value("lines").value<QColor>().alphaF() * 100), 3);
        QCOMPARE(qRound(light.value("dots").value<QColor>().alphaF() * 100), 18);
    }

    void tintedLogoKeepsItsShape()
    {
        AuthLayoutStyle style;
        const QImage logo = TintedImage::tinted(style.logoSource(), QSize(120, 120), QColor(0x12, 0x34, 0x56));
        QVERIFY2(!logo.isNull(), "the brand logo is compiled in");
        QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);            // the corner stays clear
        const QColor centre = logo.pixelColor(60, 60);     // the mark's middle takes the tint
        QCOMPARE(centre.alpha(), 255);
        QCOMPARE(centre.rgb(), QColor(0x12, 0x34, 0x56).rgb());
        QVERIFY(TintedImage::tinted(QStringLiteral("qrc:/assets/icons/whatsapp.svg"), QSize(18, 18), Qt::black).width() == 18);
        QVERIFY(TintedImage::tinted(QStringLiteral("qrc:/nothing.png"), QSize(18, 18), Qt::black).isNull());
    }

    // The sign-in page's marks the build renders ahead are exactly what reading their SVGs at
    // that size gives; at a size it did not render, nothing is kept and the SVG is read.
    void keptMarksAreTheirSvgs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<bool>("kept");
        QTest::newRow("x") << QStringLiteral(":/assets/icons/x-logo.svg") << QSize(22, 22) << true;
        QTest::newRow("apple") << QStringLiteral(":/assets/icons/apple.svg") << QSize(24, 24) << true;
        QTest::newRow("microsoft") << QStringLiteral(":/assets/icons/microsoft.svg") << QSize(22, 22) << true;
        QTest::newRow("another size") << QStringLiteral(":/assets/icons/x-logo.svg") << QSize(44, 44) << false;
    }
    void keptMarksAreTheirSvgs()
    {
        QFETCH(QString, path);
        QFETCH(QSize, pixels);
        QFETCH(bool, kept);
        const QImage picture = mark_picture::keptRaster(path, pixels);
        QCOMPARE(!picture.isNull(), kept);
        const QImage read = mark_picture::read(path, pixels);
        QCOMPARE(read.size(), pixels);
        if (kept) QCOMPARE(picture, read);
        // The tinted mark is the same either way.
        QCOMPARE(TintedImage::tinted(QStringLiteral("qrc") + path, pixels, QColor(0x12, 0x34, 0x56)).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 [&] {
                     QImage image = read;
                     QPainter p(&image);
                     p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                     p.fillRect(image.rect(), QColor(0x12, 0x34, 0x56));
                     return image;
                 }());
    }

    // Without a tint a many-coloured mark keeps each of its colours.
    void untintedMarkKeepsItsColours()
    {
        OwnRootKit h;
        QVERIFY2(h.load(R"(
            TintedImage {
                objectName: "mark"
                width: 46; height: 46
                source: "qrc:/assets/icons/microsoft.svg"
                color: "#123456"
                tint: false
            })"),
                 qPrintable(h.errors()));
        QQuickItem* mark = h.item("mark");
        QVERIFY(mark);
        QTRY_VERIFY(mark->property("ready").toBool());
        const QImage picture = TintedImage::tinted(QStringLiteral("qrc:/assets/icons/microsoft.svg"), QSize(46, 46), QColor());
        QCOMPARE(picture.pixelColor(12, 12).rgb(), QColor(0xF2, 0x50, 0x22).rgb());
        QCOMPARE(picture.pixelColor(34, 34).rgb(), QColor(0xFF, 0xB9, 0x00).rgb());
        // Shown as it is: the item's picture is the untinted one.
        QCOMPARE(shownOf(mark).pixelColor(12, 12).rgb(), QColor(0xF2, 0x50, 0x22).rgb());
        mark->setProperty("tint", true);
        QCOMPARE(shownOf(mark).pixelColor(12, 12).rgb(), QColor(0x12, 0x34, 0x56).rgb());
    }

    // A mark made from QML reads its picture once, with all its properties set; a later change
    // reads it again.
    void tintedMarkReadsItsPictureOnce()
    {
        OwnRootKit h;
        const int before = TintedImage::readCount();
        QVERIFY2(h.load(R"(
            TintedImage {
                objectName: "mark"
                width: 22; height: 22
                source: "qrc:/assets/icons/x-logo.svg"
                color: "#123456"
            })"),
                 qPrintable(h.errors()));
        QQuickItem* mark = h.item("mark");
        QVERIFY(mark);
        QTRY_VERIFY(mark->property("ready").toBool());
        QCOMPARE(TintedImage::readCount(), before + 1);
        mark->setProperty("color", QColor(Qt::red));
        QCOMPARE(TintedImage::readCount(), before + 2);
    }

    // Marks of one resource at one size and colour read it once between them and paint the same
    // picture; another colour or size is read on its own.
    void tintedMarksShareTheirPicture()
    {
        OwnRootKit h;
        const int before = TintedImage::readCount();
        QVERIFY2(h.load(R"(
            Item {
                TintedImage { objectName: "first"; width: 18; height: 18; source: "qrc:/assets/icons/x-logo.svg"; color: "#654321" }
                TintedImage { objectName: "second"; x: 30; width: 18; height: 18; source: "qrc:/assets/icons/x-logo.svg"; color: "#654321" }
                TintedImage { objectName: "other"; x: 60; width: 18; height: 18; source: "qrc:/assets/icons/x-logo.svg"; color: "#123456" }
                TintedImage { objectName: "larger"; x: 90; width: 20; height: 20; source: "qrc:/assets/icons/x-logo.svg"; color: "#654321" }
            })"),
                 qPrintable(h.errors()));
        const auto painted = [&h](const char* name) { return shownOf(h.item(QLatin1String(name))); };
        for (const char* name : {"first", "second", "other", "larger"}) QTRY_VERIFY(h.item(QLatin1String(name))->property("ready").toBool());
        QCOMPARE(TintedImage::readCount(), before + 3);
        const QImage first = painted("first");
        QCOMPARE(painted("second"), first);
        QVERIFY(painted("other") != first);
        // A mark made later takes the kept picture at once.
        QVERIFY2(h.load(R"(TintedImage { objectName: "later"; width: 18; height: 18; source: "qrc:/assets/icons/x-logo.svg"; color: "#654321" })"),
                 qPrintable(h.errors()));
        QVERIFY(h.item(QStringLiteral("later"))->property("ready").toBool());
        QCOMPARE(TintedImage::readCount(), before + 3);
        QCOMPARE(painted("later"), first);
    }

    // A picture read ahead (as start-up reads the sign-in page's) is read once, and a mark made
    // while or after it is read takes it instead of reading it again.
    void tintedMarkTakesThePictureReadAhead()
    {
        OwnRootKit h;
        const int before = TintedImage::readCount();
        const QString source = QStringLiteral("qrc:/assets/icons/x-logo.svg");
        for (int i = 0; i < 2; ++i) TintedImage::readAhead(source, QSize(26, 26), 1.0, QColor(0x0a, 0x0b, 0x0c));
        QCOMPARE(TintedImage::readCount(), before + 1);
        QVERIFY2(h.load(R"(TintedImage { objectName: "ahead"; width: 26; height: 26; source: "qrc:/assets/icons/x-logo.svg"; color: "#0a0b0c" })"),
                 qPrintable(h.errors()));
        QQuickItem* mark = h.item(QStringLiteral("ahead"));
        QVERIFY(mark);
        QTRY_VERIFY(mark->property("ready").toBool());
        QCOMPARE(TintedImage::readCount(), before + 1);
    }

    void topBarAndFooter_data()
    {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("footer");
        QTest::addColumn<bool>("back");
        QTest::newRow("plain page") << QByteArray() << false << false << false;
        QTest::newRow("help") << QByteArray("showHelp: true") << true << false << false;
        QTest::newRow("footer and back")
            << QByteArray("footer: Component { Text { text: 'below' } }\nshowBackButton: true") << false << true << true;
    }
    void topBarAndFooter()
    {
        QFETCH(QByteArray, properties);
        QFETCH(bool, help);
        QFETCH(bool, footer);
        QFETCH(bool, back);
        TestEnv env; // the theme action reads the preferences
        KitHarness h(env.services());
        QQuickWindow* window = h.load("property int helped: 0\nproperty int backed: 0\n"
                                      "AuthLayout { anchors.fill: parent; title: 'T'; subtitle: 'S'\n"
                                      "onHelpRequested: window.helped++\nonBackRequested: window.backed++\n"
                                      + properties + "\nTextInput { objectName: 'probe'; Layout.fillWidth: true; text: 'x' } }",
                                      1280, 800, "import Morvane.Auth\n");
        QVERIFY2(window, qPrintable(h.errors()));
        QVERIFY(shownOnScreen(h.item("authThemeAction")));
        QVERIFY(shownOnScreen(h.item("authConsoleAction")));
        QCOMPARE(shownOnScreen(h.item("authHelpAction")), help);
        QCOMPARE(shownOnScreen(h.item("authBackButton")), back);
        QCOMPARE(h.item("authFooter")->property("active").toBool(), footer);
        // Each shown action reports its tap once, and only its own.
        if (help) QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(h.item("authHelpAction")));
        if (back) QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(h.item("authBackButton")));
        QCOMPARE(window->property("helped").toInt(), help ? 1 : 0);
        QCOMPARE(window->property("backed").toInt(), back ? 1 : 0);
        // The form sits in the card at the column's width, centred in the window.
        QQuickItem* probe = h.item("probe");
        QCOMPARE(probe->width(), AuthLayoutStyle::contentWidth(1280) - 56);
        const QPointF probeLeft = probe->mapToScene(QPointF(0, 0));
        QCOMPARE(qRound(probeLeft.x()), qRound((1280 - 392) / 2.0 + 28));

        // A press on the empty background takes the focus from the field.
        probe->forceActiveFocus();
        QVERIFY(probe->hasActiveFocus());
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(40, 700));
        QVERIFY(!probe->hasActiveFocus());
        NO_QML_WARNINGS();
    }

    // The theme action cycles system -> light -> dark, stores the choice and repaints.
    void themeActionCycles()
    {
        TestEnv env;
        KitHarness h(env.services());
        QQuickWindow* window = h.load("AuthLayout { anchors.fill: parent; title: 'T' }", 800, 600, "import Morvane.Auth\n");
        QVERIFY2(window, qPrintable(h.errors()));
        const QHash<QString, QString> next{{"system", "light"}, {"light", "dark"}, {"dark", "system"}};
        for (int i = 0; i < 3; ++i) {
            const QString before = AuthChrome::of(env.services()).themeModeName();
            QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(h.item("authThemeAction")));
            const QString now = AuthChrome::of(env.services()).themeModeName();
            QCOMPARE(now, next.value(before));
            QCOMPARE(env.preferences().getString(QStringLiteral("theme_mode")).value_or(QString()), now);
            if (now != QLatin1String("system")) QCOMPARE(AppTheme::of(h.services()).isDark(), now == QLatin1String("dark"));
        }
        putBackLightMode(h.services());
    }

    void shortWindowScrollsTheColumn()
    {
        TestEnv env;
        KitHarness h(env.services());
        QQuickWindow* window = h.load("AuthLayout { anchors.fill: parent; title: 'T'; subtitle: 'S'\n"
                                      "Item { Layout.fillWidth: true; Layout.preferredHeight: 900 } }",
                                      800, 500, "import Morvane.Auth\n");
        QVERIFY2(window, qPrintable(h.errors()));
        QQuickItem* scroll = h.item("authScroll");
        QVERIFY(scroll->property("contentHeight").toReal() > scroll->height());
        // The backdrop fills the window and does not move with the column.
        QCOMPARE(h.item("authBackground")->height(), 500.0);
    }
};
MORVANE_TEST(AuthLayoutTest)

#include "auth_layout_test.moc"
