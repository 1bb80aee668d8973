/*
 * Provider of the "mentions_dossier" module; build() returns an empty optional in every case, so
 * no card is made.
 */
#include "providers/mentions_dossier_widget_provider.h"

MentionsDossierWidgetProvider::MentionsDossierWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("mentions_dossier"), 9, QStringLiteral("MentionsDossierProvider"))
{
}

std::optional<HomeWidget> MentionsDossierWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
