// The user's outside accounts, kept by each backend while it runs: the local connect page (which
// sends the sign-in window straight back as connected, with pages to pick for LinkedIn, LinkedIn
// Community and Facebook), the pages of those accounts (one already attached, one without a
// name, one with a numeric id) and attaching them, the three disconnects, and the two connection
// lists, which follow every connect and disconnect of the run.

#include "backend_area.h"
#include "onboarding/onboarding_walk.h"

#include <QUrlQuery>

#include <map>
#include <set>

namespace {

using Json = BackendArea::Json;

bool hasPagesToPick(const std::string& provider)
{
    return provider == "linkedin" || provider == "linkedinCommunity" || provider == "facebook";
}

struct ConnectionsStore {
    explicit ConnectionsStore(LocalBackend&)
    {
        // The demo workspace: LinkedIn and X connected, Facebook not (the publish sheet shows both kinds of row).
        accounts = Json::array({Json{{"provider", "linkedin"}, {"connected", true}, {"assetCount", 1}},
                                Json{{"provider", "twitter"}, {"connected", true}},
                                Json{{"provider", "Twitter"}, {"connected", false}},
                                Json{{"provider", "facebook"}, {"connected", false}}});
    }

    Json pagesOf(const std::string& provider)
    {
        auto it = pages.find(provider);
        if (it == pages.end()) {
            Json list = Json::array({Json{{"id", provider + "-page-1"}, {"name", "Acme Studio"}, {"attached", true}},
                                     Json{{"id", provider + "-page-2"}, {"name", "   "}, {"attached", false}},
                                     Json{{"id", 31415}, {"name", "Acme Careers"}, {"attached", false}}});
            it = pages.emplace(provider, std::move(list)).first;
        }
        return it->second;
    }

    bool connected(const std::string& provider) const
    {
        for (const Json& a : accounts)
            if (a.value("provider", "") == provider) return a.value("connected", false);
        return false;
    }

    void setConnected(const std::string& provider, bool on)
    {
        pending.erase(provider);
        for (Json& a : accounts) {
            if (a.value("provider", "") == provider) {
                a["connected"] = on;
                return;
            }
        }
        accounts.push_back(Json{{"provider", provider}, {"connected", on}});
    }

    Json accounts;
    std::set<std::string> pending;     // providers whose pages wait to be picked
    std::map<std::string, Json> pages; // by provider
    std::set<std::string> goneProducts;   // products disconnected in this run
};

bool signedIn(const BackendArea::Call& call)
{
    return call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "));
}

loopback::Reply unauthorized()
{
    return BackendArea::json(Json{{"error", "unauthorized"}, {"message", "Invalid or expired token"}}, 401);
}

void buildConnections(BackendArea& area)
{
    area.forService(QStringLiteral("auth"));
    area.get("/oauth/local-connect", [](const BackendArea::Call& call) {
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        QString brand = call.query(QStringLiteral("brand"));
        if (brand.isEmpty()) brand = QStringLiteral("morvane");
        const QString provider = call.query(QStringLiteral("provider"));
        const QString product = call.query(QStringLiteral("product"));
        const std::string key = provider.toStdString();
        store.setConnected(key, true);
        if (!product.isEmpty()) {
            store.goneProducts.erase(product.toStdString());
            if (product == QLatin1String("meta_facebook")) store.goneProducts.erase("meta_instagram");
        }
        local_onboarding::markConnected(provider, product);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("status"), QStringLiteral("success"));
        query.addQueryItem(QStringLiteral("provider"), provider);
        if (hasPagesToPick(key)) {
            store.pending.insert(key);
            query.addQueryItem(QStringLiteral("pendingSelection"), QStringLiteral("true"));
        }
        loopback::Reply redirect = loopback::Reply::empty(302);
        redirect.withHeader("Location", (brand + QStringLiteral("-auth://oauth/callback?") + query.toString(QUrl::FullyEncoded)).toUtf8());
        return redirect;
    });
    area.get("/oauth/connections", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        Json list = Json::array();
        if (local_onboarding::walkEnabled()) {
            // The onboarding walk's new user has only what the local connect flow connected.
            for (const QString& provider : local_onboarding::connectedProviders()) {
                const std::string key = provider.toStdString();
                if (store.connected(key)) list.push_back(Json{{"provider", key}, {"connected", true}});
            }
        } else {
            list = store.accounts;
        }
        for (Json& a : list)
            if (store.pending.count(a.value("provider", ""))) a["pendingSelection"] = true;
        return BackendArea::ok(list);
    });
    area.get("/oauth/product-connections", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        Json list = Json::array();
        for (const QString& product : local_onboarding::connectedProducts()) {
            const std::string p = product.toStdString();
            if (store.goneProducts.count(p)) continue;
            list.push_back(Json{{"product", p}, {"provider", product.startsWith(QLatin1String("meta_")) ? "facebook" : "google"},
                                {"connected", true}, {"accountCount", 1}});
        }
        return BackendArea::ok(list);
    });
    area.get("/oauth/connections/{provider}/available-assets", [](const BackendArea::Call& call) {
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        const std::string provider = call.param(QStringLiteral("provider")).toStdString();
        if (!hasPagesToPick(provider) || !store.connected(provider)) return BackendArea::notFound(QStringLiteral("Connection"));
        return BackendArea::json(Json{{"provider", provider}, {"source", "local"}, {"assets", store.pagesOf(provider)}});
    });
    area.post("/oauth/connections/{provider}/attach-assets", [](const BackendArea::Call& call) {
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        const std::string provider = call.param(QStringLiteral("provider")).toStdString();
        if (!hasPagesToPick(provider) || !store.connected(provider)) return BackendArea::notFound(QStringLiteral("Connection"));
        const Json body = call.body();
        if (!body.is_object() || !body.contains("assetIds") || !body["assetIds"].is_array())
            return BackendArea::error(400, QStringLiteral("assetIds must be a list"));
        store.pagesOf(provider);
        Json& pages = store.pages[provider];
        int attached = 0;
        for (const Json& id : body["assetIds"]) {
            for (Json& page : pages) {
                const std::string pageId = page["id"].is_string() ? page["id"].get<std::string>() : page["id"].dump();
                const std::string wanted = id.is_string() ? id.get<std::string>() : id.dump();
                if (pageId == wanted && !page.value("attached", false)) {
                    page["attached"] = true;
                    ++attached;
                }
            }
        }
        store.pending.erase(provider);
        return BackendArea::json(
            Json{{"provider", provider}, {"attached", attached}, {"total", attached}, {"attachedWithoutToken", attached > 1 ? 1 : 0}});
    });
    area.post("/oauth/disconnect/{provider}", [](const BackendArea::Call& call) {
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        const std::string provider = call.param(QStringLiteral("provider")).toStdString();
        store.setConnected(provider, false);
        store.pages.erase(provider);
        return BackendArea::json(Json{{"status", "success"}});
    });
    area.post("/oauth/disconnect-product/{product}", [](const BackendArea::Call& call) {
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        store.goneProducts.insert(call.param(QStringLiteral("product")).toStdString());
        return BackendArea::json(Json{{"status", "success"}});
    });
    // A product's one local account has the id "conn-" + the product.
    area.post("/oauth/disconnect-connection/{id}", [](const BackendArea::Call& call) {
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        const QString id = call.param(QStringLiteral("id"));
        if (!id.startsWith(QLatin1String("conn-")) || !local_onboarding::connectedProducts().contains(id.mid(5)))
            return BackendArea::notFound(QStringLiteral("Connection"));
        store.goneProducts.insert(id.mid(5).toStdString());
        return BackendArea::json(Json{{"status", "success"}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(connections, 110, buildConnections)
