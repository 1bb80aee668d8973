#include "features/subjects/tracker_pages.h"

#include "app/toast_queue.h"
#include "features/social/profile/social_profile.h"
#include "features/social/social_feature.h"
#include "features/subjects/tracking_service.h"
#include "net/error_translator.h"
#include "routing/page_registry.h"
#include "routing/router.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

QString trackerCapitalised(const QString& type) { return type.left(1).toUpper() + type.mid(1); }

QVariantMap trackerMapOf(const Json& item)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(item.dump())).toVariant().toMap();
}

Json trackerJsonOf(const QVariantMap& map)
{
    return Json::parse(QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact).toStdString(), nullptr, false);
}

QString trackerText(const QVariantMap& map, const char* key, const char* fallback)
{
    for (const char* k : {key, fallback}) {
        const QVariant v = map.value(QString::fromLatin1(k));
        if (v.isValid() && !v.isNull()) return v.toString();
    }
    return {};
}

} // namespace

namespace tracker_rules {

bool isSocial(const QString& type) { return social_profile::platformOf(type).has_value(); }

bool opensPage(const QString& type) { return type == QLatin1String("facebook") || type == QLatin1String("instagram"); }

QString urlLabel(const QString& type)
{
    if (type == QLatin1String("news")) return QStringLiteral("RSS Feed URL");
    if (type == QLatin1String("twitter")) return QStringLiteral("Twitter Profile/Handle URL");
    if (type == QLatin1String("youtube")) return QStringLiteral("YouTube Channel URL");
    if (type == QLatin1String("facebook")) return QStringLiteral("Facebook Page URL");
    if (type == QLatin1String("instagram")) return QStringLiteral("Instagram Profile URL");
    if (type == QLatin1String("reddit")) return QStringLiteral("Reddit Subreddit URL");
    return QStringLiteral("URL");
}

QString urlHint(const QString& type)
{
    if (type == QLatin1String("news")) return QStringLiteral("https://example.com/rss.xml");
    if (type == QLatin1String("twitter")) return QStringLiteral("https://x.com/username");
    if (type == QLatin1String("youtube")) return QStringLiteral("https://www.youtube.com/@channel");
    if (type == QLatin1String("facebook")) return QStringLiteral("https://www.facebook.com/page");
    if (type == QLatin1String("instagram")) return QStringLiteral("https://www.instagram.com/username");
    if (type == QLatin1String("reddit")) return QStringLiteral("https://www.reddit.com/r/subreddit");
    return QStringLiteral("https://example.com");
}

bool validUrl(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.path().startsWith(u'/');
}

Json addBody(const QString& type, const QString& name, const QString& url, const QString& description)
{
    const std::string address = url.trimmed().toStdString();
    Json body = Json::object();
    if (type == QLatin1String("facebook")) {
        body["pageUrl"] = address;
    } else if (type == QLatin1String("instagram") || type == QLatin1String("twitter")) {
        body["username"] = address;
    } else if (type == QLatin1String("youtube")) {
        body["channelUrl"] = address;
    } else if (type == QLatin1String("reddit")) {
        body["communityUrl"] = address;
    } else {
        body["name"] = name.trimmed().toStdString();
        body["url"] = address;
        body["description"] = description.trimmed().toStdString();
    }
    return body;
}

QVariantMap newsCardOf(const QVariantMap& feed)
{
    QString name = trackerText(feed, "feedName", "name");
    if (name.isEmpty() && !feed.contains(QStringLiteral("feedName")) && !feed.contains(QStringLiteral("name"))) name = QStringLiteral("Unknown Feed");
    return {{QStringLiteral("name"), name},
            {QStringLiteral("address"), trackerText(feed, "feedUrl", "url")},
            {QStringLiteral("type"), trackerText(feed, "feedType", "type").toUpper()},
            {QStringLiteral("language"), trackerText(feed, "feedLanguage", "language").toUpper()}};
}

} // namespace tracker_rules

// --- the list ---

TrackerListController::TrackerListController(QString type, DioClient& http, Router* router, ToastQueue& toasts, const PageRegistry* pages, QObject* parent)
    : QObject(parent)
    , m_type(std::move(type))
    , m_http(http)
    , m_router(router)
    , m_toasts(toasts)
    , m_pages(pages)
{
    m_list.setPageSize(20);
    m_list.setLoadMoreThreshold(0.8);
    const QString listType = m_type;
    m_list.setFetch([&http, listType](PaginationParams params) -> QCoro::Task<PaginatedResponse<QVariant>> {
        PaginatedResponse<Json> page = co_await TrackingService::getTrackedItems(http, params, listType);
        PaginatedResponse<QVariant> out;
        out.pagination = page.pagination;
        for (const Json& item : page.items) out.items.append(trackerMapOf(item));
        co_return out;
    });
    m_list.setRoles({{ItemRole, "item"}, {ItemIdRole, "itemId"}, {DisplayNameRole, "displayName"}, {NewsRole, "news"}},
                    [](const QVariant& item, int role) -> QVariant {
                        const QVariantMap map = item.toMap();
                        switch (role) {
                        case ItemRole: return map;
                        case ItemIdRole: return tracking::itemId(trackerJsonOf(map));
                        case DisplayNameRole: return tracking::displayName(trackerJsonOf(map));
                        case NewsRole: return tracker_rules::newsCardOf(map);
                        default: return {};
                        }
                    });
}

int TrackerListController::platform() const
{
    const std::optional<SocialPlatform> platform = social_profile::platformOf(m_type);
    return platform ? static_cast<int>(*platform) : -1;
}

QString TrackerListController::title() const { return tracking::listTitle(m_type); }

void TrackerListController::start() { m_list.start(); }

void TrackerListController::reload()
{
    ++m_revision;
    Q_EMIT revisionChanged();
    m_list.startOver();
}

QVariantMap TrackerListController::itemAt(int row) const
{
    if (row < 0 || row >= m_list.count()) return {};
    return m_list.items().at(row).toMap();
}

void TrackerListController::openAdd() { runAdd(); }

QCoro::Task<void> TrackerListController::runAdd()
{
    QPointer<TrackerListController> self(this);
    if (!m_router) co_return;
    const QVariant result = co_await m_router->pushForResult(QStringLiteral("/profile/track/") + m_type + QStringLiteral("/add"));
    if (!self) co_return;
    if (result.toBool()) reload();
}

QString TrackerListController::removeBody(int row) const
{
    return QStringLiteral("Remove \"") + tracking::displayName(trackerJsonOf(itemAt(row))) + QStringLiteral("\" from tracking?");
}

void TrackerListController::remove(int row)
{
    const Json item = trackerJsonOf(itemAt(row));
    runRemove(tracking::itemId(item), tracking::displayName(item));
}

QCoro::Task<void> TrackerListController::runRemove(QString id, QString name)
{
    QPointer<TrackerListController> self(this);
    const QString failedTitle = QStringLiteral("Failed to remove \"") + name + QLatin1Char('"');
    if (id.isEmpty()) {
        // Without its id the server cannot tell which source is meant.
        m_toasts.show(failedTitle, QStringLiteral("This item has no id."), ToastVariant::error);
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await TrackingService::deleteTrackedItem(m_http, id, m_type);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        m_toasts.show(failedTitle, friendlyErrorMessage(failure), ToastVariant::error);
        co_return;
    }
    m_toasts.show(QStringLiteral("Removed \"") + name + QStringLiteral("\" from tracking"), {}, ToastVariant::success);
    reload();
}

bool TrackerListController::open(int row)
{
    static const QString detailPage = QStringLiteral("TrackedPageDetailPage");
    if (!tracker_rules::opensPage(m_type) || !m_router || !m_pages || !m_pages->has(detailPage)) return false;
    SocialFeature::openTrackedPage(*m_router, m_type, itemAt(row));
    return true;
}

// --- the form ---

TrackerFormPageModel::TrackerFormPageModel(QString type, DioClient& http, Router* router, ToastQueue& toasts, QObject* parent)
    : QObject(parent)
    , m_type(std::move(type))
    , m_http(http)
    , m_router(router)
    , m_toasts(toasts)
    , m_form(new TrackerFormController(m_type, this))
{
    connect(m_form, &TrackerFormController::changed, this, &TrackerFormPageModel::changed);
}

bool TrackerFormPageModel::known() const { return tracking::knownType(m_type); }

QString TrackerFormPageModel::unknownText() const { return QStringLiteral("Unknown tracker type: ") + m_type; }

QString TrackerFormPageModel::title() const { return QStringLiteral("Add ") + trackerCapitalised(m_type) + QStringLiteral(" Tracker"); }

QString TrackerFormPageModel::heading() const { return QStringLiteral("Track ") + m_type + QStringLiteral(" content"); }

QString TrackerFormPageModel::subheading() const
{
    return QStringLiteral("Add a ") + m_type + QStringLiteral(" source to track for relevant content and updates.");
}

void TrackerFormPageModel::onFocusChange(bool focused) { m_form->onFocusChange(focused); }

bool TrackerFormPageModel::validate(bool expanded)
{
    const QString name = m_form->name();
    const QString url = m_form->address();
    m_nameError = name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
    if (url.trimmed().isEmpty()) {
        m_urlError = expanded ? QStringLiteral("URL is required") : urlLabel() + QStringLiteral(" is required");
    } else {
        m_urlError = tracker_rules::validUrl(url) ? QString() : QStringLiteral("Please enter a valid URL");
    }
    Q_EMIT changed();
    return m_nameError.isEmpty() && m_urlError.isEmpty();
}

void TrackerFormPageModel::submit(bool expanded)
{
    if (!known() || m_form->saving() || !validate(expanded)) return;
    m_form->setSaving(true);
    runSubmit(tracker_rules::addBody(m_type, m_form->name(), m_form->address(), m_form->description()));
}

QCoro::Task<void> TrackerFormPageModel::runSubmit(Json body)
{
    QPointer<TrackerFormPageModel> self(this);
    bool ok = false;
    try {
        co_await TrackingService::addTrackedItem(m_http, m_type, std::move(body));
        ok = true;
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self) co_return;
    m_form->setSaving(false);
    if (!ok) {
        m_toasts.show(QStringLiteral("Failed to add tracker"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    m_toasts.show(QStringLiteral("Tracker added"), QStringLiteral("New content will appear after the next refresh \u2014 usually within the hour."), ToastVariant::success);
    if (!m_router) co_return;
    if (m_router->canPop()) {
        m_router->closeTop(true);
    } else {
        m_router->go(QStringLiteral("/profile"));
    }
}

void TrackerFormPageModel::backPressed()
{
    if (hasUnsavedChanges()) {
        Q_EMIT unsavedChangesAsked();
        return;
    }
    leave();
}

void TrackerFormPageModel::leave()
{
    if (!m_router) return;
    if (m_router->canPop()) {
        m_router->closeTop(QVariant());
    } else {
        m_router->go(QStringLiteral("/profile"));
    }
}
