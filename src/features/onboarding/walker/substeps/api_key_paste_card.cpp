/*
 * Prepares the texts of the key card from the substep's config and passes a pasted key, trimmed,
 * to the commit without keeping it.
 */
#include "features/onboarding/walker/substeps/api_key_paste_card.h"

#include "utils/json_read.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace json::exact;

namespace {
QString systemClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText() ? data->text() : QString();
}
} // namespace

ApiKeyPasteCardState::ApiKeyPasteCardState(SubstepDescriptor descriptor, SubstepCommit onCommit,
                                           ClipboardText clipboard, QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
    , m_clipboard(clipboard ? std::move(clipboard) : ClipboardText(&systemClipboardText))
{
    // Read through this-> because the parameter of the same name hides the accessor and has
    // already been moved from.
    const Json& config = this->descriptor().config;
    // A question wins over the label: with only providerLabel "Acme" the title is "Connect Acme".
    const std::optional<QString> question = textIf(config, "question");
    const std::optional<QString> label = textIf(config, "providerLabel");
    if (question) m_title = *question;
    else if (label) m_title = QStringLiteral("Connect ") + *label;
    m_placeholder = textIf(config, "placeholder").value_or(QStringLiteral("Paste your API key"));
}

// Reads the clipboard anew on each call, so nothing pasted is kept here.
QString ApiKeyPasteCardState::pastedText() const { return m_clipboard().trimmed(); }

void ApiKeyPasteCardState::save(const QString& text)
{
    const QString key = text.trimmed();
    // Text of spaces alone trims to empty and commits nothing.
    if (key.isEmpty()) return;
    commit(Json{{"apiKey", json::toStd(key)}});
}
