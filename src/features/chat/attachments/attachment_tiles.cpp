/*
 * Describes a message's attachments to the view as plain maps and opens the one that is tapped. A
 * tap is offered to the side panel first and goes to the system's URL opener when the panel path
 * declines it. Panel openings run detached, so the tap is answered before the outcome is known,
 * and a later failure is reported by a toast. The panel, the root and the toast queue are held
 * weakly, since each may be gone by the time it is needed.
 */
#include "features/chat/attachments/attachment_tiles.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "services/artifact_panel/artifact_format_detector.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "utils/responsive_utils.h"
#include "utils/url_opener.h"

#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

namespace attachment_tiles {

QColor documentColor(const Attachment& attachment)
{
    // The file type decides before the name does: an attachment of type IMAGE called "scan.pdf"
    // gets the picture colour. Documents alone go on to the extension.
    switch (attachment.fileType) {
    case AttachmentFileType::IMAGE: return QColor::fromRgba(0xFF5B8FB9);
    case AttachmentFileType::VIDEO: return QColor::fromRgba(0xFF8B6CAE);
    case AttachmentFileType::AUDIO: return QColor::fromRgba(0xFFBF7B3F);
    case AttachmentFileType::DOCUMENT: break;
    }
    // The comparisons are with lower-case text, so they depend on extension() returning it that
    // way.
    const QString ext = attachment.extension();
    if (ext == QLatin1String("pdf")) return QColor::fromRgba(0xFFC05746);
    if (ext == QLatin1String("doc") || ext == QLatin1String("docx")) return QColor::fromRgba(0xFF5B8FB9);
    if (ext == QLatin1String("xls") || ext == QLatin1String("xlsx")) return QColor::fromRgba(0xFF5B9A6B);
    if (ext == QLatin1String("ppt") || ext == QLatin1String("pptx")) return QColor::fromRgba(0xFFBF7B3F);
    return {};
}

char32_t documentIcon(const Attachment& attachment)
{
    switch (attachment.fileType) {
    case AttachmentFileType::IMAGE: return 0xE0F6;
    case AttachmentFileType::VIDEO: return 0xE1A5;
    case AttachmentFileType::AUDIO: return 0xE122;
    case AttachmentFileType::DOCUMENT: break;
    }
    const QString ext = attachment.extension();
    // Word files share the PDF icon here although documentColor tells the two apart.
    if (ext == QLatin1String("pdf") || ext == QLatin1String("doc") || ext == QLatin1String("docx")) return 0xE0CC;
    if (ext == QLatin1String("xls") || ext == QLatin1String("xlsx")) return 0xE326;
    if (ext == QLatin1String("ppt") || ext == QLatin1String("pptx")) return 0xE4AE;
    return 0xE0C0;
}

QString imageSource(const Attachment& attachment)
{
    // Checked on the disk at each call, so a file removed since the upload gives way to the URL. A
    // directory at that path does not count.
    if (attachment.localPath && !attachment.localPath->isEmpty() && QFileInfo(*attachment.localPath).isFile()) {
        // Gives a "file:" URL, the prefix tilesOf looks for when it decides whether a fallback is
        // needed.
        return QUrl::fromLocalFile(*attachment.localPath).toString();
    }
    return attachment.url.value_or(QString());
}

} // namespace attachment_tiles

AttachmentTileActions::AttachmentTileActions(AppServices& root, QObject* parent)
    : QObject(parent)
    , m_root(&root)
{
}

QObject* AttachmentTileActions::panelObject() const { return m_panel; }

void AttachmentTileActions::setPanelObject(QObject* panel)
{
    auto* controller = qobject_cast<AbstractArtifactPanel*>(panel);
    // An object that is not a panel casts to null, so it clears the panel, or returns here if
    // there was none.
    if (controller == m_panel) return;
    m_panel = controller;
    Q_EMIT panelChanged();
}

void AttachmentTileActions::setConversationId(const QString& id)
{
    if (id == m_conversationId) return;
    m_conversationId = id;
    // The conversation id shares the panel's notify signal, so bindings on either property are
    // refreshed.
    Q_EMIT panelChanged();
}

QVariantList AttachmentTileActions::tilesOf(const QList<Attachment>& attachments)
{
    QVariantList out;
    for (const Attachment& a : attachments) {
        // A named variable, because the conversion to a string below takes its address.
        const char32_t icon = attachment_tiles::documentIcon(a);
        // Left empty for other types, which also leaves their fallbackSource empty.
        const QString source = a.fileType == AttachmentFileType::IMAGE ? attachment_tiles::imageSource(a) : QString();
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("url"), a.url.value_or(QString())},
                               {QStringLiteral("fileName"), a.fileName},
                               {QStringLiteral("sizeText"), a.formattedSize()},
                               {QStringLiteral("extension"), a.extension().toUpper()},
                               {QStringLiteral("isImage"), a.fileType == AttachmentFileType::IMAGE},
                               {QStringLiteral("color"), attachment_tiles::documentColor(a)},
                               {QStringLiteral("icon"), QString::fromUcs4(&icon, 1)},
                               {QStringLiteral("imageSource"), source},
                               // A local picture that fails to decode falls back to the uploaded one.
                               {QStringLiteral("fallbackSource"), source.startsWith(QLatin1String("file:")) ? a.url.value_or(QString()) : QString()}});
    }
    return out;
}

QVariantList AttachmentTileActions::tiles(QObject* chat, int row, const QString& messageId) const
{
    auto* service = qobject_cast<ChatService*>(chat);
    // The range is checked before at(), as the row comes from the view and may not match the
    // transcript's current length.
    if (!service || row < 0 || row >= service->transcriptModel()->count()) return {};
    const Message& message = service->transcriptModel()->at(row);
    // The row may by now hold another message. Comparing ids yields no tiles in that case instead
    // of someone else's attachments.
    if (message.id != messageId || !message.attachments) return {};
    return tilesOf(*message.attachments);
}

QString AttachmentTileActions::open(const QVariantMap& tile, int windowWidth)
{
    const QString url = tile.value(QStringLiteral("url")).toString();
    // The uploaded URL is what gets opened, so a tile that has just a local path does nothing on a
    // tap.
    if (url.isEmpty()) return {};
    // "panel" says that the opening has started, not that it succeeded.
    if (tryOpenInPanel(tile.value(QStringLiteral("id")).toString(), tile.value(QStringLiteral("fileName")).toString(), url, windowWidth)) {
        return QStringLiteral("panel");
    }
    const QUrl parsed(url);
    AppServices* root = m_root.data();
    // The link must parse and be of a kind the opener accepts before it is handed to the system.
    if (!parsed.isValid() || !UrlOpener::isOpenable(parsed) || !root) return {};
    return root->urls().openExternal(parsed) ? QStringLiteral("external") : QString();
}

bool AttachmentTileActions::tryOpenInPanel(const QString& id, const QString& fileName, const QString& url, int windowWidth)
{
    // A narrow window or an absent panel returns false, which sends the tap on to the external
    // opener.
    if (!ResponsiveUtils::isExpandedWidth(windowWidth) || !m_panel) return false;
    // The format from the file name alone: a link's own path may say nothing.
    const std::optional<DocumentFormat> detected = DocumentFormatDetector::fromPath(fileName);
    // A name such as "notes" with no recognised format is left to the external opener too.
    if (!detected) return false;
    QPointer<AbstractArtifactPanel> panel = m_panel;
    // Read before the opening begins, so that a failure can hand back the generation the panel had
    // at the tap.
    const quint64 generation = panel->generation();
    QPointer<AttachmentTileActions> self(this);
    AppServices* root = m_root ? m_root.data() : appServicesOf(this);
    // Found now, while this object certainly exists, so the coroutine does not have to reach the
    // root through it later.
    QPointer<ToastQueue> toasts = root ? &root->toasts() : nullptr;
    AbstractArtifactPanel::UrlOpen options{.format = detected, .title = fileName};
    // Empty ids are left unset in the options and not passed as empty strings.
    if (!id.isEmpty()) options.backendArtifactId = id;
    if (!m_conversationId.isEmpty()) options.openedFromConversationId = m_conversationId;
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied or
    // moved into the coroutine frame, while captures would stay in the temporary closure, which is
    // destroyed at the end of this statement with the coroutine possibly still suspended.
    detach([](QPointer<AbstractArtifactPanel> p, QPointer<AttachmentTileActions> tiles, QPointer<ToastQueue> queue, quint64 gen,
              QString link, AbstractArtifactPanel::UrlOpen opening) -> QCoro::Task<void> {
        if (!p) co_return;
        std::optional<QString> failure;
        try {
            co_await p->openFromUrl(link, std::move(opening));
            co_return;
        } catch (...) {
            failure = describeException(std::current_exception());
        }
        qCDebug(lcChat).noquote() << QStringLiteral("[DocPanel] attachment openFromUrl failed for ") + ArtifactIO::withoutQuery(link)
                                         + QStringLiteral(": ") + *failure;
        // The panel may have been destroyed during the await, so it is tested again before use.
        if (p) p->closeIfStillOnGeneration(gen);
        // The toast needs this object to be alive as well as the queue; if the message's tiles are
        // gone, the failure is just logged.
        if (tiles && queue) queue->show(QStringLiteral("Could not open attachment"), *failure, ToastVariant::error);
    }(panel, self, toasts, generation, url, std::move(options)), QStringLiteral("[DocPanel] attachment open"));
    // Returned before the load has finished, so a document that fails in the panel is not then
    // opened externally.
    return true;
}
