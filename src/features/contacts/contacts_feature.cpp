#include "features/contacts/contacts_feature.h"

#include "features/contacts/contact_list_service.h"
#include "features/contacts/contacts_page_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/contact_service.h"

ContactsFeature::ContactsFeature(Core& core)
    : m_contacts(std::make_unique<ContactService>(core.http()))
    , m_lists(std::make_unique<ContactListService>(core.http()))
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("ContactsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/ContactsPage.qml")),
              [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  auto* controller = new ContactsPageController(*m_contacts, *m_lists, core.clock(), core.toasts(), core.held<Router>());
                  controller->start();
                  return controller;
              });
}

ContactsFeature::~ContactsFeature() = default;
