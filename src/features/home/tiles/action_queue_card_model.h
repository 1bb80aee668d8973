#pragma once

// Behind the action queue card of a home card: the user works the items that wait for a human
// decision (drafted replies, e-mails and calls) from the home page. Two kinds of item are worked
// side by side: legacy items (no phase), approved or rejected directly on the pending action,
// and reconciled items (phase "options" or "drafted"), composed and sent through the
// decision-draft actions.
//
// All working state lives here, in memory, for as long as the model lives: phases, busy ids,
// compose issues, send errors, recipient notes, handled hashes, composed copies with the form of
// the server's item they were made from, the open and editing rows with their editors, and the
// bring-back flags. A finished item (sent, approved, dropped) stays hidden while its content hash
// is unchanged; the server changing one of the hashed values shows it again.
//
// The model is one per queue key ("action-queue-<widget id>-<count>"): a queue whose key differs
// from the last starts afresh, and the requests of the old key end without touching anything.
// Every step after an await checks that the model is still there and still on the same key;
// the delayed hides run on the model's clock and end with it.
//
// The rows are the list (one per visible item, roles below); everything a row draws is worked out
// here. Confirmations (drop, bulk send, call) are asked through confirmRequested and answered
// with answerConfirm.

#include "models/widget_action_queue.h"
#include "utils/json.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

#include <functional>
#include <optional>

class AppServices;
class Clock;
class ToastQueue;
class PendingActionRepository;

class ActionQueueCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the rich tile that shows it")
    Q_PROPERTY(QString widgetId READ widgetId NOTIFY queueChanged)
    Q_PROPERTY(QString queueKey READ queueKey NOTIFY queueChanged)
    // {label, count, enabled} per bulk operator; empty unless a legacy item is visible.
    Q_PROPERTY(QVariantList bulkOperators READ bulkOperators NOTIFY changed)
    Q_PROPERTY(EmptyView emptyView READ emptyView NOTIFY changed)
    Q_PROPERTY(QString closingText READ closingText NOTIFY changed)
    Q_PROPERTY(QString suppressedMessage READ suppressedMessage NOTIFY changed)
    Q_PROPERTY(ReopenState reopenState READ reopenState NOTIFY changed)
    Q_PROPERTY(QString reopenError READ reopenError NOTIFY changed)
    // The confirmation being asked, or none.
    Q_PROPERTY(ConfirmKind confirmKind READ confirmKind NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmBody READ confirmBody NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY confirmChanged)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY confirmChanged)

public:
    enum ItemPhase { Idle, Sending, Sent };
    Q_ENUM(ItemPhase)
    enum RowKind { LegacyRow, ReconciledRow };
    Q_ENUM(RowKind)
    // What ends a row's head.
    enum HeadEnd { EndSpinner, EndChevron, EndCheck, EndCallingNow, EndChannels, EndReadyBadge };
    Q_ENUM(HeadEnd)
    // What a row's open part shows.
    enum Expansion { NoExpansion, LegacyExpansion, ConnectExpansion, NoOptionsExpansion, DraftedExpansion };
    Q_ENUM(Expansion)
    enum BadgeTone { AccentTone, SecondaryTone };
    Q_ENUM(BadgeTone)
    enum ChannelGlyph { WhatsAppGlyph, MailGlyph, PhoneGlyph, GenericGlyph };
    Q_ENUM(ChannelGlyph)
    // The card with no visible item: the closing text or the suppressed notice.
    enum EmptyView { ItemsShown, ClosingTextShown, SuppressedShown };
    Q_ENUM(EmptyView)
    enum ReopenState { ReopenOffered, Reopening, Reopened };
    Q_ENUM(ReopenState)
    enum ConfirmKind { NoConfirm, DropConfirm, BulkConfirm, CallConfirm };
    Q_ENUM(ConfirmKind)

    enum Role { IdRole = Qt::UserRole + 1, RowRole };

    // Made by the rich tile whose next block it is, which feeds it the card's id and queue.
    explicit ActionQueueCardModel(AppServices& services, QObject* parent = nullptr);
    ~ActionQueueCardModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString widgetId() const { return m_widgetId; }
    void setWidgetId(const QString& id);
    // The queue as the server sent it (the card's "actionQueue" map). A queue that does not read
    // is an empty one.
    void setQueue(const Json& queue);
    QString queueKey() const;

    QVariantList bulkOperators() const;
    EmptyView emptyView() const;
    QString closingText() const { return m_queue.synthesisOnEmpty; }
    QString suppressedMessage() const { return m_queue.suppressed ? m_queue.suppressed->message : QString(); }
    ReopenState reopenState() const { return m_reopened ? Reopened : m_reopening ? Reopening : ReopenOffered; }
    QString reopenError() const { return m_reopenError.value_or(QString()); }
    ConfirmKind confirmKind() const { return m_confirm.kind; }
    QString confirmTitle() const { return m_confirm.title; }
    QString confirmBody() const { return m_confirm.body; }
    QString confirmLabel() const { return m_confirm.confirm; }
    QString cancelLabel() const { return m_confirm.cancel; }

    // The rows' taps.
    Q_INVOKABLE void toggleExpand(const QString& id);
    Q_INVOKABLE void toggleEdit(const QString& id);
    Q_INVOKABLE QString editorText(const QString& id) const { return m_editors.value(id); }
    Q_INVOKABLE void setEditorText(const QString& id, const QString& text);
    Q_INVOKABLE void pickOption(const QString& id, int option);
    // "Send", "Mark done" or "Call" of a drafted row; a call is confirmed first.
    Q_INVOKABLE void sendTap(const QString& id);
    Q_INVOKABLE void approveLegacy(const QString& id);
    // "Not now" of the recipient ask: asks, then drops the item.
    Q_INVOKABLE void requestDrop(const QString& id);
    Q_INVOKABLE void supplyRecipient(const QString& id, const QString& phone, const QString& email, const QString& adoptedFrom);
    Q_INVOKABLE void confirmBulk(int operatorIndex);
    Q_INVOKABLE void bringBack();
    // "Edit" of a legacy row and the connect button: ask the host to open a route.
    Q_INVOKABLE void openDetail(const QString& id);
    Q_INVOKABLE void openConnect(const QString& id);
    // The answer of the confirmation being asked.
    Q_INVOKABLE void answerConfirm(bool confirmed);

    // The awaitable forms (tests wait on them). The drop and bulk requests run after their
    // confirmation.
    QCoro::Task<void> pickOptionTask(QString id, ActionOption option);
    QCoro::Task<void> sendDraftedTask(QString id);
    QCoro::Task<void> approveLegacyTask(QString id);
    QCoro::Task<void> dropRequestTask(QString id);
    QCoro::Task<void> supplyRecipientTask(QString id, std::optional<QString> phone, std::optional<QString> email, std::optional<QString> adoptedFrom);
    QCoro::Task<void> bulkApproveTask(QList<ActionItem> picked);
    QCoro::Task<void> reopenTask();

    // What the card works out; public for the tests.
    QList<ActionItem> effectiveItems();
    QList<ActionItem> visibleItems();
    ItemPhase phaseOf(const QString& id) const { return m_phases.value(id, Idle); }
    bool isBusy(const QString& id) const { return m_busyIds.contains(id); }
    bool isExpanded(const QString& id) const { return m_expandedIds.contains(id); }
    bool isEditing(const QString& id) const { return m_editingIds.contains(id); }
    QString sendError(const QString& id) const { return m_sendErrors.value(id); }
    QString recipientNote(const QString& id) const { return m_recipientNotes.value(id); }
    // The row's map as the view reads it; empty when the item is not visible.
    QVariantMap row(const QString& id);

    // The eight hashed values of an item, hashed; compared only within one model.
    static QString contentHash(const ActionItem& item);
    // The items a bulk operator picks among the visible ones.
    static QList<ActionItem> pickForOperator(const BulkOperator& op, const QList<ActionItem>& visible);
    // A compose reply merged into the item.
    static ActionItem applyComposePayload(const ActionItem& item, const Json& reply);
    // "now", "5m ago", "3h ago", "2d ago" (a future time gives "now").
    static QString relativeTime(const QDateTime& at, const QDateTime& now);

    static constexpr int kHideAfterSendMs = 900;
    static constexpr int kHideAfterBulkMs = 700;

Q_SIGNALS:
    void queueChanged();
    void changed();
    void confirmChanged();
    // The host opens an in-app path.
    void openRouteRequested(const QString& path);

private:
    struct ComposeIssue {
        QString channel;
        QString message;
        bool retryable = true;
        std::optional<QString> fallbackChannel;
    };
    struct Confirm {
        ConfirmKind kind = NoConfirm;
        QString title;
        QString body;
        QString confirm;
        QString cancel;
        std::function<void()> onYes;
    };

    void resetState();
    void rebuild();
    QVariantMap rowOf(const ActionItem& item) const;
    const ActionItem* serverItem(const QString& id) const;
    std::optional<ActionItem> effectiveItem(const QString& id);
    QString serverSourceForm(const QString& id) const;
    void ask(ConfirmKind kind, QString title, QString body, QString confirm, QString cancel, std::function<void()> onYes);
    // Runs `then` after the delay on the model's clock, when the model and its key are still there.
    void after(int ms, std::function<void()> then);
    QCoro::Task<void> runAfter(int ms, int generation, std::function<void()> then);
    void forgetFinished(const QString& id, const QString& hash, bool everything);
    void toast(const QString& title, const QString& message, int variant);

    AppServices& m_services;
    QString m_widgetId;
    ActionQueue m_queue;
    // The items' maps as the server sent them, by id: their source forms.
    QHash<QString, QString> m_sourceForms;
    QString m_key;
    // Rises with every fresh start, so late results and timers of an old key change nothing.
    int m_generation = 0;
    // Rises with every new suppressed block, so a late bring-back answer changes nothing.
    int m_reopenGeneration = 0;
    QStringList m_rowIds;
    QList<QVariantMap> m_rows;

    QHash<QString, QString> m_handledHashes;
    QHash<QString, ItemPhase> m_phases;
    QSet<QString> m_expandedIds;
    QHash<QString, ActionItem> m_composedItems;
    QHash<QString, std::optional<QString>> m_composedSourceForms;
    QSet<QString> m_busyIds;
    QHash<QString, ComposeIssue> m_composeIssues;
    QSet<QString> m_editingIds;
    QHash<QString, QString> m_editors;
    QHash<QString, QString> m_sendErrors;
    QHash<QString, QString> m_recipientNotes;
    bool m_reopening = false;
    bool m_reopened = false;
    std::optional<QString> m_reopenError;
    std::optional<QString> m_lastSuppressedId;
    Confirm m_confirm;
};
