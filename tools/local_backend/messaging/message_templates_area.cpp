// Message templates of the four channels to try the template pages by hand: WhatsApp templates
// in all six review states (an approved one with a header, a footer and three buttons, a
// rejected one with its reason, one with an image header, one in "en_US", one for
// authentication), e-mail, SMS and voice templates with their content, create, update and
// delete for each (a name already taken is refused with a message, and one WhatsApp template
// cannot be removed), and a sync that approves the WhatsApp template waiting for review.

#include "backend_area.h"

#include <vector>

namespace {

using TemplatesJson = BackendArea::Json;

// One backend's template records, kept in memory as the JSON the client receives.
// LocalBackend::store() builds it from the backend on first use, so the constructor must keep
// taking a LocalBackend&. It must not ask for store<TemplateStore>() itself, because the new store
// is registered only after construction and the call would recurse.
struct TemplateStore {
    std::vector<TemplatesJson> items;
    // Number for the next created id. It only goes up, so deleting "tpl-new-1" does not free that
    // id for a later template.
    int next = 1;

    explicit TemplateStore(LocalBackend& backend)
    {
        // Read once, when the store is made. A clock set with setNow() after the first template
        // request no longer moves the seeded dates.
        const std::string at = backend.now().addDays(-3).toString(Qt::ISODate).toStdString();
        // Appends one record, so the seeds are listed in the order of the calls below. A call that
        // leaves out the last two arguments gets language "en" and a null category, as the e-mail,
        // SMS and voice seeds do.
        auto add = [&](const char* id, const char* channel, const char* vendor, const char* name, const char* status,
                       TemplatesJson content, const char* language = "en", TemplatesJson category = nullptr) {
            items.push_back(TemplatesJson{{"id", id}, {"channel", channel}, {"vendor", vendor}, {"templateName", name},
                                          {"category", category}, {"language", language}, {"status", status},
                                          {"content", content}, {"variables", TemplatesJson::array()}, {"createdAt", at}});
        };
        const TemplatesJson body = {{"type", "BODY"}, {"text", "Hi {{1}}, your order {{2}} is on its way."},
                                    {"example", {{"body_text", {{"Ana", "A-1042"}}}}}};
        add("wa-approved", "WHATSAPP", "meta", "order_update", "APPROVED",
            {{"components",
              {{{"type", "HEADER"}, {"format", "TEXT"}, {"text", "Order news"}},
               body,
               {{"type", "FOOTER"}, {"text", "Reply STOP to opt out"}},
               {{"type", "BUTTONS"},
                {"buttons",
                 {{{"type", "QUICK_REPLY"}, {"text", "Thanks"}},
                  {{"type", "URL"}, {"text", "Track"}, {"url", "https://shop.example/track/{{1}}"}, {"example", {"A-1042"}}},
                  {{"type", "PHONE_NUMBER"}, {"text", "Call us"}, {"phone_number", "+4930555010"}}}}}}}},
            "en", "UTILITY");
        // back() is the record just added, so this line must stay directly behind its add(). The
        // two names match {{1}} and {{2}} in the body text.
        items.back()["variables"] = {"1", "2"};
        add("wa-pending", "WHATSAPP", "meta", "spring_sale", "PENDING_APPROVAL",
            {{"components", {{{"type", "BODY"}, {"text", "Our spring sale starts today."}}}}}, "en", "MARKETING");
        add("wa-rejected", "WHATSAPP", "meta", "win_back", "REJECTED",
            {{"components", {{{"type", "BODY"}, {"text", "We miss you!"}}}}}, "en", "MARKETING");
        // Also relies on back(): a record added in between would get the reason instead of
        // "wa-rejected".
        items.back()["rejectionReason"] = "The message looks like promotional content in a utility template.";
        // The header has a format but no "text", unlike the one of "wa-approved".
        add("wa-image", "WHATSAPP", "meta", "new_collection", "PAUSED",
            {{"components", {{{"type", "HEADER"}, {"format", "IMAGE"}}, {{"type", "BODY"}, {"text", "See what is new."}}}}}, "en",
            "MARKETING");
        add("wa-us", "WHATSAPP", "meta", "appointment_reminder", "DRAFT",
            {{"components", {{{"type", "BODY"}, {"text", "See you tomorrow at {{1}}."}}}}}, "en_US", "UTILITY");
        // The delete route refuses exactly this id, so renaming the record here alone would make
        // it deletable.
        add("wa-auth", "WHATSAPP", "meta", "login_code", "FAILED",
            {{"components", {{{"type", "BODY"}, {"text", "{{1}} is your code."}}}}}, "en", "AUTHENTICATION");
        add("em-approved", "EMAIL", "ses", "welcome_mail", "APPROVED",
            {{"subject", "Welcome to the studio, we are so glad you found us here!!!"}, {"body", "Hi {{1}},\nwelcome aboard."}});
        add("em-pending", "EMAIL", "ses", "invoice_mail", "PENDING_APPROVAL", {{"subject", "Your invoice {{1}}"}, {"body", "Attached."}});
        add("em-draft", "EMAIL", "ses", "order_followup", "DRAFT", {{"subject", "How was your order?"}, {"body", "Tell us."}});
        // The content has no "subject" key at all, which differs from an empty subject.
        add("em-nosubject", "EMAIL", "ses", "plain_note", "APPROVED", {{"body", "Just a note."}}, "hi");
        add("sms-draft", "SMS", "tyro", "order_confirmation", "DRAFT", {{"text", "Order {{1}} confirmed."}});
        add("sms-approved", "SMS", "tyro", "delivery_otp", "APPROVED",
            {{"text", "{{1}} is your delivery code."}, {"dltTemplateId", "1107161234567890"}, {"principleEntityId", "1101123456789"}});
        add("sms-pending", "SMS", "tyro", "payment_due", "PENDING_APPROVAL", {{"text", "Payment of {{1}} is due."}});
        add("sms-empty", "SMS", "tyro", "blank_sms", "DRAFT", {{"text", ""}}, "ta");
        add("vo-approved", "VOICE", "bolna", "feedback_call", "APPROVED",
            {{"persona", "Mia from the studio, calling about a recent visit"}, {"questionnaire", {"How was your visit?", "Would you come again?"}},
             {"callerInputsDefaults", TemplatesJson::object()}, {"language", "en"}});
        add("vo-questions", "VOICE", "bolna", "survey_call", "APPROVED",
            {{"persona", ""}, {"questionnaire", {"Which day suits you best?"}}, {"callerInputsDefaults", TemplatesJson::object()}, {"language", "en"}});
        // Empty content object: persona, questionnaire and the other voice keys are all absent,
        // where "vo-questions" has an empty persona.
        add("vo-empty", "VOICE", "bolna", "empty_call", "DRAFT", TemplatesJson::object());
        add("vo-defaults", "VOICE", "bolna", "booking_call", "APPROVED",
            {{"persona", "Leo, the booking assistant"}, {"questionnaire", {"When would you like to come?"}},
             {"callerInputsDefaults", {{"studio", "Berlin Mitte"}, {"hours", "9 to 18"}}}, {"language", "en"}});
    }

    // Returns the first record with this id, or null. The pointer goes into the vector, so it must
    // not be used after an insert or erase on items.
    TemplatesJson* find(const QString& id)
    {
        for (TemplatesJson& t : items)
            if (t.value("id", "") == id.toStdString()) return &t;
        return nullptr;
    }
};

void buildMessageTemplates(BackendArea& area)
{
    area.get(QStringLiteral("/messaging/templates"), [](const BackendArea::Call& call) {
        // Upper-cased to match the stored spelling: "email" becomes "EMAIL" and finds the four
        // e-mail seeds. An empty channel lists everything, an unknown one gives an empty list and
        // no error.
        const std::string channel = call.query(QStringLiteral("channel")).toUpper().toStdString();
        TemplatesJson items = TemplatesJson::array();
        for (const TemplatesJson& t : call.backend.store<TemplateStore>().items)
            if (channel.empty() || t.value("channel", "") == channel) items.push_back(t);
        return BackendArea::ok(TemplatesJson{{"items", items}});
    });
    area.post(QStringLiteral("/messaging/templates"), [](const BackendArea::Call& call) {
        TemplateStore& store = call.backend.store<TemplateStore>();
        const TemplatesJson body = call.body();
        // The object test comes first because value(), used below, throws on JSON that is not an
        // object.
        if (!body.is_object() || !body.contains("templateName")) return BackendArea::error(400, QStringLiteral("A template needs a name."));
        for (const TemplatesJson& t : store.items) {
            // A name is taken only within its channel and in the same letter case: "order_update"
            // is refused for WHATSAPP but free for EMAIL.
            if (t.value("channel", "") == body.value("channel", "") && t.value("templateName", "") == body.value("templateName", ""))
                return BackendArea::json(TemplatesJson{{"message", "A template with this name exists."}}, 400);
        }
        // Starts from the whole body, so the client's other fields are kept as sent. The id,
        // status and creation time are set afterwards and replace any the client sent.
        TemplatesJson made = body;
        made["id"] = "tpl-new-" + std::to_string(store.next++);
        // Only WhatsApp templates wait for review, until the sync route approves them. The others
        // can be used at once.
        made["status"] = body.value("channel", "") == "WHATSAPP" ? "PENDING_APPROVAL" : "APPROVED";
        made["createdAt"] = call.backend.now().toString(Qt::ISODate).toStdString();
        // New templates go to the front, so they are listed before the seeds.
        store.items.insert(store.items.begin(), made);
        return BackendArea::ok(made, 201);
    });
    area.post(QStringLiteral("/messaging/templates/sync"), [](const BackendArea::Call& call) {
        int updated = 0;
        // Changes the stored records through the reference, so a repeated sync finds nothing left:
        // on a fresh store the first reports 1 updated, the next 0.
        for (TemplatesJson& t : call.backend.store<TemplateStore>().items) {
            if (t.value("channel", "") == "WHATSAPP" && t.value("status", "") == "PENDING_APPROVAL") {
                t["status"] = "APPROVED";
                ++updated;
            }
        }
        // Only "updated" is counted. The 6 is fixed at the number of seeded WhatsApp templates and
        // does not follow creates or deletes.
        return BackendArea::ok(TemplatesJson{{"examined", 6}, {"updated", updated}, {"imported", 0}, {"removed", 0}, {"skipped", 0}});
    });
    area.put(QStringLiteral("/messaging/templates/{id}"), [](const BackendArea::Call& call) {
        // The id is looked up before the body is checked, so an unknown id is answered as not
        // found even with an unusable body.
        TemplatesJson* t = call.backend.store<TemplateStore>().find(call.param(QStringLiteral("id")));
        if (!t) return BackendArea::notFound(QStringLiteral("Template"));
        const TemplatesJson body = call.body();
        if (!body.is_object()) return BackendArea::error(400, QStringLiteral("An update needs a body."));
        // Other keys, such as "templateName" or "channel", are ignored without an error. Each
        // value is replaced whole, not merged: sending content {"text": "x"} for "sms-approved"
        // drops its "dltTemplateId".
        for (const char* key : {"content", "variables", "category"})
            if (body.contains(key)) (*t)[key] = body[key];
        // A WhatsApp edit goes back to review.
        if (t->value("channel", "") == "WHATSAPP") (*t)["status"] = "PENDING_APPROVAL";
        return BackendArea::ok(*t);
    });
    area.del(QStringLiteral("/messaging/templates/{id}"), [](const BackendArea::Call& call) {
        const QString id = call.param(QStringLiteral("id"));
        // Answered before the store is touched, so the record stays. This reply and the success
        // below are made without a status code of their own, so the client tells them apart by the
        // "status" field.
        if (id == QLatin1String("wa-auth")) return BackendArea::json(TemplatesJson{{"status", "error"}});
        auto& items = call.backend.store<TemplateStore>().items;
        // The size before the erase shows whether a record was removed. If it is unchanged, the id
        // was unknown, which is also the answer to deleting the same template twice.
        const auto before = items.size();
        std::erase_if(items, [&](const TemplatesJson& t) { return t.value("id", "") == id.toStdString(); });
        if (items.size() == before) return BackendArea::notFound(QStringLiteral("Template"));
        return BackendArea::json(TemplatesJson{{"status", "success"}});
    });
}

} // namespace

// buildMessageTemplates is local to this file, so its routes reach the backend only through this
// line.
LOCAL_BACKEND_AREA(message_templates, 51, buildMessageTemplates)
