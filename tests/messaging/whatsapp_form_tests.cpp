// The WhatsApp template form: the template sent exactly as built (blanks with their examples,
// header, footer, buttons with quick replies first), an edit that keeps what the form cannot
// show, the checks on save and what the user is told.

#include "messaging_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_list_controller.h"
#include "features/messaging/templates/whatsapp_template_form_controller.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// Holds the server, the toasts and the close count that the cases check a form against. The forms'
// callbacks capture this, so the rig is declared before the form and must not move while one
// lives.
struct WaFormRig {
    MessagingRig m;
    QStringList toasts;
    int closed = 0;

    // An empty optional makes a form for a new template; a filled one makes an edit.
    std::unique_ptr<WhatsAppTemplateFormController> make(std::optional<MessageTemplate> editing = {})
    {
        WhatsAppTemplateFormController::Deps deps{m.rig.feature().templates(), std::move(editing),
                                                  [this](const QString& text, bool) { toasts << text; }, [this] { ++closed; }};
        return std::make_unique<WhatsAppTemplateFormController>(std::move(deps));
    }
    // Parses stored JSON into a template and opens an edit of it. The time handed to the parser is
    // a fixed one in UTC, so no case depends on the day it runs.
    std::unique_ptr<WhatsAppTemplateFormController> edit(const char* stored)
    {
        return make(MessageTemplate::fromJson(J(stored), QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02Z"), Qt::ISODate)));
    }
    // Gives the raw body of the first request with this method, or an empty string. The path is
    // matched by its start, so an update to /messaging/templates/w1 is found as well as a create.
    QString sent(const QString& method)
    {
        for (const loopback::Request& r : m.server().requests())
            if (r.method == method && r.path.startsWith(QLatin1String("/messaging/templates"))) return QString::fromUtf8(r.body);
        return {};
    }
    // Counts the creates, which shows whether a repeated save sent a second one.
    int writes() { return m.server().count(QStringLiteral("POST"), QStringLiteral("/messaging/templates")); }
};

// A stored approved template with what the form edits and what it cannot: an image header and
// a button kind it does not know.
constexpr const char* kStoredWithImage = R"({"id":"w1","templateName":"spring_sale","language":"en_US","category":"MARKETING","status":"%1",
    "content":{"components":[
        {"type":"HEADER","format":"IMAGE","example":{"header_handle":["https:\/\/cdn.example.com/h.png"]}},
        {"type":"BODY","text":"Hi {{1}}, our sale starts today."},
        {"type":"BUTTONS","buttons":[{"type":"COPY_CODE","example":["SPRING10"]},{"type":"quick_reply","text":"Stop"}]}]}})";

} // namespace

// Most cases drive the controller alone: set fields, call save, then compare the raw request body,
// the toasts and the close count. The case through the routes lets the router make the
// controllers, and the last one puts a form on screen. A save that is expected to succeed is
// awaited through the close count, a refused one by settling and finding no request.
class WhatsAppFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new template: blanks 2, 1, 2 give variables "1" and "2" with their examples in blank
    // order; a header of spaces is no header; buttons added as link, reply, reply go out as
    // reply, reply, link; a link without a blank needs no example and sends none.
    void newTemplateSentAsBuilt()
    {
        WaFormRig r;
        r.m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates"),
                           loopback::Reply::json(201, R"({"status":"success","data":{"id":"n1"}})"));
        auto form = r.make();
        QCOMPARE(form->title(), QStringLiteral("New template"));
        QCOMPARE(form->saveLabel(), QStringLiteral("Submit for review"));
        form->setName(QStringLiteral("order_update"));
        form->setCategory(QStringLiteral("MARKETING"));
        form->setLanguage(QStringLiteral("hi"));
        // The outer spaces are trimmed before sending. Blank 2 stands twice in the text but gets
        // one example and one entry in variables.
        form->setBody(QStringLiteral(" Hi {{2}}, order {{1}} for {{2}} "));
        // The examples are set in the order 2, 1 and sent as ["a","b"], which shows that they are
        // sorted by blank number and not by when they were typed. " b " is trimmed as well.
        form->setBlankExample(2, QStringLiteral(" b "));
        form->setBlankExample(1, QStringLiteral("a"));
        form->setHeaderOn(true);
        // The header is switched on but holds only spaces, so the expected body has no HEADER
        // component.
        form->setHeaderText(QStringLiteral("   "));
        form->setFooterOn(true);
        form->setFooterText(QStringLiteral(" Reply STOP to unsubscribe "));
        form->addButton(QStringLiteral("url"));
        form->addButton(QStringLiteral("quickReply"));
        form->addButton(QStringLiteral("quickReply"));
        // Three buttons are the limit for adding. A further addButton is ignored, which the size
        // check confirms.
        QVERIFY(!form->canAddButton());
        form->addButton(QStringLiteral("phone")); // a fourth is refused
        QCOMPARE(form->buttonEntries().size(), 3);
        // Indexes follow the order of adding, so 0 is the link here. Quick replies move to the
        // front only in the body that is sent.
        form->setButtonField(0, QStringLiteral("label"), QStringLiteral("Track order"));
        form->setButtonField(0, QStringLiteral("url"), QStringLiteral("https://shop.example.com/track"));
        form->setButtonField(1, QStringLiteral("label"), QStringLiteral("Yes"));
        form->setButtonField(2, QStringLiteral("label"), QStringLiteral("No"));
        form->save();
        // The reply cannot have been handled yet, as control has not gone back to the event loop.
        // The second call therefore meets a save in progress, and writes() must stay at 1.
        form->save(); // a second press while the first runs sends nothing
        QTRY_COMPARE(r.closed, 1);
        QCOMPARE(r.writes(), 1);
        // The whole body is compared as text, so the order of keys and components counts: body,
        // footer and buttons inside the content, with variables last.
        QCOMPARE(r.sent(QStringLiteral("POST")),
                 QStringLiteral(R"({"channel":"WHATSAPP","vendor":"meta","templateName":"order_update","category":"MARKETING","language":"hi",)"
                                R"("content":{"components":[{"type":"BODY","text":"Hi {{2}}, order {{1}} for {{2}}","example":{"body_text":[["a","b"]]}},)"
                                R"({"type":"FOOTER","text":"Reply STOP to unsubscribe"},{"type":"BUTTONS","buttons":[{"type":"QUICK_REPLY","text":"Yes"},)"
                                R"({"type":"QUICK_REPLY","text":"No"},{"type":"URL","text":"Track order","url":)" "\"https://shop.example.com/track\"" R"(}]}]},)"
                                R"("variables":["1","2"]})"));
        QCOMPARE(r.toasts, QStringList{QStringLiteral("Template submitted to WhatsApp for review.")});
    }

    // An edit sends no name or language; an approved template keeps its category; a header that
    // is no text and a button the form cannot edit go back exactly as they came.
    void editSends_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("chosenCategory");
        QTest::addColumn<QString>("expected");
        // The stored "\/" is only JSON's escape for "/", so it goes out as a plain slash. The
        // stored "quick_reply" is sent in capitals and moves ahead of the COPY_CODE button, which
        // keeps its example. Ana is the example that the case types in.
        const QString kept = QStringLiteral(
            R"({"content":{"components":[{"type":"HEADER","format":"IMAGE","example":{"header_handle":[)" "\"https://cdn.example.com/h.png\"" R"(]}},)"
            R"({"type":"BODY","text":"Hi {{1}}, our sale starts today.","example":{"body_text":[["Ana"]]}},)"
            R"({"type":"BUTTONS","buttons":[{"type":"QUICK_REPLY","text":"Stop"},{"type":"COPY_CODE","example":["SPRING10"]}]}]},"variables":["1"])");
        // UTILITY is chosen here too, but an approved template's category is locked, so the body
        // has no category at all.
        QTest::newRow("approved: no category") << "APPROVED" << "UTILITY" << kept + QStringLiteral("}");
        QTest::newRow("rejected: the chosen category") << "REJECTED" << "UTILITY" << kept + QStringLiteral(R"(,"category":"UTILITY"})");
        // An empty choice means that the case never calls setCategory, so the stored MARKETING is
        // what goes out.
        QTest::newRow("paused: its own category kept") << "PAUSED" << "" << kept + QStringLiteral(R"(,"category":"MARKETING"})");
    }
    void editSends()
    {
        QFETCH(QString, status);
        QFETCH(QString, chosenCategory);
        QFETCH(QString, expected);
        WaFormRig r;
        r.m.server().route(QStringLiteral("PUT"), QStringLiteral("/messaging/templates/w1"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"id":"w1"}})"));
        // The status fills the %1 in the stored text. The bytes behind constData belong to a
        // temporary that lives until the end of this statement, long enough for edit to parse
        // them.
        auto form = r.edit(QString::fromLatin1(kStoredWithImage).arg(status).toUtf8().constData());
        QCOMPARE(form->approvedEdit(), status == QLatin1String("APPROVED"));
        QCOMPARE(form->categoryLocked(), status == QLatin1String("APPROVED"));
        QVERIFY(form->languageLocked());
        // The image header is not one that the form can edit, so the header switch is off and a
        // note says that it stays. It is still sent back, as the expected body shows.
        QVERIFY(!form->headerOn());
        QCOMPARE(form->keptHeaderNote(), QStringLiteral("This template's image header stays as it is."));
        // Name and language are fixed once a template exists. Both calls are ignored, and the two
        // checks after them still find the stored values.
        form->setName(QStringLiteral("renamed"));
        form->setLanguage(QStringLiteral("en"));
        QCOMPARE(form->name(), QStringLiteral("spring_sale"));
        QCOMPARE(form->languageLabel(), QStringLiteral("English (US)"));
        if (!chosenCategory.isEmpty()) form->setCategory(chosenCategory);
        // The form keeps the stored order, so index 0 is the COPY_CODE button. The new label must
        // not show up in the body that is sent.
        form->setButtonField(0, QStringLiteral("label"), QStringLiteral("changed")); // the kept button stays as it came
        // Stored templates open without example texts, so blank 1 needs one typed in or the save
        // would be refused.
        form->setBlankExample(1, QStringLiteral("Ana"));
        form->save();
        QTRY_COMPARE(r.closed, 1);
        QCOMPARE(r.sent(QStringLiteral("PUT")), expected);
        QCOMPARE(r.toasts, QStringList{QStringLiteral("Template updated and sent back to WhatsApp for review.")});
    }

    // The start from a stored template: its texts, header and footer on when they hold text, every
    // stored button (no limit, no "Add button" above three), a link's example from its list; a
    // category the menu does not list kept and named; no example texts loaded.
    void editStartsFromTheStoredTemplate()
    {
        WaFormRig r;
        auto form = r.edit(R"({"id":"w2","templateName":"otp_code","category":"AUTHENTICATION","status":"REJECTED","content":{"components":[
            {"type":"HEADER","format":"TEXT","text":"Your code"},{"type":"BODY","text":"{{1}} is your code","example":{"body_text":[["123"]]}},
            {"type":"FOOTER","text":""},{"type":"BUTTONS","buttons":[{"type":"URL","text":"Open","url":"https:\/\/x.example/{{1}}","example":["https:\/\/x.example/1"]},
            {"type":"PHONE_NUMBER","text":"Call","phone_number":"+4930"},{"type":"QUICK_REPLY","text":"A"},{"text":"B"},{"type":"QUICK_REPLY","text":"C"}]}]}})");
        QCOMPARE(form->title(), QStringLiteral("Edit template"));
        QCOMPARE(form->saveLabel(), QStringLiteral("Save changes"));
        // The stored template names no language, and the form falls back to "en".
        QCOMPARE(form->language(), QStringLiteral("en"));
        QCOMPARE(form->category(), QStringLiteral("AUTHENTICATION"));
        QCOMPARE(form->categoryLabel(), QStringLiteral("Authentication"));
        QCOMPARE(form->categoryHelper(), QString());
        QVERIFY(form->headerOn());
        QCOMPARE(form->headerText(), QStringLiteral("Your code"));
        // The footer component exists but its text is empty, so the footer starts switched off.
        QVERIFY(!form->footerOn());
        QVERIFY(form->keptHeaderNote().isEmpty());
        const auto& buttons = form->buttonEntries();
        // The limit of three applies to adding only; all five stored buttons are loaded.
        QCOMPARE(buttons.size(), 5);
        QCOMPARE(buttons[0].kind, WhatsAppTemplateFormController::ButtonKind::url);
        // The stored example is a list, and the field takes the text inside it.
        QCOMPARE(buttons[0].example, QStringLiteral("https://x.example/1"));
        QCOMPARE(buttons[1].phone, QStringLiteral("+4930"));
        // The fourth stored button has no type and is read as a quick reply.
        QCOMPARE(buttons[3].kind, WhatsAppTemplateFormController::ButtonKind::quickReply);
        QVERIFY(!form->canAddButton());
        // The stored body has "123" as its example, but the field stays empty and the user has to
        // fill it in again.
        QCOMPARE(form->blankExample(1), QString());
        // Removing from the end keeps the earlier indexes valid. From five buttons this leaves
        // three, which is still full; only the next removal, down to two, allows adding again.
        form->removeButton(4);
        form->removeButton(3);
        QVERIFY(!form->canAddButton());
        form->removeButton(2);
        QVERIFY(form->canAddButton());
    }

    // What a save refuses: the field checks, then the first blank without an example, each
    // sending nothing.
    void checksOnSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("button"); // kind added with its fields: "kind|label|url|example|phone"
        QTest::addColumn<QString>("field");  // the form's field error, or ""
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("toast");
        // An empty field column means that no field shows an error, and an empty toast column that
        // no toast is expected. Each row fills one of the two, never both.
        QTest::newRow("no name") << "" << "Hi" << "" << "name" << "Please enter a name" << "";
        QTest::newRow("no body") << "a" << "   " << "" << "body" << "Please add body text" << "";
        // The lowest blank number is named, not the first in the text: "{{3}} {{2}}" asks for
        // blank 2. This refusal is a toast, and no field is marked.
        QTest::newRow("blanks 3 and 2 without examples") << "a" << "{{3}} {{2}}" << "" << "" << ""
                                                         << "WhatsApp needs an example for each blank. Please fill in blank 2.";
        // A label of one space counts as missing. The string splits into "quickReply", " ", "", ""
        // and " ", which makes the five parts that the case reads.
        QTest::newRow("a button without label") << "a" << "Hi" << "quickReply| ||| " << "label"
                                                << "Please add a label for this button" << "";
        QTest::newRow("a link without address") << "a" << "Hi" << "url|Go| || " << "url" << "Please add the link this button opens" << "";
        // Only a link whose address holds a blank needs an example; the plain link in the first
        // case of this class is saved without one.
        QTest::newRow("a link with a blank, no example") << "a" << "Hi" << "url|Go|https://x.example/{{1}}| | " << "example"
                                                         << "WhatsApp needs an example link when the URL has a blank" << "";
        QTest::newRow("a phone without number") << "a" << "Hi" << "phone|Call||| " << "phone"
                                                << "Please add the phone number this button calls" << "";
    }
    void checksOnSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, body);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(QString, toast);
        WaFormRig r;
        auto form = r.make();
        form->setName(name);
        form->setBody(body);
        if (!button.isEmpty()) {
            // split keeps empty parts by default, so parts[4] exists as long as a row has four
            // bars. A row with fewer would read past the end of the list.
            const QStringList parts = button.split(u'|');
            form->addButton(parts[0]);
            form->setButtonField(0, QStringLiteral("label"), parts[1]);
            form->setButtonField(0, QStringLiteral("url"), parts[2]);
            form->setButtonField(0, QStringLiteral("example"), parts[3]);
            form->setButtonField(0, QStringLiteral("phone"), parts[4]);
        }
        form->save();
        // A refused save has no reply to wait for. Settling lets a wrongly sent request reach the
        // server before the count is checked.
        QVERIFY(settle());
        QCOMPARE(r.m.server().requests().size(), 0);
        // A refusal must not leave the form in its saving state, since a save in that state sends
        // nothing.
        QVERIFY(!form->saving());
        QCOMPARE(r.toasts, toast.isEmpty() ? QStringList{} : QStringList{toast});
        // Rows without a button compare against a default Button, whose errors are empty, so the
        // same checks fit every row.
        const auto b = form->buttonEntries().isEmpty() ? WhatsAppTemplateFormController::Button{} : form->buttonEntries().first();
        // All six errors are compared, the other five against an empty string, so a message on the
        // wrong field fails the case too.
        QCOMPARE(form->nameError(), field == QLatin1String("name") ? message : QString());
        QCOMPARE(form->bodyError(), field == QLatin1String("body") ? message : QString());
        QCOMPARE(b.labelError, field == QLatin1String("label") ? message : QString());
        QCOMPARE(b.urlError, field == QLatin1String("url") ? message : QString());
        QCOMPARE(b.exampleError, field == QLatin1String("example") ? message : QString());
        QCOMPARE(b.phoneError, field == QLatin1String("phone") ? message : QString());
    }

    // The example fields follow the body's blanks: a new blank gets one, a gone blank loses it
    // with its text, a surviving blank keeps its text; "Add a blank" takes the next number.
    void blankFieldsFollowTheBody()
    {
        WaFormRig r;
        auto form = r.make();
        // Counts how often the example fields are made again, which should happen when the set of
        // blanks changes and not on each edit of the text.
        QSignalSpy remade(form.get(), &WhatsAppTemplateFormController::blanksChanged);
        // The body is empty and no position is given, so "{{1}}" is inserted at the start. The
        // result is the position after it: 0 + 5 characters = 5.
        QCOMPARE(form->addBlank(-1, -1), 5);
        QCOMPARE(form->body(), QStringLiteral("{{1}}"));
        form->setBlankExample(1, QStringLiteral("John"));
        form->setBody(QStringLiteral("{{1}} and {{3}}"));
        // The gap is not filled: the text has blanks 1 and 3, so there are two fields, and the one
        // at index 1 belongs to blank 3.
        QCOMPARE(form->blanks().size(), 2);
        QCOMPARE(form->blanks().at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Blank {{3}} example"));
        form->setBlankExample(3, QStringLiteral("Friday"));
        // Only the difference matters, as the edits before this have already sent the signal. The
        // added "!" leaves blanks 1 and 3 as they were, so the count must not move.
        const int before = remade.size();
        form->setBody(QStringLiteral("{{1}} and {{3}}!")); // the same blanks: the fields stay
        QCOMPARE(remade.size(), before);
        // Taking out {{3}} drops its field and the text "Friday". John stays with blank 1, and
        // putting {{3}} back later starts from an empty field.
        form->setBody(QStringLiteral("{{1}} and "));
        QCOMPARE(form->blanks().size(), 1);
        QCOMPARE(form->blankExample(1), QStringLiteral("John"));
        form->setBody(QStringLiteral("{{1}} and {{3}}"));
        QCOMPARE(form->blankExample(3), QString()); // its text went with it
        form->setBody(QStringLiteral("{{1}} x {{4}}"));
        // Position 5 is just after "{{1}}". The next number is one above the highest, 4 + 1 = 5,
        // although 2 and 3 are free. Five characters are inserted, so the returned position is 10.
        QCOMPARE(form->addBlank(5, 5), 10);
        QCOMPARE(form->body(), QStringLiteral("{{1}}{{5}} x {{4}}"));
    }

    // The name keeps only a to z, 0 to 9 and "_" of what is typed or pasted, and tells its field.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The hyphen and the space are dropped, not replaced by "_".
        QTest::newRow("pasted") << "order-update 2" << "orderupdate2";
        // A capital is dropped and not made small: "orDer" becomes "orer".
        QTest::newRow("a capital") << "orDer" << "orer";
        QTest::newRow("allowed") << "order_2" << "order_2";
    }
    void nameFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        WaFormRig r;
        auto form = r.make();
        QSignalSpy replaced(form.get(), &WhatsAppTemplateFormController::nameReplaced);
        form->setName(typed);
        QCOMPARE(form->name(), kept);
        // The signal is sent only when the filter changed something, and it carries the kept text.
        // A name that passes whole sends none.
        QCOMPARE(replaced.size(), typed == kept ? 0 : 1);
        if (typed != kept) QCOMPARE(replaced.first().first().toString(), kept);
    }

    void refusalsKeepTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        // A message in the reply is shown to the user as it stands; a reply without one, as in the
        // next row, gets the general text.
        QTest::newRow("the server's reason") << 400 << QByteArray(R"({"message":"A template with this name exists."})")
                                             << "A template with this name exists.";
        QTest::newRow("no reason") << 500 << QByteArray("{}") << "Something went wrong. Please check your details and try again.";
    }
    void refusalsKeepTheForm()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        WaFormRig r;
        r.m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), loopback::Reply::json(status, reply));
        auto form = r.make();
        form->setName(QStringLiteral("welcome"));
        form->setBody(QStringLiteral("Hello"));
        form->save();
        // save returns before the reply is handled, so the form must be saving at this point. The
        // end of that state is the signal that the refusal has been dealt with.
        QVERIFY(form->saving());
        QTRY_VERIFY(!form->saving());
        QCOMPARE(r.toasts, QStringList{toast});
        // A refused template leaves the form open with its text, so the user can correct it and
        // save again.
        QCOMPARE(r.closed, 0);
        QCOMPARE(form->body(), QStringLiteral("Hello"));
    }

    // Through the routes: the list opens a new form, the save closes it and the list loads again.
    void newTemplateThroughTheRoutes()
    {
        WaFormRig r;
        // The list's load, its sync and the create are three separate routes; the load and the
        // create share a path and differ only in the method.
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"items":[]}})"));
        r.m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync"),
                           loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        r.m.server().route(QStringLiteral("POST"), QStringLiteral("/messaging/templates"),
                           loopback::Reply::json(201, R"({"status":"success","data":{"id":"n1"}})"));
        r.m.rig.router().go(QStringLiteral("/configurations/whatsapp-templates"));
        auto* list = r.m.rig.top<TemplateListController>();
        QVERIFY(list);
        // The first load has to finish before the form opens, so that a load seen after the save
        // can be told apart from this one.
        QTRY_COMPARE(list->view(), PageView::State::Empty);
        list->create();
        // The router made this form, not the rig's make, so its toasts and closing do not reach
        // r.toasts or r.closed. The end of the save is seen from the list being on top again.
        auto* form = r.m.rig.top<WhatsAppTemplateFormController>();
        QVERIFY(form);
        QVERIFY(form->isNew());
        form->setName(QStringLiteral("welcome"));
        form->setBody(QStringLiteral("Hello"));
        form->save();
        // Compares pointers: the same list controller must come back after the save, not a new
        // one.
        QTRY_COMPARE(r.m.rig.top<TemplateListController>(), list);
        // The list asks again after the save went out.
        const auto reloadedAfterSave = [&r] {
            // Works on one copy of the requests and uses their index as their order. With load,
            // sync, create, load, the create is at 2 and the last load at 3, which is true; before
            // the second load, the last one is at 0 and the answer is false.
            const QList<loopback::Request> requests = r.m.server().requests();
            qsizetype post = -1, lastGet = -1;
            for (qsizetype i = 0; i < requests.size(); ++i) {
                // The path must match exactly, or the POST to /messaging/templates/sync would be
                // taken for the create.
                if (requests[i].path != QLatin1String("/messaging/templates")) continue;
                if (requests[i].method == QLatin1String("POST")) post = i;
                else if (requests[i].method == QLatin1String("GET")) lastGet = i;
            }
            return post >= 0 && lastGet > post;
        };
        QTRY_VERIFY(reloadedAfterSave());
        // The request alone does not show that the reload has ended, so the case also waits for
        // the list to be back in its empty state.
        QTRY_COMPARE(list->view(), PageView::State::Empty);
    }

    void formShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // A body with two blanks and their examples, a header and two buttons, as the user sees it.
    void formShot()
    {
        QFETCH(bool, dark);
        WaFormRig r;
        auto form = r.make();
        form->setName(QStringLiteral("order_update"));
        form->setBody(QStringLiteral("Hello {{1}}, your order {{2}} is confirmed."));
        form->setBlankExample(1, QStringLiteral("John"));
        form->setBlankExample(2, QStringLiteral("A-1042"));
        form->setHeaderOn(true);
        form->setHeaderText(QStringLiteral("Order update"));
        form->addButton(QStringLiteral("quickReply"));
        form->setButtonField(0, QStringLiteral("label"), QStringLiteral("Thanks"));
        form->addButton(QStringLiteral("url"));
        form->setButtonField(1, QStringLiteral("label"), QStringLiteral("Track order"));
        // This link has a blank but no example, which a save would refuse. The form is only drawn
        // here, never saved.
        form->setButtonField(1, QStringLiteral("url"), QStringLiteral("https://shop.example.com/orders/{{1}}"));
        KitHarness harness(r.m.rig.core());
        AppTheme::of(r.m.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load("color: AppTheme.bg", 1000, 1760);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/WhatsAppTemplateFormPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The page gets its controller at creation, before its bindings first run. The unique_ptr
        // stays the owner, as a parent item only decides where the page is drawn.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(form.get())}}));
        QVERIFY(made);
        auto* page = qobject_cast<QQuickItem*>(made.get());
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        // The name ends in the blank's own number, so blankExample_2 is the field of {{2}}, as its
        // label confirms. buttonCard_1 counts from 0 and is the second button.
        QTRY_VERIFY(harness.item(QStringLiteral("blankExample_2")));
        QCOMPARE(harness.item(QStringLiteral("blankExample_2"))->property("label").toString(), QStringLiteral("Blank {{2}} example"));
        QVERIFY(harness.item(QStringLiteral("buttonCard_1")));
        QVERIFY(harness.item(QStringLiteral("headerField"))->isVisible());
        // This is a new template and not an edit of an approved one, so the notice must stay
        // hidden.
        QVERIFY(!harness.item(QStringLiteral("approvedNotice"))->isVisible());
        QVERIFY(!saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("whatsapp_template_form_dark.png") : QStringLiteral("whatsapp_template_form_light.png"))
                     .isNull());
        // Destroying the page before the errors are read brings warnings from its teardown into
        // the check, while the form and the engine are still there.
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(WhatsAppFormTest)
#include "whatsapp_form_tests.moc"
