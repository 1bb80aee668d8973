/*
 * Runs the brand kit feature against an in-process server whose answers come from a plain vector
 * of kits. A test seeds that vector, opens the page and drives it, then reads back what the server
 * was sent. The constructor joins the two sides: the feature's picker and the server's fallback
 * both call into the rig. A request meets the scripted refusals first and reaches the stored kits
 * after that, so a refused change leaves them as they were. The team stub at the end takes away
 * the right to change kits.
 */
#pragma once

// What the brand kit tests share: the feature over a core and loopback server of its own, a kit
// store the server answers from (list, create, change, remove, upload), scripted refusals, and a
// file picker that answers with files the test names.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/brand_kits/brand_kit_page_controller.h"
#include "features/brand_kits/brand_kits_feature.h"
#include "services/team_context_access.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <vector>

// The extra keys are merged last, so they win over the base fields: an extra of {"status":"DRAFT"}
// replaces "ACTIVE". A null in them is stored as null.
inline Json brandKitJson(const std::string& id, const std::string& name, bool isDefault, const std::string& updatedAt,
                         Json extra = Json::object())
{
    Json kit = {{"id", id}, {"userId", "u1"}, {"name", name}, {"isDefault", isDefault}, {"status", "ACTIVE"},
                {"createdAt", "2026-01-01T09:00:00Z"}, {"updatedAt", updatedAt}};
    for (auto& [key, value] : extra.items()) kit[key] = value;
    return kit;
}

struct BrandKitRig {
    FeatureRig<BrandKitsFeature> feature;
    // The list reply keeps this order. Create, change and remove edit the vector in place, so a
    // test can inspect it afterwards as well as seed it.
    std::vector<Json> kits;
    // Statuses to answer the next requests of a method with (a refusal), first in first out.
    std::map<QString, std::deque<int>> refusals;
    // The file names whose uploads are refused with 413 ({"error":"File too large"}).
    QStringList tooLarge;
    // Counts accepted uploads and also numbers their ids: the first is "file-1". A refused upload
    // does not use up a number.
    int uploads = 0;
    // The files the picker answers with next (empty: the dialog is closed).
    QStringList picked;
    // Goes up each time the picker is asked, also when it answers with no files.
    int picks = 0;
    // The folder is deleted with the rig, so paths from file() must not be used after it.
    QTemporaryDir dir;

    // Both lambdas hold this rig by pointer, so it has to stay where it was built for as long as
    // the feature and server can call them.
    BrandKitRig()
    {
        feature.core().toasts().attachLayer();
        // Both arguments are ignored, and the answer is read when the picker is asked, so a test
        // can change it between two picks.
        feature.feature().setPicker([this](QStringList, bool) -> QCoro::Task<QStringList> {
            ++picks;
            co_return picked;
        });
        feature.server().setFallback([this](const loopback::Request& r) { return serve(r); });
    }

    // The content repeats the name, for example "bytes of a.png", so an upload that carries the
    // content also carries the text that the size refusal in serve() looks for.
    QString file(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("bytes of " + name.toUtf8());
        return path;
    }

    // The order of the branches matters: refusals, upload, list, create, then the routes that name
    // a kit. An empty result means the store has no answer for the request.
    std::optional<loopback::Reply> serve(const loopback::Request& r)
    {
        // Refusals are keyed by method alone, so one queued for POST hits the next upload or
        // create, whichever comes first. With 500 and 409 queued for PATCH, the first two changes
        // get those and the third reaches the store.
        auto& queue = refusals[r.method];
        if (!queue.empty()) {
            const int status = queue.front();
            queue.pop_front();
            return loopback::Reply::json(status, R"({"status":"error","message":"refused"})");
        }
        // Exceptions are switched off because this runs before the route is known: the empty body
        // of a GET or the multipart body of an upload gives a discarded value here instead of
        // throwing.
        const Json body = Json::parse(r.body.toStdString(), nullptr, false);
        if (r.method == QLatin1String("POST") && r.path == QLatin1String("/upload/multiple")) {
            // The name is searched in the raw body, so one match refuses the whole request.
            for (const QString& name : tooLarge)
                if (r.body.contains(name.toUtf8())) return loopback::Reply::json(413, R"({"error":"File too large"})");
            ++uploads;
            const std::string id = "file-" + std::to_string(uploads);
            return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"data", {{"successful", Json::array({Json{{"id", id}}})}}}}.dump()));
        }
        if (r.method == QLatin1String("GET") && r.path == QLatin1String("/brand-kits")) {
            Json list = Json::array();
            for (const Json& k : kits) list.push_back(k);
            return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", list}}.dump()));
        }
        if (r.method == QLatin1String("POST") && r.path == QLatin1String("/brand-kits")) {
            // With two kits stored the new id is "k12", clear of the k1 and k2 that tests seed by
            // hand. The body goes in as the extra keys, so whatever the client sent shows up in
            // the reply.
            Json kit = brandKitJson("k" + std::to_string(kits.size() + 10), body.value("name", ""), body.value("isDefault", false),
                                    "2026-06-01T09:00:00Z", body);
            kits.push_back(kit);
            return loopback::Reply::json(201, QByteArray::fromStdString(Json{{"status", "success"}, {"data", kit}}.dump()));
        }
        // Drops the 12 characters of the prefix: "/brand-kits/k2" leaves "k2".
        const QString id = r.path.mid(QStringLiteral("/brand-kits/").size());
        for (auto it = kits.begin(); it != kits.end(); ++it) {
            if (QString::fromStdString(it->value("id", "")) != id) continue;
            if (r.method == QLatin1String("PATCH")) {
                // Keys that were not sent keep their value, and a cleared key stays in the kit as
                // null. The default flag of the other kits and updatedAt are left alone.
                for (auto& [key, value] : body.items()) (*it)[key] = value;
                return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", *it}}.dump()));
            }
            if (r.method == QLatin1String("DELETE")) {
                // Erasing invalidates the iterator, so the function has to return here and not go
                // on with the loop.
                kits.erase(it);
                return loopback::Reply::json(200, R"({"success":true})");
            }
        }
        return std::nullopt;
    }

    // Starts the page as well, so tests must not do it again. The result is null when the page did
    // not open.
    BrandKitPageController* open()
    {
        auto* page = feature.open<BrandKitPageController>(QStringLiteral("/profile/brand-kit"));
        if (page) page->start();
        return page;
    }
    // The path is matched by its start, so count("PATCH") takes in changes to any kit; uploads
    // need "/upload" as the second argument.
    int count(const char* method, const QString& pathStart = QStringLiteral("/brand-kits"))
    {
        int n = 0;
        for (const loopback::Request& r : feature.server().requests())
            if (r.method == QLatin1String(method) && r.path.startsWith(pathStart)) ++n;
        return n;
    }
    // Keeps the order of the requests. One without a JSON body still gets an entry, a discarded
    // value, so the positions line up with count().
    QList<Json> bodies(const char* method)
    {
        QList<Json> out;
        for (const loopback::Request& r : feature.server().requests())
            if (r.method == QLatin1String(method) && r.path.startsWith(QLatin1String("/brand-kits")))
                out << Json::parse(r.body.toStdString(), nullptr, false);
        return out;
    }
};

// A team context in which the user works for a leader who did not grant kit changes.
class NoKitRightsTeam : public TeamContextAccess {
public:
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Nora Diaz"); }
    // Any key but the view right is denied, so a new permission is refused here until it is added.
    bool hasPermission(const QString& key) const override { return key == QLatin1String("brand_kit_view"); }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};
