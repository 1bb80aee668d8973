/*
 * Builds the environment, fixed clock and canned JSON that the approval tests share, with record
 * ages counted back from now().
 */
#include "approvals_fixture.h"

#include "app/toast_queue.h"
#include "support/toast_lines.h"
#include "net/dio_client.h"
#include "utils/clock.h"

ApprovalsFixture::ApprovalsFixture()
{
    // Members are built before this body runs, so m_feature already exists here.
    m_env.services().http().init();
    m_env.services().toasts().attachLayer();
    m_env.clock().set(now());
}

ApprovalsFixture::~ApprovalsFixture()
{
    // The client and the toasts go with the root of the test's env.
}

QDateTime ApprovalsFixture::now() { return QDateTime(QDate(2025, 3, 14), QTime(12, 0), Qt::UTC); }

QStringList ApprovalsFixture::toasts() { return toastLines(m_env.services().toasts()); }

QByteArray ApprovalsFixture::page(const Json& items, int totalPages)
{
    const Json body{{"status", "success"}, {"data", {{"items", items}, {"pagination", {{"totalPages", totalPages}}}}}};
    return QByteArray::fromStdString(json::dump(body));
}

Json ApprovalsFixture::record(const QString& id, const QString& type, int minutesAgo, Json payload)
{
    Json r{{"id", id.toStdString()}, {"actionType", type.toStdString()}, {"status", "PENDING"}};
    // A negative age leaves createdAt out; 90 gives 10:30 UTC. The LL keeps the product out of int
    // arithmetic.
    if (minutesAgo >= 0) r["createdAt"] = now().addSecs(-60LL * minutesAgo).toString(Qt::ISODateWithMs).toStdString();
    r["payload"] = std::move(payload);
    return r;
}
