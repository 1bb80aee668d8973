// The e-mail, SMS and voice template lists: the search, the SMS filter, subtitles and chips,
// removal, the reload after a form and a load overtaken by a later one; the SMS list as seen.

#include "messaging_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/messaging/templates/template_list_controller.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {

// Three records picked for their differences: s1 has a text longer than a subtitle and a capital
// ORDER, s2 has no "order" in name or text, s3 has an empty text and another language. Their dates
// fall from first to last, and the list is expected in that same order until a test sorts it.
const QByteArray kSmsTemplates = R"({"status":"success","data":{"items":[
    {"id":"s1","templateName":"order_confirmation","status":"DRAFT","language":"en","createdAt":"2026-03-03T10:00:00Z",
     "content":{"text":"Your ORDER {{1}} is confirmed and will reach you within two working days, thank you!!"}},
    {"id":"s2","templateName":"delivery_otp","status":"APPROVED","language":"en","createdAt":"2026-03-02T10:00:00Z",
     "content":{"text":"{{1}} is your delivery code.","dltTemplateId":"1107","principleEntityId":"1101"}},
    {"id":"s3","templateName":"payment_due","status":"PENDING_APPROVAL","language":"ta","createdAt":"2026-03-01T10:00:00Z",
     "content":{"text":""}}]}})";

// Takes the place of the navigation around a list: an opened form is noted by its location, and
// its closing callback is kept for the test to run. The controller's callbacks hold this rig's
// address, so the rig is declared first and outlives the controller.
struct TemplateListRig {
    MessagingRig m;
    QStringList toasts;
    QStringList opened;
    std::function<void()> closeForm;

    std::unique_ptr<TemplateListController> make(TemplateChannelConfig config)
    {
        TemplateListController::Deps deps{m.rig.feature().templates(), std::move(config),
                                          [this](const QString& location, const QVariant&, std::function<void()> closed) {
                                              // closeForm keeps the latest callback and is empty
                                              // until a form was opened; calling it before that
                                              // would throw.
                                              opened << location;
                                              closeForm = std::move(closed);
                                          },
                                          [this](const QString& text, bool) { toasts << text; }};
        return std::make_unique<TemplateListController>(std::move(deps));
    }
};

QStringList shownNames(const TemplateListController& c)
{
    QStringList names;
    for (const MessageTemplate& t : c.shownTemplates()) names << t.templateName;
    return names;
}

} // namespace

class TemplateListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void smsList()
    {
        TemplateListRig r;
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, kSmsTemplates));
        // Making the controller starts the first load, so the route has to be set before this.
        auto c = r.make(TemplateChannelConfig::sms());
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        QVERIFY(c->controlsVisible());
        QCOMPARE(shownNames(*c), (QStringList{"order_confirmation", "delivery_otp", "payment_due"}));
        const QList<TemplateRow>& rows = c->rows()->rows();
        // The subtitle keeps the first 60 characters, here up to and including the space after
        // "two", and adds three dots. An SMS row with a text does not name its language; the last
        // row has no text and shows the language instead.
        QCOMPARE(rows[0].subtitle, QStringLiteral("Your ORDER {{1}} is confirmed and will reach you within two ..."));
        QCOMPARE(rows[2].subtitle, QStringLiteral("Tamil"));
        QCOMPARE(rows[0].chipLabel, QStringLiteral("Waiting for approval ID"));
        QCOMPARE(rows[0].chipTooltip, QStringLiteral("SMS in India needs a DLT-approved template ID before it can be sent."));
        QVERIFY(rows[0].editEnabled); // an SMS draft can be completed later
        QCOMPARE(rows[2].chipLabel, QStringLiteral("Waiting for WhatsApp review"));
        // " ORDER " finds the text; the filter narrows by wire word.
        c->setSearchText(QStringLiteral(" ORDER "));
        QCOMPARE(shownNames(*c), QStringList{"order_confirmation"});
        c->setStatusFilter(QStringLiteral("APPROVED"));
        // Search and filter apply together: the one match is a draft, so APPROVED leaves nothing.
        // That is NoMatch and not EmptyCard, because the list itself has templates, and the
        // controls stay so that the user can widen it again.
        QCOMPARE(c->items(), TemplateListController::ItemsState::NoMatch);
        QVERIFY(c->controlsVisible());
        c->setSearchText(QStringLiteral("   "));
        // A search of spaces counts as no search, which leaves the choice to the status filter.
        QCOMPARE(shownNames(*c), QStringList{"delivery_otp"});
        c->setStatusFilter(QString());
        c->setSort(QStringLiteral("az"));
        QCOMPARE(shownNames(*c), (QStringList{"delivery_otp", "order_confirmation", "payment_due"}));
    }

    // Both controllers get the same three records, since the route here answers without looking at
    // the channel. What differs is how each configuration reads the content.
    void subtitlesAndMenusOfTheOtherChannels()
    {
        TemplateListRig r;
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, R"({"status":"success","data":{"items":[
            {"id":"e1","templateName":"a","status":"DRAFT","language":"hi","content":{"body":"x"}},
            {"id":"e2","templateName":"b","status":"APPROVED","content":{"subject":"1234567890123456789012345678901234567890123456789012345678901"}},
            {"id":"v1","templateName":"c","status":"APPROVED","content":{"persona":"","questionnaire":["Which day?"]}}]}})"));
        auto email = r.make(TemplateChannelConfig::email());
        QTRY_COMPARE(email->view(), PageView::State::Ready);
        // Sorting by name fixes the indices below as a, b, c; these records have no dates to order
        // them by.
        email->setSort(QStringLiteral("az"));
        // Record a has a body and no subject; the e-mail subtitle passes over the body and names
        // the language.
        QCOMPARE(email->rows()->rows()[0].subtitle, QStringLiteral("Hindi"));
        QVERIFY(!email->rows()->rows()[0].editEnabled); // an e-mail draft keeps the shared rule
        // The subject has 61 characters and loses the last one to the dots. The record has no
        // language, which is read as en.
        QCOMPARE(email->rows()->rows()[1].subtitle,
                 QStringLiteral("123456789012345678901234567890123456789012345678901234567890... · English"));
        QCOMPARE(email->rows()->rows()[1].chipLabel, QStringLiteral("Ready to use"));
        auto voice = r.make(TemplateChannelConfig::voice());
        QTRY_COMPARE(voice->view(), PageView::State::Ready);
        voice->setSort(QStringLiteral("az"));
        // An empty persona gives way to the question.
        QCOMPARE(voice->rows()->rows()[2].subtitle, QStringLiteral("Which day? · English"));
        voice->setSearchText(QStringLiteral("which"));
        QCOMPARE(voice->items(), TemplateListController::ItemsState::NoMatch); // questions are never searched
    }

    void emptyRemovalAndReload()
    {
        TemplateListRig r;
        // The queued answer is used up by the first load and later loads fall to the route, so the
        // list starts empty and the reload finds three.
        r.m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                             loopback::Reply::json(200, R"({"status":"success","data":{"items":[]}})"));
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, kSmsTemplates));
        auto c = r.make(TemplateChannelConfig::sms());
        QTRY_COMPARE(c->view(), PageView::State::Empty);
        QCOMPARE(c->items(), TemplateListController::ItemsState::EmptyCard);
        QVERIFY(!c->controlsVisible());
        // Back from a form without saving: the list loads again.
        c->create();
        QCOMPARE(r.opened, QStringList{QStringLiteral("/configurations/sms-templates/edit")});
        r.closeForm();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        // A refused removal keeps the row; a removal drops it without a reload.
        r.m.server().enqueue(QStringLiteral("DELETE"), QStringLiteral("/messaging/templates/s1"), loopback::Reply::json(200, R"({"status":"error"})"));
        // The answer is HTTP 200; the status in its body is what makes this a refusal.
        c->remove(0);
        QTRY_COMPARE(r.toasts, QStringList{QStringLiteral("I had trouble removing that template. Please try again.")});
        QCOMPARE(c->shownTemplates().size(), 3);
        // Counted after the reload above has landed, so a further GET could come from the removal
        // alone.
        const int loads = r.m.server().count(QStringLiteral("GET"), QStringLiteral("/messaging/templates"));
        r.m.server().enqueue(QStringLiteral("DELETE"), QStringLiteral("/messaging/templates/s1"), loopback::Reply::json(200, R"({"status":"ok"})"));
        // s1 is still row 0 after the refusal, so this asks for the same template and takes the
        // second DELETE answer.
        c->remove(0);
        QTRY_COMPARE(c->shownTemplates().size(), 2);
        QCOMPARE(r.toasts.last(), QStringLiteral("Template removed."));
        // A reload started by the removal would need time to arrive; without this the count could
        // be read too early.
        QVERIFY(settle());
        QCOMPARE(r.m.server().count(QStringLiteral("GET"), QStringLiteral("/messaging/templates")), loads);
    }

    // Two loads are under way at once and the first one carries the older list. Whatever order the
    // answers come in, the later request has to win.
    void slowLoadOvertaken()
    {
        TemplateListRig r;
        r.m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                             loopback::Reply::json(200, R"({"status":"success","data":{"items":[{"id":"old","templateName":"old"}]}})"));
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, kSmsTemplates));
        // Held before the controller is made, because the first load starts with it and could
        // otherwise be answered before the second is sent.
        r.m.server().setHeld(true);
        auto c = r.make(TemplateChannelConfig::sms());
        // Waiting for the first request to arrive makes sure that it takes the queued answer and
        // the reload gets the route's.
        QTRY_COMPARE(r.m.server().heldCount(), 1);
        c->reload();
        QTRY_COMPARE(r.m.server().heldCount(), 2);
        r.m.server().setHeld(false);
        r.m.server().releaseHeld();
        QTRY_COMPARE(c->shownTemplates().size(), 3);
        // The list is right already; this gives the old answer its chance to replace it.
        QVERIFY(settle());
        QVERIFY(!shownNames(*c).contains(QStringLiteral("old")));
    }

    // The WhatsApp list syncs the review states at most once per 120 s, however often it opens.
    void whatsappAutomaticSync()
    {
        // Opened by route and not through a bare controller, because the time of the last sync has
        // to be found again when the list is reopened.
        MessagingRig m;
        const QByteArray listed = R"({"status":"success","data":{"items":[
            {"id":"w1","templateName":"order_update","status":"PENDING_APPROVAL","language":"en","category":"UTILITY"},
            {"id":"w2","templateName":"hello","status":"APPROVED","language":"xx"}]}})";
        m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, listed));
        // The first sync fails and later ones succeed, which shows that a failed attempt starts
        // the 120 s as well.
        m.server().enqueue(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync"), loopback::Reply::json(500, "{}"));
        m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync"),
                         loopback::Reply::json(200, R"({"status":"success","data":{"updated":1}})"));
        auto* c = m.rig.open<TemplateListController>(QStringLiteral("/configurations/whatsapp-templates"));
        QVERIFY(c);
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        QTRY_COMPARE(m.server().count(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync")), 1); // failed, silently
        QCOMPARE(c->rows()->rows()[0].subtitle, QStringLiteral("English · Utility"));
        // An unknown language code is shown as it came, and a record without a category gets no
        // second part.
        QCOMPARE(c->rows()->rows()[1].subtitle, QStringLiteral("xx"));
        c->setSearchText(QStringLiteral(" Order "));
        // order_update matches, so the search trims the spaces and ignores case.
        QCOMPARE(c->shownTemplates().size(), 1);
        // Opened again within 120 s: no sync, not even after a failed one.
        m.rig.clock().advance(std::chrono::seconds(119));
        c = m.rig.open<TemplateListController>(QStringLiteral("/configurations/whatsapp-templates"));
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        QVERIFY(settle());
        QCOMPARE(m.server().count(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync")), 1);
        // "Check status": the summary, the stamp and the list again.
        QStringList toasts;
        // The button does not wait for the 120 s: this sync goes out 119 s after the first.
        c->checkStatus();
        c->checkStatus(); // a second press while it runs is ignored
        QVERIFY(c->syncing());
        QTRY_VERIFY(!c->syncing());
        QCOMPARE(m.server().count(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync")), 2);
        // This is 238 s after the first sync but 119 s after the button's, so the button has
        // restarted the interval and opening stays quiet. The one second added next makes it 120,
        // which is enough for a sync.
        m.rig.clock().advance(std::chrono::seconds(119));
        c = m.rig.open<TemplateListController>(QStringLiteral("/configurations/whatsapp-templates"));
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        QVERIFY(settle());
        QCOMPARE(m.server().count(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync")), 2);
        m.rig.clock().advance(std::chrono::seconds(1));
        c = m.rig.open<TemplateListController>(QStringLiteral("/configurations/whatsapp-templates"));
        QTRY_COMPARE(m.server().count(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync")), 3);
        // Six loads: four openings, one reload after the button's sync and one after the last
        // automatic sync. The failed first sync brought no reload.
        QTRY_COMPARE(m.server().count(QStringLiteral("GET"), QStringLiteral("/messaging/templates")), 6);
        QVERIFY(settle());
    }

    // The start-up load answering after the sync's reload never puts the older list back.
    void whatsappStartUpLoadAfterTheSync()
    {
        // The reload after the sync finishes while the first load still waits for its body, which
        // turns the usual order round. The names before_sync and after_sync tell which answer is
        // shown.
        MessagingRig m;
        // The start-up load's answer begins, and its body waits until the test lets it go.
        loopback::Reply late = loopback::Reply::stream(
            {R"({"status":"success","data":{"items":[{"id":"w1","templateName":"before_sync","status":"PENDING_APPROVAL"}]}})"}, 0,
            "application/json");
        late.holdPieces = true;
        m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), late);
        m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                         loopback::Reply::json(200, R"({"status":"success","data":{"items":[{"id":"w1","templateName":"after_sync","status":"APPROVED"}]}})"));
        m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync"),
                         loopback::Reply::json(200, R"({"status":"success","data":{"updated":1}})"));
        auto* c = m.rig.open<TemplateListController>(QStringLiteral("/configurations/whatsapp-templates"));
        // The first answer is still held, so this row can only have come from the reload after the
        // sync.
        QTRY_COMPARE(c->shownTemplates().size(), 1);
        QCOMPARE(c->shownTemplates().first().templateName, QStringLiteral("after_sync"));
        // The older list arrives now, and settling lets the controller deal with it before the
        // name is read again.
        m.server().releaseHeld();
        QVERIFY(settle());
        QCOMPARE(c->shownTemplates().first().templateName, QStringLiteral("after_sync"));
    }

    void smsShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void smsShot()
    {
        QFETCH(bool, dark);
        TemplateListRig r;
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, kSmsTemplates));
        auto c = r.make(TemplateChannelConfig::sms());
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        KitHarness harness(r.m.rig.core());
        // Set on the core the harness runs on, before the window loads, so the page is built in
        // the theme under test.
        AppTheme::of(r.m.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load("color: AppTheme.bg", 1000, 640);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/SmsTemplatesPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(c.get())}}));
        QVERIFY(made);
        auto* page = qobject_cast<QQuickItem*>(made.get());
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        // Rows count from 0, so this waits for the third and last one.
        QTRY_VERIFY(harness.item(QStringLiteral("templateRow_2")));
        // The draft's tooltip shown, as a pointer resting on its chip shows it.
        QQuickItem* chip = harness.item(QStringLiteral("templateRow_0"))->findChild<QQuickItem*>(QStringLiteral("templateChip"));
        QVERIFY(chip);
        // mouseMove takes window coordinates, so the middle of the chip is mapped out of the
        // chip's own system.
        QTest::mouseMove(window, chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint());
        // Hover is handled on the event loop, so the shot waits until that has come to rest.
        QTRY_VERIFY(settle());
        const QImage shot = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                            dark ? QStringLiteral("sms_templates_dark.png") : QStringLiteral("sms_templates_light.png"));
        QVERIFY(!shot.isNull());
        made.reset();
    }
};

MORVANE_TEST(TemplateListTest)
#include "template_list_tests.moc"
