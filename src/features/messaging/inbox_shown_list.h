#pragma once

// The merged inbox, kept sorted newest first with each conversation's built row beside it. An
// account's answer is merged into what is held (stable: held conversations go before new ones of
// the same time, the order a full sort of everything so far gives), and only the new
// conversations' rows are built. A held row is built again only when what it shows changed: the
// accounts (its account line), whether platform icons show, or the clock leaving the minute,
// hour or day its time text names. A merge then costs what the account brings, not the whole
// list again at each of forty answers.

#include "features/messaging/inbox_account.h"
#include "features/messaging/inbox_conversation_model.h"
#include "features/messaging/inbox_rules.h"
#include "models/social_messaging.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What every row is built for; a change of it builds them all again.
struct InboxRowContext {
    QList<InboxAccount> accounts;
    quint64 accountsVersion = 0; // changes whenever the accounts do
    bool icons = true;           // platform icons shown on rows
};

class InboxShownList {
public:
    void clear();
    // Merges an account's conversations in, their rows built for the context and time last set.
    void add(QList<SocialConversation> conversations, inbox::ParsedInboxTimes& times);
    // Rows brought to this context and time: all rebuilt for a new context, else only the time
    // texts whose span the clock left.
    void update(const InboxRowContext& context, const QDateTime& now);

    const QList<SocialConversation>& conversations() const { return m_conversations; }
    const QList<InboxRow>& rows() const { return m_rows; }
    // The account-filter key of the conversation at i (inbox::conversationKey).
    const QString& keyAt(qsizetype i) const { return m_meta.at(i).accountKey; }
    qsizetype size() const { return m_conversations.size(); }

private:
    struct Meta {
        qint64 sortKey = 0;
        inbox::InboxInstant at;
        qint64 timeFrom = 0; // the time text holds for now in [timeFrom, timeUntil)
        qint64 timeUntil = 0;
        QString accountKey;
    };
    InboxRow rowOf(const SocialConversation& c, Meta& meta) const;
    void setTime(InboxRow& row, Meta& meta) const;

    QList<SocialConversation> m_conversations;
    QList<InboxRow> m_rows;
    QList<Meta> m_meta;
    InboxRowContext m_context;
    bool m_contextSet = false;
    QDateTime m_now;
};
