/*
 * Starts the HTTP client, attaches the toast layer and sets the clock to noon UTC on 14 March
 * 2025, so a test begins from a known state. The helpers turn the toast queue into plain strings
 * and wrap messages as a server reply.
 */
#include "context_fixture.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"

ContextFixture::ContextFixture()
{
    m_env.services().http().init();
    m_env.services().toasts().attachLayer();
    m_env.clock().set(now());
}

ContextFixture::~ContextFixture()
{
    // The client and the toasts go with the root of the test's env.
}

QDateTime ContextFixture::now() { return QDateTime(QDate(2025, 3, 14), QTime(12, 0), Qt::UTC); }

QStringList ContextFixture::toasts()
{
    ToastQueue& q = m_env.services().toasts();
    QStringList out;
    for (int row = 0; row < q.rowCount(); ++row) {
        const QModelIndex at = q.index(row);
        out << q.data(at, ToastQueue::TitleRole).toString() + QLatin1Char('|') + q.data(at, ToastQueue::MessageRole).toString();
    }
    return out;
}

QByteArray ContextFixture::messagesPage(const Json& messages)
{
    // The paging cursor is "c2" on every page, whatever the messages are.
    const Json body{{"status", "success"}, {"data", {{"data", messages}, {"paging", {{"cursors", {{"after", "c2"}}}}}}}};
    return QByteArray::fromStdString(json::dump(body));
}
