/*
 * Connects notes to the rest of the program: it makes the note client, registers factories for the
 * two note pages and sets the fetch behind note links. The callbacks capture this and the core by
 * reference, so both have to outlive their use.
 */
#include "features/notes/notes_feature.h"

#include "features/notes/note_detail_controller.h"
#include "features/notes/note_link.h"
#include "features/notes/notes_page_controller.h"
#include "routing/page_registry.h"
#include "theme/screen_environment.h"
#include "features/chat/content/entity_link_card.h"

NotesFeature::NotesFeature(Core& core)
    : m_notes(core.http(), core.entityRefresh())
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("NotesPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Notes/NotesPage.qml")),
              [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new NotesPageController({m_notes, core.entityRefresh(), core.clock(), core.toasts(), core.held<Router>(),
                                                  &core.activeScreen(), core.frames()});
              });
    pages.add(QStringLiteral("NoteDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Notes/NoteDetailPage.qml")),
              [this, &core](const RouteState& state, const QVariantMap& arguments) -> QObject* {
                  // A route without "id" gives an empty id, which counts as an existing note; the
                  // client answers notFound without a request, and the page shows Missing.
                  return new NoteDetailController({m_notes, core.clock(), core.toasts(), core.held<Router>(), routedScreenEnvironment(core)},
                                                  arguments.value(QStringLiteral("id")).toString(), state.uri());
              });
    // A note linked in the assistant's text shows as a card with the note's title and first line.
    core.made<EntityLinkFetch>().byKind[LinkKind::note] = [this, &core](LinkKind, QString id, QString) {
        // The year is read at fetch time, so cards follow a change of year while the program runs.
        return fetchNoteLink(m_notes, std::move(id), core.clock().now().toLocalTime().date().year());
    };
}

NotesFeature::~NotesFeature() = default;
