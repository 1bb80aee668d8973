// The e-mail and SMS template forms: what a save sends, as exact text, and what the user is told.

#include "messaging_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_list_controller.h"
#include "features/messaging/templates/text_template_form_controller.h"

#include "support/kit_harness.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {

// Builds a form outside the router and records its two callbacks. The callbacks hold this rig's
// address, so the rig has to be declared before the form and must not move while the form lives.
struct TemplateFormRig {
    MessagingRig m;
    QStringList toasts;
    int closed = 0;

    // Leaving editing out gives a form for a new template, whose save is a POST; passing a record
    // makes the save a PUT to that record's id.
    std::unique_ptr<TextTemplateFormController> make(TextTemplateFormController::Kind kind, std::optional<MessageTemplate> editing = {})
    {
        TextTemplateFormController::Deps deps{m.rig.feature().templates(), kind, std::move(editing),
                                              [this](const QString& text, bool) { toasts << text; }, [this] { ++closed; }};
        return std::make_unique<TextTemplateFormController>(std::move(deps));
    }
    // Gives the body of the first matching request, or an empty string when none matched. The path
    // is compared by its beginning, so a PUT to /messaging/templates/s1 is found as well as a POST
    // to /messaging/templates. After two saves this still returns the earlier body.
    QString sentBody(const QString& method)
    {
        for (const loopback::Request& r : m.server().requests())
            if (r.method == method && r.path.startsWith(QLatin1String("/messaging/templates"))) return QString::fromUtf8(r.body);
        return {};
    }
};

// A fixed time for fromJson, which needs one for records without a createdAt, so no run depends on
// the real date.
const QDateTime kFormNow = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02Z"), Qt::ISODate);

} // namespace

class TemplateFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first two rows share one expected text: an ID of spaces is dropped like an empty one,
    // key and all. In the third, " 1107 " is trimmed to "1107".
    void smsCreate_data()
    {
        QTest::addColumn<QString>("dlt");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no ids") << "" << R"({"channel":"SMS","vendor":"tyro","templateName":"order-confirmation","language":"en","content":{"text":"Order {{1}} confirmed."},"variables":["1"]})";
        QTest::newRow("ids of spaces") << "   " << R"({"channel":"SMS","vendor":"tyro","templateName":"order-confirmation","language":"en","content":{"text":"Order {{1}} confirmed."},"variables":["1"]})";
        QTest::newRow("an id") << " 1107 " << R"({"channel":"SMS","vendor":"tyro","templateName":"order-confirmation","language":"en","content":{"text":"Order {{1}} confirmed.","dltTemplateId":"1107"},"variables":["1"]})";
    }
    void smsCreate()
    {
        QFETCH(QString, dlt);
        QFETCH(QString, expected);
        TemplateFormRig r;
        r.m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), loopback::Reply::json(201, R"({"status":"success","data":{"id":"n1"}})"));
        auto form = r.make(TextTemplateFormController::Kind::sms);
        // Name and body carry outer spaces that the expected text lacks, so the save trims both.
        form->setName(QStringLiteral(" order-confirmation "));
        form->setBody(QStringLiteral("Order {{1}} confirmed. "));
        form->setDltTemplateId(dlt);
        form->setPrincipleEntityId(QStringLiteral("  "));
        form->save();
        form->save(); // a second press while the first runs sends nothing
        QTRY_COMPARE(r.closed, 1);
        QCOMPARE(r.sentBody(QStringLiteral("POST")), expected);
        // sentBody stops at the first match and would hide a second POST; the count shows it.
        QCOMPARE(r.m.server().count(QStringLiteral("POST"), QStringLiteral("/messaging/templates")), 1);
        QCOMPARE(r.toasts, QStringList{QStringLiteral("Template saved.")});
    }

    // An edit treats an emptied ID differently from a create: the key is sent with "" so that the
    // stored value is cleared, whereas a create leaves the key out.
    void smsEditClearsTheDltId()
    {
        TemplateFormRig r;
        r.m.server().route(QStringLiteral("PUT"), QStringLiteral("/messaging/templates/s1"), loopback::Reply::json(200, R"({"status":"success","data":{"id":"s1"}})"));
        auto form = r.make(TextTemplateFormController::Kind::sms,
                           MessageTemplate::fromJson(J(R"({"id":"s1","templateName":"otp","language":"hi","content":{"text":"{{1}} is your code.","dltTemplateId":"1107","principleEntityId":"1101"}})"), kFormNow));
        QCOMPARE(form->dltTemplateId(), QStringLiteral("1107"));
        form->setName(QStringLiteral("renamed")); // the name stays as created
        form->setLanguage(QStringLiteral("en"));
        // Both setters ran above, yet the values loaded from the record stand, and the body sent
        // below has neither templateName nor language.
        QCOMPARE(form->name(), QStringLiteral("otp"));
        QCOMPARE(form->language(), QStringLiteral("hi"));
        form->setDltTemplateId(QString());
        form->save();
        QTRY_COMPARE(r.closed, 1);
        // The untouched entity ID goes along with its old value, and variables is worked out from
        // the text, here {{1}} giving ["1"].
        QCOMPARE(r.sentBody(QStringLiteral("PUT")),
                 QStringLiteral(R"({"content":{"text":"{{1}} is your code.","dltTemplateId":"","principleEntityId":"1101"},"variables":["1"]})"));
    }

    void emailSaves()
    {
        TemplateFormRig r;
        r.m.server().route(QStringLiteral("PUT"), QStringLiteral("/messaging/templates/e1"), loopback::Reply::json(200, R"({"status":"success","data":{"id":"e1"}})"));
        auto form = r.make(TextTemplateFormController::Kind::email,
                           MessageTemplate::fromJson(J(R"({"id":"e1","templateName":"welcome","content":{"subject":"Hi {{1}}","body":"x"}})"), kFormNow));
        // The blanks stand as 2 then 1 and are sent as ["1","2"]: sorted by number, not by place
        // in the text.
        form->setBody(QStringLiteral("Dear {{2}}, welcome {{1}}"));
        form->save();
        QTRY_COMPARE(r.closed, 1);
        QCOMPARE(r.sentBody(QStringLiteral("PUT")),
                 QStringLiteral(R"({"content":{"subject":"Hi {{1}}","body":"Dear {{2}}, welcome {{1}}"},"variables":["1","2"]})"));
        QCOMPARE(r.toasts, QStringList{QStringLiteral("Template saved and ready to use.")});
    }

    // Goes from the form's own checks, which stop a save before it reaches the server, to two
    // refusals by the server, after which the form stays open with its input kept.
    void emailChecksAndRefusals()
    {
        TemplateFormRig r;
        auto form = r.make(TextTemplateFormController::Kind::email);
        form->setName(QStringLiteral("   "));
        form->setSubject(QStringLiteral("Subject {{1}}"));
        form->save();
        // Both messages appear after one press, so the checks do not stop at the first empty
        // field.
        QCOMPARE(form->nameError(), QStringLiteral("Please enter a name"));
        QCOMPARE(form->bodyError(), QStringLiteral("Please enter some body text"));
        // Pending work runs out first; a request sent by mistake could otherwise reach the server
        // after the count was read.
        QVERIFY(settle());
        QCOMPARE(r.m.server().requests().size(), 0);
        // Blanks only in the subject are not variables.
        r.m.server().enqueue(QStringLiteral("POST"), QStringLiteral("/messaging/templates"),
                             loopback::Reply::json(400, R"({"message":"A template with this name exists."})"));
        r.m.server().enqueue(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), loopback::Reply::json(500, R"({})"));
        form->setName(QStringLiteral("welcome"));
        form->setBody(QStringLiteral("No blanks here"));
        form->save();
        QTRY_COMPARE(r.toasts.size(), 1);
        QCOMPARE(r.toasts[0], QStringLiteral("A template with this name exists."));
        // The subject still holds {{1}} from the first part, so the empty list shows that it was
        // not searched for blanks.
        QVERIFY(r.sentBody(QStringLiteral("POST")).endsWith(QLatin1String(R"("variables":[]})")));
        form->save();
        QTRY_COMPARE(r.toasts.size(), 2);
        // The second answer has no message, so the form falls back to its own sentence.
        QCOMPARE(r.toasts[1], QStringLiteral("Something went wrong. Please check your details and try again."));
        QCOMPARE(r.closed, 0);
        QCOMPARE(form->name(), QStringLiteral("welcome"));
    }

    void blanksOneAfterTheOther()
    {
        TemplateFormRig r;
        auto form = r.make(TextTemplateFormController::Kind::sms);
        // With -1, -1 there is no caret and the blank goes at the end. In the empty text that
        // gives {{1}} with the caret at 5, where the second blank then goes in as {{2}}.
        const int caret = form->addBlank(-1, -1);
        form->addBlank(caret, caret);
        QCOMPARE(form->body(), QStringLiteral("{{1}}{{2}}"));
    }

    // Through the routes: the SMS list opens a draft in its form, the form saves its DLT ID and
    // closes, and the list loads again.
    void smsDraftCompletedThroughTheRoutes()
    {
        TemplateFormRig r;
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, R"({"status":"success","data":{"items":[
            {"id":"s1","templateName":"order_confirmation","status":"DRAFT","content":{"text":"Order {{1}} confirmed."}}]}})"));
        r.m.server().route(QStringLiteral("PUT"), QStringLiteral("/messaging/templates/s1"), loopback::Reply::json(200, R"({"status":"success","data":{"id":"s1"}})"));
        r.m.rig.router().go(QStringLiteral("/configurations/sms-templates"));
        auto* list = r.m.rig.top<TemplateListController>();
        QVERIFY(list);
        QTRY_COMPARE(list->shownTemplates().size(), 1);
        QVERIFY(list->rows()->rows().first().editEnabled);
        list->edit(0);
        // The form is on top as soon as edit returns, so this needs no waiting.
        auto* form = r.m.rig.top<TextTemplateFormController>();
        QVERIFY(form);
        QVERIFY(!form->isNew());
        QCOMPARE(form->body(), QStringLiteral("Order {{1}} confirmed."));
        form->setDltTemplateId(QStringLiteral("1107161234567890"));
        form->save();
        // The same pointer comes back: closing the form uncovers the list that opened it and does
        // not build another.
        QTRY_COMPARE(r.m.rig.top<TemplateListController>(), list);
        QVERIFY(r.sentBody(QStringLiteral("PUT")).contains(QLatin1String(R"("dltTemplateId":"1107161234567890")")));
        // One load from opening the list and one after the form closed.
        QTRY_COMPARE(r.m.server().count(QStringLiteral("GET"), QStringLiteral("/messaging/templates")), 2);
        QTRY_COMPARE(list->view(), PageView::State::Ready);
        QVERIFY(settle());
    }

    // The SMS draft opened to add its DLT ID: name and language locked, the texts filled.
    void smsFormShot()
    {
        TemplateFormRig r;
        auto form = r.make(TextTemplateFormController::Kind::sms,
                           MessageTemplate::fromJson(J(R"({"id":"s1","templateName":"order_confirmation","status":"DRAFT","language":"en","content":{"text":"Order {{1}} confirmed."}})"), kFormNow));
        // Declared after the form and the rig, so the QML engine goes before the objects it shows.
        KitHarness harness(r.m.rig.core());
        QQuickWindow* window = harness.load("color: AppTheme.bg", 1000, 760);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/SmsTemplateFormPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The page borrows the controller; the unique_ptr above keeps owning it.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(form.get())}}));
        QVERIFY(made);
        auto* page = qobject_cast<QQuickItem*>(made.get());
        // An item made by QQmlComponent has no place in a scene until it gets a parent item;
        // without this the page would not be drawn.
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        QTRY_VERIFY(harness.item(QStringLiteral("dltField")));
        QVERIFY(!harness.item(QStringLiteral("templateNameField"))->isEnabled());
        QVERIFY(!saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("sms_template_form_light.png")).isNull());
        // The page is destroyed before the errors are read, so that those raised while it comes
        // down are seen too.
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(TemplateFormTest)
#include "template_form_tests.moc"
