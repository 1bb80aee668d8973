// The brand kits of the demo user, kept in memory: two to start with (a default one with a logo,
// colours and a font, and a second one), or none during the onboarding walk until its brand kit
// step saves one (so the default kit answers 404 until then); the step's acknowledgement moves
// the walk on. A change clears a key given as null, a kit made the default takes the flag from
// the others, and a removal answers {"success": true} (404 for an unknown id).

#include "local_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QDateTime>
#include <QDebug>

#include <nlohmann/json.hpp>

#include <vector>

// The image editor's library files that the demo kit uses as its logo and font.
namespace local_brand_files {
// Declared here by hand, so the signature must stay the same as at the definition, or the link
// fails.
std::string logoFileId();
std::string fontFileId();
} // namespace local_brand_files

namespace {

using KitJson = nlohmann::ordered_json;

// Declared ahead of its definition because the seeding in brandKits() already needs it.
std::string kitNow();

// The list is built on the first call and then lives as long as the process, shared by whatever
// backends run in it. Whether it starts empty is decided in that first call, so the walk has to be
// switched on before anything here is asked for; switching it on later does not take the two
// seeded kits away.
std::vector<KitJson>& brandKits()
{
    static std::vector<KitJson> kits = [] {
        std::vector<KitJson> seeded;
        if (local_onboarding::walkEnabled()) return seeded;
        const std::string now = kitNow();
        // Held in a variable because it is used twice: an empty id must give an empty fontFileIds
        // array, not an array holding one empty string.
        const std::string font = local_brand_files::fontFileId();
        seeded.push_back(KitJson{{"id", "local-brand-kit-1"}, {"userId", "local-user"}, {"name", "Main brand"}, {"isDefault", true},
                                 {"logoFileId", local_brand_files::logoFileId()},
                                 {"fontFileIds", font.empty() ? KitJson::array() : KitJson::array({font})},
                                 {"brandColors", KitJson{{"primary", "#1F2A44"}, {"secondary", "#F2E6D0"}, {"accent", "#FF6B57"}}},
                                 {"bodyFont", "Inter"}, {"headingFont", "Inter"}, {"houseTone", "Warm, plain and direct."},
                                 {"fontLicenseAttested", true}, {"designLanguage", "soft-clay"}, {"status", "ACTIVE"},
                                 {"createdAt", now}, {"updatedAt", now}});
        seeded.push_back(KitJson{{"id", "local-brand-kit-2"}, {"userId", "local-user"}, {"name", "Town hall series"}, {"isDefault", false},
                                 {"legalFooter", "Paid for by the Diaz campaign."}, {"designLanguage", "flat-editorial"},
                                 {"status", "ACTIVE"}, {"createdAt", now}, {"updatedAt", now}});
        return seeded;
    }();
    return kits;
}

int& nextKitNumber()
{
    // Starts at 3 because the seeded kits carry 1 and 2; a walk that starts with no kits still
    // names its first one local-brand-kit-3. The number only grows, so a removed kit's id is not
    // given out again.
    static int next = 3;
    return next;
}

// A kit made the default takes the flag from every other kit.
void keepOneDefault(const KitJson& kit)
{
    // A kit without the flag changes nothing, so clearing the flag on the default kit can leave no
    // default at all. The loop compares ids rather than addresses, because a new kit is passed in
    // before it is in the list.
    if (!kit.value("isDefault", false)) return;
    for (KitJson& other : brandKits())
        if (other.value("id", std::string()) != kit.value("id", std::string())) other["isDefault"] = false;
}

loopback::Reply kitReply(int status, const KitJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

KitJson kitBody(const loopback::Request& request)
{
    // Parsing without exceptions turns malformed text into a discarded value, which is no object
    // and so becomes {}. A broken POST then fails for its missing name, and a broken PATCH changes
    // nothing but updatedAt.
    KitJson body = KitJson::parse(request.body.toStdString(), nullptr, false);
    return body.is_object() ? body : KitJson::object();
}

std::string kitNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

std::optional<loopback::Reply> brandKitEndpoints(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    // The prefix keeps its closing slash, so a path such as /brand-kits-old is not taken for a
    // kit.
    const bool isKits = request.path == QLatin1String("/brand-kits") || request.path.startsWith(QLatin1String("/brand-kits/"));
    const bool isAck = request.path == QLatin1String("/onboarding/brand-kit/ack");
    if (!isKits && !isAck) return std::nullopt;
    // Comes after the path test, so that a request for another area gets nullopt here and not a
    // 401.
    if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
        return kitReply(401, KitJson{{"error", "unauthorized"}, {"message", "Invalid or expired token"}});
    auto& kits = brandKits();
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/brand-kits/default")) {
        for (const KitJson& kit : kits)
            if (kit.value("isDefault", false)) return kitReply(200, KitJson{{"status", "success"}, {"data", kit}});
        return kitReply(404, KitJson{{"status", "error"}, {"message", "No default brand kit yet."}});
    }
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/brand-kits")) {
        KitJson list = KitJson::array();
        for (const KitJson& kit : kits) list.push_back(kit);
        return kitReply(200, KitJson{{"status", "success"}, {"data", list}});
    }
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/brand-kits")) {
        KitJson kit = kitBody(request);
        // The order matters: get<std::string>() throws on a value that is no string, so the type
        // is tested first.
        if (!kit.contains("name") || !kit["name"].is_string() || kit["name"].get<std::string>().empty())
            return kitReply(400, KitJson{{"status", "error"}, {"message", "A brand kit needs a name."}});
        // The id, owner, status and times are set after the body was read, so they replace
        // whatever the client sent under those keys.
        kit["id"] = "local-brand-kit-" + std::to_string(nextKitNumber()++);
        kit["userId"] = "local-user";
        // The first kit is the default one.
        if (!kit.contains("isDefault")) kit["isDefault"] = kits.empty();
        kit["status"] = "ACTIVE";
        kit["createdAt"] = kit["updatedAt"] = kitNow();
        keepOneDefault(kit);
        kits.push_back(kit);
        qInfo().noquote() << "[local_backend] brand kit created" << QString::fromStdString(kit["id"].get<std::string>());
        return kitReply(201, KitJson{{"status", "success"}, {"data", kit}});
    }
    if (request.method == QLatin1String("PATCH") && request.path.startsWith(QLatin1String("/brand-kits/"))) {
        // 12 is the length of "/brand-kits/": "/brand-kits/local-brand-kit-2" leaves
        // "local-brand-kit-2", which is then percent-decoded.
        const std::string id = QUrl::fromPercentEncoding(request.path.mid(12).toUtf8()).toStdString();
        for (KitJson& kit : kits) {
            if (kit.value("id", std::string()) != id) continue;
            const KitJson changes = kitBody(request); // held: items() only refers to it
            for (const auto& [key, value] : changes.items()) {
                // The merge is one level deep: sending brandColors with just a primary replaces
                // the whole object, and the other two colours are gone.
                if (value.is_null()) kit.erase(key);
                else kit[key] = value;
            }
            kit["updatedAt"] = kitNow();
            keepOneDefault(kit);
            qInfo().noquote() << "[local_backend] brand kit updated" << QString::fromStdString(id);
            return kitReply(200, KitJson{{"status", "success"}, {"data", kit}});
        }
        return kitReply(404, KitJson{{"status", "error"}, {"message", "No such brand kit."}});
    }
    if (request.method == QLatin1String("DELETE") && request.path.startsWith(QLatin1String("/brand-kits/"))) {
        const std::string id = QUrl::fromPercentEncoding(request.path.mid(12).toUtf8()).toStdString();
        for (auto it = kits.begin(); it != kits.end(); ++it) {
            if (it->value("id", std::string()) != id) continue;
            // erase() invalidates the iterator, so the loop must be left at once. No other kit
            // inherits the flag when the default goes: /brand-kits/default then answers 404 until
            // a kit is made the default.
            kits.erase(it);
            qInfo().noquote() << "[local_backend] brand kit removed" << QString::fromStdString(id);
            return kitReply(200, KitJson{{"success", true}});
        }
        return kitReply(404, KitJson{{"status", "error"}, {"message", "No such brand kit."}});
    }
    if (request.method == QLatin1String("POST") && isAck) {
        const KitJson body = kitBody(request);
        // The presence of a key is enough, whatever its value: {"skipped": false} is accepted too.
        if (!body.contains("skipped") && !body.contains("brandKitId"))
            return kitReply(400, KitJson{{"message", "Say whether the brand kit was saved or skipped."}});
        KitJson data{{"submittedAt", kitNow()}};
        if (body.contains("skipped")) data["skipped"] = body["skipped"];
        if (body.contains("brandKitId")) data["brandKitId"] = body["brandKitId"];
        // Does nothing unless the brand kit step is the current one, so an acknowledgement sent
        // again still gets its 200 without skipping the step that follows.
        local_onboarding::advancePast(QStringLiteral("brand-kit"));
        qInfo().noquote() << "[local_backend] brand kit step acknowledged" << QString::fromUtf8(request.body);
        return kitReply(200, KitJson{{"status", "success"}, {"data", data}});
    }
    // Reached for example by a GET of a single kit by id, or by an acknowledgement that is not a
    // POST.
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(brand_kits, brandKitEndpoints)
