/*
 * Supplies the built-in help: example questions, step-by-step guides and the mapping from an
 * application route to a help topic. HelpTopic ties these together: routeToHelpTopic turns the
 * current route into a topic, and each prompt and guide carries the topics it belongs to, so a
 * caller can pick the entries that fit. Topics are also converted to and from their names through
 * one table indexed by the enumeration value. The lists and the route table are built on first
 * use, never change afterwards and are shared by all callers.
 */
#include "models/help_content.h"

#include <array>
#include <utility>

namespace {
using T = HelpTopic;
// The position of a name is the numeric value of its topic, so the order must follow the HelpTopic
// declaration. Both helpTopicName and helpTopicFromName depend on it: swapping two names would
// swap the topics in both directions, and nothing would report it. One name too many does not
// compile, but one too few does and leaves a null pointer at the end.
constexpr std::array<const char*, helpTopicCount> topicNames{
    "goalsStrategy", "watching", "dashboard", "checkIns", "messaging", "office", "publishing", "teamSupporters",
    "analytics", "ads", "personalizing", "research", "documents", "creating", "accounts",
};

// Decodes as UTF-8 because some of the texts hold characters outside Latin-1: the rupee sign in
// "₹10 lakh" takes three bytes and would come out as three wrong characters if read as Latin-1.
QString s(const char* text) { return QString::fromUtf8(text); }
} // namespace

// The value is used as an index without a check, so the topic must be a declared member and not a
// number cast from elsewhere. The names are plain ASCII, which makes the Latin-1 conversion exact.
QString helpTopicName(HelpTopic topic) { return QString::fromLatin1(topicNames[static_cast<int>(topic)]); }

// Gives the qualified form, for example "HelpTopic.watching". helpTopicFromName does not read this
// form back; it expects the bare "watching".
QString helpTopicText(HelpTopic topic) { return QStringLiteral("HelpTopic.") + helpTopicName(topic); }

// The inverse of helpTopicName, for names that come from outside the enumeration. The comparison
// is exact, so "checkIns" is found while "checkins" and an empty text give no topic.
std::optional<HelpTopic> helpTopicFromName(const QString& name)
{
    for (int i = 0; i < helpTopicCount; ++i) {
        // The index where the name stands is the topic's value, so the cast needs no second table:
        // "dashboard" stands at index 2 and becomes the member with value 2.
        if (name == QLatin1String(topicNames[i])) return static_cast<HelpTopic>(i);
    }
    return std::nullopt;
}

// Returns a reference to a list that is created on the first call and lives until the program
// ends, so callers may keep the reference. C++ guards the creation of a local static, so two
// threads making the first call together still get one complete list.
const QList<HelpPrompt>& helpPrompts()
{
    // Each entry is filled by position: the question, then example messages that answer it, then
    // the topics. An entry may belong to several topics, as the letterhead one does with creating
    // and documents, so code that gathers entries by topic can meet it twice. Words in angle
    // brackets such as <topic> are ordinary text here; nothing in this function replaces them. No
    // entry carries the accounts topic, which is covered by a guide in helpHowTos instead.
    static const QList<HelpPrompt> prompts{
        {s("How do I set a goal I'm driving toward?"),
         {s("Set me a goal to reach 25,000 followers on X by 31 December, and track my progress."),
          s("I want monthly revenue at ₹10 lakh within two quarters. Make that a goal and keep an eye on it.")},
         {T::goalsStrategy}},
        {s("How do I build a strategy to get there?"),
         {s("Help me build a strategy to hit my follower goal. Ask me whatever you need first."),
          s("Draft a 90-day plan to grow my audience, then walk me through it.")},
         {T::goalsStrategy}},
        {s("How do I get you to watch a rival?"),
         {s("Start tracking <competitor> as a competitor and summarize what they are saying each week."),
          s("Keep an eye on <competitor> and tell me the moment they change pricing or launch something new.")},
         {T::watching}},
        {s("How do I set a rule for when to alert me?"),
         {s("If anyone in the press mentions me, tell me right away."),
          s("When an important client emails and I haven't replied within a day, nudge me.")},
         {T::watching}},
        {s("How do I follow a topic or a person?"),
         {s("Follow the topic 'AI regulation in India' and surface anything worth my attention."),
          s("Track @<handle> and let me know when they post something relevant to us.")},
         {T::watching}},
        {s("How do I get you to watch a new source?"),
         {s("Start watching my YouTube channel and flag comments worth a reply."),
          s("Watch the news for <topic> and pull anything important into my feed.")},
         {T::watching}},
        {s("How do I add something to my dashboard?"),
         {s("Add a widget to my dashboard that tracks mentions of <brand or @handle>."),
          s("Put a widget on my dashboard showing how my latest posts are performing.")},
         {T::dashboard}},
        {s("How do I get a regular brief?"),
         {s("Give me a morning brief every day at 7am: what is new and what needs me."),
          s("Every Friday at 5pm, summarize the week across my accounts and email it to me.")},
         {T::checkIns}},
        {s("How do I get you to send an email?"),
         {s("Email <name> to confirm Thursday's meeting and cc me."),
          s("Draft a follow-up email to everyone who attended yesterday's event, and show it to me before it goes.")},
         {T::messaging}},
        {s("How do I add someone to my team?"),
         {s("Invite <email> to my team as a viewer."), s("Add <name> to my team and let them manage my calendar.")},
         {T::teamSupporters}},
        {s("How do I adjust an ad campaign?"),
         {s("Raise the daily budget of my <campaign> campaign by 20%."),
          s("Pause any ad that has spent more than ₹5,000 without a click this week.")},
         {T::ads}},
        {s("How do I ask for an image or graphic?"),
         {s("Make a square graphic announcing our event on <date>, on brand."),
          s("Design a banner for my LinkedIn profile using my brand colours.")},
         {T::creating}},
        {s("How do I check how my posts are doing?"),
         {s("How did my posts do this week compared with last week?"),
          s("Which of my posts this month got the most engagement, and why?")},
         {T::analytics}},
        {s("How do I get a deep-dive briefing?"),
         {s("Give me a deep-dive briefing on <topic> before my meeting tomorrow."),
          s("Research <organisation> and brief me on who they are and what they want.")},
         {T::research}},
        {s("How do I get a performance report?"),
         {s("Build me a report of last month's performance across all my accounts."),
          s("Make a quarterly report on my follower growth and engagement.")},
         {T::analytics}},
        {s("How do I get a proposal or letter on my letterhead?"),
         {s("Write a proposal for <client> on my letterhead."),
          s("Draft a thank-you letter to <name> on my letterhead.")},
         {T::creating, T::documents}},
        {s("How do I get a voice clip in my own voice?"),
         {s("Record a 30-second voice message in my voice thanking my volunteers."),
          s("Turn this text into a voice clip in my voice: <text>.")},
         {T::creating}},
        {s("How do I get you to add a task?"),
         {s("Add a task to call <name> on Monday morning."),
          s("Remind me to send the budget to <name> by Friday and put it on my task list.")},
         {T::office}},
        {s("How do I get you to draft a report or memo?"),
         {s("Draft a one-page memo on <topic> for my team."),
          s("Write a short report on what happened at yesterday's meeting.")},
         {T::documents}},
        {s("How do I get you to draft content in my voice?"),
         {s("Write a post in my voice about <topic>."),
          s("Draft three tweets in my style about today's announcement.")},
         {T::publishing, T::personalizing}},
        {s("How do I get you to read a file?"),
         {s("Read the attached file and give me the five points that matter."),
          s("Summarize this PDF and tell me what needs my decision.")},
         {T::documents}},
        {s("How do I invite a supporter?"),
         {s("Make me an invite PDF for my supporters."), s("Give me my supporter join link so I can share it.")},
         {T::teamSupporters}},
        {s("How do I keep on top of my paid ads?"),
         {s("Tell me every morning how my ads spent yesterday."),
          s("Warn me when any campaign goes over its budget.")},
         {T::ads}},
        {s("How do I make a meme?"),
         {s("Make a meme about <topic> that fits my tone."), s("Turn this quote into a meme: <quote>.")},
         {T::creating}},
        {s("How do I make a video of myself?"),
         {s("Make a one-minute video of me explaining <topic>."),
          s("Create a short video of me wishing my followers a happy new year.")},
         {T::creating}},
        {s("How do I post to all my accounts at once?"),
         {s("Post this to all my accounts: <text>."),
          s("Schedule this announcement on X, Facebook and Instagram for 9am tomorrow.")},
         {T::publishing}},
        {s("How do I reply to comments on my posts?"),
         {s("Draft replies to the comments on my latest post."),
          s("Reply to everyone who asked a question under yesterday's video.")},
         {T::publishing}},
        {s("How do I save a contact?"),
         {s("Save <name>, <phone>, as a contact."), s("Add everyone from this list to my contacts.")},
         {T::teamSupporters}},
        {s("How do I schedule a meeting?"),
         {s("Set up a meeting with <name> next Tuesday at 3pm."),
          s("Find a free hour this week and book a call with my team.")},
         {T::office}},
        {s("How do I see what's being said right now?"),
         {s("What is being said about me right now?"), s("Show me today's mentions of <topic>.")},
         {T::watching}},
        {s("How do I send a WhatsApp or a text?"),
         {s("Send a WhatsApp to <name> saying I'll be late."),
          s("Text my volunteers a reminder about Saturday's meeting.")},
         {T::messaging}},
        {s("How do I teach you a rule to always follow?"),
         {s("Always ask me before you post anything on my behalf."),
          s("From now on, never schedule meetings before 10am.")},
         {T::personalizing}},
        {s("How do I tell you about myself?"),
         {s("Here is my background: <a few lines about you>. Remember it."),
          s("Ask me the questions you need to get to know me.")},
         {T::personalizing, T::research}},
        {s("How do I turn a topic into a slide deck?"),
         {s("Make a ten-slide deck on <topic> using my brand kit."),
          s("Turn this report into a short presentation.")},
         {T::creating, T::documents}},
        {s("How do I turn my numbers into something I can share?"),
         {s("Turn last month's numbers into a graphic I can post."),
          s("Make a one-page summary of my growth I can send to my team.")},
         {T::analytics, T::creating}},
    };
    return prompts;
}

// Shared and built once in the same way as helpPrompts. The guides are longer than the prompts:
// each has a title, a summary and steps whose order matters, because they are written to be
// followed from first to last.
const QList<HelpHowTo>& helpHowTos()
{
    // The last value of each entry is an optional action; only the supporter guide has one, the
    // others pass nullopt. The first step of that guide quotes the action's label, 'Get my invite
    // PDF', and says it is below, so the label and the step must be changed together. The other
    // guides name pages of the application in their steps, such as "Open People, then Team.", and
    // these texts must follow when a page is renamed.
    static const QList<HelpHowTo> howTos{
        {s("Onboarding your supporters"),
         s("Bring your team and supporters on board with a one-pager they can scan or tap to join you."),
         {s("Tap 'Get my invite PDF' below. I'll build you a one-pager with your name, your join link, and a QR code."),
          s("Share it with your team over WhatsApp, email, or print."),
          s("Anyone who scans the QR or opens the link joins as your supporter."),
          s("You approve each request and choose how much access they get.")},
         {T::teamSupporters},
         HelpAction{s("Get my invite PDF"), HelpActionKind::supporterPdf}},
        {s("Connecting your accounts"), s("Link the accounts I work through so I can read and act on your behalf."),
         {s("Go to Setup, then Connected Accounts."),
          s("Pick the account you want to link: Gmail, Outlook, your socials, WhatsApp, payments, and more."),
          s("Sign in when the provider asks. I only get the access you approve."),
          s("Then just ask me in chat, for example: \"What is on my calendar tomorrow?\"")},
         {T::accounts},
         std::nullopt},
        {s("Managing your team"), s("Invite people, set their roles, and control what they can see."),
         {s("Open People, then Team."), s("Invite someone by email and pick their role: admin, editor, or viewer."),
          s("Choose which areas they can see and act in."),
          s("They get an invite to join. Change roles or remove access anytime.")},
         {T::teamSupporters},
         std::nullopt},
        {s("Setting up your dashboard"), s("Tell me what you want to keep an eye on and I will put it front and center."),
         {s("Open your Dashboard."),
          s("Ask me in chat, for example: \"Add a widget that tracks mentions of my brand.\""),
          s("I set it up and it appears on your dashboard."),
          s("Widgets show up when they have something worth your attention.")},
         {T::dashboard},
         std::nullopt},
        {s("Setting up your Brand Kit"),
         s("Upload your logo, colours, and document templates once. Trevik pulls from them whenever you ask for "
           "something on brand."),
         {s("Open Profile, then Brand Kit."), s("Upload your logo and pick your brand colours."),
          s("Add your letterhead and slide templates."),
          s("Ask me for a document, deck or graphic and I will use them.")},
         {T::creating},
         std::nullopt},
    };
    return howTos;
}

// Finds the topic for a page and for everything beneath it. "/goals", "/goals/42" and
// "/goals?tab=1" all give goalsStrategy, while "/goalsettings" gives nothing. The comparison is
// case-sensitive and the route must begin with the prefix, so a full address with a host in front
// does not match.
std::optional<HelpTopic> routeToHelpTopic(const QString& route)
{
    // Write the prefixes without a trailing slash, since the loop checks the character that
    // follows them: with "/goals/" as the prefix, "/goals/42" would be checked at "4" and fail.
    // The array size must equal the number of rows. A larger size compiles but adds rows with an
    // empty prefix, and any route starting with a slash that no earlier row took would then match
    // one of them.
    static const std::array<std::pair<const char*, HelpTopic>, 37> table{{
        {"/goals", T::goalsStrategy}, {"/strategies", T::goalsStrategy}, {"/decisions", T::goalsStrategy},
        {"/input-streams", T::watching}, {"/subjects", T::watching}, {"/profile/competitors", T::watching},
        {"/profile/operates-subjects", T::watching}, {"/mentions", T::watching}, {"/audit", T::watching},
        {"/dashboard", T::dashboard}, {"/updates", T::dashboard}, {"/your-activity", T::dashboard},
        {"/digests", T::checkIns}, {"/digest", T::checkIns},
        {"/messaging", T::messaging},
        {"/tasks", T::office}, {"/calendar", T::office}, {"/notes", T::office},
        {"/broadcast", T::publishing}, {"/reviews", T::publishing}, {"/profile/instructions", T::publishing},
        {"/team", T::teamSupporters}, {"/my-leaders", T::teamSupporters}, {"/my-supporters", T::teamSupporters},
        {"/contacts", T::teamSupporters}, {"/associates", T::teamSupporters}, {"/ostrel-card", T::teamSupporters},
        {"/analytics", T::analytics}, {"/reports", T::analytics},
        {"/ads", T::ads},
        {"/profile/playbooks", T::personalizing}, {"/profile/memory", T::personalizing},
        {"/profile/research-context", T::research},
        {"/documents", T::documents},
        {"/profile/brand-kit", T::creating}, {"/profile/what-i-make", T::creating},
        {"/settings/accounts", T::accounts},
    }};
    // The first match wins. At present no row lies beneath another, so their order has no effect;
    // a more specific row, say "/goals/archive", would have to stand before "/goals" to be
    // reached.
    for (const auto& [prefix, topic] : table) {
        const QLatin1String p(prefix);
        if (route == p) return topic;
        // A longer route is needed here because the next line reads the character just past the
        // prefix; the equal case has already returned.
        if (route.startsWith(p) && route.size() > p.size()) {
            const QChar next = route.at(p.size());
            // This keeps a prefix from matching in the middle of a word: "/digests" also starts
            // with "/digest", but the next character is "s", so it is left to its own row.
            if (next == QLatin1Char('/') || next == QLatin1Char('?')) return topic;
        }
    }
    // Reached for an empty route, an unknown page and a bare parent such as "/profile", of which
    // only certain subpages are listed. Callers must handle having no topic.
    return std::nullopt;
}
