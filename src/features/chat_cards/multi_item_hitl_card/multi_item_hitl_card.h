#pragma once

// Behind the chat card of an interrupt that covers several actions at once: each item is
// approved, declined or sent back for rework (with optional feedback), or all at once, and the
// card hands one answer for the whole interrupt to the chat. The card's decisions, feedback and
// open accordions live here, one object per interrupt (see MultiItemHitlCards), so the list
// view re-creating its delegate while it streams or scrolls never resets them.
//
// Items that share an id, and items without one (the empty id), share one decision and one
// feedback text. An item whose "defaultAction" is not one of the three words starts undecided,
// so the answer never holds a word the user was not shown.

#include "app/toast_queue.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/json.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class AppServices;

// A row's decision as the views see it; the answer carries its word ("approve", "reject",
// "rework"), and Undecided has none.
namespace MultiItemDecision {
Q_NAMESPACE
QML_ELEMENT
enum Value { Undecided, Approve, Reject, Rework };
Q_ENUM_NS(Value)
// The decision of an answer word, exact case; Undecided for any other text.
Value fromWord(const QString& word);
// "approve", "reject", "rework"; "" for Undecided.
QString word(Value decision);
} // namespace MultiItemDecision

class MultiItemHitlCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MultiItemHitlCards")
    Q_PROPERTY(QString interruptId READ interruptId CONSTANT)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY inputsChanged)
    Q_PROPERTY(QString ruleName READ ruleName NOTIFY inputsChanged)
    Q_PROPERTY(QString headerMarkdown READ headerMarkdown NOTIFY inputsChanged)
    Q_PROPERTY(bool showBlanket READ showBlanket NOTIFY inputsChanged)
    // The window's layout is wide: set by the view.
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)
    Q_PROPERTY(bool reviewFlag READ reviewFlag NOTIFY wideChanged)
    Q_PROPERTY(int totalActions READ totalActions NOTIFY inputsChanged)
    Q_PROPERTY(QString reviewBannerText READ reviewBannerText NOTIFY inputsChanged)
    Q_PROPERTY(QString reviewLinkText READ reviewLinkText NOTIFY inputsChanged)
    Q_PROPERTY(bool allDecided READ allDecided NOTIFY decisionsChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY submittingChanged)
    // The application root's artifact panel, where the review file opens.
    Q_PROPERTY(QObject* panel READ panelObject WRITE setPanel NOTIFY panelChanged)

public:
    enum Role {
        NumberRole = Qt::UserRole + 1, // "1.", "2.", ...
        ItemIdRole,
        SummaryRole,
        MetaRole,       // tool and operation joined with " · "
        DecisionRole,   // a MultiItemDecision
        FeedbackRole,
        HasPostsRole,
        PostsHeaderRole, // "3 posts to send"
        HasDetailsRole,  // a payload without posts: the details link
        DetailsTextRole, // the payload as JSON indented by two spaces
        ExpandedRole,
        ShownPostsRole,  // {name, handle, text, divider} per post shown
        HiddenPostsRole, // the number of posts left out while the review flag is on
    };

    // Answers the interrupt; true when the answer was taken.
    using Submit = std::function<QCoro::Task<bool>(QString interruptId, QString answer)>;

    MultiItemHitlCardModel(QString interruptId, Submit submit, QObject* parent = nullptr);
    ~MultiItemHitlCardModel() override;

    // The host's inputs: the metadata's "items", its "header" (else the message text) and its
    // "mandateContext". Only the first call fills the decisions; later ones change what is
    // shown, never a decision or a feedback text.
    void setInputs(const Json& items, const QString& header, const Json& mandateContext);
    // The same, from a message's metadata text and content.
    void setFromMessage(const QString& metadataJson, const QString& content);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString interruptId() const { return m_interruptId; }
    QString headerLine() const;
    QString ruleName() const;
    QString headerMarkdown() const { return m_header.trimmed().isEmpty() ? QString() : m_header; }
    bool showBlanket() const { return m_items.size() >= 2; }
    bool wide() const { return m_wide; }
    void setWide(bool wide);
    bool reviewFlag() const;
    int totalActions() const;
    std::optional<QString> csvUrl() const;
    QString reviewBannerText() const;
    QString reviewLinkText() const;
    bool allDecided() const;
    bool submitting() const { return m_submitting; }
    bool canSubmit() const { return allDecided() && !m_submitting; }
    AbstractArtifactPanel* panel() const { return m_panel; }
    QObject* panelObject() const;
    void setPanel(QObject* panel);
    // Where a review file that would not open is told (the root's queue); none: nowhere.
    void setToasts(ToastQueue* toasts) { m_toasts = toasts; }

    // The answer text: {"type":"multi_item_decisions","decisions":{...}} without spaces.
    QString buildAnswer() const;

    // decision: a MultiItemDecision; Undecided changes nothing.
    Q_INVOKABLE void setDecision(int row, int decision);
    Q_INVOKABLE void setBlanket(int decision);
    Q_INVOKABLE void setFeedback(int row, const QString& text);
    Q_INVOKABLE void toggleExpanded(int row);
    Q_INVOKABLE void submitDecisions();
    Q_INVOKABLE void openReview();
    QCoro::Task<void> submitTask();
    QCoro::Task<void> openReviewTask();

    // Posts shown while the review flag shortens a list.
    static constexpr int kShortenedPosts = 2;
    static constexpr int kFeedbackMaxLength = 500;

Q_SIGNALS:
    void inputsChanged();
    void wideChanged();
    void decisionsChanged();
    void submittingChanged();
    void panelChanged();

private:
    struct Item {
        QString id;
        Json raw;
        int postCount = 0; // the post objects of its payload
    };
    const Json* payloadMap(int row) const;
    QList<Json> postObjects(int row) const;
    void refreshRows(const QString& id);

    QString m_interruptId;
    Submit m_submit;
    QList<Item> m_items;
    QString m_header;
    Json m_mandate;
    bool m_filled = false;
    // Item id -> decision (empty: undecided), in first-seen order.
    QStringList m_order;
    QHash<QString, QString> m_decisions;
    QHash<QString, QString> m_feedback;
    QSet<QString> m_expanded;
    bool m_wide = false;
    bool m_submitting = false;
    QPointer<AbstractArtifactPanel> m_panel;
    QPointer<ToastQueue> m_toasts;
};

// Hands the transcript's rows their card: one per interrupt of a chat, owned by the chat. A row
// is given one as its `cardState`, made by the chat cards feature over its root.
class MultiItemHitlCards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chat cards feature for each row")
public:
    explicit MultiItemHitlCards(AppServices& services, QObject* parent = nullptr);

    // chat: the row's ChatService (null when it is not one, or once the root is gone). The card
    // answers through the chat's interrupt response, whose guard sends a
    // second answer nowhere, and tells its failures on the root's toasts.
    Q_INVOKABLE MultiItemHitlCardModel* cardFor(QObject* chat, const QString& messageId, const QString& interruptId,
                                                const QString& metadataJson, const QString& content) const;
    // The same, over the given root.
    static MultiItemHitlCardModel* cardFor(AppServices& services, QObject* chat, const QString& messageId,
                                           const QString& interruptId, const QString& metadataJson, const QString& content);

private:
    QPointer<AppServices> m_services;
};
