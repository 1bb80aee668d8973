/*
 * Connects the memory pages to the application core. The constructor does all the work: it fills
 * in the chat's document picking and gives the page registry five factories, each building a
 * page's controller from the core's services. The factories hold the core through a QPointer and
 * return null once it is gone. The three playbook factories also read the notes feature through
 * this object, so it has to be alive whenever one of those pages is made.
 */
#include "features/memory/memory_feature.h"

#include "features/memory/document_picker_model.h"
#include "features/memory/documents_page_controller.h"
#include "features/memory/memory_page_controller.h"
#include "features/memory/playbook_library_controllers.h"
#include "features/memory/playbooks_setup_controller.h"
#include "features/notes/notes_feature.h"
#include "app/root_clock.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "services/document_service.h"
#include "widgets/app/app_root_bridge.h"
#include "features/chat/view/chat_view_controller.h"

#include <QPointer>

namespace {
// The name is appended as it stands, so it must match the QML file's name exactly, with its
// extension.
QUrl memoryPage(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Memory/") + QLatin1String(file)); }
} // namespace

MemoryFeature::MemoryFeature(Core& core, NotesFeature& notes)
    : m_notes(notes)
{
    // A chat's "Pick from your library": the first 100 documents and data files.
    core.made<ChatViewController::DocumentPicking>() = {
        memoryPage("DocumentPickerSheet.qml"),
        [&core](const Clock& clock, std::function<void(const BoundArtifact&)> picked, QObject* parent) -> QObject* {
            return new DocumentPickerModel(
                [http = &core.http()]() -> QCoro::Task<QList<Document>> {
                    // The service is a local of the coroutine, so it lives until the awaited call
                    // has finished. The captured pointer is read before the first suspension;
                    // after that the coroutine uses only its own frame, whatever becomes of the
                    // closure.
                    DocumentService service(*http);
                    QStringList formats;
                    formats << QStringLiteral("documents") << QStringLiteral("data");
                    PaginationParams page;
                    page.limit = 100;
                    const QList<Document> documents = co_await service.getAvailableDocuments(formats, page);
                    co_return documents;
                },
                clock, std::move(picked), parent);
        }};

    // The lambdas below copy this pointer rather than capture the reference, so each can see that
    // the core is gone. Both moments need the check: when a page is made, and when a page already
    // made calls back.
    const QPointer<Core> root(&core);
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("DocumentsPage"), memoryPage("DocumentsPage.qml"),
              [root](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  if (!root) return nullptr;
                  // The members are filled by position, so their order must follow the one in
                  // Deps: list, record, panel, clock, toasts. The last two are references, which a
                  // page keeps using for as long as it lives.
                  DocumentsPageController::Deps deps{
                      [http = &root->http()](QStringList formats) -> QCoro::Task<QList<Document>> {
                          DocumentService service(*http);
                          const QList<Document> documents = co_await service.getAvailableDocuments(formats);
                          co_return documents;
                      },
                      [http = &root->http()](QString id) -> QCoro::Task<std::optional<Document>> {
                          // As in the list loader, the service stays in the coroutine's frame
                          // across the await, and the id is a by-value parameter that lives there
                          // too.
                          DocumentService service(*http);
                          const std::optional<Document> record = co_await service.getDocumentById(id);
                          co_return record;
                      },
                      [root]() -> ArtifactPanelController* {
                          // The panel is looked up on every call instead of being captured once,
                          // so the page gets the one that exists at that moment. The result is
                          // null when the core is gone or the object is no
                          // ArtifactPanelController.
                          return root ? qobject_cast<ArtifactPanelController*>(AppRootBridge::of(*root).artifactPanel()) : nullptr;
                      },
                      root->clock(),
                      root->toasts()};
                  // A missing "recentOnly" argument gives an invalid QVariant, which reads as
                  // false, so the page then shows documents of every age.
                  return new DocumentsPageController(std::move(deps), arguments.value(QStringLiteral("recentOnly")).toBool());
              });
    pages.add(QStringLiteral("MemoryPage"), memoryPage("MemoryPage.qml"),
              [root](const RouteState&, const QVariantMap&) -> QObject* {
                  if (!root) return nullptr;
                  // Each page gets a client of its own, passed by value; the preference store is
                  // shared with it.
                  return new MemoryPageController(*root, MemoryClient(root->http(), root->auth(), root->sharedPreferences(), nowOnRootClock(*root)));
              });
    pages.add(QStringLiteral("PlaybooksSetupPage"), memoryPage("PlaybooksSetupPage.qml"),
              [this, root](const RouteState&, const QVariantMap&) -> QObject* {
                  if (!root) return nullptr;
                  PlaybooksSetupController::Deps deps{m_notes.notes(), root->entityRefresh(), root->toasts(), root->composerSession(),
                                                      [root](const QString& location) {
                                                          // The router is fetched at the moment of navigation;
                                                          // without a core or a router the push is dropped
                                                          // silently.
                                                          if (Router* router = root ? root->held<Router>() : nullptr) router->push(location);
                                                      }};
                  return new PlaybooksSetupController(std::move(deps));
              });
    pages.add(QStringLiteral("PlaybookLibraryPage"), memoryPage("PlaybookLibraryPage.qml"),
              [this, root](const RouteState&, const QVariantMap&) -> QObject* {
                  if (!root) return nullptr;
                  PlaybookLibraryController::Deps deps{
                      m_notes.notes(), root->toasts(), [root](QString location, QVariant extra) -> QCoro::Task<QVariant> {
                          Router* router = root ? root->held<Router>() : nullptr;
                          // Without a router the caller still gets an answer, an invalid QVariant,
                          // so it must accept that as a result.
                          if (!router) co_return QVariant();
                          const QVariant result = co_await router->pushForResult(location, extra);
                          co_return result;
                      }};
                  return new PlaybookLibraryController(std::move(deps));
              });
    pages.add(QStringLiteral("PlaybookReadPage"), memoryPage("PlaybookReadPage.qml"),
              [this, root](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  if (!root) return nullptr;
                  std::optional<PlaybookLibraryEntry> entry;
                  const QVariant given = arguments.value(QStringLiteral("entry"));
                  // The entry is optional: when the argument is absent or of another type,
                  // canConvert is false and the controller gets none, with only the tag to go by.
                  // A missing tag arrives as an empty string.
                  if (given.canConvert<PlaybookLibraryEntry>()) entry = given.value<PlaybookLibraryEntry>();
                  PlaybookReadController::Deps deps{m_notes.notes(), root->toasts(), [root](const QVariant& result) {
                                                        if (Router* router = root ? root->held<Router>() : nullptr) router->closeTop(result);
                                                    }};
                  return new PlaybookReadController(std::move(deps), arguments.value(QStringLiteral("tag")).toString(), entry);
              });
}

MemoryFeature::~MemoryFeature() = default;
