#pragma once

// The header's "Convert to…": asks the assistant, in the conversation the document came from,
// to make an illustration, a narration or a slide deck of the open markdown document or one of
// its chapters. The request is one chat message sent through the chat the floating composer is
// bound to, carrying the document's backend id and fingerprint.
//
// ConvertSheetModel is the sheet's choice (target and scope); ConvertHeaderAction the button's
// enabled rule and the sending.

#include "features/side_panel/grids/manuscript_toc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <functional>
#include <optional>

class FloatingComposerSession;
class ToastQueue;
class MarkdownBuffer;

namespace artifact_chat {
// One user turn through the chat controller (a ChatService) with the open artifact's id and
// fingerprint: true when the turn went out; false for any other object or a refused turn.
QCoro::Task<bool> sendThroughChat(QObject* chat, QString text, QString artifactId, QString fingerprint);
} // namespace artifact_chat

class ConvertSheetModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int target READ targetValue WRITE setTargetValue NOTIFY changed)
    Q_PROPERTY(bool hasScope READ hasScope NOTIFY changed)
    // The scope field's text: the chosen chapter's title, or "Whole document".
    Q_PROPERTY(QString scopeText READ scopeText NOTIFY changed)
    // { label, description, icon, selected, shaded } per target, in order.
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    // { label, chapter (title, or "" for the whole document), selected, icon }.
    Q_PROPERTY(QVariantList scopeItems READ scopeItems NOTIFY changed)
public:
    enum class ConvertTarget { illustration, narration, slides };
    Q_ENUM(ConvertTarget)

    explicit ConvertSheetModel(QList<ManuscriptChapterHeading> chapters = {}, QObject* parent = nullptr);

    ConvertTarget target() const { return m_target; }
    int targetValue() const { return int(m_target); }
    void setTargetValue(int target);
    // None: the whole document.
    const std::optional<QString>& chapter() const { return m_chapter; }
    bool hasScope() const { return !m_chapters.isEmpty(); }
    QString scopeText() const;
    QVariantList targets() const;
    QVariantList scopeItems() const;

    // A chapter popup item: "" is the whole document. A title of no chapter changes nothing.
    Q_INVOKABLE void pickChapter(const QString& title);
    Q_INVOKABLE void pickWholeDocument();

    static QString targetLabel(ConvertTarget target);
    static QString targetDescription(ConvertTarget target);

Q_SIGNALS:
    void changed();

private:
    QList<ManuscriptChapterHeading> m_chapters;
    ConvertTarget m_target = ConvertTarget::illustration;
    std::optional<QString> m_chapter;
};

class ConvertHeaderAction : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString backendArtifactId READ backendArtifactId WRITE setBackendArtifactId NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY changed)
    Q_PROPERTY(QObject* buffer READ bufferObject WRITE setBufferObject NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    // The sheet while it is open; null otherwise.
    Q_PROPERTY(ConvertSheetModel* sheet READ sheet NOTIFY sheetChanged)
public:
    // How the message goes out: (chat controller, text, backend id, fingerprint) → true when the
    // turn went out. The default sends through the ChatService's sendMessage.
    using Sender = std::function<QCoro::Task<bool>(QObject* chat, QString text, QString artifactId, QString fingerprint)>;

    ConvertHeaderAction(ToastQueue& toasts, FloatingComposerSession* session, Sender sender, QObject* parent = nullptr);

    QString backendArtifactId() const { return m_backendArtifactId; }
    void setBackendArtifactId(const QString& id);
    QString conversationId() const { return m_conversationId; }
    void setConversationId(const QString& id);
    QObject* bufferObject() const;
    void setBufferObject(QObject* buffer);
    void setSession(FloatingComposerSession* session);
    // The document's fingerprint at the moment of sending; the buffer's own by default.
    void setFingerprint(std::function<QString()> fingerprint) { m_fingerprint = std::move(fingerprint); }

    // A backend id, a conversation of origin and a chat bound to the composer.
    bool enabled() const;
    ConvertSheetModel* sheet() const { return m_sheet; }

    // Opens the sheet over the chapters of the buffer's present text.
    Q_INVOKABLE void open();
    // Cancel or a dismissal: nothing is sent.
    Q_INVOKABLE void dismiss();
    // "Create": sends the instruction of the sheet's choice and closes the sheet.
    Q_INVOKABLE void create();
    QCoro::Task<bool> submit(ConvertSheetModel::ConvertTarget target, std::optional<QString> chapter);

    static QString composeInstruction(ConvertSheetModel::ConvertTarget target, const std::optional<QString>& chapter);

Q_SIGNALS:
    void changed();
    void sheetChanged();

private:
    FloatingComposerSession* session() const;

    QPointer<FloatingComposerSession> m_session;
    ToastQueue& m_toasts;
    Sender m_sender;
    QString m_backendArtifactId;
    QString m_conversationId;
    QPointer<MarkdownBuffer> m_buffer;
    std::function<QString()> m_fingerprint;
    QPointer<ConvertSheetModel> m_sheet;
    QMetaObject::Connection m_sessionChanged;
};
