#pragma once

// The leader's associates page and its two tabs (the card for full-access supporters, and the
// supporters of the first page with their status chips and removal), the supporter's own leaders
// and the page where a supporter changes or withdraws their support.

#include "features/supporters/records/supporter_records.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class Router;
class SupporterRepository;
class SupporterService;
class ToastQueue;

namespace associates_text {
// "3 days ago" (whole days above 0, "1 days ago" too), else "5 hours ago", else "Just now" (a
// date in the future included).
QString joinedAgo(const QDateTime& when, const QDateTime& now);
// The first characters of the first two non-empty parts of the name, as written; "?" for none.
QString initials(const QString& name);
// "for 3 months", "since today", "recently" (no or an unreadable start).
QString supportDuration(const std::optional<QString>& createdAt, const QDateTime& now);
// The level a category preselects: "I"/"FULL" Full, "II"/"REGULAR" Regular, "SENSITIVE", else Regular.
QString levelForCategory(const QString& category);
QString levelLabel(const QString& level);
} // namespace associates_text

// The card for full-access supporters: checked on start (a failed check reads as no card),
// generated or refreshed, its link copied.
class BotTabController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the associates page")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QUrl qrSource READ qrSource NOTIFY changed)
    Q_PROPERTY(QString cardIdText READ cardIdText NOTIFY changed)
public:
    enum class State { Loading, Error, NoCard, Card };
    Q_ENUM(State)
    BotTabController(SupporterService& service, ToastQueue& toasts, std::function<void(const QString&)> copyText, QObject* parent = nullptr);

    State state() const;
    QString errorText() const { return m_error; }
    QUrl qrSource() const;
    QString cardIdText() const { return m_card ? QStringLiteral("Card ID: ") + m_card->cardId : QString(); }

    Q_INVOKABLE void check();
    Q_INVOKABLE void generate();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void share();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> run(bool generating);
    SupporterService& m_service;
    ToastQueue& m_toasts;
    std::function<void(const QString&)> m_copy;
    std::optional<MorvaneCard> m_card;
    bool m_loading = false;
    QString m_error;
    quint64 m_generation = 0;
};

// The first page of the leader's supporters, searched here and narrowed by a status chip.
class SupportersTabController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the associates page")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY changed)
    Q_PROPERTY(bool mayRemove READ mayRemove CONSTANT)
public:
    SupportersTabController(SupporterService& service, ToastQueue& toasts, std::function<QDateTime()> now, bool mayRemove, QObject* parent = nullptr);

    PageView::State view() const;
    QString errorText() const { return m_error; }
    // One map per shown supporter: id, name, email, initials, statusText, statusTone, levelLine,
    // skillsLine (empty for none), joinedLine.
    QVariantList rows() const;
    QString filter() const { return m_filter; }
    void setSearchText(const QString& text);
    QString searchText() const { return m_search; }
    QString emptyTitle() const;
    QString emptyHint() const;
    bool mayRemove() const { return m_mayRemove; }
    int shownCount() const { return int(shown().size()); }

    Q_INVOKABLE void load();
    // "all", "confirmed", "pending" or "suspended".
    Q_INVOKABLE void setFilter(const QString& word);
    // Asks the page for the removal's question (the page's confirm then calls remove()).
    Q_INVOKABLE void askRemove(int row);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void edit(int row);

Q_SIGNALS:
    void changed();
    void confirmRemove(const QString& id, const QString& title, const QString& body);
    void settled();

private:
    QList<EnrichedSupporter> shown() const;
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runRemove(QString id, QString name);

    SupporterService& m_service;
    ToastQueue& m_toasts;
    std::function<QDateTime()> m_now;
    bool m_mayRemove;
    bool m_loading = true;
    QString m_error;
    QList<EnrichedSupporter> m_loaded;
    QString m_filter = QStringLiteral("all");
    QString m_search;
    quint64 m_generation = 0;
};

// "/associates": a short skeleton, then the tab selector and the selected tab, made anew each
// time it is shown.
class AssociatesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool botSelected READ botSelected NOTIFY changed)
    Q_PROPERTY(BotTabController* botTab READ botTab NOTIFY changed)
    Q_PROPERTY(SupportersTabController* supportersTab READ supportersTab NOTIFY changed)
public:
    static constexpr int kSkeletonMs = 500;
    using BotMaker = std::function<BotTabController*(QObject* parent)>;
    using SupportersMaker = std::function<SupportersTabController*(QObject* parent)>;
    AssociatesController(Clock& clock, BotMaker bot, SupportersMaker supporters, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool botSelected() const { return m_bot; }
    BotTabController* botTab() const { return m_botTab; }
    SupportersTabController* supportersTab() const { return m_supportersTab; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void selectBot(bool bot);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> runSkeleton();
    void makeShownTab();

    Clock& m_clock;
    BotMaker m_makeBot;
    SupportersMaker m_makeSupporters;
    bool m_loading = true;
    bool m_bot = true;
    QPointer<BotTabController> m_botTab;
    QPointer<SupportersTabController> m_supportersTab;
    quint64 m_generation = 0;
};

// A supporter's support of one leader, pushed for its result: true after a save, "withdrawn"
// after a withdrawal.
class EditSupportController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString initial READ initial CONSTANT)
    Q_PROPERTY(QString selectedLevel READ selectedLevel NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool withdrawing READ withdrawing NOTIFY changed)
    Q_PROPERTY(bool mayManage READ mayManage CONSTANT)
public:
    struct Deps {
        SupporterRepository& repository;
        ToastQueue& toasts;
        std::function<void(const QVariant&)> close;
        bool mayManage = true;
    };
    EditSupportController(Deps deps, QString leaderId, QString name, QString category, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString initial() const { return m_name.isEmpty() ? QStringLiteral("?") : m_name.left(1).toUpper(); }
    QString selectedLevel() const { return m_level; }
    bool saving() const { return m_saving; }
    bool withdrawing() const { return m_withdrawing; }
    bool mayManage() const { return m_deps.mayManage; }

    Q_INVOKABLE void selectLevel(const QString& level);
    Q_INVOKABLE void save();
    Q_INVOKABLE void askWithdraw();
    Q_INVOKABLE void withdraw();

Q_SIGNALS:
    void changed();
    void confirmWithdraw(const QString& title, const QString& body, const QString& confirmLabel);
    void settled();

private:
    QCoro::Task<void> runSave();
    QCoro::Task<void> runWithdraw();
    Deps m_deps;
    QString m_leaderId;
    QString m_name;
    QString m_level;
    bool m_saving = false;
    bool m_withdrawing = false;
};

// "/my-leaders": the leaders the user supports, each opening the edit page, reloaded when that
// page changed something.
class MyLeadersController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList leaders READ leaders NOTIFY changed)
public:
    struct Deps {
        SupporterRepository& repository;
        ToastQueue& toasts;
        std::function<QDateTime()> now;
        std::function<Router*()> router;
    };
    explicit MyLeadersController(Deps deps, QObject* parent = nullptr);

    PageView::State view() const;
    QString errorText() const { return m_error; }
    // One map per leader: name, email, initial, avatarUrl (empty for none), introduction,
    // durationLine ("Supporting for 3 months").
    QVariantList leaders() const;

    Q_INVOKABLE void load();
    // False (nothing opens) for a record without the leader's id and name as text, the
    // relationship id as text and the category.
    Q_INVOKABLE bool edit(int row);
    Q_INVOKABLE void openAlerts();
    Q_INVOKABLE void scanQr();

Q_SIGNALS:
    void changed();
    void settled();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runEdit(QString id, QString name, QString category);
    Deps m_deps;
    bool m_loading = true;
    QString m_error;
    QList<Json> m_leaders;
    quint64 m_generation = 0;
};
