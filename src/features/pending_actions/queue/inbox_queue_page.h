#pragma once

// The two inbox pages over the pending queue: the approvals page (everything but broadcast
// posts, in six views, the first chosen by the route's "lens") and the amplify page
// (broadcast posts, open or handled). Each view is one scope of the queue with its own empty
// texts; the page keeps the current view and the search text for as long as it is open, and its
// queue lists the current view's scope, searched with that text.

#include "features/pending_actions/queue/pending_queue.h"
#include "theme/view_services.h"
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace inbox {

struct InboxLens {
    QString name;
    QString label;
    QStringList actionTypes;
    QStringList excludeActionTypes;
    QString status;
    QString emptyTitle;
    QString emptyBody;
};

// all, comments, messages, calendar, email, done.
const QList<InboxLens>& approvalLenses();
// open, handled.
const QList<InboxLens>& amplifyLenses();
// The route's "lens" text to a view of the approvals page; anything unknown gives "all".
QString parseLens(const QString& query);

} // namespace inbox

class InboxQueuePage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(Page page READ page NOTIFY pageChanged)
    // The route's arguments ("lens" on the approvals page), read once when the page opens.
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments NOTIFY pageChanged)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(QString introKey READ introKey NOTIFY pageChanged)
    Q_PROPERTY(QString introEyebrow READ introEyebrow NOTIFY pageChanged)
    Q_PROPERTY(QString introTitle READ introTitle NOTIFY pageChanged)
    Q_PROPERTY(QString introText READ introText NOTIFY pageChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY pageChanged)
    Q_PROPERTY(bool showsAutomaticReplies READ showsAutomaticReplies NOTIFY pageChanged)
    Q_PROPERTY(QString dropdownIcon READ dropdownIcon NOTIFY pageChanged)
    Q_PROPERTY(QString lens READ lens NOTIFY lensChanged)
    Q_PROPERTY(QString lensLabel READ lensLabel NOTIFY lensChanged)
    Q_PROPERTY(QVariantList lensItems READ lensItems NOTIFY lensChanged)
    Q_PROPERTY(QStringList actionTypes READ actionTypes NOTIFY lensChanged)
    Q_PROPERTY(QStringList excludeActionTypes READ excludeActionTypes NOTIFY lensChanged)
    Q_PROPERTY(QString status READ status NOTIFY lensChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY lensChanged)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY lensChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The queue of the current view.
    Q_PROPERTY(PendingQueueController* queue READ queue CONSTANT)
public:
    // Which inbox page: the approvals or the amplify requests.
    enum Page { Approvals, Amplify };
    Q_ENUM(Page)

    // Without a root: its queue lists nothing and "Automatic replies" goes only where a given
    // navigator says.
    explicit InboxQueuePage(QObject* parent = nullptr);
    // The route makes it over the root, whose pending actions its queue lists and whose router
    // takes "Automatic replies".
    InboxQueuePage(Page page, AppServices& services, QObject* parent = nullptr);
    ~InboxQueuePage() override;

    Page page() const { return m_page; }
    void setPage(Page page);
    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    QString title() const;
    QString introKey() const;
    QString introEyebrow() const;
    QString introTitle() const;
    QString introText() const;
    QString searchHint() const;
    bool showsAutomaticReplies() const { return !isAmplify(); }
    QString dropdownIcon() const;
    QString lens() const { return currentLens().name; }
    QString lensLabel() const { return currentLens().label; }
    QVariantList lensItems() const;
    QStringList actionTypes() const { return currentLens().actionTypes; }
    QStringList excludeActionTypes() const { return currentLens().excludeActionTypes; }
    QString status() const { return currentLens().status; }
    QString emptyTitle() const { return currentLens().emptyTitle; }
    QString emptyBody() const { return currentLens().emptyBody; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    PendingQueueController* queue() const { return m_queue; }

    // A view chosen in the dropdown; the current one again changes nothing.
    Q_INVOKABLE void chooseLens(const QString& name);
    // "Automatic replies": replaces the current location.
    Q_INVOKABLE void openAutomaticReplies();

    // Where "Automatic replies" goes; the app's router by default.
    void setNavigator(std::function<void(const QString&)> go) { m_go = std::move(go); }

Q_SIGNALS:
    void pageChanged();
    void lensChanged();
    void searchTextChanged();

private:
    bool isAmplify() const { return m_page == Amplify; }
    const QList<inbox::InboxLens>& lenses() const;
    const inbox::InboxLens& currentLens() const;
    // The queue follows the current view and the search.
    void followInQueue();
    void scopeQueue();

    Page m_page = Approvals;
    QVariantMap m_routeArguments;
    bool m_lensFromRoute = false;
    QString m_lens = QStringLiteral("all");
    QString m_searchText;
    std::function<void(const QString&)> m_go;
    ViewServices m_services;
    PendingQueueController* m_queue;
};
