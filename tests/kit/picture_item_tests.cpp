#include "support/test_main.h"

#include "theme/ui/rounded_box.h"
#include "theme/ui/shadow_painter.h"

#include <QPainter>

#include <functional>
#include <memory>
#include <vector>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <QtMath>

namespace {
// The item as painted whole at its full size, over the window's white.
QImage reference(PictureItem& item)
{
    QImage shape(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    item.paint(&painter, item.size());
    painter.end();
    QImage over(shape.size(), QImage::Format_RGB32);
    over.fill(Qt::white);
    QPainter(&over).drawImage(0, 0, shape);
    return over;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QVariantList cardShadow()
{
    return {QVariantMap{{"color", QColor(0, 0, 0, 60)}, {"x", 0}, {"y", 6}, {"blur", 18}, {"spread", 0}},
            QVariantMap{{"color", QColor(0, 0, 0, 30)}, {"x", 2}, {"y", 1}, {"blur", 4}, {"spread", 1}}};
}
} // namespace

// Pictures stretched between fixed corners look like the whole item painted at its size, and
// cost a picture the size of the corners.
class PictureItemTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stretchedLooksLikeWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("shadow, wide card") << "shadow" << QSizeF(420, 260);
        QTest::newRow("shadow, too small to stretch") << "shadow" << QSizeF(90, 70);
        QTest::newRow("box with border") << "box" << QSizeF(300, 48);
        QTest::newRow("box, uneven corners") << "uneven" << QSizeF(260, 180);
        QTest::newRow("box with gradient") << "gradient" << QSizeF(200, 60);
    }
    void stretchedLooksLikeWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QSizeF, size);
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(size.toSize() + QSize(20, 20));
        std::unique_ptr<PictureItem> item;
        if (kind == QLatin1String("shadow")) {
            auto* shadow = new ShadowPainter;
            shadow->setShadows(cardShadow());
            shadow->setRadius(12);
            item.reset(shadow);
        } else {
            auto* box = new RoundedBox;
            box->setColor(QColor(250, 240, 230));
            box->setRadius(10);
            box->setBorderColor(QColor(120, 110, 100));
            box->setBorderWidth(1.5);
            if (kind == QLatin1String("uneven")) {
                box->setTopLeftRadius(24);
                box->setBottomRightRadius(0);
            }
            if (kind == QLatin1String("gradient")) {
                box->setGradientStart(QColor(255, 120, 40));
                box->setGradientEnd(QColor(230, 60, 90));
            }
            item.reset(box);
        }
        item->setParentItem(window.contentItem());
        item->setPosition(QPointF(10, 10));
        item->setSize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage shown = window.grabWindow().copy(QRect(QPoint(10, 10), size.toSize())).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), size.toSize());
        QVERIFY2(largestDifference(shown, reference(*item)) <= 3, qPrintable(kind));

        QSizeF painted;
        item->picture(1.0, &painted);
        const bool stretches = kind != QLatin1String("gradient") && size.width() > 100;
        QCOMPARE(painted != size, stretches);
        if (stretches) QVERIFY(painted.width() * painted.height() < size.width() * size.height() / 4);
    }

    // Growing a stretched picture moves its parts without painting it again; a property that
    // changes the shape paints it again.
    void repaintsOnlyWhenTheShapeChanges()
    {
        QQuickWindow window;
        window.resize(600, 400);
        auto* box = new RoundedBox(window.contentItem()); // owned by the scene: goes with the window
        box->setColor(Qt::gray);
        box->setRadius(8);
        box->setSize(QSizeF(200, 100));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(PictureItem::paintedCount() > 0);
        const int before = PictureItem::paintedCount();

        box->setSize(QSizeF(500, 300));
        const QImage grown = window.grabWindow();
        QCOMPARE(PictureItem::paintedCount(), before);
        QCOMPARE(QColor(grown.pixel(450, 250)), QColor(Qt::gray));

        box->setColor(Qt::darkGray);
        const QImage recoloured = window.grabWindow();
        QCOMPARE(PictureItem::paintedCount(), before + 1);
        QCOMPARE(QColor(recoloured.pixel(450, 250)), QColor(Qt::darkGray));
    }

    // A card (a shadow under a box, inside a parent that is not at the window's origin) whose
    // pictures are made again, because it grew past the size that holds its corners or was
    // repainted in another mode, shows them where the card is: the card's colour over all its
    // content, its shadow just below it, and nothing stray elsewhere.
    void cardShowsItsNewPicturesInPlace_data()
    {
        QTest::addColumn<bool>("grows");
        QTest::newRow("grows past its corners") << true;
        QTest::newRow("repainted in the dark mode") << false;
    }
    void cardShowsItsNewPicturesInPlace()
    {
        QFETCH(bool, grows);
        const QColor background(240, 236, 228), light(250, 248, 244), dark(45, 45, 45);
        QQuickWindow window;
        window.setColor(background);
        window.resize(460, 340);
        auto* card = new QQuickItem(window.contentItem());
        card->setPosition(QPointF(120, 80));
        auto* shadow = new ShadowPainter(card);
        shadow->setShadows(cardShadow());
        shadow->setRadius(16);
        auto* box = new RoundedBox(card);
        box->setColor(light);
        box->setRadius(16);
        const auto resize = [&](QSizeF size) {
            card->setSize(size);
            box->setSize(size);
            shadow->setPosition(QPointF(-shadow->inset(), -shadow->inset()));
            shadow->setSize(size + 2 * QSizeF(shadow->inset(), shadow->inset()));
        };
        const QSizeF large(300, 200);
        resize(grows ? QSizeF(40, 30) : large); // too small for either picture to stretch
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.grabWindow().isNull());

        if (grows) {
            resize(large);
        } else {
            box->setColor(dark);
            shadow->setShadows({});
            shadow->setVisible(false);
        }
        const QImage shown = window.grabWindow();
        const QColor fill = grows ? light : dark;
        const QPoint at = card->position().toPoint();
        // Inside the card, away from its rounded corners.
        for (const QPoint p : {QPoint(20, 20), QPoint(150, 100), QPoint(280, 180), QPoint(280, 20), QPoint(20, 180)})
            QCOMPARE(shown.pixelColor(at + p), fill);
        // Far from the card: the window's background.
        for (const QPoint p : {QPoint(10, 10), QPoint(60, 40), QPoint(440, 320), QPoint(10, 320)})
            QCOMPARE(shown.pixelColor(p), background);
        // Just below the card: its shadow in the light mode, the background in the dark.
        const QColor below = shown.pixelColor(at + QPoint(150, 204));
        if (grows) QVERIFY2(below.lightness() < background.lightness() - 8, qPrintable(below.name()));
        else QCOMPARE(below, background);
    }

    // Equal shadows at one size share one painted picture; a shadow that differs in any entry,
    // or the same shadow at another painted size, paints its own.
    void equalShadowsShareAPicture()
    {
        const auto shadow = [](QVariantList shadows, qreal radius, QSizeF size) {
            auto item = std::make_unique<ShadowPainter>();
            item->setShadows(shadows);
            item->setRadius(radius);
            item->setSize(size);
            return item;
        };
        // Shadows no other test paints, so that none is in the shared pictures yet.
        const auto varied = [](const char* entry, const QVariant& value) {
            QVariantList shadows = cardShadow();
            QVariantMap first = shadows.constFirst().toMap();
            first.insert(QLatin1String(entry), value);
            first.insert(QStringLiteral("spread"), 3);
            shadows[0] = first;
            return shadows;
        };
        const QVariantList base = varied("spread", 3);
        const QVariantList other = varied("blur", 19);

        const int before = PictureItem::paintedCount();
        auto a = shadow(base, 12, QSizeF(120, 120));
        auto b = shadow(base, 12, QSizeF(120, 120));
        const QImage pa = a->picture(1.0);
        const QImage pb = b->picture(1.0);
        QCOMPARE(PictureItem::paintedCount(), before + 1);
        QCOMPARE(pb, pa);
        QCOMPARE(pb.constBits(), pa.constBits()); // the same pixels, not a copy

        auto c = shadow(other, 12, QSizeF(120, 120));
        auto d = shadow(base, 4, QSizeF(120, 120));
        auto e = shadow(base, 12, QSizeF(70, 70)); // too small to stretch: its own size
        QVERIFY(c->picture(1.0) != pa);
        QVERIFY(d->picture(1.0) != pa);
        QVERIFY(e->picture(1.0).size() != pa.size());
        QVERIFY(!a->picture(2.0).isNull());
        QCOMPARE(PictureItem::paintedCount(), before + 5);
    }

    // A shadow painted ahead on another thread is the picture an item with those shadows and
    // that radius shows once it has room for its corners, pixel for pixel, and the item paints
    // none of its own; an item of another radius, or one too small to stretch, is not served by it.
    void sharedShadowPaintedAheadIsTheItemsOwn_data()
    {
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("taken");
        QTest::newRow("card") << 14.0 << QSizeF(420, 260) << 1.0 << true;
        QTest::newRow("card at twice the pixels") << 14.0 << QSizeF(420, 260) << 2.0 << true;
        QTest::newRow("another radius") << 9.0 << QSizeF(420, 260) << 1.0 << false;
        QTest::newRow("too small to stretch") << 14.0 << QSizeF(20, 16) << 1.0 << false;
    }
    void sharedShadowPaintedAheadIsTheItemsOwn()
    {
        QFETCH(qreal, radius);
        QFETCH(QSizeF, size);
        QFETCH(qreal, ratio);
        QFETCH(bool, taken);
        // Shadows no other test paints, so that none is in the shared pictures yet.
        QVariantList shadows = cardShadow();
        QVariantMap first = shadows.constFirst().toMap();
        first.insert(QStringLiteral("blur"), 21 + ratio);
        shadows[0] = first;
        const auto item = [&](qreal r) {
            auto shadow = std::make_unique<ShadowPainter>();
            shadow->setShadows(shadows);
            shadow->setRadius(r);
            shadow->setSize(size + 2 * QSizeF(shadow->inset(), shadow->inset()));
            return shadow;
        };
        // What the item paints by itself, before anything is shared at this radius.
        QImage own;
        {
            // Painted as the item paints it, without its shared picture: at the size that holds
            // its corners where it has room for them.
            auto alone = item(radius);
            const QSizeF least = PictureItem::stretchedSize(alone->stretchMargins());
            const QSizeF painted = least.width() < alone->width() && least.height() < alone->height() ? least : alone->size();
            QImage image(QSize(qCeil(painted.width() * ratio), qCeil(painted.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            alone->paint(&painter, painted);
            painter.end();
            own = image;
        }

        const std::unique_ptr<QThread> painter(QThread::create([&] { ShadowPainter::paintShared(shadows, 14.0, ratio); }));
        painter->start();
        QVERIFY(painter->wait(10000));

        const int before = PictureItem::paintedCount();
        auto shown = item(radius);
        const QImage picture = shown->picture(ratio);
        QCOMPARE(PictureItem::paintedCount(), taken ? before : before + 1);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture, own);
    }

    // Equal boxes share one painted picture (a page of cards paints one); a box that differs in
    // any property paints its own.
    void equalBoxesShareAPicture()
    {
        const auto box = [](const std::function<void(RoundedBox&)>& set) {
            auto item = std::make_unique<RoundedBox>();
            // A colour no other test paints, so that none is in the shared pictures yet.
            item->setColor(QColor(0x12, 0x34, 0x56));
            item->setBorderColor(QColor(0x65, 0x43, 0x21));
            item->setBorderWidth(0.5);
            item->setRadius(13);
            if (set) set(*item);
            item->setSize(QSizeF(300, 200));
            return item;
        };
        const int before = PictureItem::paintedCount();
        auto a = box({});
        auto b = box({});
        const QImage pa = a->picture(1.0);
        QCOMPARE(b->picture(1.0).constBits(), pa.constBits());
        QCOMPARE(PictureItem::paintedCount(), before + 1);
        const std::vector<std::function<void(RoundedBox&)>> changes = {
            [](RoundedBox& x) { x.setColor(QColor(0x12, 0x34, 0x57)); },
            [](RoundedBox& x) { x.setBorderColor(Qt::red); },
            [](RoundedBox& x) { x.setBorderWidth(1); },
            [](RoundedBox& x) { x.setRadius(12); },
            [](RoundedBox& x) { x.setBottomLeftRadius(2); },
            [](RoundedBox& x) {
                x.setGradientStart(Qt::red);
                x.setGradientEnd(Qt::blue);
            },
        };
        for (const auto& change : changes) QVERIFY(box(change)->picture(1.0) != pa);
        QCOMPARE(PictureItem::paintedCount(), before + 1 + int(changes.size()));
    }
};

MORVANE_TEST(PictureItemTest)
#include "picture_item_tests.moc"
