/*
 * Creates the messaging clients once over the core's HTTP service and registers a factory for each
 * messaging page. A factory builds its page's controller when called, handing it references to the
 * shared clients and small callbacks for navigation, toasts and closing. The factories capture the
 * feature and the core by pointer or reference, so both must outlive any page made from them.
 * Template forms and lists meet through the router: a list pushes a form and learns of its end by
 * watching the route return to the list's own page.
 */
#include "features/messaging/messaging_feature.h"

#include "features/messaging/thread/direct_message_thread_page.h"

#include "app/console_log_service.h"
#include "features/messaging/broadcasts/broadcast_activity_controller.h"
#include "features/messaging/broadcasts/broadcast_saga_controller.h"
#include "utils/url_opener.h"
#include "features/messaging/messaging_inbox_clients.h"
#include "features/messaging/messaging_inbox_controller.h"
#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_list_controller.h"
#include "features/messaging/templates/voice_template_form_controller.h"
#include "features/messaging/templates/whatsapp_template_form_controller.h"
#include "app/toast_queue.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "view_models/team_context_view_model.h"

namespace {

// A template form's result, told on the root's toasts.
std::function<void(const QString&, bool)> templateToast(ToastQueue& toasts)
{
    // Holds the queue by reference, so the returned function must not be called after the queue is
    // gone. The flag picks only the variant; the text is shown as given.
    return [&toasts](const QString& text, bool ok) { toasts.show(text, {}, ok ? ToastVariant::success : ToastVariant::error); };
}

// A template form closes back to its list, or opens the list when nothing is beneath it.
void closeTemplateForm(Core& core, const QString& listLocation)
{
    Router* router = core.held<Router>();
    if (!router) return;
    // A form reached directly, with no page below it, has nothing to pop to, so it goes to the
    // list's location instead of staying open.
    if (router->canPop()) router->pop();
    else router->go(listLocation);
}

// Pushes a template form over its list; `closed` runs once, when the list's page is on top
// again (the form saved or was left).
void openTemplateForm(Core& core, const QString& location, const QVariant& extra, std::function<void()> closed)
{
    Router* router = core.held<Router>();
    if (!router) return;
    const PageEntry* list = router->currentPage();
    // The list's id is taken before the push, while the list is still the current page; afterwards
    // the current page would be the form. An id rather than the PageEntry pointer is kept, so
    // nothing depends on the entry staying at its address.
    const quint64 listId = list ? list->id : 0;
    router->push(location, extra);
    // The handler has to disconnect itself, but its handle exists only once connect has returned.
    // Both sides therefore share a heap-held handle that is filled in by the assignment below. The
    // router is also the context object, so Qt drops the connection if the router is destroyed
    // first.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(router, &Router::routeChanged, router, [router, listId, connection, closed] {
        const PageEntry* now = router->currentPage();
        // Route changes while the form, or a page opened above it, is on top are passed over; only
        // the page with the remembered id counts as a return.
        if (!now || now->id != listId) return;
        // Disconnected before the callback runs, so that a route change made by the callback
        // cannot call it a second time.
        QObject::disconnect(*connection);
        closed();
    });
}

// The user whose accounts the inbox reads: the leader the user works for, else the user.
QString inboxUserId(Core& core)
{
    // The cast gives null both for a missing team context and for one of another type; either way
    // the signed-in user is used.
    if (auto* team = dynamic_cast<TeamContextViewModel*>(core.teamContext())) {
        // An empty leader id counts as no leader, otherwise the accounts would be asked for under
        // an empty id.
        if (team->currentLeaderId() && !team->currentLeaderId()->isEmpty()) return *team->currentLeaderId();
    }
    const std::optional<User>& user = core.auth().currentUser();
    return user ? user->id : QString();
}

} // namespace

// The accounts client gets a function rather than an id, so the leader or user is looked up at
// each request. A change of team or sign-in then takes effect without building the client again.
MessagingFeature::MessagingFeature(Core& core)
    : m_accounts(std::make_unique<SmAccountsClient>(core.http(), [&core] { return inboxUserId(core); }))
    , m_threads(std::make_unique<InboxConversationsClient>(core.http()))
    , m_templates(std::make_unique<MessageTemplateClient>(core.http(), core.clock()))
    , m_broadcasts(std::make_unique<BroadcastActivityClient>(core.http()))
{
    core.made<PageRegistry>().add(
        QStringLiteral("BroadcastActivityPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/broadcasts/BroadcastActivityPage.qml")),
        [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
            // The router is looked up when the user navigates, not when the page is made; without
            // a router the call does nothing.
            BroadcastActivityController::Deps deps{*m_broadcasts, core.clock(), [&core](const QString& location) {
                                                       if (Router* router = core.held<Router>()) router->push(location);
                                                   }};
            return new BroadcastActivityController(std::move(deps));
        });
    core.made<PageRegistry>().add(
        QStringLiteral("BroadcastSagaDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/broadcasts/BroadcastSagaDetailPage.qml")),
        [this, &core](const RouteState&, const QVariantMap& arguments) -> QObject* {
            ScreenContextPublisher::Environment screen;
            screen.context = &core.activeScreen();
            screen.scheduler = core.frames();
            // Looked up once for this page and held weakly: a QPointer turns null when the router
            // is destroyed, so the callbacks below then give an empty location or skip the push.
            const QPointer<Router> held(core.held<Router>());
            screen.currentLocation = [held] { return held ? held->currentLocation() : QString(); };
            std::optional<QString> conversationId;
            // Absent and empty are kept apart: without the argument the optional stays unset,
            // while an argument that is present but empty gives a set, empty string.
            if (arguments.contains(QStringLiteral("conversationId")))
                conversationId = arguments.value(QStringLiteral("conversationId")).toString();
            // A missing "sagaId" arrives as an empty string, since the default QVariant converts
            // to one.
            BroadcastSagaDetailController::Deps deps{*m_broadcasts,
                                                     arguments.value(QStringLiteral("sagaId")).toString(),
                                                     std::move(conversationId),
                                                     [held](const QString& location) {
                                                         if (held) held->push(location);
                                                     },
                                                     [&core](const QUrl& url) { return core.urls().openExternal(url); },
                                                     std::move(screen)};
            auto* controller = new BroadcastSagaDetailController(std::move(deps));
            // Started here, after construction is complete and before the page receives it; the
            // other factories in this constructor return their controllers without such a call.
            controller->start();
            return controller;
        });
    core.made<PageRegistry>().add(
        QStringLiteral("MessagingPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/MessagingPage.qml")),
        [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
            // The console log service and the clients are passed by reference and shared between
            // pages, while the controller itself is new for each page made.
            MessagingInboxController::Deps deps{*m_accounts,
                                                *m_threads,
                                                core.clock(),
                                                core.made<ConsoleLogService>(),
                                                &core.activeScreen(),
                                                core.frames(),
                                                [&core](const QString& location) {
                                                    if (Router* router = core.held<Router>()) router->push(location);
                                                }};
            return new MessagingInboxController(std::move(deps));
        });
    core.made<PageRegistry>().add(QStringLiteral("ConversationMessagesPage"),
                                  QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/thread/ConversationMessagesPage.qml")),
                                  [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                                      // The thread page takes the core and all route arguments
                                      // itself, so this factory needs nothing from the feature and
                                      // does not capture it.
                                      return new DirectMessageThreadPage(core, arguments);
                                  });
    // The four channels share one list controller and differ only in page name and channel
    // configuration.
    addTemplateList(core, QStringLiteral("WhatsAppTemplatesPage"), TemplateChannelConfig::whatsapp());
    addTemplateList(core, QStringLiteral("EmailTemplatesPage"), TemplateChannelConfig::email());
    addTemplateList(core, QStringLiteral("SmsTemplatesPage"), TemplateChannelConfig::sms());
    addTemplateList(core, QStringLiteral("VoiceTemplatesPage"), TemplateChannelConfig::voice());
    // The last argument is where the form goes when it has no page beneath it to return to, so it
    // must be the route of the same channel's list.
    addTextTemplateForm(core, QStringLiteral("EmailTemplateFormPage"), TextTemplateFormController::Kind::email,
                        QStringLiteral("/configurations/email-templates"));
    addTextTemplateForm(core, QStringLiteral("SmsTemplateFormPage"), TextTemplateFormController::Kind::sms,
                        QStringLiteral("/configurations/sms-templates"));
    core.made<PageRegistry>().add(
        QStringLiteral("WhatsAppTemplateFormPage"),
        QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/WhatsAppTemplateFormPage.qml")),
        [this, &core](const RouteState&, const QVariantMap& arguments) -> QObject* {
            // Stays unset unless the route carried a MessageTemplate. A missing argument yields an
            // invalid QVariant, which fails canConvert, so the form opens with no template to
            // edit.
            std::optional<MessageTemplate> editing;
            const QVariant extra = arguments.value(QStringLiteral("template"));
            if (extra.canConvert<MessageTemplate>()) editing = extra.value<MessageTemplate>();
            WhatsAppTemplateFormController::Deps deps{*m_templates, std::move(editing), templateToast(core.toasts()), [&core] {
                                                          closeTemplateForm(core, QStringLiteral("/configurations/whatsapp-templates"));
                                                      }};
            return new WhatsAppTemplateFormController(std::move(deps));
        });
    core.made<PageRegistry>().add(
        QStringLiteral("VoiceTemplateFormPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/VoiceTemplateFormPage.qml")),
        [this, &core](const RouteState&, const QVariantMap& arguments) -> QObject* {
            std::optional<MessageTemplate> editing;
            const QVariant extra = arguments.value(QStringLiteral("template"));
            if (extra.canConvert<MessageTemplate>()) editing = extra.value<MessageTemplate>();
            // Same dependencies as the WhatsApp form above; what differs is the controller type
            // and the list location to fall back to.
            VoiceTemplateFormController::Deps deps{*m_templates, std::move(editing), templateToast(core.toasts()), [&core] {
                                                       closeTemplateForm(core, QStringLiteral("/configurations/voice-templates"));
                                                   }};
            return new VoiceTemplateFormController(std::move(deps));
        });
}

void MessagingFeature::addTextTemplateForm(Core& core, const QString& page, TextTemplateFormController::Kind kind,
                                           const QString& listLocation)
{
    // The page name serves as both registry key and QML file name, so the two must match:
    // "SmsTemplateFormPage" loads ".../templates/SmsTemplateFormPage.qml".
    core.made<PageRegistry>().add(
        page, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/") + page + QStringLiteral(".qml")),
        [this, &core, kind, listLocation](const RouteState&, const QVariantMap& arguments) -> QObject* {
            std::optional<MessageTemplate> editing;
            const QVariant extra = arguments.value(QStringLiteral("template"));
            if (extra.canConvert<MessageTemplate>()) editing = extra.value<MessageTemplate>();
            TextTemplateFormController::Deps deps{*m_templates, kind, std::move(editing), templateToast(core.toasts()),
                                                  [&core, listLocation] { closeTemplateForm(core, listLocation); }};
            return new TextTemplateFormController(std::move(deps));
        });
}

// Defined here rather than in the header, which only forward-declares the clients: unique_ptr
// needs their complete types to delete them.
MessagingFeature::~MessagingFeature() = default;

void MessagingFeature::addTemplateList(Core& core, const QString& page, TemplateChannelConfig config)
{
    const QString file = page + QStringLiteral(".qml");
    core.made<PageRegistry>().add(
        page, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/templates/") + file),
        [this, &core, config](const RouteState&, const QVariantMap&) -> QObject* {
            TemplateListController::Deps deps{*m_templates, config, [&core](const QString& location, const QVariant& extra,
                                                                          std::function<void()> closed) {
                                                  // The controller supplies the form's location, its
                                                  // extra data and a callback; openTemplateForm calls
                                                  // that callback once this list is on top again,
                                                  // which gives the list its moment to react.
                                                  openTemplateForm(core, location, extra, std::move(closed));
                                              },
                                              templateToast(core.toasts()), &core.made<TemplateSyncStamp>(), &core.clock()};
            return new TemplateListController(std::move(deps));
        });
}
