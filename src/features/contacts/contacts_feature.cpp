/*
 * Builds the services over the core's HTTP client and registers a builder with the page registry
 * for each contacts and pipeline page. When called, a builder creates a new controller from the
 * shared services and, where the page needs them, the router and the id or location of the route.
 * The builders capture this object and the core by address, so both must still be alive whenever
 * one runs.
 */
#include "features/contacts/contacts_feature.h"

#include "features/contacts/contact_detail_controller.h"
#include "features/contacts/contact_record_form_controller.h"
#include "features/contacts/contact_list_detail_controller.h"
#include "features/contacts/contact_list_service.h"
#include "features/contacts/new_contact_list_controller.h"
#include "features/contacts/contacts_page_controller.h"
#include "features/contacts/pipeline_page_controller.h"
#include "features/contacts/pipeline_service.h"
#include "services/scope_service.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/contact_service.h"

// Initialisation follows the header's declaration order, which puts m_scope before m_pipeline
// because the lambda captures the raw m_scope pointer. Members are destroyed in reverse, so the
// pipeline service goes while the scope service it calls still exists. Declaring m_scope after
// m_pipeline would break both.
ContactsFeature::ContactsFeature(Core& core)
    : m_contacts(std::make_unique<ContactService>(core.http()))
    , m_lists(std::make_unique<ContactListService>(core.http()))
    , m_scope(std::make_unique<ScopeService>(core.http()))
    , m_pipeline(std::make_unique<PipelineService>(core.http(), [scope = m_scope.get()] { return scope->fetchOperatesSubjectsOrThrow(); }))
{
    core.made<PageRegistry>().add(QStringLiteral("PipelinePage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/PipelinePage.qml")),
                                  [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                                      return new PipelinePageController(*m_pipeline, core.clock());
                                  });
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("ContactsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/ContactsPage.qml")),
              [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  auto* controller = new ContactsPageController(*m_contacts, *m_lists, core.clock(), core.toasts(), core.held<Router>());
                  controller->start();
                  return controller;
              });
    pages.add(QStringLiteral("ContactDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/ContactDetailPage.qml")),
              [this, &core](const RouteState& state, const QVariantMap&) -> QObject* {
                  ScreenContextPublisher::Environment screen;
                  screen.context = &core.activeScreen();
                  screen.scheduler = core.frames();
                  Router* router = core.held<Router>();
                  const QPointer<Router> held(router);
                  // The location is asked for later, when the router may be gone. The QPointer
                  // then reads as null and the lambda returns an empty string instead of following
                  // a dangling pointer.
                  screen.currentLocation = [held] { return held ? held->currentLocation() : QString(); };
                  auto* controller = new ContactDetailController(state.pathParameters.value(QStringLiteral("id")), *m_contacts, *m_lists,
                                                                 core.clock(), core.toasts(), router, std::move(screen));
                  controller->start();
                  return controller;
              });
    // Makes the builder for both form routes. The returned lambda takes mode by value, since the
    // parameter is gone once form returns; the core is still held by reference. state.uri() tells
    // the form its own location.
    const auto form = [this, &core](ContactRecordFormController::Mode mode) {
        return [this, &core, mode](const RouteState& state, const QVariantMap&) -> QObject* {
            auto* controller = new ContactRecordFormController(mode, state.pathParameters.value(QStringLiteral("id")), *m_contacts, core.clock(),
                                                         core.toasts(), core.held<Router>(), state.uri());
            controller->start();
            return controller;
        };
    };
    pages.add(QStringLiteral("ContactListDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/ContactListDetailPage.qml")),
              [this, &core](const RouteState& state, const QVariantMap&) -> QObject* {
                  // The environment is built anew for each page, as for the contact detail page;
                  // this controller also receives its own URI.
                  ScreenContextPublisher::Environment screen;
                  screen.context = &core.activeScreen();
                  screen.scheduler = core.frames();
                  Router* router = core.held<Router>();
                  const QPointer<Router> held(router);
                  screen.currentLocation = [held] { return held ? held->currentLocation() : QString(); };
                  auto* controller = new ContactListDetailController(state.pathParameters.value(QStringLiteral("id")), *m_lists, *m_contacts,
                                                                     core.clock(), core.toasts(), router, state.uri(), std::move(screen));
                  controller->start();
                  return controller;
              });
    pages.add(QStringLiteral("NewContactListPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/NewContactListPage.qml")),
              [this, &core](const RouteState& state, const QVariantMap&) -> QObject* {
                  // The URI becomes the location on which the form sets its leave guard in
                  // start().
                  auto* controller = new NewContactListController(*m_lists, core.toasts(), core.held<Router>(), state.uri());
                  controller->start();
                  return controller;
              });
    pages.add(QStringLiteral("NewContactPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/NewContactPage.qml")),
              form(ContactRecordFormController::Mode::New));
    pages.add(QStringLiteral("EditContactPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/EditContactPage.qml")),
              form(ContactRecordFormController::Mode::Edit));
}

// Defined here, where the service types are complete: the header only forward-declares them, and
// unique_ptr can't delete an incomplete type.
ContactsFeature::~ContactsFeature() = default;
