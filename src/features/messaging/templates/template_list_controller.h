#pragma once

// The e-mail, SMS and voice template lists (one controller, made with the channel's
// configuration): the load with its generation, the search, the SMS status filter and the sort,
// the rows with their chip and menu, removal, and the forms opened from the list, after which
// the list loads again.

#include "features/messaging/templates/message_template.h"
#include "features/messaging/templates/template_list_rules.h"
#include "net/client_reply.h"
#include "view_models/loaded.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QDateTime>

#include <functional>
#include <optional>

class Clock;
class MessageTemplateClient;

// When the WhatsApp templates were last synced: at most one automatic sync per 120 s, however
// often the page is opened. One per composition root.
struct TemplateSyncStamp {
    std::optional<QDateTime> last;
};

struct TemplateRow {
    QString id;
    QString name;
    QString subtitle;
    QString chipLabel;
    QColor chipBackground;
    QColor chipText;
    QString chipReason;
    QString chipTooltip;
    QString editLabel;
    bool editEnabled = false;
    bool chipNeutral = false; // draft and failed: the theme's neutral colours
};

class TemplateRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the template list")
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, SubtitleRole, ChipLabelRole, ChipBackgroundRole, ChipTextRole,
                ChipReasonRole, ChipTooltipRole, EditLabelRole, EditEnabledRole, OddRole, ChipNeutralRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void set(QList<TemplateRow> rows);
    const QList<TemplateRow>& rows() const { return m_rows; }

private:
    QList<TemplateRow> m_rows;
};

class TemplateListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(ItemsState items READ items NOTIFY changed)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString introKey READ introKey CONSTANT)
    Q_PROPERTY(QString introText READ introText CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(QString removeTitle READ removeTitle CONSTANT)
    Q_PROPERTY(bool hasStatusFilter READ hasStatusFilter CONSTANT)
    Q_PROPERTY(bool canSync READ canSync CONSTANT)
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    Q_PROPERTY(QString removeBody READ removeBody CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY changed)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY changed)
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY changed)
    Q_PROPERTY(TemplateRowModel* rows READ rows CONSTANT)
public:
    // What stands under the controls: the rows, "Nothing matches your search." or the empty card.
    enum class ItemsState { Rows, NoMatch, EmptyCard };
    Q_ENUM(ItemsState)

    struct Deps {
        MessageTemplateClient& client;
        TemplateChannelConfig config;
        // Opens a form over the list; `closed` runs once the list is on top again.
        std::function<void(const QString& location, const QVariant& extra, std::function<void()> closed)> openForm;
        std::function<void(const QString& text, bool ok)> toast;
        // WhatsApp: when the last sync ran, shared by every visit of the page (held by the
        // composition root), and the clock it is read on.
        TemplateSyncStamp* syncStamp = nullptr;
        Clock* clock = nullptr;
    };
    explicit TemplateListController(Deps deps, QObject* parent = nullptr);

    PageView::State view() const;
    ItemsState items() const;
    bool controlsVisible() const;
    QString errorText() const { return m_list.error(); }
    QString title() const { return m_deps.config.title; }
    QString introKey() const { return m_deps.config.introKey; }
    QString introText() const { return m_deps.config.introText; }
    QString emptyTitle() const { return m_deps.config.emptyTitle; }
    QString emptyText() const { return m_deps.config.emptyText; }
    QString removeTitle() const { return m_deps.config.removeTitle; }
    bool hasStatusFilter() const { return m_deps.config.hasStatusFilter(); }
    bool canSync() const { return m_deps.config.syncs; }
    bool syncing() const { return m_syncing; }
    QString removeBody() const { return m_deps.config.removeBody; }
    QString statusLabel() const;
    QVariantList statusOptions() const;
    QString sortLabel() const;
    QVariantList sortOptions() const;
    TemplateRowModel* rows() const { return m_rows; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void setStatusFilter(const QString& wire);
    Q_INVOKABLE void setSort(const QString& key);
    Q_INVOKABLE void create();
    Q_INVOKABLE void edit(int row);
    // After the user confirmed the removal.
    Q_INVOKABLE void remove(int row);
    // "Check status": the review states pulled from WhatsApp, then the list again.
    Q_INVOKABLE void checkStatus();

    const QList<MessageTemplate>& shownTemplates() const { return m_shown; }

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    QCoro::Task<void> runRemove(QString id);
    QCoro::Task<void> autoSync();
    QCoro::Task<void> runCheckStatus();
    bool m_syncing = false;

    Deps m_deps;
    TemplateRowModel* m_rows;
    Loaded<QList<MessageTemplate>> m_list;
    QString m_search;
    QString m_status; // wire word; empty for all
    QString m_sort = QStringLiteral("newest");
    QList<MessageTemplate> m_shown;
};
