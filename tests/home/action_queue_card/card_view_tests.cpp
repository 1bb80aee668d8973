// The action queue card offscreen: the rows drawn from the model's row maps, what their taps
// reach, the call asked before it is placed, and the card's look in both themes.

#include "support/json_literal.h"
#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "theme/app_theme.h"
#include "features/home/tiles/action_queue_card_model.h"

#include <QTest>

namespace {

// Five rows, one per case the tests need: "a" has a draft but no phase, "o" offers two channels,
// "r" has a contact id but no phone, "v" is a call with a phone, "t" must use a template.
// rowsSettled() lists these ids by hand, so a row added here goes unwatched until it is listed
// there too.
const char* kQueue = R"({
  "items":[
    {"id":"a","source":"Asha Verma","draft":"Thanks, see you Friday!","contextStatus":"sufficient","context":"Asked about opening hours","payload":{"vip":true}},
    {"id":"o","source":"Ola","phase":"options","situation":"Invoice 1042 is 30 days overdue",
     "options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"},{"channel":"email","artifactKind":"email","label":"E-mail"}]},
    {"id":"r","source":"Ria","phase":"drafted","chosenChannel":"whatsapp","draft":"Hi Ria, a reminder about the invoice.","recipientName":"Ria","recipientContactId":"c1",
     "recipientSuggestions":[{"source":"vendor","label":"Books","phone":"+91 98765 43210"}],
     "options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"}]},
    {"id":"v","source":"Vik","phase":"drafted","chosenChannel":"voice","draft":"Ask about the payment date.","recipientName":"Vik","recipientPhone":"98765 43210",
     "callDispatchAvailable":true,"options":[{"channel":"voice","artifactKind":"call_note","label":"Call"}]},
    {"id":"t","source":"Tom","phase":"drafted","chosenChannel":"whatsapp","draft":"Template body","recipientName":"Tom","recipientPhone":"+4412345",
     "payload":{"messageMode":"template-required"},"options":[{"channel":"whatsapp","artifactKind":"message","label":"WhatsApp"}]}],
  "bulkOperators":[{"id":"all","label":"Send all drafted replies","count":1,"appliesTo":"all"}]})";

} // namespace

// Each test loads the card over a fresh environment, finds items by object name and taps them with
// real mouse clicks, then checks the items shown, the model's state or the requests the test
// server counted.
class CardViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<KitHarness> m_harness;
    std::unique_ptr<ActionQueueCardModel> m_model;

    // Names such as "queueRowHead" repeat from row to row, so the search starts at the row's own
    // item. Null means the row is missing or the item is absent or hidden, which is why
    // `!inRow(...)` serves as a "not shown" check.
    QQuickItem* inRow(const QString& id, const QString& name) const
    {
        QQuickItem* row = m_harness->item(QStringLiteral("queue-row-") + id);
        return row ? visibleIn(row, name) : nullptr;
    }
    // The first visible item of that name in the item tree under `under`.
    static QQuickItem* visibleIn(QQuickItem* under, const QString& name)
    {
        for (QQuickItem* child : under->childItems()) {
            // A hidden child drops its whole subtree from the search. `under` itself is never
            // tested for the name.
            if (!child->isVisible()) continue;
            if (child->objectName() == name) return child;
            if (QQuickItem* found = visibleIn(child, name)) return found;
        }
        return nullptr;
    }
    // Every row's height has reached its content's (the rows animate their heights).
    bool rowsSettled() const
    {
        // The rows must already exist, since `entry` is used unchecked; loadCard() waits for them.
        for (const char* id : {"a", "o", "r", "v", "t"}) {
            QQuickItem* entry = m_harness->item(QStringLiteral("queue-row-") + QLatin1String(id));
            // Each visible direct child has to carry a "settled" property: one without it reads as
            // false, and the wait would run into its timeout.
            for (QQuickItem* row : entry->childItems())
                if (row->isVisible() && !row->property("settled").toBool()) return false;
        }
        return true;
    }
    // Clicks the item once the rows above it stopped moving: settled, and at the same place over
    // several polls.
    void click(QQuickItem* item) const
    {
        QVERIFY(item);
        // The state lives outside the lambda because QTRY_VERIFY calls it anew on each poll.
        QPoint last(-1, -1);
        int still = 0;
        QTRY_VERIFY([&] {
            const QPoint now = KitHarness::centre(item);
            // Any move or unsettled row starts the count again. With centres at y 100, 120, 120,
            // 120, 120, 120 the count goes 0, 0, 1, 2, 3, 4, so the click needs five equal
            // readings in a row.
            still = rowsSettled() && now == last ? still + 1 : 0;
            last = now;
            return still >= 4;
        }());
        QTest::mouseClick(m_harness->window(), Qt::LeftButton, {}, KitHarness::centre(item));
    }
    ActionQueueCardModel* model() const { return m_model.get(); }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init() before every test function and every data row, so no server counts
        // or theme carry over.
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->services().toasts().attachLayer();
    }
    // Loads the card in the current mode.
    void loadCard(bool dark = false)
    {
        // The card's model as its rich tile makes and feeds it.
        m_model = std::make_unique<ActionQueueCardModel>(m_env->services());
        m_model->setWidgetId(QStringLiteral("w1"));
        m_model->setQueue(J(kQueue));
        m_harness = std::make_unique<KitHarness>(m_env->services());
        // The mode is set before the QML loads, so the first bindings to AppTheme already see it.
        AppTheme::of(m_env->services()).setDark(dark);
        // `queue` is a required property, so the window can't be created without the initial value
        // passed to load(). The card spans x 20 to 580 of 600, leaving a strip of plain background
        // around it.
        const QByteArray body = "color: AppTheme.bg\n required property ActionQueueCardModel queue\n"
                                " ActionQueueCard { objectName: \"card\"; x: 20; y: 20; width: 560; model: window.queue }";
        QVERIFY2(m_harness->load(body, 600, 1000, "import Morvane.Home\n", {{QStringLiteral("queue"), QVariant::fromValue(m_model.get())}}),
                 qPrintable(m_harness->errors()));
        QTRY_VERIFY(m_harness->item(QStringLiteral("queue-row-t")));
    }
    void cleanup()
    {
        // Torn down from user to used: the QML window points at the model, and the model was built
        // on the environment's services.
        m_harness.reset();
        m_model.reset();
        m_env.reset();
    }

    // Channel buttons in phase "options", the head that does not open; the drafted row opens to
    // its ask; a call note has no "Edit" and asks before "Call"; a template keeps "Send".
    void rowsAndTaps()
    {
        loadCard();
        QVERIFY(inRow("o", "channelButton0"));
        QVERIFY(inRow("o", "channelButton1"));
        QVERIFY(!inRow("o", "queueRowHead")->property("enabled").toBool()); // a mouse area's own flag
        QVERIFY(m_harness->item(QStringLiteral("bulkLink0")));

        click(inRow("r", "queueRowHead"));
        // "r" has no recipientPhone, so opening it shows the ask instead of a send; its single
        // suggestion becomes suggestionChip0.
        QTRY_VERIFY(inRow("r", "queueRecipientAsk"));
        QCOMPARE(inRow("r", "recipientAskTitle")->property("text").toString(), QStringLiteral("I don't have a number for Ria yet."));
        QVERIFY(inRow("r", "suggestionChip0"));

        click(inRow("v", "queueRowHead"));
        QTRY_VERIFY(inRow("v", "sendAction"));
        QVERIFY(!inRow("v", "editAction"));
        QCOMPARE(inRow("v", "sendAction")->property("text").toString(), QStringLiteral("Call"));
        click(inRow("v", "sendAction"));
        QTRY_VERIFY2(model()->confirmKind() == ActionQueueCardModel::CallConfirm, qPrintable(QString::number(KitHarness::centre(inRow("v", "sendAction")).y())));
        // The dialog is looked up in the whole window, not in the row, and may not exist yet on
        // early polls, hence the null test first.
        QTRY_VERIFY(m_harness->item(QStringLiteral("dialogTitle")) && m_harness->item(QStringLiteral("dialogTitle"))->isVisible());
        QCOMPARE(m_harness->item(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Call Vik?"));
        click(m_harness->item(QStringLiteral("cancelButton")));
        QTRY_COMPARE(model()->confirmKind(), ActionQueueCardModel::NoConfirm);
        // Checked only after the confirmation has closed: cancelling must leave the server without
        // an approve request for "v".
        QCOMPARE(m_env->server().count("POST", "/pending-actions/v/approve"), 0);

        click(inRow("t", "queueRowHead"));
        QTRY_VERIFY(inRow("t", "sendAction"));
        QVERIFY(!inRow("t", "editAction"));
        QCOMPARE(inRow("t", "sendAction")->property("text").toString(), QStringLiteral("Send"));
        NO_QML_WARNINGS();
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "queue_card_light.png";
        QTest::newRow("dark") << true << "queue_card_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        loadCard(dark);
        click(inRow("a", "queueRowHead"));
        // Opening "a" pushes "r" down, so this click depends on the wait in click() to land on the
        // right row.
        click(inRow("r", "queueRowHead"));
        QTRY_VERIFY(inRow("r", "queueRecipientAsk"));
        QTRY_VERIFY(inRow("a", "queueRowPrimary"));
        // The open row has grown around its recipient ask.
        QQuickItem* ask = inRow("r", "queueRecipientAsk");
        // The ask is visible while the row is still growing, so its height is polled: an ask 100
        // high needs a row above 140.
        QTRY_VERIFY(m_harness->item(QStringLiteral("queue-row-r"))->height() > ask->height() + 40);
        // A shot taken during the height animation would show half-open rows.
        QTRY_VERIFY(rowsSettled());
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message names the colour at pixel (2, 2), which lies in the background
        // strip outside the card.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(CardViewTests)
#include "card_view_tests.moc"
