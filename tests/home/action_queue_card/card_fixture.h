#pragma once

// What the action queue card tests start from: their own environment and loopback server, the
// shared client over it, a toast queue that keeps what it is shown, and a card model over the
// environment's root (its fake clock times the delayed hides).

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/home/tiles/action_queue_card_model.h"

#include <memory>

class CardFixture {
    // First, so that it outlives the model.
    TestEnv m_env;

public:
    CardFixture()
    {
        m_env.services().http().init();
        m_env.services().toasts().attachLayer();
        model = std::make_unique<ActionQueueCardModel>(m_env.services());
        model->setWidgetId(QStringLiteral("w1"));
    }

    TestEnv& env() { return m_env; }
    loopback::Server& server() { return m_env.server(); }
    FakeClock& clock() { return m_env.clock(); }
    void feed(const char* queue) { model->setQueue(J(queue)); }
    void route(const char* method, const QString& path, int status, const char* body)
    {
        m_env.server().route(QString::fromLatin1(method), path, loopback::Reply::json(status, QByteArray(body)));
    }
    QList<loopback::Request> posts(const QString& path) { return m_env.server().requestsTo(QStringLiteral("POST"), path); }
    QStringList visibleIds()
    {
        QStringList out;
        for (const ActionItem& item : model->visibleItems()) out << item.id;
        return out;
    }
    QVariantMap row(const QString& id) { return model->row(id); }

    std::unique_ptr<ActionQueueCardModel> model;
};

// A compose reply in the server's envelope.
inline QByteArray composeReply(const char* payload)
{
    return QByteArray(R"({"status":"success","data":{"payload":)") + payload + "}}";
}
