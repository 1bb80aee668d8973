#pragma once

// "/updates": the watch feed in the server's order, filtered by platforms (several, in the order
// chosen) and one day, paged as the user scrolls, refreshed on pull, opened on tap. Every load
// carries a generation, so an answer a newer load overtook changes nothing.

#include "features/watch_feed/clients/content_service.h"
#include "features/watch_feed/feed/update_rows_model.h"
#include "view_models/page_view.h"
#include "features/chat/context/contextual_list_view.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// One entry of the platform filter.
struct PlatformTab {
    int index = 0;
    QString label;
    QString typeWord;
    QString iconPath;
    QString glyph; // the kit's icon of the tab
};

// One removable chip of the active filters: a platform (its tab index) or the day (-1).
struct ActiveFilterChip {
    Q_GADGET
    Q_PROPERTY(int tab MEMBER tab CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString iconPath MEMBER iconPath CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QString glyph MEMBER glyph CONSTANT)
public:
    int tab = -1;
    QString glyph;
    QString label;
    QString iconPath; // empty for the day, which shows the calendar glyph
    QString tooltip;
};

class UpdatesPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(UpdateRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool reachedEnd READ reachedEnd NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList platformItems READ platformItems NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList activeChips READ activeChips NOTIFY filtersChanged)
    Q_PROPERTY(bool hasDay READ hasDay NOTIFY filtersChanged)
    Q_PROPERTY(QString dateFilterText READ dateFilterText NOTIFY filtersChanged)
    // The day picker's bounds and first day, as the local midnights the picker takes.
    Q_PROPERTY(QDateTime pickerFirst READ pickerFirst CONSTANT)
    Q_PROPERTY(QDateTime pickerLast READ pickerLast NOTIFY filtersChanged)
    Q_PROPERTY(QDateTime pickerInitial READ pickerInitial NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyIconPath READ emptyIconPath NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyGlyph READ emptyGlyph NOTIFY filtersChanged)
public:
    using Push = std::function<void(const QString& location, const QVariant& extra)>;

    // context, frames: where and when the page's snapshot is published.
    UpdatesPageController(ContentService& content, const Clock& clock, Push push, QPointer<ActiveScreenContext> context,
                          std::shared_ptr<FrameScheduler> frames, QObject* parent = nullptr);
    ~UpdatesPageController() override;

    static const QList<PlatformTab>& tabs();
    // The snapshot's label for the selection: "All", the tab's label or "<n> platform".
    QString snapshotLabel() const;
    static Json snapshotItem(const SocialUpdate& update);

    PageView::State view() const;
    UpdateRowsModel* rows() { return &m_rows; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool reachedEnd() const { return m_reachedEnd; }
    QString errorText() const { return m_error; }
    int pageNumber() const { return m_page; }
    QVariantList platformItems() const;
    QVariantList activeChips() const;
    bool hasDay() const { return m_day.isValid(); }
    QString dateFilterText() const;
    QDate pickerFirstDay() const { return QDate(2020, 1, 1); }
    QDate pickerLastDay() const;
    QDate pickerInitialDay() const;
    QDateTime pickerFirst() const { return pickerFirstDay().startOfDay(); }
    QDateTime pickerLast() const { return pickerLastDay().startOfDay(); }
    QDateTime pickerInitial() const { return pickerInitialDay().startOfDay(); }
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptyIconPath() const;
    QString emptyGlyph() const;
    // "All", the one tab's label, or "Selected".
    QString selectionLabel() const;
    QList<int> selection() const { return m_selected; }
    QStringList selectedTypeWords() const;
    const ContextualListView<SocialUpdate>& snapshot() const { return *m_snapshot; }

    Q_INVOKABLE void start();
    // Pull-to-refresh and Retry.
    Q_INVOKABLE void refresh();
    // A choice of the platform popup: "All" clears, any other tab toggles.
    Q_INVOKABLE void chooseTab(int index);
    // The chosen day (the picker's local calendar day).
    Q_INVOKABLE void chooseDay(const QDate& day);
    Q_INVOKABLE void chooseDayTime(const QDateTime& day) { chooseDay(day.toLocalTime().date()); }
    Q_INVOKABLE void clearDay();
    Q_INVOKABLE void removeChip(int tab);
    // The list scrolled, grew or was laid out: asks for the next page near the end.
    Q_INVOKABLE void onScroll(double offset, double maxExtent);
    Q_INVOKABLE void openRow(int row);

    // The running initial load, for a pull that waits for it.
    QCoro::Task<void> loadInitial();

Q_SIGNALS:
    void changed();
    void filtersChanged();
    // An initial load ended (the pull-to-refresh indicator stops).
    void refreshed();

private:
    QCoro::Task<void> load(bool initial, quint64 generation);
    QCoro::Task<void> loadMore();
    void publishSnapshotItems();

    ContentService& m_content;
    const Clock& m_clock;
    Push m_push;
    UpdateRowsModel m_rows;
    std::unique_ptr<ContextualListView<SocialUpdate>> m_snapshot;
    QList<int> m_selected;
    QDate m_day;
    bool m_started = false;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_reachedEnd = false;
    QString m_error;
    int m_page = 0;
    quint64 m_generation = 0;
};
