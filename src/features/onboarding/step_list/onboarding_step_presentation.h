#pragma once

// What the step-list onboarding's views show for a step, a status badge, a progress chip and a
// substep: pure tables from the records to tones, glyphs and texts. The views map a tone to the
// theme's colour and a glyph name to the icon font.

#include "features/onboarding/step_list/step_list_records.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <optional>

class StepListLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("enumerations only")
public:
    enum class Tone { Accent, Success, Error, Info, Warning, Secondary, Tertiary };
    Q_ENUM(Tone)
    // What a step card shows under its header.
    enum class Content { PendingNote, Input, Badge };
    Q_ENUM(Content)
    enum class BadgeKind { Processing, Completed, Failed, Skipped };
    Q_ENUM(BadgeKind)
    // A progress chip's indicator, first match wins.
    enum class Indicator { IndicatorSpinner, IndicatorCheck, IndicatorSkip, IndicatorError, IndicatorNumber };
    Q_ENUM(Indicator)
    // A substep's glyph.
    enum class SubstepGlyph { GlyphDot, GlyphSpinner, GlyphCheck, GlyphError, GlyphSkip };
    Q_ENUM(SubstepGlyph)
};

namespace step_look {

struct Glyph {
    // A platform's icon asset, tinted; else the icon font's glyph name.
    QString platformAsset;
    QString glyphName;
};
// By the icon word, lower-cased: the platform icon first, then the glyph table, else the generic
// step glyph.
Glyph stepGlyph(const std::optional<QString>& iconWord);
// The glyph box's tone: success for completed and skipped, error for failed, else the accent.
StepListLook::Tone glyphTone(step_list::OnboardingStepState state);

struct Badge {
    StepListLook::BadgeKind kind = StepListLook::BadgeKind::Processing;
    QString message;
    bool retry = false;
    bool skip = false;
};
struct Card {
    StepListLook::Content content = StepListLook::Content::PendingNote;
    Badge badge;
    bool headerSkip = false;
    bool substeps = false;
};
// hasSkip / hasRetry: whether the page gave the card those actions.
Card stepCard(const step_list::OnboardingStep& step, const step_list::StepStatus& status, bool hasRetry, bool hasSkip);
// The badge's own tone, icon and message colour.
StepListLook::Tone badgeTone(StepListLook::BadgeKind kind);

struct Chip {
    StepListLook::Tone tone = StepListLook::Tone::Secondary;
    StepListLook::Indicator indicator = StepListLook::Indicator::IndicatorNumber;
    bool medium = false;
};
Chip stepChip(bool current, step_list::OnboardingStepState state);

struct Substep {
    QString title;
    StepListLook::Tone tone = StepListLook::Tone::Tertiary;
    StepListLook::SubstepGlyph glyph = StepListLook::SubstepGlyph::GlyphDot;
    // Only for a failed substep with an error.
    QString error;
};
Substep substep(const step_list::SubstepStatus& status);
// "news_feeds" gives "News Feeds".
QString displayTitle(const QString& id);
// The fraction times 100, to the nearest whole number, and "%".
QString percentText(double fraction);

} // namespace step_look
