/*
 * Starts the messaging feature with a client already signed in and lets a test write the server's
 * answers in a few calls. A test fills in account and conversation replies, opens the inbox by its
 * route and reads the request counts afterwards. Replies and counts live in one loopback server,
 * so these helpers and direct calls to server() work on the same state.
 */
#pragma once

// The messaging tests' rig: the feature over a core of its own with a signed-in client and
// the inbox's server answers written in a few calls.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/signed_in_client.h"

#include "features/messaging/messaging_feature.h"
#include "features/messaging/messaging_inbox_controller.h"

#include <QByteArray>

struct MessagingRig {
    FeatureRig<MessagingFeature> rig;

    MessagingRig()
    {
        startSignedInClient(rig.env());
    }

    loopback::Server& server() { return rig.server(); }

    static loopback::Reply accountsReply(const QByteArray& accounts)
    {
        // The array goes in as raw JSON text, so a caller must pass a well-formed one; [] gives an
        // empty accounts list.
        return loopback::Reply::json(200, R"({"status":"success","data":{"accounts":)" + accounts + "}}");
    }
    // The same answer for both categories.
    void accounts(const QByteArray& social, const QByteArray& whatsapp = "[]")
    {
        // The lists are copied into the handler because it runs later, when a request comes in.
        // For other paths it gives no answer.
        server().setFallback([social, whatsapp](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (!r.path.startsWith(QLatin1String("/sm-accounts/"))) return std::nullopt;
            return accountsReply(r.queryValue(QStringLiteral("category")) == QLatin1String("WHATSAPP") ? whatsapp : social);
        });
    }
    static loopback::Reply threadsReply(const QByteArray& items)
    {
        // The conversations sit under data twice, one level deeper than the accounts above.
        return loopback::Reply::json(200, R"({"status":"success","data":{"data":)" + items + "}}");
    }
    void social(const QByteArray& items) { server().route(QStringLiteral("GET"), QStringLiteral("/social-messaging/conversations"), threadsReply(items)); }
    void whatsapp(const QByteArray& items) { server().route(QStringLiteral("GET"), QStringLiteral("/whatsapp/messaging/conversations"), threadsReply(items)); }
    int socialCount() { return rig.server().count(QStringLiteral("GET"), QStringLiteral("/social-messaging/conversations")); }
    int whatsappCount() { return rig.server().count(QStringLiteral("GET"), QStringLiteral("/whatsapp/messaging/conversations")); }

    MessagingInboxController* openInbox() { return rig.open<MessagingInboxController>(QStringLiteral("/messaging")); }
};
