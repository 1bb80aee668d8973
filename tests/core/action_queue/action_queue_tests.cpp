// The action queue records: strict scalars, lenient containers, writers as exact text, the
// derived values the queue card relies on, and copyWith's kept / cleared / replaced fields.

#include "models/widget_action_queue.h"
#include "support/json_literal.h"
#include "support/test_main.h"
#include "utils/contact_validation.h"

#include <QTest>
#include <QTimeZone>

namespace {

// The reading time of an item without its own.
const QDateTime kReadAt(QDate(2026, 3, 4), QTime(9, 15, 2, 123), QTimeZone::utc());

// Items read this way share one reading time, so a missing timestamp gives the same value in each
// test.
ActionItem actionItem(const char* text) { return ActionItem::fromJson(J(text), kReadAt); }

// Lets a QString column express an optional: a null string means none, while "" stays a present,
// empty text. Rows must therefore write QString() and not "" when they mean none.
std::optional<QString> optText(const QString& text) { return text.isNull() ? std::nullopt : std::optional<QString>(text); }

} // namespace

// Mostly table tests that read a record from JSON, write it back and compare the text. The rule
// they pin down is that a container of the wrong kind is read as missing, while a scalar of the
// wrong type throws. The later tables check values worked out from an item and two validators for
// phone and e-mail.
class ActionQueueTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Columns are the input, whether the queue has anything to show, and the exact text written
    // back.
    void queueReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("renderable");
        QTest::addColumn<QString>("written");
        // Text in place of the items and null in place of the operators both become empty lists,
        // and a missing synthesis is written as "".
        QTest::newRow("text items, null operators") << R"({"items":"x","bulkOperators":null})" << false
                                                    << R"({"items":[],"bulkOperators":[],"synthesisOnEmpty":""})";
        QTest::newRow("synthesis only") << R"({"items":"x","synthesisOnEmpty":"All clear"})" << true
                                        << R"({"items":[],"bulkOperators":[],"synthesisOnEmpty":"All clear"})";
        // A suppression alone is enough to be shown. Its missing rejectedAt becomes "" and its
        // message gets the default sentence.
        QTest::newRow("suppression with defaults") << R"({"suppressed":{"pendingActionId":"p1"}})" << true
                                                   << R"({"items":[],"bulkOperators":[],"synthesisOnEmpty":"","suppressed":{"pendingActionId":"p1","rejectedAt":"","message":"You passed on this one."}})";
        // A suppression that is not a map is dropped, and the writer then leaves the key out
        // entirely.
        QTest::newRow("suppressed not a map") << R"({"suppressed":"p1"})" << false
                                              << R"({"items":[],"bulkOperators":[],"synthesisOnEmpty":""})";
        // The 3 is skipped and the count 2.9 is cut to 2. An operator without items does not make
        // the queue renderable.
        QTest::newRow("non-map operators skipped") << R"({"bulkOperators":[3,{"id":"b","label":"Send all","count":2.9,"appliesTo":"all"}]})" << false
                                                   << R"({"items":[],"bulkOperators":[{"id":"b","label":"Send all","count":2,"appliesTo":"all"}],"synthesisOnEmpty":""})";
    }
    void queueReading()
    {
        QFETCH(QString, json);
        QFETCH(bool, renderable);
        QFETCH(QString, written);
        const ActionQueue queue = ActionQueue::fromJson(J(json.toUtf8().constData()), kReadAt);
        QCOMPARE(queue.hasRenderableContent(), renderable);
        // Compared as text, so the order of the keys is part of what is tested.
        QCOMPARE(dumped(queue.toJson()), written);
    }

    // Only the exact text "all" selects the wide scope. Anything else, a missing value or "ALL"
    // included, falls back to the narrower one, so a misspelt scope does not widen a bulk action.
    void bulkScope_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("described");
        QTest::newRow("sufficient-context") << R"({"appliesTo":"sufficient-context"})" << "sufficient-context" << "BulkOperatorScope.sufficientContext";
        QTest::newRow("missing") << R"({})" << "sufficient-context" << "BulkOperatorScope.sufficientContext";
        QTest::newRow("capitals") << R"({"appliesTo":"SUFFICIENT-CONTEXT"})" << "sufficient-context" << "BulkOperatorScope.sufficientContext";
        QTest::newRow("ALL is not all") << R"({"appliesTo":"ALL"})" << "sufficient-context" << "BulkOperatorScope.sufficientContext";
        QTest::newRow("all") << R"({"appliesTo":"all"})" << "all" << "BulkOperatorScope.all";
    }
    void bulkScope()
    {
        QFETCH(QString, json);
        QFETCH(QString, written);
        QFETCH(QString, described);
        const BulkOperator op = BulkOperator::fromJson(J(json.toUtf8().constData()));
        // wire() is the form used in JSON and toString() the descriptive one; they differ, so both
        // are checked.
        QCOMPARE(op.appliesTo.wire(), written);
        QCOMPARE(op.appliesTo.toString(), described);
    }

    // Both spellings of cold start are read, but only "coldStart" is written. Matching is exact:
    // "Insufficient" with a capital is unlisted and becomes "sufficient".
    void contextStatus_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("written");
        QTest::newRow("cold-start") << "cold-start" << "coldStart";
        QTest::newRow("coldStart") << "coldStart" << "coldStart";
        QTest::newRow("insufficient") << "insufficient" << "insufficient";
        QTest::newRow("unlisted") << "Insufficient" << "sufficient";
        QTest::newRow("missing") << QString() << "sufficient";
    }
    void contextStatus()
    {
        QFETCH(QString, wire);
        QFETCH(QString, written);
        Json obj = Json::object();
        // A null wire leaves the key out, which is a different case from sending an empty text.
        if (!wire.isNull()) obj["contextStatus"] = wire.toStdString();
        const ActionItem item = ActionItem::fromJson(obj, kReadAt);
        QCOMPARE(item.contextStatus.wire(), written);
        // The same value is checked on the record and again in the written JSON.
        QCOMPARE(json::toQt(item.toJson()["contextStatus"].get<std::string>()), written);
    }

    // One malformed scalar fails the whole queue, however deep it sits.
    void formatErrors_data()
    {
        // Each row is well-formed JSON with one scalar of the wrong type, placed in an item, an
        // operator, a suggestion, an option, a hint or the queue itself. Texts such as "3" or
        // "true" are not converted to the number or bool they spell.
        QTest::addColumn<QString>("json");
        QTest::newRow("source a number") << R"({"items":[{"source":1}]})";
        QTest::newRow("rung as text") << R"({"items":[{"rung":"2"}]})";
        QTest::newRow("dispatch as text") << R"({"items":[{"callDispatchAvailable":"true"}]})";
        QTest::newRow("phase a number") << R"({"items":[{"phase":1}]})";
        QTest::newRow("contextStatus a bool") << R"({"items":[{"contextStatus":true}]})";
        QTest::newRow("count as text") << R"({"bulkOperators":[{"count":"3"}]})";
        QTest::newRow("appliesTo a number") << R"({"bulkOperators":[{"appliesTo":1}]})";
        QTest::newRow("suggestion email a number") << R"({"items":[{"recipientSuggestions":[{"email":5}]}]})";
        QTest::newRow("option label a map") << R"({"items":[{"options":[{"label":{}}]}]})";
        // A list fails here though a text in place of "items" does not: synthesisOnEmpty is a
        // scalar, and scalars are the strict part.
        QTest::newRow("synthesis a list") << R"({"synthesisOnEmpty":[]})";
        // Null is accepted for a scalar, so the channel passes and the number in connectRoute is
        // what throws.
        QTest::newRow("hint channel null is fine, route a number") << R"({"items":[{"connectHint":{"channel":null,"connectRoute":2}}]})";
    }
    void formatErrors()
    {
        QFETCH(QString, json);
        // Parsed outside the macro, so the expected exception can only come from reading the
        // queue.
        const Json obj = J(json.toUtf8().constData());
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ActionQueue::fromJson(obj, kReadAt));
    }

    void itemDefaultsAndKeptValues_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // the written item from "contextStatus" on, without the timestamp
        // Shows what is written even for an empty item: a status, a Send action and the dispatch
        // flag. Context, draft and the other optional fields are left out when they were not
        // given.
        QTest::newRow("bare") << R"({})" << R"({"contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"send"},"callDispatchAvailable":false})";
        QTest::newRow("label only") << R"({"primaryAction":{"label":"Call"}})" << R"({"contextStatus":"sufficient","primaryAction":{"label":"Call","kind":"send"},"callDispatchAvailable":false})";
        // Unlisted texts for phase and missingInfo are dropped without an error, and an action
        // that is not a map becomes the default one.
        QTest::newRow("odd phase and missingInfo") << R"({"phase":"sent","missingInfo":"address","primaryAction":"x"})"
                                                   << R"({"contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"send"},"callDispatchAvailable":false})";
        // missingInfo is lenient about its type: the 7 is ignored, while a number in phase fails
        // the whole queue.
        QTest::newRow("missingInfo of another kind") << R"({"missingInfo":7,"phase":"options"})"
                                                     << R"({"contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"send"},"phase":"options","callDispatchAvailable":false})";
        // At most three suggestions are kept, the first ones in order. The missing source and
        // confidence are written as "" and "low".
        QTest::newRow("five suggestions keep three") << R"({"recipientSuggestions":[{"label":"a"},{"label":"b"},{"label":"c"},{"label":"d"},{"label":"e"}]})"
                                                     << R"({"contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"send"},"callDispatchAvailable":false,"recipientSuggestions":[{"source":"","label":"a","confidence":"low"},{"source":"","label":"b","confidence":"low"},{"source":"","label":"c","confidence":"low"}]})";
        // Entries that are not maps are removed before the limit is applied. Cutting to three
        // first would leave 1, a and b, and so only two suggestions.
        QTest::newRow("number skipped before counting") << R"({"recipientSuggestions":[1,{"label":"a"},{"label":"b"},{"label":"c"},{"label":"d"}]})"
                                                        << R"({"contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"send"},"callDispatchAvailable":false,"recipientSuggestions":[{"source":"","label":"a","confidence":"low"},{"source":"","label":"b","confidence":"low"},{"source":"","label":"c","confidence":"low"}]})";
        QTest::newRow("suggestions not a list") << R"({"recipientSuggestions":{"label":"a"},"options":"email"})"
                                                << R"({"contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"send"},"callDispatchAvailable":false})";
        // An empty options list is kept and written as [], unlike a missing one, which is left
        // out. The rung 2.8 is cut to 2.
        QTest::newRow("empty options stay a list") << R"({"options":[],"rung":2.8})"
                                                   << R"({"contextStatus":"sufficient","primaryAction":{"label":"Send","kind":"send"},"rung":2,"options":[],"callDispatchAvailable":false})";
    }
    void itemDefaultsAndKeptValues()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        Json written = ActionItem::fromJson(J(json.toUtf8().constData()), kReadAt).toJson();
        // id, source and sourceTimestamp play no part in what the rows vary, so they are removed
        // to keep the expected texts short.
        for (const char* key : {"id", "source", "sourceTimestamp"}) written.erase(key);
        QCOMPARE(dumped(written), expected);
    }

    // Every field set: the writer's key order, the payload copied as it came.
    void fullItemWriter()
    {
        // The text is both the input and the expected output, so its keys must stand in the
        // writer's order and its timestamp in the written form, UTC with milliseconds. A field
        // added to the writer needs its place here.
        const char* text = R"({"id":"pa_1","source":"Asha","sourceTimestamp":"2026-05-01T08:30:15.250Z","context":"Asked for a quote","draft":"Hi Asha","contextStatus":"insufficient","primaryAction":{"label":"Call","kind":"call"},"payload":{"vip":true,"messageMode":"template-required","z":[1]},"phase":"drafted","rung":3,"situation":"follow_up","options":[{"channel":"email","artifactKind":"email","label":"E-mail"},{"channel":"voice","artifactKind":"call","label":"Call"}],"connectHint":{"channel":"whatsapp","connectRoute":"/settings/whatsapp"},"chosenChannel":"voice","draftSubject":"Quote","recipientName":"Asha","recipientEmail":"asha@example.com","recipientPhone":"+919876543210","callDispatchAvailable":true,"recipientContactId":"c9","missingInfo":"phone","recipientSuggestions":[{"source":"crm","label":"Asha K","confidence":"high","email":"a@b.co","phone":"98765"}]})";
        const ActionItem item = actionItem(text);
        // The text is plain ASCII, so reading it as Latin-1 changes nothing.
        QCOMPARE(dumped(item.toJson()), QString::fromLatin1(text));
        QVERIFY(item.isVip());
        QCOMPARE(item.messageMode(), std::optional<QString>(QStringLiteral("template-required")));
        // chosenChannel is "voice", which picks the second option and not simply the first.
        QCOMPARE(item.chosenOption()->label, QStringLiteral("Call"));
    }

    void payloadDerived_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("vip");
        QTest::addColumn<QString>("mode"); // null: none
        QTest::newRow("no payload") << R"({})" << false << QString();
        // Only a real true makes an item VIP; the text "true" does not. A null mode is the same as
        // none.
        QTest::newRow("vip as text") << R"({"payload":{"vip":"true","messageMode":null}})" << false << QString();
        QTest::newRow("vip false, mode") << R"({"payload":{"vip":false,"messageMode":"free"}})" << false << "free";
        // A list is not searched for a map inside it, so the vip flag it holds has no effect.
        QTest::newRow("payload not a map") << R"({"payload":[{"vip":true}]})" << false << QString();
    }
    void payloadDerived()
    {
        QFETCH(QString, json);
        QFETCH(bool, vip);
        QFETCH(QString, mode);
        const ActionItem item = actionItem(json.toUtf8().constData());
        QCOMPARE(item.isVip(), vip);
        QCOMPARE(item.messageMode(), optText(mode));
    }

    void messageModeOfAnotherKindFails()
    {
        // Reading the item succeeds although the mode is a number. The payload is carried as it
        // came, and the type is checked only when messageMode() is called, so callers of that
        // method have to expect the exception.
        const ActionItem item = actionItem(R"({"payload":{"messageMode":3}})");
        QVERIFY_THROWS_EXCEPTION(json::TypeError, item.messageMode());
    }

    void chosenOption_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label"); // null: none
        QTest::newRow("no options, a channel") << R"({"chosenChannel":"email"})" << QString();
        QTest::newRow("no channel") << R"({"options":[{"channel":"email","label":"E"}]})" << QString();
        // Two options share the channel "email"; the earlier one, E1, is returned.
        QTest::newRow("first match wins") << R"({"chosenChannel":"email","options":[{"channel":"voice","label":"V"},{"channel":"email","label":"E1"},{"channel":"email","label":"E2"}]})" << "E1";
        // "Email" does not match "email", so nothing is chosen, and no other option is offered in
        // its place.
        QTest::newRow("exact comparison") << R"({"chosenChannel":"Email","options":[{"channel":"email","label":"E"}]})" << QString();
    }
    void chosenOption()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        const std::optional<ActionOption> option = actionItem(json.toUtf8().constData()).chosenOption();
        // Only the label is compared, turned into an optional so that "no option" can be told from
        // an option with an empty label.
        QCOMPARE(option ? std::optional<QString>(option->label) : std::nullopt, optText(label));
    }

    // What the card should still ask for. The value is worked out for the drafted phase from the
    // chosen channel and the recipient's details, unless the server has already named something.
    void effectiveMissingInfo_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("missing"); // null: none
        QTest::newRow("voice, ten digits with a space") << R"({"phase":"drafted","chosenChannel":"voice","recipientPhone":"98765 43210"})" << QString();
        // Voice needs a number that can be dialled, so 98765 counts as a missing phone. WhatsApp,
        // further down, accepts the same five digits and asks only when the phone is empty or
        // absent.
        QTest::newRow("voice, five digits") << R"({"phase":"drafted","chosenChannel":"voice","recipientPhone":"98765"})" << "phone";
        QTest::newRow("voice, no phone") << R"({"phase":"drafted","chosenChannel":"voice"})" << "phone";
        QTest::newRow("whatsapp, five digits") << R"({"phase":"drafted","chosenChannel":"whatsapp","recipientPhone":"98765"})" << QString();
        QTest::newRow("whatsapp, empty phone") << R"({"phase":"drafted","chosenChannel":"whatsapp","recipientPhone":""})" << "phone";
        QTest::newRow("email, none") << R"({"phase":"drafted","chosenChannel":"email"})" << "email";
        QTest::newRow("email, present") << R"({"phase":"drafted","chosenChannel":"email","recipientEmail":"a@b.co"})" << QString();
        // The server's missingInfo is kept even though an address is present; the local check does
        // not overrule it.
        QTest::newRow("server email wins") << R"({"phase":"drafted","chosenChannel":"email","recipientEmail":"a@b.co","missingInfo":"email"})" << "email";
        // There is no phone here either, but in the options phase nothing is reported yet.
        QTest::newRow("options phase says nothing") << R"({"phase":"options","chosenChannel":"voice"})" << QString();
        QTest::newRow("other channel says nothing") << R"({"phase":"drafted","chosenChannel":"sms"})" << QString();
    }
    void effectiveMissingInfo()
    {
        QFETCH(QString, json);
        QFETCH(QString, missing);
        QCOMPARE(actionItem(json.toUtf8().constData()).effectiveMissingInfo(), optText(missing));
    }

    void copyWith_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("expected"); // the written fields after "primaryAction"
        // The stored suggestions are an empty list and not none, and the copy must keep that
        // difference and write [].
        QTest::newRow("nothing given keeps all") << 0 << R"({"phase":"drafted","chosenChannel":"email","recipientContactId":"c1","missingInfo":"phone","recipientSuggestions":[]})";
        // Contact id, missing info and suggestions can be cleared; they disappear from the written
        // text while phase and channel stay.
        QTest::newRow("none clears the tri-state fields") << 1 << R"({"phase":"drafted","chosenChannel":"email"})";
        // An empty value for phase means "not given", so the copy stays "drafted". Phase cannot be
        // cleared this way, unlike the three fields of the row above.
        QTest::newRow("none keeps phase, value replaces") << 2 << R"({"phase":"drafted","chosenChannel":"voice","recipientPhone":"+4412345678901","recipientContactId":"c2","missingInfo":"email","recipientSuggestions":[{"source":"s","label":"l","confidence":"low"}]})";
    }
    void copyWith()
    {
        QFETCH(int, variant);
        QFETCH(QString, expected);
        const ActionItem item = actionItem(R"({"id":"a","source":"Asha","context":"c","contextStatus":"coldStart","phase":"drafted","chosenChannel":"email","recipientContactId":"c1","missingInfo":"phone","recipientSuggestions":[]})");
        ActionItemChanges changes;
        if (variant == 1) {
            // Giving an empty optional is itself a change and clears the field. Leaving the member
            // untouched, as variant 0 does, keeps the old value.
            changes.missingInfo = std::optional<QString>();
            changes.recipientContactId = std::optional<QString>();
            changes.recipientSuggestions = std::optional<QList<RecipientSuggestion>>();
        } else if (variant == 2) {
            changes.phase = std::nullopt;
            changes.chosenChannel = QStringLiteral("voice");
            changes.recipientPhone = QStringLiteral("+4412345678901");
            changes.recipientContactId = std::optional<QString>(QStringLiteral("c2"));
            changes.missingInfo = std::optional<QString>(QStringLiteral("email"));
            // Confidence is not set, so the "low" in the expected text is the record's own
            // default.
            RecipientSuggestion s;
            s.source = QStringLiteral("s");
            s.label = QStringLiteral("l");
            changes.recipientSuggestions = std::optional<QList<RecipientSuggestion>>(QList<RecipientSuggestion>{s});
        }
        const ActionItem copy = item.copyWith(changes);
        // The time must come from the original item; copying does not stamp a new one.
        QCOMPARE(copy.sourceTimestamp, item.sourceTimestamp);
        Json written = copy.toJson();
        // Both are checked here because the loop below erases them from the text that is compared.
        QCOMPARE(written["context"].get<std::string>(), std::string("c"));
        QCOMPARE(written["contextStatus"].get<std::string>(), std::string("coldStart"));
        for (const char* key : {"id", "source", "sourceTimestamp", "context", "contextStatus", "primaryAction", "callDispatchAvailable"}) written.erase(key);
        QCOMPARE(dumped(written), expected);
    }

    // Written times are in UTC with three fraction digits, or six when the microseconds do not end
    // in 000. Hence .120000 is written .120 and .1234 becomes .123400.
    void timestamp_data()
    {
        QTest::addColumn<QString>("wire"); // null: the key is missing
        QTest::addColumn<QString>("written");
        QTest::newRow("10:00Z, no fraction") << "2026-06-01T10:00:00Z" << "2026-06-01T10:00:00.000Z";
        // 12:00:00.5 at +02:00 is 10:00:00.500 in UTC.
        QTest::newRow("offset to UTC") << "2026-06-01T12:00:00.5+02:00" << "2026-06-01T10:00:00.500Z";
        QTest::newRow("microseconds kept") << "2026-06-01T10:00:00.123456Z" << "2026-06-01T10:00:00.123456Z";
        // Cutting to milliseconds would give .999 and rounding would reach the next second; the
        // full fraction has to survive both reading and writing.
        QTest::newRow("not rounded up") << "2026-06-01T10:00:00.999999Z" << "2026-06-01T10:00:00.999999Z";
        QTest::newRow("zero microseconds dropped") << "2026-06-01T10:00:00.120000Z" << "2026-06-01T10:00:00.120Z";
        QTest::newRow("four digits") << "2026-06-01T10:00:00.1234Z" << "2026-06-01T10:00:00.123400Z";
        // An unreadable timestamp is not an error. Like a missing one, it takes the reading time,
        // 09:15:02.123.
        QTest::newRow("not a date") << "yesterday" << "2026-03-04T09:15:02.123Z";
        QTest::newRow("missing") << QString() << "2026-03-04T09:15:02.123Z";
    }
    void timestamp()
    {
        QFETCH(QString, wire);
        QFETCH(QString, written);
        Json obj = Json::object();
        if (!wire.isNull()) obj["sourceTimestamp"] = wire.toStdString();
        const ActionItem item = ActionItem::fromJson(obj, kReadAt);
        // The item holds its time as local time, even when the text or kReadAt was in UTC. The
        // writer converts back, so the expected texts do not depend on the machine's time zone.
        QCOMPARE(item.sourceTimestamp.timeSpec(), Qt::LocalTime);
        QCOMPARE(json::toQt(item.toJson()["sourceTimestamp"].get<std::string>()), written);
    }

    // Spaces, dashes, dots and brackets are ignored before the digits are judged; any letter
    // refuses the number.
    void dialablePhone_data()
    {
        QTest::addColumn<QString>("phone"); // null: none
        QTest::addColumn<bool>("dialable");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("ten digits from 9, spaced") << "98765 43210" << true;
        // A bare ten-digit number is also judged by its first digit: 5 is refused where 9 passes.
        QTest::newRow("ten digits from 5") << "5876543210" << false;
        QTest::newRow("+91 and ten, dashes") << "+91-98765-43210" << true;
        QTest::newRow("91 and ten") << "919876543210" << true;
        // Reads as 0 followed by ten digits. With this prefix the number passes although its ten
        // digits begin with 1.
        QTest::newRow("0 and ten, brackets") << "(0)1234567890" << true;
        // After a plus, fifteen digits pass, while sixteen are too many and nine too few.
        QTest::newRow("+ and fifteen") << "+123456789012345" << true;
        QTest::newRow("+ and sixteen") << "+1234567890123456" << false;
        QTest::newRow("+ and nine") << "+123456789" << false;
        QTest::newRow("five digits") << "98765" << false;
        QTest::newRow("letters") << "98765 4321x" << false;
        QTest::newRow("dots") << "98.765.432.10" << true;
    }
    void dialablePhone()
    {
        QFETCH(QString, phone);
        QFETCH(bool, dialable);
        // optText keeps the first two rows apart: no phone at all and an empty one are both
        // refused.
        QCOMPARE(isDialablePhone(optText(phone)), dialable);
    }

    // Surrounding spaces are ignored. There must be exactly one @ with something before it, and a
    // dot in the part after it; a dot in front, as in "a.sha@example", does not count.
    void recipientEmail_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("plain") << "asha@example.com" << true;
        QTest::newRow("padded") << "  asha@example.com " << true;
        QTest::newRow("no dot after @") << "asha@example" << false;
        QTest::newRow("dot only before @") << "a.sha@example" << false;
        QTest::newRow("two @") << "a@b@c.com" << false;
        QTest::newRow("nothing before @") << "@example.com" << false;
    }
    void recipientEmail()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(isValidRecipientEmail(email), valid);
    }
};

MORVANE_TEST(ActionQueueTests)
#include "action_queue_tests.moc"
