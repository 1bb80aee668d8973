/*
 * Pure decisions for the phone home: every function works from its arguments alone and keeps no
 * state, so the order of calls does not matter. Numeric inputs such as scroll offset, composer
 * height and fling velocity become sizes, fades or a swipe target, and flags or strings become a
 * stage, a route or texts. The two rails are fixed lists built through one shared row builder.
 */
#include "features/home/landing/mobile_home_rules.h"

#include <QtGlobal>

#include <algorithm>

namespace mobile_home {

// Both flags stay false in conversation mode. A narrow window that is still loading gets the
// carousel even with no cards; once loaded with nothing renderable it gets the prompts instead.
// The expanded layout leaves the carousel off and ignores loading.
Display display(const DisplayInputs& in)
{
    Display out;
    if (!in.expanded && !in.conversationMode) out.carousel = in.anyRenderable || in.loading;
    if (in.expanded) out.prompts = !in.conversationMode;
    else out.prompts = !in.conversationMode && !in.loading && !in.anyRenderable;
    return out;
}

double bottomClearance(double composerHeight, bool expanded, double bottomInset)
{
    if (expanded) return bottomInset + 160;
    // A measured height of 120 gives 72 + 40 = 112; a height of 30 is clamped to 0 first and gives
    // 40.
    if (composerHeight > 0) return std::max(0.0, composerHeight - 48) + 40;
    return 160;
}

namespace {
double progressOf(double offset) { return std::clamp(offset / 100.0, 0.0, 1.0); }
} // namespace

// Shrinks from 1 at the top to 0.6 at offset 100 and beyond; offset 50 gives 0.8. Pulling past the
// top (a negative offset) leaves it at 1.
double monogramScale(double scrollOffset) { return 1 - 0.4 * progressOf(scrollOffset); }

double monogramOpacity(double scrollOffset, bool carouselShown)
{
    if (carouselShown) return 0;
    // Offset 50 gives 0.5; from offset 70 on the floor of 0.3 holds.
    return std::clamp(1 - progressOf(scrollOffset), 0.3, 1.0);
}

QString greetingName(const std::optional<QString>& name)
{
    // Trimming comes before the split: with a leading space, the first section would be empty. A
    // missing name and a blank one both end as "there".
    const QString trimmed = name ? name->trimmed() : QString();
    if (trimmed.isEmpty()) return QStringLiteral("there");
    return trimmed.section(QLatin1Char(' '), 0, 0);
}

QString backTarget(bool expanded, const QString& origin)
{
    if (expanded) return QStringLiteral("/dashboard");
    if (origin == QLatin1String("notifications")) return QStringLiteral("/notifications");
    return QStringLiteral("/content");
}

QString firstLine(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('\n'));
    return at < 0 ? text : text.left(at);
}

Swipe swipeFor(double velocityX, double windowWidth)
{
    if (windowWidth >= kExpandedWidth) return Swipe::none;
    if (velocityX > kSwipeVelocity) return Swipe::setupHub;
    if (velocityX < -kSwipeVelocity) return Swipe::commandCentre;
    return Swipe::none;
}

EmptyTexts emptyTexts(int dismissedCount)
{
    if (dismissedCount > 0) {
        return {QStringLiteral("All caught up."),
                QStringLiteral("Anything else you want me to keep an eye on? Tell me what's on your mind."), true};
    }
    return {QStringLiteral("Nothing on your radar yet."),
            QStringLiteral("Tell me what you're chasing — goals, competitors, signals to watch — and I'll start "
                           "surfacing things worth your time."),
            false};
}

namespace {
// Labels are read as UTF-8, while icon, route and glyph go through Latin-1 and so must stay within
// it.
RailItem railItem(const char* label, const char* icon, RailAction action, const char* route, bool trailing = false,
                  const char* glyph = "")
{
    RailItem item;
    item.label = QString::fromUtf8(label);
    item.icon = QString::fromLatin1(icon);
    item.action = action;
    item.route = QString::fromLatin1(route);
    item.trailing = trailing;
    item.glyph = QString::fromLatin1(glyph);
    return item;
}
} // namespace

QList<RailItem> setupRail()
{
    return {
        railItem("Edit widgets", "", RailAction::catalogue, "", false, "layoutGrid"),
        railItem("+ widget", "magic", RailAction::addWidget, ""),
        railItem("Decisions", "automated", RailAction::push, "/decisions"),
        railItem("Goals", "target", RailAction::push, "/goals"),
        railItem("Accounts", "account", RailAction::push, "/settings/accounts"),
        railItem("More", "", RailAction::push, "/setup-hub"),
    };
}

QList<RailItem> inboxRail()
{
    // "Chats" alone sets trailing, which puts it after the divider, and "More" uses go where the
    // other rows push.
    return {
        railItem("Alerts", "notification", RailAction::push, "/notifications"),
        railItem("Approvals", "check", RailAction::push, "/approvals"),
        railItem("Amplify", "requests", RailAction::push, "/amplify"),
        railItem("Developments", "updates", RailAction::push, "/updates"),
        railItem("System", "activity", RailAction::push, "/settings/accounts"),
        railItem("Chats", "conversation", RailAction::push, "/content", true),
        railItem("More", "", RailAction::go, "/unified-home/ccc"),
    };
}

} // namespace mobile_home
