/*
 * Works out what the composer shows (hint, disclaimer, status row, place of the mode toggle) from
 * one set of inputs. ComposerLayout::decide derives the whole layout afresh each time, and
 * ComposerPresentation keeps the latest inputs beside the layout made from them. Changes go
 * through setInputs, which keeps the two in step before it notifies.
 */
#include "features/composer/composer_presentation.h"

#include "config/env_config.h"
#include "utils/responsive_utils.h"

namespace {

// Returns a reference into the inputs when they carry capabilities, so the inputs must outlive its
// use.
const ComposerCapabilities& capabilitiesInForce(const ComposerInputs& inputs)
{
    return inputs.capabilities ? *inputs.capabilities : *ComposerCapabilities::aiOnly();
}

} // namespace

QString ComposerLayout::hintFor(ComposerMode mode, const ComposerCapabilities& capabilities, const QString& hostHint)
{
    const QString app = BrandConfig::appName();
    const bool bound = capabilities.literalBinding().has_value();
    const bool pending = capabilities.paPending();
    switch (mode) {
    case ComposerMode::you:
        // A custom hint wins even without a binding, so this check has to stay ahead of the one
        // for bound.
        if (capabilities.youModeHint()) return *capabilities.youModeHint();
        if (!bound) return hostHint;
        return pending ? QStringLiteral("Type your reply… (") + app + QStringLiteral("'s draft above will be set aside)")
                       : QStringLiteral("Type your reply…");
    case ComposerMode::youPlusAiRefine:
        if (!bound) return hostHint;
        return pending ? QStringLiteral("Tell ") + app + QStringLiteral(" how to refine the draft above…")
                       : QStringLiteral("Tell ") + app + QStringLiteral(" how to reply…");
    case ComposerMode::aiRegen:
        break;
    }
    return hostHint;
}

QString ComposerLayout::disclaimerFor(ComposerMode mode, const ComposerCapabilities& capabilities)
{
    const QString app = BrandConfig::appName();
    const std::optional<LiteralSendBinding>& binding = capabilities.literalBinding();
    // Without a binding there is no recipient to name, so the general notice is returned for every
    // mode. This also means that youDisclaimer, unlike youModeHint, takes effect only when a
    // binding exists.
    if (!binding) return app + QStringLiteral(" AI may make mistakes. Please double-check its output.");
    const QString recipient = binding->recipientName();
    const QString channel = binding->channelLabel();
    const bool pending = capabilities.paPending();
    switch (mode) {
    case ComposerMode::aiRegen:
        return pending ? app + QStringLiteral(" will draft a fresh reply, replacing the one above.")
                       : app + QStringLiteral(" will draft a reply from scratch and show it above for your approval.");
    case ComposerMode::youPlusAiRefine:
        return pending ? app + QStringLiteral(" will rewrite the draft to ") + recipient
                             + QStringLiteral(" using your guidance. You'll see the new version above for approval.")
                       : app + QStringLiteral(" will draft a reply to ") + recipient + QStringLiteral(" on ") + channel
                             + QStringLiteral(" from this thread and your guidance, then bring it back for your approval.");
    case ComposerMode::you:
        if (capabilities.youDisclaimer()) return *capabilities.youDisclaimer();
        return pending ? QStringLiteral("Sending your text directly to ") + recipient + QStringLiteral(". ") + app
                             + QStringLiteral("'s draft will be set aside.")
                       : QStringLiteral("Sending directly to ") + recipient + QStringLiteral(" on ") + channel
                             + QStringLiteral(".");
    }
    // Reached only by a mode value outside the three cases; the disclaimer is then empty.
    return {};
}

ComposerLayout ComposerLayout::decide(const ComposerInputs& inputs)
{
    const ComposerCapabilities& capabilities = capabilitiesInForce(inputs);
    const std::optional<LiteralSendBinding>& binding = capabilities.literalBinding();
    ComposerLayout layout;
    // The steps below build on each other, so their order matters: wide and statusRow settle
    // homeBar, which settles where the toggle and the disclaimer go. A narrow, bound composer in
    // aiRegen mode gets the status row, hence no home bar, the toggle below and the disclaimer at
    // the composer.
    layout.wide = inputs.windowWidth >= ResponsiveUtils::expandedWidth;
    layout.hint = hintFor(inputs.mode, capabilities, inputs.hintText);
    layout.disclaimer = disclaimerFor(inputs.mode, capabilities);
    layout.statusRow = inputs.mode == ComposerMode::aiRegen && binding.has_value();
    layout.homeBar = !layout.wide && !layout.statusRow;
    layout.toggleInside = inputs.embedModeToggle && layout.homeBar && binding.has_value();
    // With a binding exactly one of the two toggle places is true; without one, neither is.
    layout.toggleBelow = binding.has_value() && !layout.toggleInside;
    layout.composerDisclaimer = inputs.showDisclaimer && !layout.homeBar;
    layout.barDisclaimer = inputs.showDisclaimer && layout.homeBar;
    // The texts are filled for every mode once bound, so statusRow, not an empty text, tells
    // whether the row is shown. Any status other than drafting reads as a draft ready for review.
    if (binding) {
        const QString app = BrandConfig::appName();
        layout.statusText = inputs.aiStatus == AiStatusRowState::drafting
                                ? app + QStringLiteral(" is drafting…")
                                : app + QStringLiteral("'s draft is shown above for your review.");
        layout.statusDetail = binding->recipientName() + QStringLiteral(" · ") + binding->channelLabel();
    }
    return layout;
}

// Deciding once from the default inputs gives readers a consistent layout before the first
// setInputs.
ComposerPresentation::ComposerPresentation(QObject* parent) : QObject(parent) { m_layout = ComposerLayout::decide(m_inputs); }

// Emits even when the new inputs equal the old ones. The signal comes last, so listeners that read
// back see the new layout.
void ComposerPresentation::setInputs(ComposerInputs inputs)
{
    m_inputs = std::move(inputs);
    m_layout = ComposerLayout::decide(m_inputs);
    Q_EMIT changed();
}

void ComposerPresentation::setWindowWidth(double width)
{
    // Stops repeated reports of the same width from notifying. A real change always notifies, even
    // if it stays on the same side of the wide threshold.
    if (width == m_inputs.windowWidth) return;
    ComposerInputs next = m_inputs;
    next.windowWidth = width;
    setInputs(std::move(next));
}

bool ComposerPresentation::literalYou() const
{
    // Looks at the capabilities as given, not at the AI-only fallback, so the result is false when
    // none were set.
    return m_inputs.mode == ComposerMode::you && m_inputs.capabilities && m_inputs.capabilities->literalBinding();
}

QStringList ComposerPresentation::modeLabels()
{
    return {QStringLiteral("You"), QStringLiteral("You + AI"), QStringLiteral("AI")};
}
