/*
 * Offers to turn a markdown document, or one chapter of it, into another medium by sending a plain
 * sentence through the chat. The header action opens a sheet built from the buffer's current
 * chapters; the sheet only holds the choice of target and scope. Creating copies that choice,
 * closes the sheet and starts a detached send, which composes the instruction, passes it on with
 * the artifact id and fingerprint, and reports the outcome as a toast. The send outlives the sheet
 * and may outlive the action, so it looks at the action again after waiting.
 */
#include "features/side_panel/grids/convert_action.h"

#include "app/toast_queue.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/chat/service/chat_service.h"
#include "state/floating_composer_session.h"
#include "utils/async.h"

#include <QVariantMap>

#include <algorithm>

namespace {

using ConvertKind = ConvertSheetModel::ConvertTarget;

QString convertQuoted(const QString& title) { return QLatin1Char('"') + title + QLatin1Char('"'); }

} // namespace

// The strings are taken by value so that the coroutine owns them while it waits. An object that is
// not a ChatService counts as not sent.
QCoro::Task<bool> artifact_chat::sendThroughChat(QObject* chat, QString text, QString artifactId, QString fingerprint)
{
    auto* service = qobject_cast<ChatService*>(chat);
    if (!service) co_return false;
    auto sending = service->sendMessage(text, {}, std::nullopt, artifactId, fingerprint);
    co_return co_await sending;
}

// --- The sheet ---

ConvertSheetModel::ConvertSheetModel(QList<ManuscriptChapterHeading> chapters, QObject* parent)
    : QObject(parent)
    , m_chapters(std::move(chapters))
{
}

// The value arrives as a plain int, so it is checked against the first and last target before the
// cast; -1, for one, is ignored. Choosing the current target again emits nothing.
void ConvertSheetModel::setTargetValue(int target)
{
    if (target < int(ConvertKind::illustration) || target > int(ConvertKind::slides) || target == int(m_target)) return;
    m_target = ConvertKind(target);
    Q_EMIT changed();
}

QString ConvertSheetModel::scopeText() const { return m_chapter.value_or(QStringLiteral("Whole document")); }

QString ConvertSheetModel::targetLabel(ConvertTarget target)
{
    switch (target) {
    case ConvertKind::illustration: return QStringLiteral("Illustration");
    case ConvertKind::narration: return QStringLiteral("Narration");
    case ConvertKind::slides: return QStringLiteral("Slides");
    }
    // Reached only by a value outside the enum. With no default case, the compiler can warn when a
    // new target is missing from the switch.
    return {};
}

QString ConvertSheetModel::targetDescription(ConvertTarget target)
{
    switch (target) {
    case ConvertKind::illustration: return QStringLiteral("One image for this piece, or a chapter of it.");
    case ConvertKind::narration: return QStringLiteral("An audio read-through, start to finish.");
    case ConvertKind::slides: return QStringLiteral("A slide deck built from the writing.");
    }
    return {};
}

QVariantList ConvertSheetModel::targets() const
{
    // Indexed by the target's number, so the icons must stay in the enum's order with one for each
    // target. A target added after slides also needs the loop's end moved.
    static constexpr const char* icons[] = {"image", "music", "layoutGrid"};
    QVariantList rows;
    for (int i = 0; i <= int(ConvertKind::slides); ++i) {
        rows.append(QVariantMap{{QStringLiteral("target"), i},
                                {QStringLiteral("label"), targetLabel(ConvertKind(i))},
                                {QStringLiteral("description"), targetDescription(ConvertKind(i))},
                                {QStringLiteral("icon"), QString::fromLatin1(icons[i])},
                                {QStringLiteral("selected"), i == int(m_target)},
                                {QStringLiteral("shaded"), i == 1}});
    }
    return rows;
}

QVariantList ConvertSheetModel::scopeItems() const
{
    // Without chapters there is no scope to choose, so not even the whole-document row is
    // returned.
    if (m_chapters.isEmpty()) return {};
    // The empty chapter string in this row matches pickChapter, which reads an empty title as the
    // whole document.
    QVariantList items{QVariantMap{{QStringLiteral("label"), QStringLiteral("Whole document")},
                                   {QStringLiteral("chapter"), QString()},
                                   {QStringLiteral("whole"), true},
                                   {QStringLiteral("icon"), QStringLiteral("fileText")},
                                   {QStringLiteral("selected"), !m_chapter.has_value()}}};
    for (const ManuscriptChapterHeading& heading : m_chapters) {
        // Chapters are told apart by title only: two alike are both selected.
        items.append(QVariantMap{{QStringLiteral("label"), heading.title},
                                 {QStringLiteral("chapter"), heading.title},
                                 {QStringLiteral("whole"), false},
                                 {QStringLiteral("icon"), QStringLiteral("list")},
                                 {QStringLiteral("selected"), m_chapter == heading.title}});
    }
    return items;
}

void ConvertSheetModel::pickChapter(const QString& title)
{
    if (title.isEmpty()) {
        pickWholeDocument();
        return;
    }
    // Only a title the sheet was opened with is accepted. An unknown one leaves the choice as it
    // was, and picking the same one again emits nothing.
    const bool known = std::any_of(m_chapters.cbegin(), m_chapters.cend(), [&](const auto& h) { return h.title == title; });
    if (!known || m_chapter == title) return;
    m_chapter = title;
    Q_EMIT changed();
}

void ConvertSheetModel::pickWholeDocument()
{
    if (!m_chapter) return;
    m_chapter.reset();
    Q_EMIT changed();
}

// --- The header action ---

ConvertHeaderAction::ConvertHeaderAction(ToastQueue& toasts, FloatingComposerSession* session, Sender sender, QObject* parent)
    : QObject(parent)
    , m_toasts(toasts)
    , m_sender(sender ? std::move(sender) : Sender(artifact_chat::sendThroughChat))
{
    // Going through the setter also connects the session's change signal, which a plain assignment
    // would leave out.
    setSession(session);
}

void ConvertHeaderAction::setSession(FloatingComposerSession* session)
{
    if (session == m_session) return;
    // Without this the previous session would go on triggering changed() here.
    QObject::disconnect(m_sessionChanged);
    m_session = session;
    // The session's change is passed on as this object's own because enabled() depends on whether
    // the session has a chat service.
    if (session) m_sessionChanged = connect(session, &FloatingComposerSession::changed, this, &ConvertHeaderAction::changed);
    Q_EMIT changed();
}

FloatingComposerSession* ConvertHeaderAction::session() const { return m_session.data(); }

void ConvertHeaderAction::setBackendArtifactId(const QString& id)
{
    if (id == m_backendArtifactId) return;
    m_backendArtifactId = id;
    Q_EMIT changed();
}

void ConvertHeaderAction::setConversationId(const QString& id)
{
    if (id == m_conversationId) return;
    m_conversationId = id;
    Q_EMIT changed();
}

QObject* ConvertHeaderAction::bufferObject() const { return m_buffer.data(); }

void ConvertHeaderAction::setBufferObject(QObject* buffer)
{
    // An object that is not a MarkdownBuffer becomes null and so clears the buffer.
    auto* markdown = qobject_cast<MarkdownBuffer*>(buffer);
    if (markdown == m_buffer) return;
    m_buffer = markdown;
    Q_EMIT changed();
}

// Needs an artifact id, a conversation and a live session with a chat service. The buffer is not
// part of the answer; open() tests it separately.
bool ConvertHeaderAction::enabled() const
{
    return !m_backendArtifactId.isEmpty() && !m_conversationId.isEmpty() && m_session && m_session->hasChatService();
}

void ConvertHeaderAction::open()
{
    if (!enabled() || !m_buffer) return;
    // An earlier sheet is let go first, so that at most one is current; replacing one therefore
    // emits sheetChanged twice.
    dismiss();
    // The chapters are parsed once here, from the text as it is now; edits made while the sheet is
    // open do not reach it.
    m_sheet = new ConvertSheetModel(ManuscriptToc::parse(m_buffer->rawMarkdown()), this);
    Q_EMIT sheetChanged();
}

void ConvertHeaderAction::dismiss()
{
    if (!m_sheet) return;
    // Deletion waits for the event loop because the call may come from a handler of the sheet
    // itself. The pointer is cleared at once, so nobody reading it meets a sheet about to go.
    m_sheet->deleteLater();
    m_sheet = nullptr;
    Q_EMIT sheetChanged();
}

void ConvertHeaderAction::create()
{
    if (!m_sheet) return;
    // Both choices are copied out before dismiss(), which clears m_sheet.
    const ConvertKind target = m_sheet->target();
    const std::optional<QString> chapter = m_sheet->chapter();
    dismiss();
    // Everything the coroutine needs is a parameter, not a capture: parameters are copied into its
    // frame, while captures would live in the temporary lambda and be gone after the first
    // suspension.
    detach(
        [](QPointer<ConvertHeaderAction> self, ConvertKind target, std::optional<QString> chapter) -> QCoro::Task<void> {
            if (self) co_await self->submit(target, chapter);
        }(QPointer<ConvertHeaderAction>(this), target, chapter),
        QStringLiteral("[ConvertHeaderAction] send"));
}

// Gives true only when the sender reports success. Without a chat service it returns false at once
// and shows no toast.
QCoro::Task<bool> ConvertHeaderAction::submit(ConvertSheetModel::ConvertTarget target, std::optional<QString> chapter)
{
    // Taken before the wait; afterwards it is the only way to tell whether this, and with it
    // m_toasts, may still be used.
    QPointer<ConvertHeaderAction> self(this);
    QObject* chat = m_session ? m_session->chatService() : nullptr;
    if (!chat) co_return false;
    // A fingerprint function, when set, wins over the buffer's own fingerprint; with neither, the
    // string is empty. It is read before the wait, so it describes the document at the time of
    // sending.
    const QString fingerprint = m_fingerprint ? m_fingerprint() : (m_buffer ? m_buffer->fingerprint() : QString());
    bool sent = false;
    try {
        sent = co_await m_sender(chat, composeInstruction(target, chapter), m_backendArtifactId, fingerprint);
    } catch (const std::exception&) {
        // A send that throws ends the same way as one that reports failure, with the error toast.
        sent = false;
    }
    // Toasts only while the header is still there.
    if (!self) co_return sent;
    if (sent) m_toasts.show(QStringLiteral("Sent"), QStringLiteral("Check the conversation, I'll drop it there for you to review."), ToastVariant::success);
    else m_toasts.show(QStringLiteral("Couldn't send that"), QStringLiteral("Try again in a moment."), ToastVariant::error);
    co_return sent;
}

// Builds the sentence the chat receives. Slides with the chapter Arrival give: Turn the chapter
// "Arrival" of this document into a slide deck. The chapter is named by title alone, so two
// chapters with the same title produce the same sentence.
QString ConvertHeaderAction::composeInstruction(ConvertSheetModel::ConvertTarget target, const std::optional<QString>& chapter)
{
    if (!chapter) {
        switch (target) {
        case ConvertKind::illustration: return QStringLiteral("Create an illustration for this document.");
        case ConvertKind::narration: return QStringLiteral("Narrate this document as audio.");
        case ConvertKind::slides: return QStringLiteral("Turn this document into a slide deck.");
        }
        return {};
    }
    switch (target) {
    case ConvertKind::illustration: return QStringLiteral("Create an illustration for the chapter ") + convertQuoted(*chapter) + QStringLiteral(" of this document.");
    case ConvertKind::narration: return QStringLiteral("Narrate the chapter ") + convertQuoted(*chapter) + QStringLiteral(" of this document as audio.");
    case ConvertKind::slides: return QStringLiteral("Turn the chapter ") + convertQuoted(*chapter) + QStringLiteral(" of this document into a slide deck.");
    }
    return {};
}
