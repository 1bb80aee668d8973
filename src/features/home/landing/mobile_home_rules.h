#pragma once

// What the phone home shows, as pure rules over its inputs: which stage, whether the prompt
// row is built, the room left for the floating composer, the monogram's fade and scale under
// the scroll, the greeting, where back and a swipe lead, the empty state's texts and the two
// side rails. The controller only feeds them.

#include <QList>
#include <QString>

#include <optional>

namespace mobile_home {

// The breakpoint of the expanded layout, in logical pixels.
inline constexpr double kExpandedWidth = 840;
// A horizontal fling must be faster than this (logical pixels per second).
inline constexpr double kSwipeVelocity = 500;
// The empty state let go pulled this far down past its top (or further) refreshes; the pull
// indicator settles as far below the top of the stage while the refresh runs.
inline constexpr double kPullDisplacement = 60;

struct DisplayInputs {
    bool expanded = false;
    bool conversationMode = false;
    bool loading = true;
    bool anyRenderable = false; // a card of the list has something to draw
};
struct Display {
    bool carousel = false; // else the empty state
    bool prompts = false;  // the empty state's prompt row is built
};
Display display(const DisplayInputs& in);

// Keeps the stage clear of the floating composer: the inset + 160 in the expanded layout;
// else max(0, h - 48) + 40 for a measured height h, 160 while it is not measured.
double bottomClearance(double composerHeight, bool expanded, double bottomInset);
// The monogram under the empty state's scroll: progress = clamp(offset / 100, 0, 1).
double monogramScale(double scrollOffset);
// 0 while the carousel shows, else clamp(1 - progress, 0.3, 1).
double monogramOpacity(double scrollOffset, bool carouselShown);

// The user's name up to its first space; "there" without a name.
QString greetingName(const std::optional<QString>& name);
// Conversation mode's back: "/dashboard" expanded, "/notifications" from a notification,
// else "/content".
QString backTarget(bool expanded, const QString& origin);
// The text before the first line break.
QString firstLine(const QString& text);

enum class Swipe { none, setupHub, commandCentre };
// Only in a narrow window, and only strictly faster than the threshold either way.
Swipe swipeFor(double velocityX, double windowWidth);

struct EmptyTexts {
    QString title;
    QString text;
    bool caughtUp = false;
};
EmptyTexts emptyTexts(int dismissedCount);

enum class RailAction { catalogue, addWidget, push, go };
struct RailItem {
    QString label;
    QString icon;  // an icon asset's name (drawn through its font stand-in); empty with a glyph
    RailAction action = RailAction::push;
    QString route;
    bool trailing = false; // after the divider
    QString glyph;         // a kit icon name, for the rows without an asset
};
// The rows of each rail, the last being the "More" tile (the rail's more-action).
QList<RailItem> setupRail();
QList<RailItem> inboxRail();

} // namespace mobile_home
