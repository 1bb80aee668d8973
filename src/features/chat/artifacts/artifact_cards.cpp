/*
 * Turns a message's metadata JSON into card data for the view and carries out the tap on a card.
 * Each card includes its whole record as JSON text, which the view hands back to open(), so the
 * tap needs no lookup. Opening runs as a detached coroutine that first obtains a link if the
 * record has none and then passes the artifact to the side panel. The panel is held weakly, and a
 * revision counter tells the view when to ask again which card is open.
 */
#include "features/chat/artifacts/artifact_cards.h"

#include "app/toast_queue.h"
#include "widgets/app/app_services_foreign.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/link_classifier.h"
#include "utils/log_categories.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace artifact_cards {

QString prettifyFileName(const QString& fileName)
{
    // Matches the last dot and what follows, so "a.tar.gz" keeps "a.tar" and becomes "A.tar".
    static const QRegularExpression extension(QStringLiteral("\\.[^.]+$"));
    static const QRegularExpression separators(QStringLiteral("[-_]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString base = fileName;
    base.remove(extension);
    base = base.replace(separators, QStringLiteral(" ")).trimmed();
    // A name that is all extension, such as ".env", also ends up here and is returned untouched.
    if (base.isEmpty()) return fileName;
    QStringList words = base.split(blanks, Qt::SkipEmptyParts);
    // SkipEmptyParts guarantees a first character in each word. The remaining letters keep their
    // case, so "API_notes" becomes "API Notes".
    for (QString& word : words) word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

QString primaryTitle(const BoundArtifact& artifact)
{
    // A summary of blanks counts as none, because it is trimmed before the test.
    const QString summary = artifact.summary.value_or(QString()).trimmed();
    return summary.isEmpty() ? prettifyFileName(artifact.fileName) : summary;
}

char32_t kindGlyph(const QString& kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("markdown") || k == QLatin1String("md") || k == QLatin1String("txt") || k == QLatin1String("pdf")
        || k == QLatin1String("docx")) {
        return 0xE0CC;
    }
    if (k == QLatin1String("csv") || k == QLatin1String("xlsx")) return 0xE326;
    if (k == QLatin1String("deck") || k == QLatin1String("pptx")) return 0xE4AE;
    if (k == QLatin1String("image")) return 0xE0F6;
    if (k == QLatin1String("video")) return 0xE1A5;
    if (k == QLatin1String("audio")) return 0xE122;
    // An unknown or empty kind still gets a glyph, so a card is not left without an icon.
    return 0xE0C0;
}

bool showsTemporaryLinkNotice(const BoundArtifact& artifact)
{
    const bool document = artifact.kind == QLatin1String("pdf") || artifact.kind == QLatin1String("docx")
                       || artifact.kind == QLatin1String("pptx");
    // The link is optional, so its presence is tested before it is dereferenced.
    return document && artifact.downloadUrl && !artifact.downloadUrl->isEmpty() && isSignedExpiringUrl(*artifact.downloadUrl);
}

QList<BoundArtifact> artifactsOfMetadata(const QString& metadataJson)
{
    QList<BoundArtifact> out;
    if (metadataJson.isEmpty()) return out;
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so the next check handles it together with valid JSON of another type.
    const Json meta = Json::parse(metadataJson.toStdString(), nullptr, false);
    if (!meta.is_object()) return out;
    const Json* list = json::exact::listIf(meta, "artifacts");
    if (!list) return out;
    for (const Json& item : *list) {
        if (!item.is_object()) continue;
        try {
            out.append(BoundArtifact::fromJson(item));
        } catch (const json::TypeError&) {
            // A record of the wrong shape gets no card.
        }
    }
    return out;
}

} // namespace artifact_cards

ArtifactCardActions::ArtifactCardActions(QObject* parent)
    : QObject(parent)
{
}

ArtifactCardActions::ArtifactCardActions(AppServices& root, QObject* parent)
    : QObject(parent)
    , m_root(&root)
{
}

QObject* ArtifactCardActions::panelObject() const { return m_panel; }

void ArtifactCardActions::setPanelObject(QObject* panel)
{
    // The cast gives null for a null pointer and for an object of another type, so either one
    // detaches the current panel.
    auto* controller = qobject_cast<AbstractArtifactPanel*>(panel);
    if (controller == m_panel) return;
    // Drops the link to the old panel first; otherwise its later changes would still advance this
    // object's revision.
    QObject::disconnect(m_panelConnection);
    m_panel = controller;
    if (m_panel) {
        m_panelConnection = connect(m_panel, &AbstractArtifactPanel::changed, this, [this] {
            ++m_panelRevision;
            Q_EMIT panelRevisionChanged();
        });
    }
    Q_EMIT panelChanged();
    // A different panel may hold a different artifact, so the open marks have to be read again
    // without waiting for its first change.
    ++m_panelRevision;
    Q_EMIT panelRevisionChanged();
}

// The length of 1 is needed because a single code point has no terminator to stop at.
QString ArtifactCardActions::glyph(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

QVariantList ArtifactCardActions::cards(const QString& metadataJson) const
{
    QVariantList out;
    for (const BoundArtifact& a : artifact_cards::artifactsOfMetadata(metadataJson)) {
        QString second = a.fileName;
        if (artifact_cards::showsTemporaryLinkNotice(a)) second += QStringLiteral("  ·  Temporary link. Open to view or download.");
        out.append(QVariantMap{{QStringLiteral("artifactId"), a.artifactId},
                               {QStringLiteral("kind"), a.kind},
                               {QStringLiteral("fileName"), a.fileName},
                               {QStringLiteral("title"), artifact_cards::primaryTitle(a)},
                               {QStringLiteral("secondLine"), second},
                               {QStringLiteral("glyph"), glyph(artifact_cards::kindGlyph(a.kind))},
                               {QStringLiteral("artifact"), json::dumpQ(a.toJson())}});
    }
    return out;
}

bool ArtifactCardActions::isOpenInPanel(const QString& artifactId) const
{
    // An empty id is refused up front, so a card without one is not marked as open.
    if (!m_panel || artifactId.isEmpty() || !m_panel->isShown()) return false;
    const auto& open = m_panel->openArtifact();
    return open && open->backendArtifactId == artifactId;
}

void ArtifactCardActions::open(const QString& artifactJson)
{
    const Json record = Json::parse(artifactJson.toStdString(), nullptr, false);
    if (!record.is_object()) return;
    BoundArtifact artifact;
    try {
        artifact = BoundArtifact::fromJson(record);
    } catch (const json::TypeError&) {
        // A record that cannot be read makes the tap do nothing, without a message.
        return;
    }
    // The artifact is moved into a by-value parameter, so it lives in the coroutine's own frame
    // after this call returns.
    detach(openArtifact(std::move(artifact)), QStringLiteral("[ArtifactCard] open"));
}

QCoro::Task<void> ArtifactCardActions::openArtifact(BoundArtifact artifact)
{
    // Both pointers are weak because this object and the panel may be destroyed while the
    // coroutine is suspended.
    QPointer<ArtifactCardActions> self(this);
    QPointer<AbstractArtifactPanel> panel = m_panel;
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty()) {
        std::optional<QString> fresh;
        // Without an id or a panel no refresh can be asked for; fresh stays unset and the tap ends
        // in the notice below.
        if (!artifact.artifactId.isEmpty() && panel) {
            const QString id = artifact.artifactId;
            fresh = co_await panel->refreshSignedUrl(id);
            // The card left the screen meanwhile: the answer is dropped.
            if (!self || !panel) co_return;
        }
        // Covers a refresh that was not possible, one that gave no link and one that gave an empty
        // link.
        if (!fresh || fresh->isEmpty()) {
            // A root given at construction is preferred; an object made without one looks its
            // services up from itself.
            if (AppServices* root = m_root ? m_root.data() : appServicesOf(this)) {
                root->toasts().show(QStringLiteral("This file's link timed out."),
                                    QStringLiteral("Couldn't refresh it right now. Try again in a moment."), ToastVariant::info);
            }
            co_return;
        }
        artifact.downloadUrl = *fresh;
    }
    // Reached with a null panel when the record already had a link, as the refresh path has dealt
    // with that case.
    if (!panel) {
        qCDebug(lcChat).noquote() << QStringLiteral("[ArtifactCard] no artifact panel to open in");
        co_return;
    }
    // The panel shows its own loading and failure.
    try {
        // The conversation is read at this point, after a possible refresh, so it is the one
        // active when the opening starts.
        co_await panel->openFromBoundArtifact(artifact, panel->activeConversationId());
    } catch (...) {
        // Caught here so that the exception does not leave the detached coroutine.
        qCDebug(lcChat).noquote() << QStringLiteral("[ArtifactCard] open failed: ") + describeException(std::current_exception());
    }
}
