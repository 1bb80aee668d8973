#pragma once

// The card of an "api-key-paste" substep. The key lives only in the view's field: this state
// never holds it, logs it or stores it; save() hands the trimmed text straight to the commit
// {"apiKey"}, and the paste reads the clipboard's plain text for the field to take.

#include "features/onboarding/walker/substeps/substep_cards.h"

#include <functional>

class ApiKeyPasteCardState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    // The question; else "Connect <providerLabel>"; else empty (no title).
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
public:
    // The clipboard's plain text; empty when it holds none.
    using ClipboardText = std::function<QString()>;

    ApiKeyPasteCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, ClipboardText clipboard = {},
                         QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString placeholder() const { return m_placeholder; }

    // The clipboard's text, trimmed: what the field is to hold, or empty to leave it as it is.
    Q_INVOKABLE QString pastedText() const;
    // Commits {"apiKey": the text, trimmed}; an empty text does nothing.
    Q_INVOKABLE void save(const QString& text);
    static bool canSave(const QString& text) { return !text.trimmed().isEmpty(); }
    void submit(const QVariantMap&) override { }

private:
    ClipboardText m_clipboard;
    QString m_title;
    QString m_placeholder;
};
