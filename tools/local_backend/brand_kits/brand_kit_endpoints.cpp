// The brand kits of the demo user, kept by each backend: two to start with (a default one with a
// logo, colours and a font, and a second one), or none during the onboarding walk until its brand
// kit step saves one (so the default kit answers 404 until then); the step's acknowledgement
// moves the walk on. A change clears a key given as null, a kit made the default takes the flag
// from the others, and a removal answers {"success": true} (404 for an unknown id).

#include "backend_area.h"
#include "onboarding/onboarding_walk.h"
#include "side_panel/document_store.h"

#include <QDebug>

#include <vector>

namespace {

using KitJson = BackendArea::Json;

// The stamp reads the backend's own clock and keeps milliseconds, so two changes within one second
// still get different texts.
std::string localKitStamp(const LocalBackend& backend) { return backend.now().toString(Qt::ISODateWithMs).toStdString(); }

// A handler gets this by reference from the backend's store, so what one call changes is there for
// the next.
struct BrandKitStore {
    std::vector<KitJson> kits;
    // Starts past the two seeded ids. Without seeded kits the first one created is still
    // local-brand-kit-3, and as a removal never lowers the number, no id is given twice.
    int nextNumber = 3;

    explicit BrandKitStore(LocalBackend& backend)
    {
        // Leaving the list empty also decides what the first saved kit becomes: creation fills in
        // a missing "isDefault" from kits.empty().
        if (local_onboarding::walkEnabled()) return;
        const std::string now = localKitStamp(backend);
        // This id may be empty, and then "fontFileIds" has to be an empty array rather than an
        // array holding one empty text.
        const std::string font = local_brand_files::fontFileId(backend);
        kits.push_back(KitJson{{"id", "local-brand-kit-1"}, {"userId", "local-user"}, {"name", "Main brand"}, {"isDefault", true},
                               {"logoFileId", local_brand_files::logoFileId(backend)},
                               {"fontFileIds", font.empty() ? KitJson::array() : KitJson::array({font})},
                               {"brandColors", KitJson{{"primary", "#1F2A44"}, {"secondary", "#F2E6D0"}, {"accent", "#FF6B57"}}},
                               {"bodyFont", "Inter"}, {"headingFont", "Inter"}, {"houseTone", "Warm, plain and direct."},
                               {"fontLicenseAttested", true}, {"designLanguage", "soft-clay"}, {"status", "ACTIVE"},
                               {"createdAt", now}, {"updatedAt", now}});
        // Logo, colours and fonts are left out here rather than set to null, so a reader of the
        // list has to cope with absent keys.
        kits.push_back(KitJson{{"id", "local-brand-kit-2"}, {"userId", "local-user"}, {"name", "Town hall series"}, {"isDefault", false},
                               {"legalFooter", "Paid for by the Diaz campaign."}, {"designLanguage", "flat-editorial"},
                               {"status", "ACTIVE"}, {"createdAt", now}, {"updatedAt", now}});
    }

    // A kit made the default takes the flag from every other kit.
    void keepOneDefault(const KitJson& kit)
    {
        // A kit without the flag changes nothing, so the store holds at most one default, not
        // exactly one: clearing the flag on the default kit leaves none.
        if (!kit.value("isDefault", false)) return;
        // Kits are matched by id and not by address, so the argument may be a copy not yet in the
        // list (creation) or an element of it (change).
        for (KitJson& other : kits)
            if (other.value("id", std::string()) != kit.value("id", std::string())) other["isDefault"] = false;
    }
};

// A body that is not an object becomes an empty one, so callers can use contains() and items()
// without a check. A creation then fails for want of a name, and a change only renews "updatedAt".
KitJson brandKitBody(const BackendArea::Call& call)
{
    KitJson body = call.body();
    return body.is_object() ? body : KitJson::object();
}

// Asks the older areas of the main API for the same request, and answers 404 itself when none of
// them has a reply.
loopback::Reply brandKitHandOn(const loopback::Request& request)
{
    if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), request)) return *older;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

// No value means the request is not one the kits answer, which the caller takes as the sign to
// hand it on; a refusal such as 404 is a value and ends the matter here.
std::optional<loopback::Reply> brandKitAnswer(const BackendArea::Call& call)
{
    const loopback::Request& request = call.request;
    BrandKitStore& store = call.backend.store<BrandKitStore>();
    std::vector<KitJson>& kits = store.kits;
    const QString id = call.param(QStringLiteral("id"));
    // Tells the two kit paths apart by whether the pattern had an id, not by whether the id is
    // empty.
    const bool one = call.params.contains(QStringLiteral("id"));
    const bool ack = request.path == QLatin1String("/onboarding/brand-kit/ack");
    // "default" stands in the id's place as a reserved word. A GET for any other id matches no
    // branch below and is handed on.
    if (request.method == QLatin1String("GET") && one && id == QLatin1String("default")) {
        for (const KitJson& kit : kits)
            if (kit.value("isDefault", false)) return BackendArea::ok(kit);
        return BackendArea::error(404, QStringLiteral("No default brand kit yet."));
    }
    // The acknowledgement path has no id either, so it has to be ruled out by name here and in the
    // creation below.
    if (request.method == QLatin1String("GET") && !one && !ack) {
        // Starting from an array makes an empty store answer [] and not null.
        KitJson list = KitJson::array();
        for (const KitJson& kit : kits) list.push_back(kit);
        return BackendArea::ok(list);
    }
    if (request.method == QLatin1String("POST") && !one && !ack) {
        KitJson kit = brandKitBody(call);
        // The name is checked before the number is taken, so a refused creation uses up no id.
        if (!kit.contains("name") || !kit["name"].is_string() || kit["name"].get<std::string>().empty())
            return BackendArea::error(400, QStringLiteral("A brand kit needs a name."));
        // From here on the server's own fields are written over whatever the body sent under the
        // same keys; other keys of the body are kept as they came.
        kit["id"] = "local-brand-kit-" + std::to_string(store.nextNumber++);
        kit["userId"] = "local-user";
        // The first kit is the default one.
        if (!kit.contains("isDefault")) kit["isDefault"] = kits.empty();
        kit["status"] = "ACTIVE";
        kit["createdAt"] = kit["updatedAt"] = localKitStamp(call.backend);
        // The new kit is not in the list yet, so this only clears the flag on the kits already
        // there.
        store.keepOneDefault(kit);
        kits.push_back(kit);
        qInfo().noquote() << "[local_backend] brand kit created" << QString::fromStdString(kit["id"].get<std::string>());
        return BackendArea::ok(kit, 201);
    }
    if (request.method == QLatin1String("PATCH") && one) {
        for (KitJson& kit : kits) {
            if (kit.value("id", std::string()) != id.toStdString()) continue;
            const KitJson changes = brandKitBody(call); // held: items() only refers to it
            for (const auto& [key, value] : changes.items()) {
                // Erasing a key the kit lacks does nothing. For example {"bodyFont": null, "name":
                // "Autumn"} drops the font and renames the kit, and leaves the rest alone.
                if (value.is_null()) kit.erase(key);
                else kit[key] = value;
            }
            // Stamped after the merge, so an "updatedAt" in the body does not last.
            kit["updatedAt"] = localKitStamp(call.backend);
            // The argument refers into the list being walked; that holds because the flags are
            // changed in place and the list is not resized.
            store.keepOneDefault(kit);
            qInfo().noquote() << "[local_backend] brand kit updated" << id;
            return BackendArea::ok(kit);
        }
        return BackendArea::error(404, QStringLiteral("No such brand kit."));
    }
    if (request.method == QLatin1String("DELETE") && one) {
        for (auto it = kits.begin(); it != kits.end(); ++it) {
            if (it->value("id", std::string()) != id.toStdString()) continue;
            // The erase invalidates the iterator, so the loop must not go on; the log line and the
            // answer use only the id and a constant.
            kits.erase(it);
            qInfo().noquote() << "[local_backend] brand kit removed" << id;
            return BackendArea::json(KitJson{{"success", true}});
        }
        return BackendArea::error(404, QStringLiteral("No such brand kit."));
    }
    if (request.method == QLatin1String("POST") && ack) {
        const KitJson body = brandKitBody(call);
        // The presence of a key is enough: {"skipped": false} passes too.
        if (!body.contains("skipped") && !body.contains("brandKitId"))
            return BackendArea::json(KitJson{{"message", "Say whether the brand kit was saved or skipped."}}, 400);
        KitJson data{{"submittedAt", localKitStamp(call.backend)}};
        if (body.contains("skipped")) data["skipped"] = body["skipped"];
        if (body.contains("brandKitId")) data["brandKitId"] = body["brandKitId"];
        // Moves the walk only after the body is accepted, so a refused acknowledgement leaves the
        // step open.
        local_onboarding::advancePast(QStringLiteral("brand-kit"));
        qInfo().noquote() << "[local_backend] brand kit step acknowledged" << QString::fromUtf8(request.body);
        return BackendArea::ok(data);
    }
    return std::nullopt;
}

// Every method of the kits' paths asks for a token first; what the kits do not answer goes on.
loopback::Reply brandKitRoute(const BackendArea::Call& call)
{
    if (!call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
        return BackendArea::json(KitJson{{"error", "unauthorized"}, {"message", "Invalid or expired token"}}, 401);
    if (std::optional<loopback::Reply> reply = brandKitAnswer(call)) return *reply;
    return brandKitHandOn(call.request);
}

void buildBrandKitsArea(BackendArea& area)
{
    // PUT has no branch in brandKitAnswer. It is registered so that it meets the token check as
    // well before it is handed on.
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        for (const QString& pattern : {QStringLiteral("/brand-kits"), QStringLiteral("/brand-kits/{id}"), QStringLiteral("/onboarding/brand-kit/ack")})
            area.on(QString::fromLatin1(method), pattern, brandKitRoute);
    }
}

} // namespace

LOCAL_BACKEND_AREA(brand_kits, 150, buildBrandKitsArea)
