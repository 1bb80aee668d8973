// The message template record, its blanks and its client: what is read, what is sent, exactly.

#include "messaging_rig.h"

#include "support/test_main.h"

#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_blanks.h"
#include "features/messaging/templates/template_row_rules.h"

#include "support/local_backend_rig.h"

#include <QTest>

namespace {

// The time handed to fromJson as now; the date checks below expect it back when createdAt is empty
// or unreadable.
const QDateTime kTemplateNow = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02Z"), Qt::ISODate);

MessageTemplate readTemplate(const char* json) { return MessageTemplate::fromJson(J(json), kTemplateNow); }

} // namespace

class TemplateRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing content and a null one read alike: no components, no map, and empty or absent
    // values from the accessors. A missing language reads as en.
    void contentShapes()
    {
        for (const char* json : {R"({"id":"a"})", R"({"id":"a","content":null})"}) {
            const MessageTemplate t = readTemplate(json);
            QVERIFY(t.content.components.isEmpty());
            QVERIFY(!t.contentMap);
            QVERIFY(!t.emailSubject());
            QCOMPARE(t.voiceQuestionnaire(), QStringList());
            QVERIFY(t.voiceCallerInputsDefaults().empty());
            QCOMPARE(t.language, QStringLiteral("en"));
        }
        // Content given as a list is read as components and leaves contentMap unset. The type
        // "body" in small letters is still found by body().
        const MessageTemplate list = readTemplate(R"({"content":[{"type":"body","text":"Hi"},7,{"type":"BUTTONS","buttons":[{"text":"Yes"},{"type":"url","text":"Go","url":"shop.example"}]}]})");
        QVERIFY(!list.contentMap);
        QVERIFY(!list.content.metaStatus);
        QCOMPARE(list.content.components.size(), 2); // the number skipped
        QVERIFY(list.content.body());
        QCOMPARE(*list.content.body()->text, QStringLiteral("Hi"));
        const QList<TemplateButton> buttons = *list.content.buttonsComponent()->buttons;
        // A button without a type becomes a quick reply, and a type in small letters is raised to
        // its wire form.
        QCOMPARE(buttons[0].type, QStringLiteral("QUICK_REPLY"));
        QCOMPARE(buttons[1].type, QStringLiteral("URL"));
    }

    // Small letters are accepted, and an unknown, empty or missing status falls back to DRAFT
    // instead of failing the whole record.
    void fields_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("status");
        QTest::newRow("approved") << R"({"status":"approved"})" << "APPROVED";
        QTest::newRow("archived") << R"({"status":"ARCHIVED"})" << "DRAFT";
        QTest::newRow("empty") << R"({"status":""})" << "DRAFT";
        QTest::newRow("none") << R"({})" << "DRAFT";
    }
    void fields()
    {
        QFETCH(QString, json);
        QFETCH(QString, status);
        QCOMPARE(message_template_status::wireName(MessageTemplate::fromJson(J(json.toUtf8().constData()), kTemplateNow).status), status);
    }

    void namesDatesAndFailures()
    {
        // The lookup ignores case for a language it knows; for one it does not know, the code
        // comes back just as given, so fr stays fr and FR stays FR.
        QCOMPARE(MessageTemplate::languageDisplayName(QStringLiteral("EN_US")), QStringLiteral("English (US)"));
        QCOMPARE(MessageTemplate::languageDisplayName(QStringLiteral("fr")), QStringLiteral("fr"));
        QCOMPARE(MessageTemplate::languageDisplayName(QStringLiteral("FR")), QStringLiteral("FR"));
        QCOMPARE(readTemplate(R"({"createdAt":""})").createdAt, kTemplateNow);
        QCOMPARE(readTemplate(R"({"createdAt":"soon"})").createdAt, kTemplateNow);
        // 03:04:05 at +02:00 is 01:04:05 UTC, so the offset in the text is kept and not dropped.
        QCOMPARE(readTemplate(R"({"createdAt":"2026-01-02T03:04:05+02:00"})").createdAt.toUTC(),
                 QDateTime::fromString(QStringLiteral("2026-01-02T01:04:05Z"), Qt::ISODate));
        QCOMPARE(readTemplate(R"({"id":42})").id, QStringLiteral("42"));
        // A value of the wrong JSON type throws, unlike an unknown status word, so such a record
        // does not pass for a draft. The numeric id above is the exception and is read as text.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, readTemplate(R"({"status":3})"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, readTemplate(R"({"variables":"x"})"));
        // A known category gets its title even from small letters; an unknown one is shown as sent
        // and a missing one is empty.
        QCOMPARE(readTemplate(R"({"category":"marketing"})").categoryDisplayName(), QStringLiteral("Marketing"));
        QCOMPARE(readTemplate(R"({"category":"OTHER"})").categoryDisplayName(), QStringLiteral("OTHER"));
        QCOMPARE(readTemplate(R"({})").categoryDisplayName(), QString());
        const MessageTemplate voice = readTemplate(
            R"({"content":{"persona":"Ana","questionnaire":["Q1",2],"callerInputsDefaults":{"city":"Lisbon","zip":null}}})");
        QCOMPARE(voice.voicePersona(), QStringLiteral("Ana"));
        // The number 2 among the questions is turned into text, whereas a number among the
        // components is skipped.
        QCOMPARE(voice.voiceQuestionnaire(), (QStringList{QStringLiteral("Q1"), QStringLiteral("2")}));
        // The null default is kept as a pair with an empty string, so the input zip is not lost.
        QCOMPARE(voice.voiceCallerInputsDefaults().size(), std::size_t(2));
        QCOMPARE(voice.voiceCallerInputsDefaults()[1].second, QString());
    }

    void syncSummary()
    {
        QCOMPARE(TemplateSyncResult::fromJson(J(R"({"updated":0,"imported":0,"removed":0})")).summaryMessage(), QStringLiteral("Up to date"));
        // 3.9 is cut to 3 and not rounded.
        QCOMPARE(TemplateSyncResult::fromJson(J(R"({"updated":3.9})")).summaryMessage(), QStringLiteral("3 updated from WhatsApp"));
        // Counts that are zero or missing are left out of the sentence; when none remains, as in
        // the first check, it reads "Up to date".
        QCOMPARE(TemplateSyncResult::fromJson(J(R"({"imported":2,"removed":1,"skipped":null})")).summaryMessage(),
                 QStringLiteral("2 new, 1 removed from WhatsApp"));
    }

    void buttonWriter()
    {
        TemplateButton b = TemplateButton::fromJson(J(R"({"type":"URL","text":"Go","url":"shop.example/{{1}}","example":[]})"));
        // The empty example list is dropped on writing.
        QCOMPARE(dumped(b.toJson()), QStringLiteral(R"({"type":"URL","text":"Go","url":"shop.example/{{1}}"})"));
    }

    void blanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("indices");
        // Indices come back sorted and without repeats: 2, 1, 2 gives 1, 2.
        QTest::newRow("repeated") << "{{2}}{{1}}{{2}}" << QList<qint64>{1, 2};
        // Zero, spaces inside the braces, single braces and letters do not make a blank.
        QTest::newRow("not blanks") << "{{0}} {{ 1 }} {1} {{x}}" << QList<qint64>{};
        QTest::newRow("leading zeros") << "{{007}}" << QList<qint64>{7};
        // 25 digits do not fit a qint64, which holds 19 at most; the blank is skipped instead of
        // giving a wrapped number.
        QTest::newRow("too long") << "{{1234567890123456789012345}}" << QList<qint64>{};
        QTest::newRow("empty") << "" << QList<qint64>{};
    }
    void blanks()
    {
        QFETCH(QString, text);
        QFETCH(QList<qint64>, indices);
        QCOMPARE(template_blanks::extractPlaceholderIndices(text), indices);
    }

    void blankInsertion()
    {
        using template_blanks::insertBlank;
        // Negative positions mean the end of the text. The new number is one above the highest
        // present, or 1 in an empty text, and the caret lands behind the five characters of {{1}}.
        QCOMPARE(insertBlank(QString(), -1, -1), (template_blanks::Inserted{QStringLiteral("{{1}}"), 5}));
        // The number goes by the highest in the text, 2, and not by the place, so {{3}} ends up
        // before {{2}}.
        QCOMPARE(insertBlank(QStringLiteral("{{2}}"), 0, 0), (template_blanks::Inserted{QStringLiteral("{{3}}{{2}}"), 5}));
        // The selection from 6 to 10 is "dear", which the blank replaces; the caret moves to 6 + 5
        // = 11.
        QCOMPARE(insertBlank(QStringLiteral("Hello dear friend"), 6, 10),
                 (template_blanks::Inserted{QStringLiteral("Hello {{1}} friend"), 11}));
        // The gap at 2 is not filled: 3 is the highest, so the new blank is 4.
        QCOMPARE(insertBlank(QStringLiteral("{{1}} {{3}}"), -1, -1).text, QStringLiteral("{{1}} {{3}}{{4}}"));
        // One after the other into an empty text.
        const auto first = insertBlank(QString(), 0, 0);
        QCOMPARE(insertBlank(first.text, first.caret, first.caret).text, QStringLiteral("{{1}}{{2}}"));
    }

    // Pins the exact text of the request bodies, key order included, without sending anything.
    // Creates and updates differ in what they do with a value that is not set.
    void bodies()
    {
        MessageTemplateClient::WhatsAppFields wa{std::nullopt, J(R"({"components":[]})"), {QStringLiteral("1")}};
        // An unset category is written as null in a create and left out of an update; once set, it
        // comes last in the update.
        QCOMPARE(dumped(MessageTemplateClient::whatsappCreateBody(QStringLiteral("order_update"), QStringLiteral("en"), wa)),
                 QStringLiteral(R"({"channel":"WHATSAPP","vendor":"meta","templateName":"order_update","category":null,"language":"en","content":{"components":[]},"variables":["1"]})"));
        QCOMPARE(dumped(MessageTemplateClient::whatsappUpdateBody(wa)), QStringLiteral(R"({"content":{"components":[]},"variables":["1"]})"));
        wa.category = QStringLiteral("UTILITY");
        QCOMPARE(dumped(MessageTemplateClient::whatsappUpdateBody(wa)),
                 QStringLiteral(R"({"content":{"components":[]},"variables":["1"],"category":"UTILITY"})"));
        // One ID is empty and the other unset. The create leaves both out; the update keeps them
        // apart, as "" and as null.
        MessageTemplateClient::SmsFields sms{QStringLiteral("Hi {{1}}"), QString(), std::nullopt, {QStringLiteral("1")}};
        QCOMPARE(dumped(MessageTemplateClient::smsCreateBody(QStringLiteral("s"), QStringLiteral("en"), sms)),
                 QStringLiteral(R"({"channel":"SMS","vendor":"tyro","templateName":"s","language":"en","content":{"text":"Hi {{1}}"},"variables":["1"]})"));
        QCOMPARE(dumped(MessageTemplateClient::smsUpdateBody(sms)),
                 QStringLiteral(R"({"content":{"text":"Hi {{1}}","dltTemplateId":"","principleEntityId":null},"variables":["1"]})"));
        // The voice update carries the language inside content, not beside it.
        MessageTemplateClient::VoiceFields voice{QStringLiteral("Ana"), {QStringLiteral("How are you?")}, {{QStringLiteral("city"), QStringLiteral("Lisbon")}}, QStringLiteral("hi")};
        QCOMPARE(dumped(MessageTemplateClient::voiceUpdateBody(voice)),
                 QStringLiteral(R"({"content":{"persona":"Ana","questionnaire":["How are you?"],"callerInputsDefaults":{"city":"Lisbon"},"language":"hi"},"variables":[]})"));
    }

    void clientReplies()
    {
        MessagingRig m;
        MessageTemplateClient client(m.rig.core().http(), m.rig.clock());
        // The three answers are used in the order queued, one for each listTemplates call below,
        // so calls and answers have to stay in step.
        m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"items":null}})"));
        m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                           loopback::Reply::json(200, R"({"status":"success","data":[]})"));
        m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/messaging/templates"),
                           loopback::Reply::json(200, R"({"data":{"items":[{"id":"t1","templateName":"a"},3]}})"));
        // Null items, and data that is a list, count as no templates and not as a failure. In the
        // third answer the 3 is skipped and the missing status does not matter.
        QCOMPARE(await(client.listTemplates(QStringLiteral("SMS"), QStringLiteral("tyro"))).value->size(), 0);
        QCOMPARE(await(client.listTemplates(QStringLiteral("SMS"), QStringLiteral("tyro"))).value->size(), 0);
        QCOMPARE(await(client.listTemplates(QStringLiteral("SMS"), QStringLiteral("tyro"))).value->size(), 1);
        const loopback::Request listed = m.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/messaging/templates")).first();
        QCOMPARE(listed.queryValue(QStringLiteral("limit")), QStringLiteral("all"));
        QCOMPARE(listed.queryValue(QStringLiteral("channel")), QStringLiteral("SMS"));

        // ok() says that a usable answer came, the value whether the template is gone.
        // {"success":true} and {"status":"ok"} mean removed; an error status or a body that is a
        // list means not removed, with the reply itself still ok.
        const QList<std::pair<QByteArray, bool>> deletes{{R"({"success":true})", true},
                                                         {R"({"status":"ok"})", true},
                                                         {R"({"status":"error"})", false},
                                                         {R"([1])", false}};
        for (const auto& [body, removed] : deletes) {
            // The body is copied into the handler, which stays set after this turn of the loop
            // until the next one replaces it.
            m.server().setFallback([body](const loopback::Request&) { return loopback::Reply::json(200, body); });
            // The slash in the id is there to check the encoding: unescaped, it would split the
            // path into two segments.
            const ClientReply<bool> reply = await(client.deleteTemplate(QStringLiteral("a/b")));
            QVERIFY2(reply.ok(), body.constData());
            QCOMPARE(*reply.value, removed);
        }
        // The id went as one segment.
        QVERIFY(m.server().requests().last().target.startsWith(QLatin1String("/messaging/templates/a%2Fb")));
        // Without this the last fallback would remain to answer requests that nothing else
        // matches.
        m.server().setFallback({});
        m.server().enqueue(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync"), loopback::Reply::json(200, R"({"status":"success"})"));
        // value holds an optional of its own: the reply is there, but an answer without data
        // leaves the result inside empty.
        QVERIFY(!*await(client.syncTemplates()).value);
        m.server().enqueue(QStringLiteral("POST"), QStringLiteral("/messaging/templates"),
                           loopback::Reply::json(400, R"({"message":"A template with this name exists."})"));
        const auto refused = await(client.createSmsTemplate(QStringLiteral("s"), QStringLiteral("en"), {QStringLiteral("t"), {}, {}, {}}));
        QVERIFY(!refused.ok());
        QCOMPARE(refused.message, QStringLiteral("A template with this name exists."));
    }

    void chipsAndMenus()
    {
        const QColor neutral = QColor::fromRgba(0xFF000000u);
        const QColor tertiary = QColor::fromRgba(0xFF707070u);
        using template_rows::chip;
        // An empty label argument falls back to the status's own words; the draft chip further
        // down passes its label and gets it back.
        QCOMPARE(chip(MessageTemplateStatus::pendingApproval, {}, {}, {}, neutral, tertiary).label, QStringLiteral("Waiting for WhatsApp review"));
        QCOMPARE(chip(MessageTemplateStatus::approved, {}, QStringLiteral("Ready to use"), {}, neutral, tertiary).text, QColor::fromRgba(0xFF0F7B0Fu));
        QCOMPARE(chip(MessageTemplateStatus::rejected, QStringLiteral("Too promotional"), {}, {}, neutral, tertiary).reasonTooltip,
                 QStringLiteral("Too promotional"));
        QCOMPARE(chip(MessageTemplateStatus::rejected, QString(), {}, {}, neutral, tertiary).reasonTooltip, QString());
        QCOMPARE(chip(MessageTemplateStatus::draft, {}, {}, {}, neutral, tertiary).background.alpha(), 26); // 0.1 of 255
        const auto sms = chip(MessageTemplateStatus::draft, {}, QStringLiteral("Waiting for approval ID"),
                              QStringLiteral("SMS in India needs a DLT-approved template ID before it can be sent."), neutral, tertiary);
        QCOMPARE(sms.label, QStringLiteral("Waiting for approval ID"));
        QVERIFY(!sms.tooltip.isEmpty());
        // The entries are found by position: 0 is the edit entry and 1 the destructive one, which
        // stays enabled for a draft.
        const auto pending = template_rows::menu(MessageTemplateStatus::pendingApproval);
        QCOMPARE(pending[0].label, QStringLiteral("Edit (review in progress)"));
        QVERIFY(!pending[0].enabled);
        QVERIFY(!template_rows::menu(MessageTemplateStatus::draft)[0].enabled);
        QVERIFY(!template_rows::menu(MessageTemplateStatus::failed)[0].enabled);
        QVERIFY(template_rows::menu(MessageTemplateStatus::paused)[0].enabled);
        // Passing true opens a draft for editing, which is locked without it.
        QVERIFY(template_rows::menu(MessageTemplateStatus::draft, true)[0].enabled); // an SMS draft
        QVERIFY(template_rows::menu(MessageTemplateStatus::draft)[1].enabled && template_rows::menu(MessageTemplateStatus::draft)[1].destructive);
        QCOMPARE(template_rows::languageLabel(QStringLiteral("fr")), QStringLiteral("fr"));
        // This lookup minds case, unlike languageDisplayName, which knows EN_US; en_us therefore
        // comes back untouched.
        QCOMPARE(template_rows::languageLabel(QStringLiteral("en_us")), QStringLiteral("en_us"));
        QCOMPARE(template_rows::languageLabel(QStringLiteral("en_US")), QStringLiteral("English (US)"));
        QCOMPARE(template_rows::languages().size(), 14);
    }

    // The local backend's templates: every channel listed, a taken name refused, a sync that
    // approves the template in review, a removal refused.
    void localBackendTemplates()
    {
        MessagingRig m;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(m.rig.env(), {QStringLiteral("api")}));
        MessageTemplateClient client(m.rig.core().http(), m.rig.clock());
        const auto whatsapp = await(client.listTemplates(QStringLiteral("WHATSAPP"), QStringLiteral("meta")));
        QCOMPARE(whatsapp.value->size(), 6);
        QSet<MessageTemplateStatus> statuses;
        for (const MessageTemplate& t : *whatsapp.value) statuses.insert(t.status);
        // Six templates and six different statuses, so no status appears twice in the backend's
        // WhatsApp list.
        QCOMPARE(statuses.size(), 6);
        QCOMPARE(await(client.listTemplates(QStringLiteral("SMS"), QStringLiteral("tyro"))).value->size(), 4);
        const auto taken = await(client.createEmailTemplate(QStringLiteral("welcome_mail"), QStringLiteral("en"),
                                                            {QStringLiteral("S"), QStringLiteral("B"), {}}));
        QCOMPARE(taken.message, QStringLiteral("A template with this name exists."));
        const auto synced = await(client.syncTemplates());
        QCOMPARE(synced.value->value().summaryMessage(), QStringLiteral("1 updated from WhatsApp"));
        // The call carries false: a refused removal is a value, not a failed reply. The next line
        // shows another template removed in the same way.
        QVERIFY(!*await(client.deleteTemplate(QStringLiteral("wa-auth"))).value);
        QVERIFY(*await(client.deleteTemplate(QStringLiteral("sms-empty"))).value);
        const auto edited = await(client.updateSmsTemplate(QStringLiteral("sms-draft"),
                                                           {QStringLiteral("Order {{1}} confirmed."), QStringLiteral("1107"), QString(), {QStringLiteral("1")}}));
        // The update's answer carries the record as saved, so the new ID is read from it without
        // listing again.
        QCOMPARE(edited.value->value().dltTemplateId(), QStringLiteral("1107"));
    }
};

MORVANE_TEST(TemplateRecordsTest)
#include "template_records_tests.moc"
