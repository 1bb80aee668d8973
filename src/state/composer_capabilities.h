#pragma once

// What a page lets the floating composer do: where a literal ("You") send goes, which mode to
// start in, and the hints of the "You" mode.

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

enum class ComposerMode {
    you,             // the text goes out literally through the literal-send binding
    youPlusAiRefine, // the assistant refines the text, or answers it in chat
    aiRegen,         // the assistant regenerates a drafted reply
};

// Where a literal send goes. Made only by its factories; the literal dispatcher picks its
// sender by kind and calls the after-send hook with the text once the send succeeded.
class LiteralSendBinding {
public:
    using AfterSend = std::function<void(const QString& text)>;

    struct WhatsappDm {
        QString contactPhone{};
        AfterSend onAfterSend{};
        QString recipientName{};
    };
    struct FbDm {
        QString conversationId{};
        AfterSend onAfterSend{};
        QString pageId{};
        QString recipientName{};
        QString recipientId{};
    };
    struct IgDm {
        QString conversationId{};
        QString igAccountId{};
        AfterSend onAfterSend{};
        QString pageId{};
        QString recipientName{};
        QString recipientId{};
    };

    static LiteralSendBinding whatsappDm(WhatsappDm args);
    static LiteralSendBinding fbDm(FbDm args);
    static LiteralSendBinding igDm(IgDm args);
    // A drafted reply of a pending action: the "You" mode rewrites the draft on screen, nothing
    // goes to the recipient until the action is approved (no target, no after-send hook).
    static LiteralSendBinding pendingActionDraft(QString channelLabel, QString recipientName);

    QString kind() const { return m_kind; }
    QString channelLabel() const { return m_channelLabel; }
    QString recipientName() const { return m_recipientName; }
    QMap<QString, QString> target() const { return m_target; }
    const AfterSend& onAfterSend() const { return m_onAfterSend; }

private:
    LiteralSendBinding(QString kind, QString channelLabel, QString recipientName, QMap<QString, QString> target,
                       AfterSend onAfterSend);

    QString m_kind{};
    QString m_channelLabel{};
    QString m_recipientName{};
    QMap<QString, QString> m_target{};
    AfterSend m_onAfterSend{};
};

class ComposerCapabilities;
// A declaration is identified by its object: installing the same one again changes nothing.
using ComposerCapabilitiesPtr = std::shared_ptr<const ComposerCapabilities>;

class ComposerCapabilities {
public:
    struct Fields {
        std::optional<LiteralSendBinding> literalBinding{};
        // When absent: you with a literal binding and nothing pending, else youPlusAiRefine.
        std::optional<ComposerMode> defaultMode{};
        bool paPending = false;
        std::optional<QString> youModeHint{};
        std::optional<QString> youDisclaimer{};
    };

    explicit ComposerCapabilities(Fields fields);
    static ComposerCapabilitiesPtr make(Fields fields);
    // The one shared default: no binding, nothing pending, youPlusAiRefine.
    static ComposerCapabilitiesPtr aiOnly();

    const std::optional<LiteralSendBinding>& literalBinding() const { return m_literalBinding; }
    ComposerMode defaultMode() const { return m_defaultMode; }
    bool paPending() const { return m_paPending; }
    std::optional<QString> youModeHint() const { return m_youModeHint; }
    std::optional<QString> youDisclaimer() const { return m_youDisclaimer; }

private:
    std::optional<LiteralSendBinding> m_literalBinding{};
    ComposerMode m_defaultMode;
    bool m_paPending;
    std::optional<QString> m_youModeHint{};
    std::optional<QString> m_youDisclaimer{};
};
