// The briefing offscreen: the hero, both rails with the hero's row dimmed and a count only
// above 0, a row that opens on Today with the card's tile and moves to Yesterday's report, the
// goals band; and the queue card beside it in both themes.

#include "briefing_fixture.h"

#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/home/dashboard/dashboard_card_model.h"
#include "theme/app_theme.h"
#include "theme/ui/icons.h"
#include "features/home/briefing/briefing_rail_head.h"
#include "features/home/briefing/dashboard_briefing_model.h"
#include "features/home/tiles/action_queue_card_model.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <functional>

class BriefingViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<DashboardCardModel> m_cards;
    // The view's models as the dashboard body and the queue's rich tile make them.
    std::unique_ptr<DashboardBriefingModel> m_briefing;
    std::unique_ptr<ActionQueueCardModel> m_queue;
    std::unique_ptr<KitHarness> m_harness;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    // Clicks the item once the window has laid it out: rows and tabs appear before their
    // layouts have placed them, and a click aimed at the old place lands elsewhere.
    void tap(QQuickItem* target) const
    {
        QVERIFY(target);
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        QTest::mouseClick(m_harness->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
    QQuickItem* inRow(const QString& cardId, const QString& name) const
    {
        QQuickItem* row = item(QStringLiteral("railRow_") + cardId);
        return row ? findChild(row, name) : nullptr;
    }
    BriefingRailHead* headOf(const QString& cardId) const { return qobject_cast<BriefingRailHead*>(inRow(cardId, QStringLiteral("railRowHead"))); }
    // Every row of the queue card has reached its content's height (the rows animate theirs).
    bool queueRowsSettled() const
    {
        for (const char* id : {"a", "o", "r"}) {
            QQuickItem* entry = item(QStringLiteral("queue-row-") + QLatin1String(id));
            if (!entry) return false;
            for (QQuickItem* row : entry->childItems())
                if (row->isVisible() && !row->property("settled").toBool()) return false;
        }
        return true;
    }
    static QQuickItem* findChild(QQuickItem* under, const QString& name)
    {
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName() == name) return child;
            if (QQuickItem* found = findChild(child, name)) return found;
        }
        return nullptr;
    }

    void load(bool dark)
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/memory/activity-report"),
                              loopback::Reply::json(200, R"({"data":{"status":"ready","scope":"subject","subjectName":"Corvessa Central",
                                  "title":"Yesterday at Corvessa Central","generatedAt":"2026-03-04T05:15:02","content":"• Two overdue tasks closed\n\n• The venue call moved to Friday"}})"));
        m_cards = std::make_unique<DashboardCardModel>();
        QList<DashboardCardRow> rows;
        for (const HomeWidget& card : briefingCards()) {
            DashboardCardRow row;
            row.card = card;
            rows << row;
        }
        m_cards->apply(rows);
        m_briefing = std::make_unique<DashboardBriefingModel>(m_env->services());
        m_queue = std::make_unique<ActionQueueCardModel>(m_env->services());
        m_queue->setWidgetId(QStringLiteral("w1"));
        m_queue->setQueue(J(kBriefingQueue));
        m_harness = std::make_unique<KitHarness>();
        AppTheme::of(m_env->services()).setDark(dark);
        const QByteArray body = "color: AppTheme.bg\n"
                                "required property DashboardBriefingModel briefing\n"
                                "required property ActionQueueCardModel queue\n"
                                "Component { id: tileStub; Rectangle { objectName: \"todayTileFor_\" + (parent ? parent.cardId : \"\"); implicitHeight: 80; color: AppTheme.bgCard } }\n"
                                "Row { x: 20; y: 20; spacing: 24\n"
                                " ActionQueueCard { objectName: \"card\"; width: 500; model: window.queue }\n"
                                " DashboardBriefingView { objectName: \"briefing\"; width: 700; height: 1240; briefing: window.briefing; tileComponent: tileStub } }";
        QVERIFY2(m_harness->load(body, 1260, 1280, "import Morvane.Home\n",
                                 {{QStringLiteral("briefing"), QVariant::fromValue(m_briefing.get())},
                                  {QStringLiteral("queue"), QVariant::fromValue(m_queue.get())}}),
                 qPrintable(m_harness->errors()));
        m_briefing->setSource(m_cards.get());
        QTRY_VERIFY(item(QStringLiteral("railRow_inbox_queue")));
    }

private Q_SLOTS:
    void cleanup()
    {
        m_harness.reset();
        m_queue.reset();
        m_briefing.reset();
        m_cards.reset();
        m_env.reset();
    }

    void briefingDraws()
    {
        load(false);
        QVERIFY(item(QStringLiteral("briefingHero"))->isVisible());
        QCOMPARE(item(QStringLiteral("heroTitle"))->property("text").toString(), QStringLiteral("Approve the newsletter draft today"));
        // Each hero action opens its own route.
        QSignalSpy routes(m_briefing.get(), &DashboardBriefingModel::openRouteRequested);
        tap(item(QStringLiteral("heroAction1")));
        tap(item(QStringLiteral("heroAction0")));
        QCOMPARE(routes.size(), 2);
        QCOMPARE(routes.at(0).at(0).toString(), QStringLiteral("/chat"));
        QCOMPARE(routes.at(1).at(0).toString(), QStringLiteral("/tasks"));
        // The hero's row is dimmed; the others are not; a count of 0 shows no number.
        QCOMPARE(headOf("tasks_overdue")->opacity(), 0.55);
        QCOMPARE(inRow("tasks_overdue", "railBar")->opacity(), 0.55);
        QCOMPARE(headOf("inbox_queue")->opacity(), 1.0);
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        QVERIFY(headOf("inbox_queue")->drawnParts().contains(BriefingRailHead::Count));
        // To assistive technology a row reads as its texts did.
        QAccessible::setActive(true);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(headOf("inbox_queue"));
        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::StaticText);
        QVERIFY(read->text(QAccessible::Name).startsWith(QStringLiteral("2\n")));
        QAccessible::setActive(false);
        QVERIFY(!headOf("restaurant_revenue")->drawnParts().contains(BriefingRailHead::Count));
        QVERIFY(item(QStringLiteral("needsYouBand"))->isVisible());
        QVERIFY(item(QStringLiteral("watchingBand"))->isVisible());
        QVERIFY(!item(QStringLiteral("railRow_goals_active")));
        QVERIFY(item(QStringLiteral("goalRow2")));

        // A row opens on Today with the card's own tile, then shows Yesterday's report.
        tap(headOf("tasks_overdue"));
        QTRY_VERIFY(item(QStringLiteral("todayTileFor_tasks_overdue")));
        tap(inRow("tasks_overdue", "tabChip1"));
        QTRY_VERIFY(inRow("tasks_overdue", "reportBullet1") && inRow("tasks_overdue", "reportBullet1")->isVisible());
        QCOMPARE(inRow("tasks_overdue", "reportContext")->property("text").toString(), QStringLiteral("For Corvessa Central"));
        QCOMPARE(inRow("tasks_overdue", "reportCompiled")->property("text").toString(), QStringLiteral("Compiled 4 hours ago"));
        // Another row takes the expansion.
        tap(headOf("inbox_queue"));
        QTRY_VERIFY(!inRow("tasks_overdue", "reportBullet1") || !inRow("tasks_overdue", "reportBullet1")->isVisible());
        NO_QML_WARNINGS();
    }

    // The first frame makes the rows that can be in view under the hero, laid out with its
    // content (a narrow view wraps its texts); the others come right after it, in the place kept
    // for them, so the briefing is as tall before as after. The goals under both rails wait with
    // them, and come at once when every rail row is in the first frame. A view made taller
    // before its first frame makes every row at once. (The body shows the view only once its
    // cards are in.)
    void rowsPastTheFirstFrameComeAfterIt_data()
    {
        QTest::addColumn<int>("rows"); // rail rows besides the briefing cards' own
        QTest::addColumn<bool>("withHero");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("grownTo"); // the view's height once the rows were cut (0: kept)
        QTest::addColumn<bool>("shownAfter"); // hidden until its cards are in
        QTest::newRow("under the hero") << 30 << true << 700 << 0 << false;
        QTest::newRow("shown once its cards are in") << 30 << true << 700 << 0 << true;
        QTest::newRow("under a wrapped hero") << 30 << true << 260 << 0 << false;
        QTest::newRow("without a hero") << 30 << false << 700 << 0 << true;
        QTest::newRow("every row in the first frame") << 2 << true << 700 << 0 << false;
        QTest::newRow("grown before the first frame") << 30 << true << 700 << 2400 << false;
    }
    void rowsPastTheFirstFrameComeAfterIt()
    {
        QFETCH(int, rows);
        QFETCH(bool, withHero);
        QFETCH(int, width);
        QFETCH(int, grownTo);
        QFETCH(bool, shownAfter);
        m_env = std::make_unique<TestEnv>();
        const auto frames = std::make_shared<FakeFrameScheduler>();
        m_env->services().setFrames(frames);
        m_briefing = std::make_unique<DashboardBriefingModel>(m_env->services());
        DashboardBriefingModel* briefing = m_briefing.get();
        m_harness = std::make_unique<KitHarness>();
        QVERIFY2(m_harness->load(QStringLiteral("required property DashboardBriefingModel briefing\n"
                                                "DashboardBriefingView { objectName: \"briefing\"; width: %1; height: 900; briefing: window.briefing }")
                                     .arg(width)
                                     .toUtf8(),
                                 760, 2460, "import Morvane.Home\n", {{QStringLiteral("briefing"), QVariant::fromValue(briefing)}}),
                 qPrintable(m_harness->errors()));
        QQuickItem* view = item(QStringLiteral("briefing"));
        m_cards = std::make_unique<DashboardCardModel>();
        QList<DashboardCardRow> list;
        QStringList ids;
        // Without a hero: cards with neither suggestions, analyses nor queues, and the goals.
        for (const HomeWidget& card : briefingCards()) {
            if (!withHero && card.id != QLatin1String("goals_active")) continue;
            list << DashboardCardRow{};
            list.last().card = card;
        }
        for (int i = 0; i < rows; ++i) {
            list << DashboardCardRow{};
            list.last().card = withHero ? namedCard('B') : briefingCard({}, R"({"previewItems":[{"id":"k1","title":"Halden Roasters"}]})", QStringLiteral("Plain"));
            list.last().card.id = QStringLiteral("b%1").arg(i);
        }
        m_cards->apply(list);
        view->setVisible(!shownAfter);
        briefing->setSource(m_cards.get());
        view->setVisible(true);
        for (const QVariantList& rail : {briefing->needsYou(), briefing->watching()})
            for (const QVariant& row : rail) ids << row.toMap().value(QStringLiteral("cardId")).toString();
        QCOMPARE(item(QStringLiteral("briefingHero"))->isVisible(), withHero);
        const auto made = [this, &ids] {
            QStringList out;
            for (const QString& id : ids)
                if (item(QStringLiteral("railRow_") + id)) out << id;
            return out;
        };
        const auto goalsMade = [this] {
            int n = 0;
            for (int i = 0; i < 3; ++i) n += item(QStringLiteral("goalRow%1").arg(i)) ? 1 : 0;
            return n;
        };
        QCOMPARE(briefing->goals().size(), 3);
        const QStringList first = made();
        QCOMPARE(first, ids.mid(0, first.size()));
        const bool allAtOnce = grownTo > 0 || first.size() == ids.size();
        if (grownTo > 0) view->setHeight(grownTo);
        QCOMPARE(made().size(), allAtOnce ? ids.size() : first.size());
        QCOMPARE(goalsMade(), allAtOnce ? 3 : 0);
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        const qreal tall = view->property("contentHeight").toReal();

        frames->pumpFrame();
        QCOMPARE(made(), ids);
        QCOMPARE(goalsMade(), 3);
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        QCOMPARE(view->property("contentHeight").toReal(), tall);
        if (grownTo > 0) return m_env->services().setFrames(nullptr);
        // The first frame held every row whose top is in view, and at most two more.
        auto* content = view->property("contentItem").value<QQuickItem*>();
        int inView = 0;
        for (const QString& id : ids)
            inView += item(QStringLiteral("railRow_") + id)->mapToItem(content, QPointF(0, 0)).y() < view->height() ? 1 : 0;
        QVERIFY2(first.size() >= inView && first.size() <= inView + 2, qPrintable(QStringLiteral("%1 made, %2 in view").arg(first.size()).arg(inView)));
        m_env->services().setFrames(nullptr);
    }

    // The dashboard's stream rebuilds the briefing module by module while the shell's width
    // still animates (a team switch from a conversation: its list slides away as the new team's
    // modules come). The rows and bullets a rebuild lets go are deleted at the end of that turn
    // of the event loop, and the next tick of the animation may resize the view before the
    // frame's layout pass; Qt 6.4's layouts keep the items they laid out until that pass, so a
    // layout resized then reads the deleted ones. No repeated row or bullet of the briefing
    // sits in a layout, and the resize reaches none that is gone.
    void rowsRebuiltBetweenFramesUnderAResize()
    {
        load(false);
        QQuickItem* view = item(QStringLiteral("briefing"));
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        // The rail rows, the goal rows and the hero's bullets.
        const auto rows = [view] {
            static const QRegularExpression row(QStringLiteral("^(railRow_.+|goalRow\\d+|heroBullet\\d+)$"));
            QList<QQuickItem*> out;
            const std::function<void(QQuickItem*)> walk = [&out, &walk](QQuickItem* under) {
                for (QQuickItem* child : under->childItems()) {
                    if (row.match(child->objectName()).hasMatch()) out << child;
                    walk(child);
                }
            };
            walk(view);
            return out;
        };
        QList<HomeWidget> cards = briefingCards();
        for (int module = 0; module < 6; ++module) {
            // One more rail row, and the hero's card with another headline.
            cards << namedCard('B');
            cards.last().id = QStringLiteral("b%1").arg(module);
            cards.first() = briefingCard("tasks_overdue", QStringLiteral(R"({"shapeId":"home.tasks","previewItems":[{"id":"t1","title":"Approve the newsletter draft"}],
                "analysis":{"headline":"%1 tasks slipped","bullets":["The newsletter waits"]},
                "suggestedActions":[{"title":"Approve the newsletter draft today","tone":"warning","actionLabel":"Open tasks","route":"/tasks"}]})")
                                                              .arg(module + 2).toUtf8().constData(), QStringLiteral("Tasks"));
            m_briefing->setCards(cards);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (QQuickItem* row : rows())
                QVERIFY2(!row->parentItem()->inherits("QQuickLayout"), qPrintable(row->objectName() + QStringLiteral(" is laid out by a layout")));
            view->setWidth(view->width() - 8);
        }
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        QStringList ids;
        for (const QVariantList& rail : {m_briefing->needsYou(), m_briefing->watching()})
            for (const QVariant& row : rail) ids << row.toMap().value(QStringLiteral("cardId")).toString();
        QCOMPARE(ids.size(), 4 + 6);
        for (const QString& id : std::as_const(ids)) {
            QQuickItem* row = item(QStringLiteral("railRow_") + id);
            QVERIFY2(row, qPrintable(id));
            QCOMPARE(row->width(), row->parentItem()->width());
        }
        QCOMPARE(item(QStringLiteral("heroBullet0"))->property("text").toString(), QStringLiteral("7 tasks slipped"));
        QCOMPARE(rows().size(), ids.size() + 3 + 2);
    }

    // A rail row's line draws as the row layout of Text items it replaces: the glyph, the count,
    // the label and the detail at their places, elided where they were, dimmed for the hero and
    // with the chevron turned for an open row.
    void railRowDrawsAsItsTextItems_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hero");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("open");
        QTest::newRow("all fit") << "3 tasks due" << "Renew the licence by Friday" << 3 << false << 700 << false << false;
        QTest::newRow("detail elided") << "Inbox" << "Two replies from the venue, a supplier asking about Friday and a booking" << 12 << false << 420 << false << false;
        QTest::newRow("no count, no detail") << "Revenue this week" << "" << 0 << false << 700 << false << false;
        QTest::newRow("label elided alone") << "Competitors moved their prices and opened a second place nearby" << "" << 0 << false << 300 << false << false;
        QTest::newRow("label at its shortest") << "Competitors moved their prices" << "" << 4 << false << 120 << false << false;
        QTest::newRow("hero dimmed") << "Overdue tasks" << "2 due today" << 2 << true << 600 << false << false;
        QTest::newRow("open, dark") << "Inbox" << "2 replies" << 2 << false << 600 << true << true;
    }
    void railRowDrawsAsItsTextItems()
    {
        QFETCH(QString, label);
        QFETCH(QString, detail);
        QFETCH(int, count);
        QFETCH(bool, hero);
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(bool, open);
        m_env = std::make_unique<TestEnv>();
        m_harness = std::make_unique<KitHarness>();
        AppTheme::of(m_env->services()).setDark(dark);
        // The row as it was: its strip, bar and a row layout of Text items.
        QVERIFY2(m_harness->load(R"(
            color: AppTheme.bg
            BriefingRailRow { objectName: "drawn"; x: 20; y: 20 }
            Rectangle {
                id: reference
                objectName: "reference"
                property var row: ({glyph: "", label: ""})
                property bool open
                readonly property color moduleColor: reference.row.color !== undefined ? reference.row.color : AppTheme.accent
                readonly property color moduleInk: AppTheme.isDark && reference.row.darkTextColor !== undefined ? reference.row.darkTextColor : reference.moduleColor
                x: 20; y: 120; height: 48; radius: 10
                color: AppTheme.bgCard
                border.width: 1
                border.color: AppTheme.bdrLight
                Item {
                    anchors.fill: parent
                    opacity: reference.row.isHero === true ? 0.55 : 1.0
                    Rectangle { x: 0; width: 4; height: parent.height; radius: 2; color: reference.moduleInk }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 14
                        spacing: 10
                        Text { text: reference.row.glyph; textFormat: Text.PlainText; font.family: AppTheme.iconFontFamily; font.pixelSize: 16; color: reference.moduleInk }
                        Text { visible: reference.row.count > 0; text: String(reference.row.count); textFormat: Text.PlainText; font: AppTheme.font(14, 600); color: AppTheme.txtPrimary }
                        Text {
                            Layout.fillWidth: !detail.visible
                            Layout.maximumWidth: detail.visible ? implicitWidth : Infinity
                            Layout.preferredWidth: implicitWidth
                            Layout.minimumWidth: Math.min(implicitWidth, 80)
                            elide: Text.ElideRight; maximumLineCount: 1
                            text: reference.row.label; textFormat: Text.PlainText; font: AppTheme.font(14, 500); color: AppTheme.txtPrimary
                        }
                        Text {
                            id: detail
                            Layout.fillWidth: true
                            visible: text.length > 0
                            elide: Text.ElideRight; maximumLineCount: 1
                            text: reference.row.detail ? "  ·  " + reference.row.detail : ""
                            textFormat: Text.PlainText; font: AppTheme.font(14, 400); color: AppTheme.txtSecondary
                        }
                        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtTertiary; rotation: reference.open ? 90 : 0 }
                    }
                }
            })", 760, 200, "import Morvane.Home\n"), qPrintable(m_harness->errors()));
        const QVariantMap row{{QStringLiteral("cardId"), QStringLiteral("c")}, {QStringLiteral("count"), count},
                              {QStringLiteral("label"), label}, {QStringLiteral("detail"), detail},
                              {QStringLiteral("isHero"), hero}, {QStringLiteral("color"), QColor(0x2f6f5e)},
                              {QStringLiteral("darkTextColor"), QColor(0x7fc8b2)}, {QStringLiteral("glyph"), Icons::glyph(QStringLiteral("circleCheck"))}};
        QQuickItem* drawn = item(QStringLiteral("drawn"));
        QQuickItem* reference = item(QStringLiteral("reference"));
        for (QQuickItem* each : {drawn, reference}) {
            each->setProperty("row", row);
            each->setWidth(width);
        }
        reference->setProperty("open", open);
        auto* head = qobject_cast<BriefingRailHead*>(findChild(drawn, QStringLiteral("railRowHead")));
        QVERIFY(head);
        if (open) {
            head->setExpanded(true);
            QTRY_COMPARE(head->chevronRotation(), 90.0);
        }
        QCOMPARE(drawn->height(), 48.0);
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        const QImage shot = m_harness->window()->grabWindow();
        const QRect strip(20, 20, width, 48);
        QCOMPARE(shot.copy(strip), shot.copy(strip.translated(0, 100)));
        QCOMPARE(head->drawnParts().contains(BriefingRailHead::Count), count > 0);
        QCOMPARE(head->drawnParts().contains(BriefingRailHead::Detail), !detail.isEmpty());
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "queue_briefing_light.png";
        QTest::newRow("dark") << true << "queue_briefing_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load(dark);
        auto* queue = m_harness->object(QStringLiteral("card"))->property("model").value<ActionQueueCardModel*>();
        QVERIFY(queue);
        queue->toggleExpand(QStringLiteral("a"));
        queue->toggleExpand(QStringLiteral("r"));
        QTRY_VERIFY(item(QStringLiteral("queueRecipientAsk")) && item(QStringLiteral("queueRecipientAsk"))->isVisible());
        tap(headOf("inbox_queue"));
        QTRY_VERIFY(inRow("inbox_queue", "tabChip1"));
        tap(inRow("inbox_queue", "tabChip1"));
        QTRY_VERIFY(inRow("inbox_queue", "reportBullet1") && inRow("inbox_queue", "reportBullet1")->isVisible());
        // The picture once everything stopped moving: the open row's chevron has turned and the
        // queue's rows have grown to their content.
        QTRY_COMPARE(headOf("inbox_queue")->chevronRotation(), 90.0);
        QTRY_VERIFY(queueRowsSettled());
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(BriefingViewTests)
#include "briefing_view_tests.moc"
