/*
 * Runs the deck buttons of the panel header on the deck that setPanel found open. An export is a
 * coroutine that asks for the export, fetches the finished file, lets the user save it through the
 * panel's dialog and reports the outcome on the panel. Downloads are left to the SignedDownloader
 * member, and its saving state shares the busyChanged signal with the export flag. Opening the
 * editor needs both a deck and a route pusher set beforehand.
 */
#include "features/side_panel/panel_media/deck_header_actions.h"

#include <QMetaEnum>

#include "app/toast_queue.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "features/side_panel/panel_media/deck_page.h"

#include <QUrl>
#include <QVariantMap>

DeckHeaderActions::DeckHeaderActions(QObject* parent)
    : QObject(parent)
    , m_download(SignedDownloader::deck(), this)
{
    connect(&m_download, &SignedDownloader::savingChanged, this, &DeckHeaderActions::busyChanged);
}

// Reads the open artifact and its title once and keeps them for the later actions; the same panel
// given again returns before that.
void DeckHeaderActions::setPanel(ArtifactPanelController* panel)
{
    if (m_panel == panel) return;
    m_panel = panel;
    const auto* open = panel && panel->openArtifact() ? &*panel->openArtifact() : nullptr;
    // An open artifact of another kind casts to null, and openEditor and runExport then do
    // nothing.
    m_deck = open ? qobject_cast<DeckArtifact*>(open->artifact.data()) : nullptr;
    m_title = open ? open->title : QString();
    if (m_deck) m_download.setSource(panel, m_deck->downloadUrl(), m_deck->backendArtifactId(), m_title);
    Q_EMIT panelChanged();
}

QString DeckHeaderActions::exportLabel() const
{
    return m_exporting ? QStringLiteral("Exporting…") : QStringLiteral("Export");
}

QString DeckHeaderActions::downloadLabel() const
{
    return saving() ? QStringLiteral("Saving…") : QStringLiteral("Download");
}

QString DeckHeaderActions::textForm(ExportTarget target)
{
    // valueToKey returns null for a number outside the enum; the text then ends after the dot
    // instead of reading a null pointer.
    const char* key = QMetaEnum::fromType<ExportTarget>().valueToKey(static_cast<int>(target));
    return QStringLiteral("_DeckExportTarget.") + QString::fromLatin1(key ? key : "").toLower();
}

QVariantList DeckHeaderActions::exportTargets()
{
    const auto row = [](ExportTarget target, const char* label) {
        return QVariantMap{{QStringLiteral("value"), static_cast<int>(target)}, {QStringLiteral("label"), QString::fromUtf8(label)}};
    };
    return {row(ExportTarget::Pptx, "PowerPoint (.pptx)"), row(ExportTarget::Pdf, "PDF (.pdf)"), row(ExportTarget::Png, "Images (.png)")};
}

void DeckHeaderActions::openEditor()
{
    if (!m_deck || !m_push) return;
    // The id is percent-encoded so that it stays a single path segment: "a/b" becomes "a%2Fb".
    m_push(QStringLiteral("/documents/deck/") + QString::fromLatin1(QUrl::toPercentEncoding(m_deck->backendArtifactId()))
               + QStringLiteral("/editor"),
           QVariant::fromValue(m_deck.data()));
}

// PowerPoint and PDF start at once as detached coroutines, since the view cannot await them. PNG
// starts nothing here: the signal asks for a scale, and the export begins when exportPng is called
// with it.
void DeckHeaderActions::choose(ExportTarget target)
{
    qCDebug(lcUi).noquote() << QStringLiteral("[ArtifactPanel] deck export chosen: ") + textForm(target);
    switch (target) {
    case ExportTarget::Pptx: detach(runExport(QStringLiteral("pptx"), std::nullopt), QStringLiteral("[ArtifactPanel] deck export")); break;
    case ExportTarget::Pdf: detach(runExport(QStringLiteral("pdf"), std::nullopt), QStringLiteral("[ArtifactPanel] deck export")); break;
    case ExportTarget::Png: Q_EMIT pngScaleRequested(); break;
    }
}

void DeckHeaderActions::exportPng(int scale)
{
    detach(runExport(QStringLiteral("png"), scale), QStringLiteral("[ArtifactPanel] deck export"));
}

// The title "Roadmap" at scale 2 gives "Roadmap-2x.zip"; without a scale it counts as 1.
QString DeckHeaderActions::pngZipName(const QString& title, std::optional<int> scale)
{
    return title + QLatin1Char('-') + QString::number(scale.value_or(1)) + QStringLiteral("x.zip");
}

QCoro::Task<void> DeckHeaderActions::runExport(QString format, std::optional<int> scale)
{
    // One export at a time: a second call returns here, before it touches the flag that belongs to
    // the first.
    if (m_exporting || !m_deck) co_return;
    m_exporting = true;
    Q_EMIT busyChanged();
    QPointer<DeckHeaderActions> self(this);
    // Id and title are copied before the first await because setPanel may switch to another deck
    // while the export runs; the file keeps the name of the deck it came from.
    const QString deckId = m_deck->backendArtifactId();
    const QString title = m_title;
    try {
        QCoro::Task<DeckExportResult> exporting
            = ArtifactIO::exportDeck(panelClient(m_panel), deckId, format, scale ? std::optional<double>(*scale) : std::nullopt);
        const DeckExportResult result = co_await std::move(exporting);
        if (!self) co_return;
        // A failed fetch is reported by the catch blocks below, so the fetch's own error toast is
        // turned off to avoid two messages.
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(panelClient(m_panel), result.downloadUrl, FetchOptions{.skipAuth = true, .suppressErrorToast = true});
        const QByteArray bytes = co_await std::move(fetching);
        if (!self) co_return;
        // The panel may have gone during the awaits. Without it there is no dialog, the path stays
        // empty and nothing is reported.
        SaveFileDialog* dialog = m_panel ? m_panel->saveDialog() : nullptr;
        std::optional<QString> path;
        if (dialog && format == QLatin1String("png")) {
            // A name from the server wins; the title is used just when that name is empty.
            const QString name = result.fileName.isEmpty() ? pngZipName(title, scale) : result.fileName;
            path = co_await ArtifactIO::saveRawBytesAs(*dialog, bytes, QStringLiteral("zip"), name);
        } else if (dialog) {
            const DocumentFormat target = format == QLatin1String("pdf") ? DocumentFormat::pdf : DocumentFormat::pptx;
            const QString name = result.fileName.isEmpty() ? ArtifactIO::documentFilename(title, target) : result.fileName;
            path = co_await ArtifactIO::saveBytesAs(*dialog, bytes, name, target);
        }
        if (!self) co_return;
        if (path && m_panel) m_panel->tell(QStringLiteral("Saved"), {}, ToastVariant::success);
    } catch (const DeckExportUnavailableException& unavailable) {
        if (self && m_panel) m_panel->tell(QStringLiteral("That export isn't ready yet"), unavailable.message(), ToastVariant::error);
    } catch (...) {
        if (self && m_panel) m_panel->tell(QStringLiteral("Could not export"), deck_page::deckErrorMessage(std::current_exception()), ToastVariant::error);
    }
    // Success and both failures meet here, so the flag is cleared either way and the buttons
    // become usable again. The object may have been destroyed meanwhile, hence the check before
    // touching members.
    if (!self) co_return;
    m_exporting = false;
    Q_EMIT busyChanged();
}
