// The user's outside accounts, kept by each backend while it runs (the input streams behind them
// are below): the local connect page (which
// sends the sign-in window straight back as connected, with pages to pick for LinkedIn, LinkedIn
// Community and Facebook), the pages of those accounts (one already attached, one without a
// name, one with a numeric id) and attaching them, the three disconnects, and the two connection
// lists, which follow every connect and disconnect of the run, the setup wizards' included (a
// key accepted by Twilio's wizard reads as Twilio connected). Outside the onboarding walk the
// demo user also has products (Meta, Zoho Books with three accounts, one waiting for its pages,
// one needing attention), the connections that need a look, and an X sign-in that is refused
// on its first try of a run (the account switch).

#include "backend_area.h"
#include "connections/connection_streams.h"
#include "connector_wizards/wizard_connections.h"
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
        const auto account = [](const char* id, const char* providerId, const char* label) {
            Json a{{"id", id}, {"providerAccountId", providerId}};
            if (label) a["accountLabel"] = label;
            return a;
        };
        products = Json::array({
            Json{{"product", "meta_facebook"}, {"provider", "facebook"}, {"label", "Facebook"}, {"connected", true},
                 {"accountCount", 2}, {"status", "connected"},
                 {"connections", Json::array({account("conn-fb-1", "fb-1001", "Acme Studio"), account("conn-fb-2", "fb-1002", "Acme Careers")})}},
            Json{{"product", "meta_instagram"}, {"provider", "facebook"}, {"label", "Instagram"}, {"connected", true},
                 {"accountCount", 1}, {"status", "connected"}, {"connections", Json::array({account("conn-ig-1", "ig-2001", "@acme")})}},
            Json{{"product", "meta_whatsapp"}, {"provider", "facebook"}, {"label", "WhatsApp"}, {"connected", true},
                 {"accountCount", 0}, {"status", "pending_assets"}, {"connections", Json::array()}},
            Json{{"product", "zoho_books"}, {"provider", "zoho"}, {"label", "Zoho Books"}, {"connected", true},
                 {"accountCount", 3}, {"status", "connected"},
                 {"connections", Json::array({account("conn-zb-1", "Acme Retail", "Acme Retail"), account("conn-zb-2", "zb-3002", "Acme Wholesale"),
                                              account("conn-zb-3", "zb-3003", nullptr)})}},
            Json{{"product", "google_youtube"}, {"provider", "google"}, {"label", "YouTube"}, {"connected", true},
                 {"accountCount", 1}, {"status", "needs_attention"}, {"connections", Json::array()}},
            Json{{"product", "microsoft_outlook"}, {"provider", "microsoft"}, {"label", "Outlook Mail"}, {"connected", false},
                 {"accountCount", 0}, {"status", "disconnected"}, {"connections", Json::array()}},
        });
    }

    Json* productNamed(const std::string& product)
    {
        for (Json& p : products)
            if (p.value("product", "") == product) return &p;
        return nullptr;
    }

    // A product connected by the local connect page: connected, with one account when it had none.
    void connectProduct(const std::string& product, const std::string& provider)
    {
        Json* p = productNamed(product);
        if (!p) {
            products.push_back(Json{{"product", product}, {"provider", provider}, {"label", product}, {"connected", false},
                                    {"accountCount", 0}, {"status", "disconnected"}, {"connections", Json::array()}});
            p = &products.back();
        }
        (*p)["connected"] = true;
        (*p)["status"] = "connected";
        if ((*p)["connections"].empty()) {
            (*p)["connections"].push_back(Json{{"id", "conn-" + product}, {"providerAccountId", product + "-account"}});
            (*p)["accountCount"] = 1;
        }
    }

    void disconnectProduct(const std::string& product)
    {
        if (Json* p = productNamed(product)) {
            (*p)["connected"] = false;
            (*p)["status"] = "disconnected";
            (*p)["accountCount"] = 0;
            (*p)["connections"] = Json::array();
        }
    }

    // Removes one account of a product; false when no product holds it.
    bool disconnectAccount(const std::string& id)
    {
        for (Json& p : products) {
            Json& list = p["connections"];
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->value("id", "") != id) continue;
                list.erase(it);
                p["accountCount"] = int(list.size());
                if (list.empty()) {
                    p["connected"] = false;
                    p["status"] = "disconnected";
                }
                return true;
            }
        }
        return false;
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
    std::set<std::string> goneProducts;   // products disconnected in this run (the onboarding walk)
    Json products;                        // the demo user's products (outside the walk)
    bool xRefusedOnce = false;            // X's first sign-in of the run was refused
    // What the setup wizards connected, applied here in their order (see accountsAfterWizards).
    qsizetype wizardSetupsSeen = 0;
    std::set<std::string> wizardProviders;
    std::set<std::string> wizardProducts;
};

// The connections store with every setup the wizards finished since it last looked: the
// provider connected (and its product with one account), as the local connect page does it. A
// disconnect after that is the store's own, and a setup done again connects once more.
ConnectionsStore& accountsAfterWizards(const BackendArea::Call& call)
{
    ConnectionsStore& store = call.backend.store<ConnectionsStore>();
    const WizardConnectionStore& wizards = call.backend.store<WizardConnectionStore>();
    for (; store.wizardSetupsSeen < wizards.accepted.size(); ++store.wizardSetupsSeen) {
        const WizardConnectionStore::Accepted& setup = wizards.accepted.at(store.wizardSetupsSeen);
        const std::string provider = setup.provider.toStdString();
        if (provider.empty()) continue;
        store.setConnected(provider, true);
        store.wizardProviders.insert(provider);
        if (setup.product.isEmpty()) continue;
        const std::string product = setup.product.toStdString();
        store.connectProduct(product, provider);
        store.goneProducts.erase(product);
        store.wizardProducts.insert(product);
    }
    return store;
}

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
        if (!local_onboarding::walkEnabled() && key == "twitter" && !store.xRefusedOnce) {
            // X showed the wrong account and the user refused: the account switch follows.
            store.xRefusedOnce = true;
            QUrlQuery refused;
            refused.addQueryItem(QStringLiteral("status"), QStringLiteral("error"));
            refused.addQueryItem(QStringLiteral("provider"), provider);
            refused.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            refused.addQueryItem(QStringLiteral("message"), QStringLiteral("The sign-in was cancelled on X"));
            loopback::Reply redirect = loopback::Reply::empty(302);
            redirect.withHeader("Location",
                                (brand + QStringLiteral("-auth://oauth/callback?") + refused.toString(QUrl::FullyEncoded)).toUtf8());
            return redirect;
        }
        store.setConnected(key, true);
        if (!product.isEmpty()) store.connectProduct(product.toStdString(), key);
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
        ConnectionsStore& store = accountsAfterWizards(call);
        Json list = Json::array();
        if (local_onboarding::walkEnabled()) {
            // The onboarding walk's new user has only what the local connect flow and the setup
            // wizards connected.
            std::set<std::string> listed;
            for (const QString& provider : local_onboarding::connectedProviders()) {
                const std::string key = provider.toStdString();
                if (store.connected(key) && listed.insert(key).second) list.push_back(Json{{"provider", key}, {"connected", true}});
            }
            for (const std::string& key : store.wizardProviders)
                if (store.connected(key) && listed.insert(key).second) list.push_back(Json{{"provider", key}, {"connected", true}});
        } else {
            list = store.accounts;
        }
        for (Json& a : list)
            if (store.pending.count(a.value("provider", ""))) a["pendingSelection"] = true;
        return BackendArea::ok(list);
    });
    area.get("/oauth/product-connections", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        ConnectionsStore& store = accountsAfterWizards(call);
        if (!local_onboarding::walkEnabled()) return BackendArea::ok(store.products);
        Json list = Json::array();
        for (const QString& product : local_onboarding::connectedProducts()) {
            const std::string p = product.toStdString();
            if (store.goneProducts.count(p) || store.wizardProducts.count(p)) continue;
            list.push_back(Json{{"product", p}, {"provider", product.startsWith(QLatin1String("meta_")) ? "facebook" : "google"},
                                {"connected", true}, {"accountCount", 1}});
        }
        for (const std::string& p : store.wizardProducts) {
            const Json* product = store.productNamed(p);
            if (product && !store.goneProducts.count(p) && product->value("connected", false)) list.push_back(*product);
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
        ConnectionsStore& store = accountsAfterWizards(call);
        const std::string provider = call.param(QStringLiteral("provider")).toStdString();
        store.setConnected(provider, false);
        store.pages.erase(provider);
        return BackendArea::json(Json{{"status", "success"}});
    });
    area.post("/oauth/disconnect-product/{product}", [](const BackendArea::Call& call) {
        ConnectionsStore& store = accountsAfterWizards(call);
        store.goneProducts.insert(call.param(QStringLiteral("product")).toStdString());
        store.disconnectProduct(call.param(QStringLiteral("product")).toStdString());
        return BackendArea::json(Json{{"status", "success"}});
    });
    // A product's one local account has the id "conn-" + the product.
    area.post("/oauth/disconnect-connection/{id}", [](const BackendArea::Call& call) {
        ConnectionsStore& store = accountsAfterWizards(call);
        const QString id = call.param(QStringLiteral("id"));
        if (!local_onboarding::walkEnabled()) {
            if (!store.disconnectAccount(id.toStdString())) return BackendArea::notFound(QStringLiteral("Connection"));
            return BackendArea::json(Json{{"status", "success"}});
        }
        if (!id.startsWith(QLatin1String("conn-")) || !local_onboarding::connectedProducts().contains(id.mid(5)))
            return BackendArea::notFound(QStringLiteral("Connection"));
        store.goneProducts.insert(id.mid(5).toStdString());
        return BackendArea::json(Json{{"status", "success"}});
    });
}

// The input streams behind the demo user's connections, by connection and by product: a
// first-time Zoho Books stream with nothing watched yet and two bound rules, a WhatsApp
// messaging stream, a Google Business Profile poll, X's hourly poll; of Zoho Books' three
// accounts one stream is FAILED and one account has none.
struct ConnectionStreamsStore {
    explicit ConnectionStreamsStore(LocalBackend&)
    {
        const Json rules = Json::array({Json{{"id", "d-1"}, {"summary", "Flag any invoice over 100,000 to me right away."}, {"scope", "Invoices"}},
                                        Json{{"id", "d-2"}, {"summary", "Draft a reminder for bills due this week."}, {"scope", "Bills"}}});
        streams["stream-zoho-books"] = Json{{"id", "stream-zoho-books"}, {"kind", "WEBHOOK"}, {"provider", "zoho"}, {"source", "books"},
                                            {"webhookMode", "AGGREGATED"}, {"aggregationWindowMinutes", 10}, {"cadenceMinutes", 60},
                                            {"status", "ACTIVE"}, {"watchedSurfaces", Json::array()}, {"boundDecisions", rules}};
        streams["stream-zb-1"] = Json{{"id", "stream-zb-1"}, {"kind", "WEBHOOK"}, {"provider", "zoho"}, {"source", "books"},
                                      {"webhookMode", "REALTIME"}, {"status", "ACTIVE"}, {"watchedSurfaces", Json::array({"invoices"})},
                                      {"boundDecisions", rules}};
        streams["stream-zb-2"] = Json{{"id", "stream-zb-2"}, {"kind", "WEBHOOK"}, {"provider", "zoho"}, {"source", "books"},
                                      {"status", "FAILED"}, {"watchedSurfaces", Json::array({"invoices", "bills"})}};
        streams["stream-whatsapp"] = Json{{"id", "stream-whatsapp"}, {"kind", "WEBHOOK"}, {"provider", "facebook"}, {"source", "whatsapp"},
                                          {"messagingBehavior", true}, {"status", "ACTIVE"}};
        streams["stream-gbp"] = Json{{"id", "stream-gbp"}, {"kind", "POLL"}, {"provider", "google_business_profile"}, {"source", "reviews"},
                                     {"cadenceMinutes", 240}, {"status", "ACTIVE"}, {"watchedSurfaces", Json::array({"reviews"})}};
        streams["stream-x"] = Json{{"id", "stream-x"}, {"kind", "POLL"}, {"provider", "twitter"}, {"source", "mentions"},
                                   {"cadenceMinutes", 60}, {"status", "ACTIVE"}, {"watchedSurfaces", Json::array({"mentions"})}};
        byConnection = {{"conn-zb-1", "stream-zb-1"}, {"conn-zb-2", "stream-zb-2"}, {"conn-fb-1", "stream-whatsapp"}};
        byProduct = {{"zoho/zoho_books", "stream-zoho-books"}, {"facebook/meta_whatsapp", "stream-whatsapp"},
                     {"google_business_profile/google_business_profile", "stream-gbp"}, {"twitter/", "stream-x"}};
    }

    // Any other product or provider gets a plain webhook stream the first time it is asked for.
    Json& forProduct(const std::string& provider, const std::string& product)
    {
        const std::string key = provider + "/" + product;
        auto found = byProduct.find(key);
        if (found == byProduct.end()) {
            const std::string id = "stream-" + provider + (product.empty() ? "" : "-" + product);
            streams[id] = Json{{"id", id}, {"kind", "WEBHOOK"}, {"provider", provider}, {"source", product}, {"status", "ACTIVE"}};
            found = byProduct.emplace(key, id).first;
        }
        return streams[found->second];
    }

    std::map<std::string, Json> streams; // by stream id
    std::map<std::string, std::string> byConnection;
    std::map<std::string, std::string> byProduct; // "provider/product"
    std::set<std::string> attached;               // streams whose card is on the dashboard
};

bool isSettingsBody(const Json& body)
{
    if (!body.is_object()) return false;
    for (const char* key : {"webhookMode", "aggregationWindowMinutes", "cadenceMinutes", "status", "watchedSurfaces"})
        if (!body.contains(key)) return false;
    return true;
}

} // namespace

// The settings page's save of one stream: a body with all five settings keys is stored and
// answered here, with a cadence note when a social stream is asked for less than hourly; any
// other body (the tracker check-in's, the cadence row's) is none of these streams' business.
std::optional<loopback::Reply> patchConnectionStreamSettings(const BackendArea::Call& call)
{
    const Json body = call.body();
    if (!isSettingsBody(body)) return std::nullopt;
    ConnectionStreamsStore& store = call.backend.store<ConnectionStreamsStore>();
    const std::string id = call.param(QStringLiteral("id")).toStdString();
    const auto found = store.streams.find(id);
    if (found == store.streams.end()) return BackendArea::notFound(QStringLiteral("Input stream"));
    Json& stream = found->second;
    for (const char* key : {"webhookMode", "aggregationWindowMinutes", "cadenceMinutes", "status", "watchedSurfaces"})
        stream[key] = body[key];
    Json reply = stream;
    const std::string provider = stream.value("provider", "");
    const bool social = provider == "twitter" || provider == "linkedin";
    const int asked = body["cadenceMinutes"].is_number() ? body["cadenceMinutes"].get<int>() : 60;
    if (social && asked < 60) {
        stream["cadenceMinutes"] = 60;
        reply["cadenceMinutes"] = 60;
        reply["cadenceAdjustment"] = Json{{"requested", asked}, {"applied", 60}, {"reason", "rate_limit"},
                                          {"message", "X allows hourly checks at most, so I set this one to hourly."}};
    }
    return BackendArea::json(reply);
}

namespace {

// The connections that need a look, on the main API: Zoho CRM's access expired, and an account
// of a provider the catalogue does not know cannot be reached. Also the streams above.
void buildConnectionHealth(BackendArea& area)
{
    area.forService(QStringLiteral("api"));
    area.get("/bios/input-streams/by-connection", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        ConnectionStreamsStore& store = call.backend.store<ConnectionStreamsStore>();
        const auto found = store.byConnection.find(call.query(QStringLiteral("connectionId")).toStdString());
        if (found == store.byConnection.end()) return BackendArea::notFound(QStringLiteral("Input stream"));
        return BackendArea::json(store.streams[found->second]);
    });
    area.get("/bios/input-streams/by-product", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        ConnectionStreamsStore& store = call.backend.store<ConnectionStreamsStore>();
        return BackendArea::json(store.forProduct(call.query(QStringLiteral("provider")).toStdString(),
                                                  call.query(QStringLiteral("product")).toStdString()));
    });
    area.post("/bios/input-streams/{id}/attach-widget", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        ConnectionStreamsStore& store = call.backend.store<ConnectionStreamsStore>();
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        const bool first = store.attached.insert(id).second;
        const Json body = call.body();
        return BackendArea::json(Json{{"subjectId", "subject-" + id},
                                      {"subjectName", body.is_object() ? body.value("subjectName", "") : ""},
                                      {"subjectCreated", first},
                                      {"widgetInstanceId", "widget-" + id},
                                      {"outcome", first ? "created" : "existing"}});
    });
    area.post("/connections/{id}/sync-now", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        return BackendArea::json(Json{{"status", "success"}, {"queued", true}});
    });
    area.get("/bios/connections/health-issues", [](const BackendArea::Call& call) {
        if (!signedIn(call)) return unauthorized();
        ConnectionsStore& store = call.backend.store<ConnectionsStore>();
        Json issues = Json::array();
        const Json* crm = store.productNamed("zoho_crm");
        if (!crm || !crm->value("connected", false))
            issues.push_back(Json{{"connectionId", "conn-zcrm-1"}, {"provider", "zoho"}, {"productKey", "zoho_crm"}, {"action", "reconnect"}});
        issues.push_back(Json{{"connectionId", "conn-legacy-7"}, {"provider", "legacy_crm"}, {"action", "check"}});
        return BackendArea::json(Json{{"issues", issues}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(connections, 110, buildConnections)
LOCAL_BACKEND_AREA(connection_health, 111, buildConnectionHealth)
