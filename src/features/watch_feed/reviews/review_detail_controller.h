#pragma once

// "/reviews/:provider/:reviewId": one review, what was already replied, and the drafted reply in
// an editor with its three decisions. What is posted is exactly the editor's text; only a user
// who may manage reviews can act; a failed decision keeps the text for another try; after a
// reply is posted or skipped the page leaves, so it never stays over a sent draft.

#include "features/watch_feed/clients/reviews_service.h"
#include "repositories/pending_action_repository.h"
#include "state/screen_context_mixins.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class ToastQueue;

class ReviewDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString frameTitle READ frameTitle NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(NextStep nextStep READ nextStep NOTIFY changed)
    Q_PROPERTY(QString draftText READ draftText NOTIFY draftReplaced)
    Q_PROPERTY(bool mayAct READ mayAct CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool editorEnabled READ editorEnabled NOTIFY changed)
    Q_PROPERTY(QString stars READ stars NOTIFY changed)
    Q_PROPERTY(QString filledStars READ filledStars NOTIFY changed)
    Q_PROPERTY(QString emptyStars READ emptyStars NOTIFY changed)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY changed)
    Q_PROPERTY(int accentTone READ accentTone NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QString reviewTitle READ reviewTitle NOTIFY changed)
    Q_PROPERTY(QString byline READ byline NOTIFY changed)
    Q_PROPERTY(QString openOnText READ openOnText NOTIFY changed)
    Q_PROPERTY(QString logo READ logo NOTIFY changed)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY changed)
    Q_PROPERTY(bool hasReply READ hasReply NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText NOTIFY changed)
    Q_PROPERTY(QString replyDate READ replyDate NOTIFY changed)
public:
    enum class ViewState { Loading, Unavailable, Loaded };
    Q_ENUM(ViewState)
    // What follows the review: its draft to decide on, the hint that none was drafted, or nothing.
    enum class NextStep { None, Draft, NoDraftHint };
    Q_ENUM(NextStep)
    enum class Accent { Critical, Warning, Success }; // in the order of the kit's ElegantTone
    Q_ENUM(Accent)

    struct Seams {
        std::function<bool()> mayAct;             // "reviews_manage"
        std::function<bool()> pop;                // leaves the page; false when there is nothing to pop
        std::function<void(const QString&)> go;   // where the page goes when it cannot pop
        std::function<bool(const QUrl&)> openUrl; // outside the app
    };

    ReviewDetailController(ReviewsService& reviews, PendingActionRepository& pending, ToastQueue& toasts, QString provider,
                           QString reviewId, Seams seams, ScreenContextPublisher::Environment screen, QObject* parent = nullptr);
    ~ReviewDetailController() override;

    ViewState viewState() const;
    PageView::State view() const;
    QString frameTitle() const;
    QString errorText() const { return m_error; }
    NextStep nextStep() const;
    const std::optional<Review>& review() const { return m_review; }
    QString draftText() const { return m_draftText; }
    bool mayAct() const;
    bool busy() const { return m_busy; }
    bool editorEnabled() const { return mayAct() && !m_busy; }

    // The header: the five stars, the rating as sent and "/5", its accent, where it was posted,
    // the byline and the link's text.
    static QString starRow(int rating);
    static Accent accentFor(int rating);
    QString ratingText() const;
    QString headerLine() const;
    QString byline() const;
    QString openOnText() const;
    QString stars() const { return m_review ? starRow(m_review->rating) : QString(); }
    // The star row in its two tones: the rating's stars, then the empty ones up to five.
    QString filledStars() const { return stars().left(m_review ? std::clamp(m_review->rating, 0, 5) : 0); }
    QString emptyStars() const { return stars().mid(m_review ? std::clamp(m_review->rating, 0, 5) : 0); }
    int accentTone() const { return m_review ? int(accentFor(m_review->rating)) : 0; }
    QString reviewTitle() const;
    // The provider's SVG logo, else empty (the page draws an icon).
    QString logo() const;
    // The trimmed body; empty for a rating without text.
    QString bodyText() const { return m_review ? m_review->body.trimmed() : QString(); }
    bool hasReply() const { return m_review && m_review->hasVendorResponse(); }
    QString replyText() const { return hasReply() ? m_review->responseText->trimmed() : QString(); }
    QString replyDate() const;

    static Json serialize(const Review& review);
    std::optional<ScreenSnapshot> snapshot() const;

    Q_INVOKABLE void start();
    // The editor's text as the user typed it; nothing redraws.
    Q_INVOKABLE void setDraftText(const QString& text) { m_draftText = text; }
    Q_INVOKABLE void approve();
    Q_INVOKABLE void regenerate();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void openOnProvider();

Q_SIGNALS:
    void changed();
    // The editor's text was set from the review (a load or a regenerated draft).
    void draftReplaced();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> runApprove(QString id, QString text);
    QCoro::Task<void> runRegenerate(QString id);
    QCoro::Task<void> runSkip(QString id);
    void syncDraft();
    void leave();
    void setBusy(bool busy);

    ReviewsService& m_reviews;
    PendingActionRepository& m_pending;
    ToastQueue& m_toasts;
    QString m_provider;
    QString m_reviewId;
    Seams m_seams;
    std::unique_ptr<SingleEntityScreenContext> m_screen;
    bool m_started = false;
    bool m_loading = true;
    std::optional<Review> m_review;
    QString m_error;
    bool m_busy = false;
    bool m_hasEditor = false;
    QString m_draftText;
};
