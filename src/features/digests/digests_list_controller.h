#pragma once

// "/digests": the user's past digests in the server's order, grouped under their date labels
// ("Today", "Yesterday", "Mar 4") in the order each label first occurs; a digest joins its
// label's group even when other labels came between. Pages of 20 load as the list nears its
// end; a refresh starts again from page 1, and every load carries a generation, so a page asked
// for before the refresh never lands after it. Failures show nothing: a failed first page is the
// empty view, a failed next page ends the paging.

#include "features/digests/digest_repository.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Clock;

// One digest card as the list shows it, with the heading of its group on the group's first card.
struct DigestCardRow {
    QString digestId;
    QString typeLabel;
    QString timeText;
    QString preview;
    bool hasAudio = false;
    QString group;     // the date label
    bool opensGroup = false;
};

class DigestCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum Role { DigestIdRole = Qt::UserRole + 1, TypeLabelRole, TimeTextRole, PreviewRole, HasAudioRole, HeadingRole, FirstGroupRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    const DigestCardRow& at(int row) const { return m_rows.at(row); }
    // The group labels in the order shown.
    QStringList groups() const;
    void clear();
    // Each row goes to the end of its group's run of rows, or opens a new group at the end.
    void add(const QList<DigestCardRow>& rows);

private:
    QList<DigestCardRow> m_rows;
};

class DigestsListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(DigestCardsModel* cards READ cards CONSTANT)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
public:
    enum class ViewState { Loading, Empty, List };
    Q_ENUM(ViewState)
    using Push = std::function<void(const QString& location)>;
    // How near the end of the list the next page is asked for.
    static constexpr double nearEnd = 200.0;

    DigestsListController(DigestRepository repository, const Clock& clock, Push push, QObject* parent = nullptr);

    static DigestCardRow rowOf(const Digest& digest, const QDateTime& now);

    ViewState viewState() const;
    PageView::State view() const;
    DigestCardsModel* cards() { return &m_cards; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    int currentPage() const { return m_page; }

    Q_INVOKABLE void start();
    // The first page again (pull-to-refresh), showing the skeleton meanwhile.
    Q_INVOKABLE void refresh();
    // The list's scroll offset and its largest offset (0 while it does not fill the view).
    Q_INVOKABLE void onScroll(double offset, double maxExtent);
    Q_INVOKABLE void openRow(int row);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> loadFirst();
    QCoro::Task<void> loadMore();

    DigestRepository m_repository;
    const Clock& m_clock;
    Push m_push;
    DigestCardsModel m_cards;
    bool m_started = false;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    int m_page = 1;
    quint64 m_generation = 0;
};
