/*
 * Turns the toolbar's clicks into calls on the open panel and buffer. Both are held weakly, and
 * their change signals are passed on as the model's own, so the view rereads the exporting flag
 * and the menu rows. Exporting and saving a copy run as detached coroutines that catch failures
 * and touch the model again only if it still exists. The second model loads a project's context on
 * its own: load() numbers each fetch, and a reply whose number is no longer the latest is dropped.
 */
#include "features/side_panel/studio/studio_toolbar.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "state/floating_composer_session.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "services/projects/projects_service.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QClipboard>
#include <QGuiApplication>

// --- The controls ---

QList<studio_toolbar::Control> studio_toolbar::controls(bool inConversation)
{
    QList<Control> list{Control::viewToggle, Control::divider, Control::copy, Control::download, Control::versions, Control::more};
    // Six controls outside a conversation, nine inside, the second divider included.
    if (inConversation) list << Control::divider << Control::convert << Control::publish;
    return list;
}

QString studio_toolbar::controlName(Control control)
{
    // Indexed by the enum's value, so the texts must keep the order of Control: copy is 2 and
    // gives "copy". A new control needs its text at the same position.
    static const char* const names[] = {"viewToggle", "divider", "copy", "download", "versions", "more", "convert", "publish"};
    return QLatin1String(names[int(control)]);
}

StudioToolbarModel::StudioToolbarModel(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_convert(new ConvertHeaderAction(services.toasts(), &services.composerSession(), {}, this))
    , m_publish(new PublishHeaderAction(services.toasts(), &services.composerSession(), {}, OAuthRoot::of(services), this))
{
}

QObject* StudioToolbarModel::panelObject() const { return m_panel.data(); }

void StudioToolbarModel::setPanel(QObject* panel)
{
    // An object that is no panel casts to null and clears the current one, just as null does.
    auto* typed = qobject_cast<ArtifactPanelController*>(panel);
    if (typed == m_panel) return;
    QObject::disconnect(m_panelSub);
    m_panel = typed;
    if (typed) m_panelSub = connect(typed, &ArtifactPanelController::changed, this, &StudioToolbarModel::changed);
    // The versions act on this panel: another panel, other versions (the view lets go of the old
    // ones at this change, so they go once it has).
    if (m_versions) m_versions->deleteLater();
    // Built on a reference to this panel, hence a new model for each panel and none without one.
    m_versions = typed ? new PreviousVersionsModel(PanelViewDeps::ofRoot(m_services), *typed, this) : nullptr;
    Q_EMIT changed();
}

QObject* StudioToolbarModel::bufferObject() const { return m_buffer.data(); }

void StudioToolbarModel::setBuffer(QObject* buffer)
{
    auto* typed = qobject_cast<MarkdownBuffer*>(buffer);
    if (typed == m_buffer) return;
    QObject::disconnect(m_bufferSub);
    m_buffer = typed;
    // moreRows() depends on the buffer's dirty flag; without this relay the view would keep an
    // outdated Discard row.
    if (typed) m_bufferSub = connect(typed, &Artifact::changed, this, &StudioToolbarModel::changed);
    Q_EMIT changed();
}

void StudioToolbarModel::setConversationId(const QString& id)
{
    if (id == m_conversationId) return;
    m_conversationId = id;
    Q_EMIT changed();
}

QStringList StudioToolbarModel::controlNames() const
{
    QStringList names;
    for (studio_toolbar::Control control : studio_toolbar::controls(inConversation())) names << studio_toolbar::controlName(control);
    return names;
}

bool StudioToolbarModel::exporting() const { return m_panel && m_panel->content().exporting(); }

QVariantList StudioToolbarModel::downloadRows() const
{
    // The target travels as the enum's int, the value download() takes: 0 for Markdown, 1 for PDF,
    // 2 for Word.
    auto row = [](DownloadTarget target, const char* label) {
        return QVariantMap{{QStringLiteral("target"), int(target)}, {QStringLiteral("label"), QString::fromUtf8(label)}};
    };
    return {row(DownloadTarget::Native, "Markdown (.md)"), row(DownloadTarget::Pdf, "PDF (.pdf)"), row(DownloadTarget::Docx, "Word (.docx)")};
}

QVariantList StudioToolbarModel::moreRows() const
{
    QVariantList rows{QVariantMap{{QStringLiteral("action"), int(MoreAction::SaveAsNew)},
                                  {QStringLiteral("label"), QStringLiteral("Save as new document")},
                                  {QStringLiteral("destructive"), false}}};
    if (m_buffer && m_buffer->isDirty())
        rows << QVariantMap{{QStringLiteral("action"), int(MoreAction::Discard)},
                            {QStringLiteral("label"), QStringLiteral("Discard changes")},
                            {QStringLiteral("destructive"), true}};
    return rows;
}

void StudioToolbarModel::toast(const QString& title, const QString& message, bool error)
{
    m_services.toasts().show(title, message, error ? ToastVariant::error : ToastVariant::success);
}

void StudioToolbarModel::copy()
{
    if (!m_buffer) return;
    QGuiApplication::clipboard()->setText(m_buffer->rawMarkdown());
    toast(QStringLiteral("Copied"), {}, false);
}

void StudioToolbarModel::download(DownloadTarget target)
{
    // A second export cannot start while one runs.
    if (!m_panel || exporting()) return;
    detach(runDownload(target), QStringLiteral("[StudioToolbar] download"));
}

QCoro::Task<void> StudioToolbarModel::runDownload(DownloadTarget target)
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    if (!panel) co_return;
    try {
        if (target == DownloadTarget::Native) {
            auto exporting = panel->exportAs();
            co_await exporting;
        } else {
            auto converting = panel->exportMarkdownConverted(target == DownloadTarget::Pdf ? QStringLiteral("pdf") : QStringLiteral("docx"));
            co_await converting;
        }
    } catch (...) {
        // The model may have gone during the export, and the toast goes through its services.
        if (self) toast(QStringLiteral("Could not export"), friendlyFailureText(std::current_exception()), true);
    }
}

void StudioToolbarModel::chooseMore(MoreAction action)
{
    if (!m_panel) return;
    if (action == MoreAction::Discard) {
        // Checked again at the click: the buffer may have become clean since the menu was built.
        if (m_buffer && m_buffer->isDirty()) m_panel->discardChanges();
        return;
    }
    detach(saveAsNew(), QStringLiteral("[StudioToolbar] save as new"));
}

QCoro::Task<void> StudioToolbarModel::saveAsNew()
{
    QPointer self(this);
    QPointer<ArtifactPanelController> panel = m_panel;
    if (!panel) co_return;
    try {
        auto saving = panel->saveAsNewDocument();
        const QString name = co_await saving;
        if (self) toast(QStringLiteral("Saved as new document"), name + QStringLiteral(" was added to your library."), false);
    } catch (...) {
        if (self) toast(QStringLiteral("Could not save a copy"), friendlyFailureText(std::current_exception()), true);
    }
}

// --- About this work ---

AboutThisWorkModel::AboutThisWorkModel(DioClient& http, QObject* parent)
    : QObject(parent)
    , m_http(http)
{
}

// Starts no fetch: the summary and files shown stay until load() runs for the new id.
void AboutThisWorkModel::setProjectId(const QString& id)
{
    if (id == m_projectId) return;
    m_projectId = id;
    Q_EMIT changed();
}

void AboutThisWorkModel::load()
{
    // m_loadedFor has no value before the first call, which differs from an empty id. A first
    // load() without a project therefore still runs and ends the initial loading state.
    if (m_loadedFor == m_projectId) return;
    // Set before the reply, so a failed fetch is not repeated for the same id. Just the last id is
    // remembered: loading A, then B, then A again fetches three times.
    m_loadedFor = m_projectId;
    const quint64 generation = ++m_generation;
    m_summary.clear();
    m_files.clear();
    m_loading = !m_projectId.isEmpty();
    Q_EMIT changed();
    if (m_loading) detach(fetch(m_projectId, generation), QStringLiteral("[AboutThisWork] context"));
}

// The id comes by value, since m_projectId may change while the request runs.
QCoro::Task<void> AboutThisWorkModel::fetch(QString projectId, quint64 generation)
{
    QPointer self(this);
    std::optional<ProjectContext> context;
    try {
        auto fetching = ProjectsService::getContext(m_http, projectId);
        context = co_await fetching;
    } catch (...) {
        // A failed context shows as an empty one.
        context.reset();
    }
    // With A fetched as number 1 and B as number 2, a late reply for A compares 1 with 2 and
    // leaves B's state alone, its loading flag included.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    if (context) {
        // Trimmed, so that a summary of blanks counts as none in empty().
        m_summary = context->summary.value_or(QString()).trimmed();
        for (const ProjectContextFile& file : context->files) m_files << file.name;
    }
    Q_EMIT changed();
}
