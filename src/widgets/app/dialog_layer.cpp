#include "widgets/app/dialog_layer.h"

#include "app/app_root_values.h"
#include "app/x_link_hijack_guard.h"
#include "utils/log_categories.h"

#include <QQmlEngine>

#include <algorithm>

DialogLayer& DialogLayer::instance()
{
    static DialogLayer* layer = new DialogLayer; // lives as long as the process
    return *layer;
}

DialogLayer* DialogLayer::create(QQmlEngine*, QJSEngine*)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

DialogLayer::DialogLayer(QObject* parent)
    : QObject(parent)
    , m_host(new DialogHost(this))
{
    connect(m_host, &DialogHost::dialogRequested, this, &DialogLayer::enqueue);
}

void DialogLayer::install() { AppRootValues::setRootNavigator(m_host); }

QObject* DialogLayer::current() const
{
    for (const QPointer<QObject>& request : m_queue) {
        if (request) return request.data();
    }
    return nullptr;
}

QString DialogLayer::kind() const { return kindOf(current()); }

QString DialogLayer::kindOf(QObject* request)
{
    if (qobject_cast<BrandMismatchDialogRequest*>(request)) return QStringLiteral("brandMismatch");
    if (qobject_cast<XLinkHandoffSheetRequest*>(request)) return QStringLiteral("xLinkHandoff");
    return {};
}

int DialogLayer::pending() const
{
    return static_cast<int>(std::count_if(m_queue.begin(), m_queue.end(), [](const QPointer<QObject>& r) { return !r.isNull(); }));
}

void DialogLayer::enqueue(QObject* request)
{
    if (!request) return;
    if (kindOf(request).isEmpty()) {
        qCWarning(lcUi).noquote() << QStringLiteral("[DIALOG] No view for request") << request->metaObject()->className();
        return;
    }
    m_queue.append(request);
    if (auto* brand = qobject_cast<BrandMismatchDialogRequest*>(request)) {
        connect(brand, &BrandMismatchDialogRequest::closed, this, &DialogLayer::advance);
    } else if (auto* sheet = qobject_cast<XLinkHandoffSheetRequest*>(request)) {
        connect(sheet, &XLinkHandoffSheetRequest::finished, this, &DialogLayer::advance);
    }
    connect(request, &QObject::destroyed, this, &DialogLayer::advance);
    if (current() == request) Q_EMIT currentChanged();
}

void DialogLayer::advance()
{
    // Drops the request that closed or was destroyed, wherever it stands in the queue.
    QObject* before = current();
    QObject* gone = sender();
    if (gone) disconnect(gone, nullptr, this, nullptr);
    m_queue.removeIf([gone](const QPointer<QObject>& r) { return r.isNull() || r.data() == gone; });
    if (current() != before) Q_EMIT currentChanged();
}
