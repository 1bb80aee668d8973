#pragma once

// The composer docked under a drafted direct-message or comment reply, and the draft it works
// on. "You" replaces the draft with the user's own text, "You + AI" asks the server to rewrite
// it with the user's guidance, "AI" asks for a fresh one; nothing reaches the recipient from
// here, the draft goes out only with the page's approve. The draft editor's text lives here (so
// a redraw never loses what was typed) and follows the record: a reload that brings the same
// draft keeps the user's edits, a new draft from the server replaces them.

#include "state/composer_capabilities.h"
#include "state/composer_send_host.h"
#include "utils/json.h"
#include "features/composer/composer_presentation.h"
#include "features/composer/input_bar_controller.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

class PendingActionRepository;
class ToastQueue;

// What the composer needs of its page: the action's id, the record's revision (it rises with
// every load, so an answer to an older record can be told apart), where a new draft goes and
// the repository that regenerates it.
class PendingDraftHost {
public:
    virtual ~PendingDraftHost() = default;
    virtual QString draftActionId() const = 0;
    virtual PendingActionRepository& draftRepository() const = 0;
    virtual int draftRecordRevision() const = 0;
    virtual void applyRegeneratedDraft(const Json& data) = 0;
};

class PendingDraftComposer : public QObject, public ComposerSendHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(ComposerPresentation* presentation READ presentation CONSTANT)
    Q_PROPERTY(DesktopInputBarController* desktopBar READ desktopBar CONSTANT)
    Q_PROPERTY(HomeStyleInputBarController* homeBar READ homeBar CONSTANT)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    // The page docks the composer: a pending DM or comment reply that may take free text.
    Q_PROPERTY(bool eligible READ eligible NOTIFY changed)
    // 0 "You", 1 "You + AI", 2 "AI".
    Q_PROPERTY(int mode READ modeValue NOTIFY changed)
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY changed)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    // The room the reply contents leave below their last item.
    Q_PROPERTY(double bottomPadding READ bottomPadding NOTIFY heightChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(QString draftText READ draftText WRITE setDraftText NOTIFY draftTextChanged)
    // The draft card is an editor (else a read-only box): "You" mode on an open record.
    Q_PROPERTY(bool draftEditable READ draftEditable NOTIFY changed)
public:
    static constexpr double kProcessedPadding = 140;
    static constexpr double kUnmeasuredPadding = 220;

    // Its bars work through `bars`; toasts tells what became of a draft.
    PendingDraftComposer(PendingDraftHost* page, ToastQueue& toasts, InputBarParts bars, QObject* parent);

    ComposerPresentation* presentation() const { return m_presentation; }
    DesktopInputBarController* desktopBar() const { return m_desktopBar; }
    HomeStyleInputBarController* homeBar() const { return m_homeBar; }
    double windowWidth() const { return m_presentation->windowWidth(); }
    void setWindowWidth(double width);
    bool eligible() const { return m_eligible; }
    ComposerMode mode() const { return m_mode; }
    int modeValue() const { return static_cast<int>(m_mode); }
    bool regenerating() const { return m_regenerating; }
    AiStatusRowState aiStatus() const { return m_aiStatus; }
    double height() const { return m_height; }
    double bottomPadding() const;
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    QString draftText() const { return m_draft; }
    void setDraftText(const QString& text);
    bool draftEditable() const;
    const ComposerCapabilitiesPtr& capabilities() const { return m_capabilities; }

    // The record changed (a load or a regeneration): eligibility, capabilities and the draft.
    void followRecord(const Json& record);
    // A decision started or ended: the composer is disabled meanwhile.
    void setSubmitting(bool submitting);

    // The mode toggle's choice; entering "AI" asks for a fresh draft.
    Q_INVOKABLE void changeMode(int mode);
    // The composer's laid-out height; changes under half a pixel are ignored.
    Q_INVOKABLE void reportHeight(double height);
    QCoro::Task<void> regenerateDraft(std::optional<QString> guidance);

    // Docked for a DM or comment reply whose status is PENDING (any case), unless it goes to
    // WhatsApp outside its window or to many recipients.
    static bool eligibleFor(const Json& record);
    // What the "You" mode is bound to: the recipient and the channel named in the composer.
    static LiteralSendBinding bindingFor(const Json& record);

    // ComposerSendHost
    QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) override;
    bool composerIsLoading() const override { return m_regenerating; }
    bool composerIsStreaming() const override { return false; }
    void stopFromComposer() override {}

Q_SIGNALS:
    void changed();
    void heightChanged();
    void focusedChanged();
    void draftTextChanged();

private:
    void setRegenerating(bool regenerating, AiStatusRowState status);
    void refreshPresentation();
    void refreshBars();

    PendingDraftHost* m_page;
    ToastQueue& m_toasts;
    ComposerPresentation* m_presentation;
    DesktopInputBarController* m_desktopBar;
    HomeStyleInputBarController* m_homeBar;
    ComposerCapabilitiesPtr m_capabilities;
    ComposerMode m_mode = ComposerMode::youPlusAiRefine;
    AiStatusRowState m_aiStatus = AiStatusRowState::idle;
    bool m_eligible = false;
    bool m_processed = false;
    bool m_regenerating = false;
    bool m_submitting = false;
    bool m_focused = false;
    double m_height = 0;
    QString m_draft;
    std::optional<QString> m_lastSyncedDraft;
};
