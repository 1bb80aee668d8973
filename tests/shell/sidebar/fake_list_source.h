/*
 * Answers page requests for a conversation list from public fields that a test sets beforehand,
 * with rows generated by number instead of stored. Each request is logged first, then may wait,
 * and only then throws or returns its page, so a test can finish overlapping requests in an order
 * it picks.
 */
#pragma once

#include "features/shell/conversation_list_source.h"

#include <QCoroSignal>
#include <QObject>
#include <QSet>

#include <functional>
#include <stdexcept>

// A conversation source that records what it was asked and answers from a script. With hold
// set, each answer waits until the test releases that call by its index.
class FakeListSource : public QObject, public ConversationListSource {
    Q_OBJECT
public:
    struct Call {
        int page;
        std::optional<QString> sources;
        std::optional<QString> search;
    };
    QList<Call> calls;
    bool hold = false;
    QSet<int> failPages;          // these pages throw
    int totalRows = 25;            // every page but the last is full
    // Starts the ids as well as the titles, since rows are made without a title of their own: row
    // 3 is c3 in both.
    QString titlePrefix = QStringLiteral("c");
    bool deleteSucceeds = true;
    QStringList deleted;

    void release(int index)
    {
        // The index goes in before the signal, because every held call wakes on it, looks itself
        // up and waits again if absent. A call released ahead of time never waits. Clearing hold
        // alone wakes nobody.
        m_released.insert(index);
        Q_EMIT released();
    }

    static Conversation conversation(const QString& id, const QString& title = {})
    {
        Conversation c;
        c.id = id;
        c.title = title.isEmpty() ? id : title;
        return c;
    }

    QCoro::Task<PaginatedResponse<Conversation>> getConversations(PaginationParams params, std::optional<QString> sources,
                                                                  std::optional<QString> search) override
    {
        const int index = static_cast<int>(calls.size());
        calls.append({params.page, sources, search});
        // Copied before the wait, so a held answer keeps the prefix from when it was asked.
        // failPages and totalRows are read after it.
        const QString prefix = titlePrefix;
        while (hold && !m_released.contains(index)) co_await qCoro(this, &FakeListSource::released);
        if (failPages.contains(params.page)) throw std::runtime_error("connection refused");
        PaginatedResponse<Conversation> page;
        // Pages count from 1. With 25 rows and a limit of 10, page 3 starts at row 20, yields c20
        // to c24 and has no next page.
        const int first = (params.page - 1) * params.limit;
        for (int i = first; i < std::min(totalRows, first + params.limit); ++i) {
            page.items.append(conversation(prefix + QString::number(i)));
        }
        page.pagination.page = params.page;
        page.pagination.hasNext = first + params.limit < totalRows;
        co_return page;
    }

    QCoro::Task<bool> deleteConversation(QString id) override
    {
        deleted.append(id);
        co_return deleteSucceeds;
    }

Q_SIGNALS:
    void released();

private:
    QSet<int> m_released;
};
