#pragma once

// The leader's supporters, 20 a page: the level and tag filters reload from page 1 on the server,
// the search narrows the loaded ones here, the stat row counts by level, and the detail sheet adds
// and removes one supporter's tags. Loads carry a generation, so an answer that a newer load
// overtook (a filter changed, a refresh) changes nothing.

#include "features/supporters/records/supporter_records.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SupporterRepository;
class ToastQueue;

namespace SupporterTone {
Q_NAMESPACE
QML_ELEMENT
// The colour family of a badge or a stat card.
enum Value { Primary, Info, Accent, Success, Warning, Danger, Neutral };
Q_ENUM_NS(Value)
} // namespace SupporterTone

// The supporters the search lets through, in the server's order.
class SupporterListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum Role { NameRole = Qt::UserRole + 1, EmailRole, InitialRole, LevelLabelRole, LevelToneRole, StatusTextRole, StatusToneRole, TagsRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(QList<EnrichedSupporter> rows);
    void append(const QList<EnrichedSupporter>& rows);
    const QList<EnrichedSupporter>& rows() const { return m_rows; }

private:
    QList<EnrichedSupporter> m_rows;
};

class MySupportersController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(SupporterListModel* supporters READ supporters CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
    Q_PROPERTY(int sensitiveCount READ sensitiveCount NOTIFY changed)
    Q_PROPERTY(int regularCount READ regularCount NOTIFY changed)
    Q_PROPERTY(int fullCount READ fullCount NOTIFY changed)
    Q_PROPERTY(QString levelLabel READ levelLabel NOTIFY changed)
    Q_PROPERTY(QVariantList levelItems READ levelItems NOTIFY changed)
    Q_PROPERTY(QVariantList tagItems READ tagItems NOTIFY changed)
    Q_PROPERTY(QString tagsLabel READ tagsLabel NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY searchChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY searchChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY searchChanged)
    Q_PROPERTY(bool mayEditTags READ mayEditTags CONSTANT)
    // The supporter of the detail sheet.
    Q_PROPERTY(bool detailOpen READ detailOpen NOTIFY detailChanged)
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY detailChanged)
public:
    static constexpr int kPageSize = 20;
    static constexpr double kLoadMoreDistance = 200;

    struct Deps {
        SupporterRepository& repository;
        ToastQueue& toasts;
        // Whether tags may be changed (a member acting for a leader needs the leader's grant).
        bool mayEditTags = true;
    };
    explicit MySupportersController(Deps deps, QObject* parent = nullptr);

    PageView::State view() const;
    SupporterListModel* supporters() const { return m_model; }
    QString errorText() const { return m_error; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    int currentPage() const { return m_page; }
    int totalCount() const;
    int sensitiveCount() const { return levelCount("SENSITIVE"); }
    int regularCount() const { return levelCount("REGULAR"); }
    int fullCount() const { return levelCount("FULL"); }
    QString levelLabel() const;
    QVariantList levelItems() const;
    QVariantList tagItems() const;
    QString tagsLabel() const;
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    bool searchFocused() const { return m_searchFocused; }
    void setSearchFocused(bool focused);
    QString emptyTitle() const;
    QString emptyHint() const;
    bool mayEditTags() const { return m_deps.mayEditTags; }
    bool detailOpen() const { return m_detail.has_value(); }
    QVariantMap detail() const;
    const QList<EnrichedSupporter>& loaded() const { return m_loaded; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void loadMore();
    // The list's distance to its end after a scroll; within 200 px a further page is asked for.
    Q_INVOKABLE void scrolled(double distanceToEnd);
    // -1: all levels, else a SupportLevel.
    Q_INVOKABLE void setLevel(int level);
    Q_INVOKABLE void toggleTag(const QString& tag);
    Q_INVOKABLE void openSupporter(int row);
    Q_INVOKABLE void closeSupporter();
    // The tags of all tags that contain the trimmed, lower-cased query and the supporter lacks.
    Q_INVOKABLE QStringList suggestions(const QString& query) const;
    // False (nothing sent) for a blank tag.
    Q_INVOKABLE bool addTag(const QString& text);
    Q_INVOKABLE void removeTag(const QString& tag);

    // "Mar 4, 2025", from the timestamp's own fields.
    static QString joinedDate(const QDateTime& time);

Q_SIGNALS:
    void changed();
    void searchChanged();
    void detailChanged();
    void settled();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runLoadMore();
    QCoro::Task<void> runTagChange(bool add, QString tag);
    int levelCount(const char* word) const;
    void applySearch();

    Deps m_deps;
    SupporterListModel* m_model;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    int m_page = 1;
    QList<EnrichedSupporter> m_loaded;
    std::optional<Json> m_metadata;
    QString m_error;
    std::optional<SupportLevel> m_level;
    QStringList m_allTags;
    QStringList m_selectedTags;
    QString m_search;
    bool m_searchFocused = false;
    std::optional<EnrichedSupporter> m_detail;
    quint64 m_generation = 0;
};
