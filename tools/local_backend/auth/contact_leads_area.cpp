// The contact form's lead endpoint: a lead needs a kind and a payload with an e-mail address.
// Leads are counted, not kept.

#include "backend_area.h"

#include <QTextStream>

#include <string>

namespace {

using Json = BackendArea::Json;

// Holds one number per backend, so lead ids start again at "lead-1" with a fresh backend.
struct ContactLeadCount {
    explicit ContactLeadCount(LocalBackend&) {}
    int received = 0;
};

void buildContactLeadsArea(BackendArea& area)
{
    area.post("/lead/submit", [](const BackendArea::Call& call) {
        const Json body = call.body();
        // An absent or unparsable body arrives as null and fails the is_object() test. The key
        // checks must come before body["kind"], because indexing a const object with a missing key
        // is undefined.
        if (!body.is_object() || !body.contains("kind") || !body["kind"].is_string())
            return BackendArea::json(Json{{"message", "A lead needs a kind."}}, 422);
        const auto payload = body.find("payload");
        if (payload == body.end() || !payload->is_object() || !payload->contains("email") || !(*payload)["email"].is_string()
            || (*payload)["email"].get<std::string>().find('@') == std::string::npos) {
            return BackendArea::json(Json{{"message", "Please enter a valid email"}}, 422);
        }
        // Taken by reference so that the increment stays in the store; the first lead becomes
        // "lead-1".
        int& received = call.backend.store<ContactLeadCount>().received;
        ++received;
        // The field count covers the payload's top-level keys, the e-mail included.
        QTextStream(stdout) << "[local_backend] lead " << received << " received: "
                            << QString::fromStdString(body["kind"].get<std::string>()) << " with " << payload->size() << " fields\n";
        return BackendArea::json(Json{{"status", "success"}, {"data", Json{{"id", "lead-" + std::to_string(received)}}}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(contact_leads, 30, buildContactLeadsArea)
