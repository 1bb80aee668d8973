#pragma once

// Proposals about documents the assistant writes: a new slide deck, one change to an existing
// deck, and a set of chapter changes to a long document (manuscript).

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PresentationTheme {
public:
    enum Value { light, dark };
    // "dark" in any letter case gives dark; anything else, nothing included, gives light.
    static PresentationTheme fromWire(const std::optional<QString>& text);
    // The name the person sees: "Light", "Dark".
    QString displayName() const;

    MORVANE_WIRE_ENUM(PresentationTheme)
};

class PresentationAspectRatio {
public:
    // In the order of the proposal card's picker.
    enum Value { widescreen, standard, wide, vertical, portrait, square, portraitSocial, printA4, printLetter, poster };
    // Exact match in declaration order; no match (nothing included) gives widescreen.
    static PresentationAspectRatio fromWire(const std::optional<QString>& text);
    QString label() const;

    MORVANE_WIRE_ENUM(PresentationAspectRatio)
};

// Where a deck will be placed; picking one sets the deck's aspect ratio.
struct PlacementPreset {
    QString id;
    QString label;
    QString aspectRatio; // a PresentationAspectRatio wire text

    // The nine presets the proposal card offers, in its order.
    static const QList<PlacementPreset>& presets();
    static std::optional<PlacementPreset> byId(const QString& id);
    bool operator==(const PlacementPreset&) const = default;
};

struct PresentationProposalSlideV1 {
    std::optional<QString> heading;
    std::optional<QString> subheading;
    QStringList bullets; // the text elements of the list, in order
    std::optional<QString> notes; // speaker notes

    // Always a slide.
    static std::optional<PresentationProposalSlideV1> fromJson(const Json& obj);
    // "heading", "subheading" and "notes" when present, "bullets" always.
    Json toJson() const;
    bool operator==(const PresentationProposalSlideV1&) const = default;
};

struct PresentationProposalSpecV1 {
    QString title;
    QList<PresentationProposalSlideV1> slides;
    PresentationTheme theme = PresentationTheme::light;
    bool watermark = true; // only a JSON false turns it off
    PresentationAspectRatio aspectRatio = PresentationAspectRatio::widescreen;
    std::optional<QString> placementPreset; // a PlacementPreset id

    static std::optional<PresentationProposalSpecV1> fromJson(const Json& obj);
    // The slides go back as they came, so the deck that is built is the deck that was approved.
    Json toJson() const;
    PresentationProposalSpecV1 copyWith(std::optional<PresentationAspectRatio> newAspectRatio = {},
                                        std::optional<PresentationTheme> newTheme = {},
                                        std::optional<bool> newWatermark = {}) const;
    PresentationProposalSpecV1 copyWithPreset(const PlacementPreset& preset) const;
    bool operator==(const PresentationProposalSpecV1&) const = default;
};

struct PresentationProposalPayloadV1 {
    PresentationProposalSpecV1 spec;
    QString proposalIndexId;
    std::optional<QString> disposition;
    std::optional<QString> summary;
    std::optional<QString> updateArtifactId; // an existing deck to update
    std::optional<QString> reasoning;

    static std::optional<PresentationProposalPayloadV1> fromJson(const Json& obj);
};

class PresentationEditOperation {
public:
    enum Value { add, replace, remove, reorder };
    static std::optional<PresentationEditOperation> fromWire(const std::optional<QString>& text);

    MORVANE_WIRE_ENUM(PresentationEditOperation)
};

struct SlideContentSummaryV1 {
    std::optional<QString> heading;
    std::optional<QString> subheading;
    std::optional<int> bulletCount;

    // Always a summary.
    static std::optional<SlideContentSummaryV1> fromJson(const Json& obj);
    bool operator==(const SlideContentSummaryV1&) const = default;
};

struct PresentationEditProposalPayloadV1 {
    QString artifactId; // the deck being edited
    PresentationEditOperation operation = PresentationEditOperation::add;
    std::optional<int> slideIndex;
    std::optional<int> toIndex; // target position of a reorder
    std::optional<SlideContentSummaryV1> after;
    std::optional<SlideContentSummaryV1> before;
    QString proposalIndexId;
    std::optional<QString> summary;
    std::optional<QString> reasoning;

    static std::optional<PresentationEditProposalPayloadV1> fromJson(const Json& obj);
    // "artifactId", "operation", "slideIndex", "toIndex", always all four (an absent index as null).
    Json toJson() const;
    // The card's edit: the person's slide positions, every other field unchanged.
    PresentationEditProposalPayloadV1 withIndices(std::optional<int> newSlideIndex, std::optional<int> newToIndex) const;
};

class ManuscriptChangeOperation {
public:
    enum Value { add, replace, retitle, remove, reorder };
    static std::optional<ManuscriptChangeOperation> fromWire(const std::optional<QString>& text);

    MORVANE_WIRE_ENUM(ManuscriptChangeOperation)
};

struct ManuscriptChangeV1 {
    ManuscriptChangeOperation operation = ManuscriptChangeOperation::add;
    QString summary; // the change in one line
    std::optional<QString> slug; // the chapter's identifier
    std::optional<QString> chapterTitle;
    std::optional<QString> newTitle;
    std::optional<int> toIndex;
    std::optional<QString> body;

    static std::optional<ManuscriptChangeV1> fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const ManuscriptChangeV1&) const = default;
};

struct ManuscriptEditProposalPayloadV1 {
    QString proposalId;
    QString artifactId; // the document being edited
    QString documentTitle;
    QList<ManuscriptChangeV1> changes;
    std::optional<QString> summary;

    static std::optional<ManuscriptEditProposalPayloadV1> fromJson(const Json& obj);
    Json toJson() const;
};
