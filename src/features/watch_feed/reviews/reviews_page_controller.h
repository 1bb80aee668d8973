#pragma once

// "/reviews": the reviews of the leader's business in one of four states, narrowed by provider,
// rating and the scope's current subject, paged by cursor as the user scrolls. Every first page
// carries a generation, so a reply for an older filter or subject changes nothing, and a list
// narrowed to one subject never shows another's reviews.

#include "features/watch_feed/clients/reviews_service.h"
#include "view_models/page_view.h"
#include "features/chat/context/contextual_list_view.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class Clock;
class ScopeContextViewModel;

// One row as the list shows it, prepared once from its review.
struct ReviewRow {
    Review review;
    QString starText;
    int starTone = 4; // ReviewsPageController::Tone, neutral
    QString title;
    QString excerpt;
    QString byline;
    QString logo; // an SVG asset, else empty (the generic review icon)
    QString statusChip;
    int statusTone = 4;
};

class ReviewRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum Role { ReviewIdRole = Qt::UserRole + 1, StarTextRole, StarToneRole, TitleRole, ExcerptRole, BylineRole, LogoRole, StatusRole, StatusToneRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_rows.size()); }
    const ReviewRow* row(int index) const { return index >= 0 && index < m_rows.size() ? &m_rows.at(index) : nullptr; }
    QList<Review> reviews() const;
    void clear();
    void append(const QList<ReviewRow>& rows);

private:
    QList<ReviewRow> m_rows;
};

class ReviewsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(ReviewRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(QString stateLabel READ stateLabel NOTIFY changed)
    Q_PROPERTY(QString providerLabel READ providerLabel NOTIFY changed)
    Q_PROPERTY(bool providerFilled READ providerFilled NOTIFY changed)
    Q_PROPERTY(QString ratingLabel READ ratingLabel NOTIFY changed)
    Q_PROPERTY(bool ratingFilled READ ratingFilled NOTIFY changed)
    Q_PROPERTY(QVariantList stateItems READ stateItems NOTIFY changed)
    Q_PROPERTY(QVariantList providerItems READ providerItems NOTIFY changed)
    Q_PROPERTY(QVariantList ratingItems READ ratingItems NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
public:
    // The kit's tones a row's star tile and status chip take.
    enum class Tone { Critical, Warning, Success, Info, Neutral }; // in the order of the kit's ElegantTone
    Q_ENUM(Tone)
    using Push = std::function<void(const QString& location)>;

    ReviewsPageController(ReviewsService& reviews, const Clock& clock, QPointer<ScopeContextViewModel> scope, Push push,
                          QPointer<ActiveScreenContext> context, std::shared_ptr<FrameScheduler> frames, QObject* parent = nullptr);
    ~ReviewsPageController() override;

    static ReviewRow rowOf(const Review& review, const QDateTime& now);
    static Json snapshotItem(const Review& review);
    static QString snapshotSummary(const QList<Review>& reviews);

    PageView::State view() const;
    ReviewRowsModel* rows() { return &m_rows; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    QString stateFilter() const { return m_state; }
    QString stateLabel() const;
    QString providerLabel() const;
    bool providerFilled() const { return m_provider.has_value(); }
    QString ratingLabel() const;
    bool ratingFilled() const { return m_rating.has_value(); }
    QVariantList stateItems() const;
    QVariantList providerItems() const;
    QVariantList ratingItems() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    const ContextualListView<Review>& snapshot() const { return *m_snapshot; }

    // After the page's first frame: reads the scope's subject and loads the first page.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    // The chosen item of a menu, by its index.
    Q_INVOKABLE void chooseState(int index);
    Q_INVOKABLE void chooseProvider(int index);
    Q_INVOKABLE void chooseRating(int index);
    Q_INVOKABLE void onScroll(double offset, double maxExtent);
    Q_INVOKABLE void openRow(int row);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> loadFirst();
    QCoro::Task<void> loadMore();
    void followScope();
    QString scopeSubject() const;

    ReviewsService& m_reviews;
    const Clock& m_clock;
    QPointer<ScopeContextViewModel> m_scope;
    Push m_push;
    ReviewRowsModel m_rows;
    std::unique_ptr<ContextualListView<Review>> m_snapshot;
    QString m_state = QStringLiteral("drafted");
    std::optional<QString> m_provider;
    std::optional<int> m_rating;
    QString m_subjectId;
    std::optional<QString> m_cursor;
    bool m_started = false;
    bool m_loading = true;
    bool m_loadingMore = false;
    quint64 m_generation = 0;
};
