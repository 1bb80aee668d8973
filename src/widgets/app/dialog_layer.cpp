/*
 * Queues dialog requests first in, first out and shows QML the oldest living one with its kind and
 * view. The host's dialogRequested signal feeds enqueue(), which turns away requests without a
 * view and connects the closing signals of the others to advance(). When a request closes,
 * advance() takes it out and the next living one becomes current. The queue holds weak pointers,
 * so the layer never owns a request.
 */
#include "widgets/app/dialog_layer.h"

#include "app/app_root_values.h"
#include "app/app_services.h"
#include "app/open_file_request.h"
#include "app/save_file_request.h"
#include "app/x_link_hijack_guard.h"
#include "utils/log_categories.h"
#include "widgets/app/app_services_foreign.h"

#include <QQmlEngine>

#include <algorithm>

DialogLayer& DialogLayer::of(AppServices& services)
{
    DialogLayer& layer = services.made<RootMade<DialogLayer>>().object;
    layer.m_services = &services;
    // The connection is made together with the host, once: a second one would queue each request
    // twice.
    if (!layer.m_host) {
        layer.m_host = new DialogHost(services.urls(), &layer);
        connect(layer.m_host, &DialogHost::dialogRequested, &layer, &DialogLayer::enqueue);
    }
    return layer;
}

DialogLayer* DialogLayer::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<DialogLayer>(engine); }

DialogLayer::DialogLayer(QObject* parent)
    : QObject(parent)
{
}

void DialogLayer::install()
{
    if (m_services) m_services->setRootNavigator(m_host);
}

QObject* DialogLayer::currentRequest() const
{
    // A deleted request leaves a null entry until advance() prunes it, so the first living entry
    // is the current one.
    for (const QPointer<QObject>& request : m_queue) {
        if (request) return request.data();
    }
    return nullptr;
}

DialogLayer::Kind DialogLayer::kind() const { return kindOf(currentRequest()); }

QUrl DialogLayer::viewUrl() const
{
    switch (kind()) {
    case Kind::BrandMismatch: return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/app/BrandMismatchDialog.qml"));
    case Kind::XLinkHandoff: return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/auth/XLinkHandoffSheet.qml"));
    case Kind::SaveFile: return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/app/SaveFileDialogView.qml"));
    case Kind::OpenFile: return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/app/OpenFileDialogView.qml"));
    case Kind::Own: return currentRequest()->property("dialogViewUrl").toUrl();
    case Kind::None: break;
    }
    return {};
}

DialogLayer::Kind DialogLayer::kindOf(QObject* request)
{
    if (qobject_cast<BrandMismatchDialogRequest*>(request)) return Kind::BrandMismatch;
    if (qobject_cast<XLinkHandoffSheetRequest*>(request)) return Kind::XLinkHandoff;
    if (qobject_cast<SaveFileRequest*>(request)) return Kind::SaveFile;
    if (qobject_cast<OpenFileRequest*>(request)) return Kind::OpenFile;
    // Checked after the known types, which therefore win even if they have such a property. The
    // meta-object lists declared properties only: one added at run time with setProperty() does
    // not count.
    if (request && request->metaObject()->indexOfProperty("dialogViewUrl") >= 0) return Kind::Own;
    return Kind::None;
}

int DialogLayer::pending() const
{
    return static_cast<int>(std::count_if(m_queue.begin(), m_queue.end(), [](const QPointer<QObject>& r) { return !r.isNull(); }));
}

void DialogLayer::enqueue(QObject* request)
{
    if (!request) return;
    // Without a view the request could never be closed by the user, and at the front it would hold
    // up those behind it.
    if (kindOf(request) == Kind::None) {
        qCWarning(lcUi).noquote() << QStringLiteral("[DIALOG] No view for request") << request->metaObject()->className();
        return;
    }
    m_queue.append(request);
    if (auto* brand = qobject_cast<BrandMismatchDialogRequest*>(request)) {
        connect(brand, &BrandMismatchDialogRequest::closed, this, &DialogLayer::advance);
    } else if (auto* sheet = qobject_cast<XLinkHandoffSheetRequest*>(request)) {
        connect(sheet, &XLinkHandoffSheetRequest::finished, this, &DialogLayer::advance);
    } else if (auto* save = qobject_cast<SaveFileRequest*>(request)) {
        connect(save, &SaveFileRequest::finished, this, &DialogLayer::advance);
    } else if (auto* open = qobject_cast<OpenFileRequest*>(request)) {
        connect(open, &OpenFileRequest::finished, this, &DialogLayer::advance);
    }
    // An own request that reports its dismissal makes way at once, so its view goes before the
    // request itself is deleted.
    if (kindOf(request) == Kind::Own && request->metaObject()->indexOfSignal("dismissed()") >= 0)
        connect(request, SIGNAL(dismissed()), this, SLOT(advance()));
    connect(request, &QObject::destroyed, this, &DialogLayer::advance);
    // Sent last, when the connections already stand, so a view that closes its request at once
    // still reaches advance(). With A shown, queueing B sends nothing.
    if (currentRequest() == request) Q_EMIT currentChanged();
}

void DialogLayer::advance()
{
    // Drops the request that closed or was destroyed, wherever it stands in the queue.
    QObject* before = currentRequest();
    QObject* gone = sender();
    // A closed request may be deleted later; without its connections that deletion does not run
    // advance() again.
    if (gone) disconnect(gone, nullptr, this, nullptr);
    // With A, B and C queued, closing B leaves A and C, and A stays shown without a signal. A
    // request queued twice loses both entries here.
    m_queue.removeIf([gone](const QPointer<QObject>& r) { return r.isNull() || r.data() == gone; });
    if (currentRequest() != before) Q_EMIT currentChanged();
}
