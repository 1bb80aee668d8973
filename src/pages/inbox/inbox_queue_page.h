#pragma once

// The two inbox pages over the pending queue: the approvals page (everything but broadcast
// posts, in six views, the first chosen by the route's "lens") and the amplify page
// (broadcast posts, open or handled). Each view is one scope of the queue with its own empty
// texts; the page keeps the current view and the search text for as long as it is open.

#include "theme/view_services.h"
#include <QQmlParserStatus>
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

class InboxQueuePage : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Set once, first.
    Q_PROPERTY(Page page READ page WRITE setPage NOTIFY pageChanged)
    // The route's arguments ("lens" on the approvals page), read once when the page opens.
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY pageChanged)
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
public:
    // Which inbox page: the approvals or the amplify requests.
    enum Page { Approvals, Amplify };
    Q_ENUM(Page)

    explicit InboxQueuePage(QObject* parent = nullptr);
    // C++ makes it over a root; QML over the root of its engine (classBegin()).
    explicit InboxQueuePage(AppServices& services, QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}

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

    Page m_page = Approvals;
    QVariantMap m_routeArguments;
    bool m_lensFromRoute = false;
    QString m_lens = QStringLiteral("all");
    QString m_searchText;
    std::function<void(const QString&)> m_go;
    ViewServices m_services;
};
