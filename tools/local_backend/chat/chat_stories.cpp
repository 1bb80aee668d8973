/*
 * Turns a chat command into a scripted story, or into nothing when no story fits. chatStoryFor
 * walks the loaded stories, tests each trigger against the command and copies the first match into
 * a script, with the conversation's id put into the payload. The stories are parsed on the first
 * call and shared by later ones, so they are handed out read-only.
 */
#include "chat/chat_stories.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace {

using StoryJson = nlohmann::ordered_json;

struct LoadedChatStory {
    std::string key;
    int order = 0;
    StoryJson trigger;
    StoryJson story;
};

std::vector<std::string> storyWords(const StoryJson& trigger, const char* name)
{
    std::vector<std::string> words;
    // The const operator[] must not be used on a missing key, so contains() has to come before it.
    // A missing or malformed list counts as empty.
    if (!trigger.is_object() || !trigger.contains(name) || !trigger[name].is_array()) return words;
    for (const StoryJson& word : trigger[name])
        if (word.is_string()) words.push_back(word.get<std::string>());
    return words;
}

bool storyTriggerHolds(const StoryJson& trigger, const std::string& command)
{
    // A plain, case-sensitive substring search: the word "question" is found in "several
    // questions" but not in "Question".
    const auto has = [&command](const std::string& word) { return command.find(word) != std::string::npos; };
    const std::vector<std::string> all = storyWords(trigger, "all");
    const std::vector<std::string> any = storyWords(trigger, "any");
    const std::vector<std::string> none = storyWords(trigger, "none");
    if (all.empty() && any.empty()) return false; // a story without a trigger is never told
    return std::all_of(all.begin(), all.end(), has) && (any.empty() || std::any_of(any.begin(), any.end(), has))
           && std::none_of(none.begin(), none.end(), has);
}

// Read once: the files are compiled in and never change while the backend runs.
const std::vector<LoadedChatStory>& chatStories()
{
    static const std::vector<LoadedChatStory> stories = [] {
        std::vector<LoadedChatStory> loaded;
        const QString dir = QStringLiteral(":/local_backend/chat/stories");
        for (const QString& name : QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(dir + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly)) continue;
            StoryJson story = StoryJson::parse(file.readAll().toStdString(), nullptr, false);
            if (!story.is_object() || !story.contains("kind") || !story["kind"].is_string()) {
                qWarning().noquote() << "[local_backend] the chat story" << name << "is not a story";
                continue;
            }
            LoadedChatStory entry;
            // Drops the five characters of ".json", so "tips.json" gets the key "tips".
            entry.key = name.chopped(5).toStdString();
            entry.order = story.value("order", 0);
            entry.trigger = story.value("trigger", StoryJson::object());
            // Moved last, because the order and the trigger are read from the story above.
            entry.story = std::move(story);
            loaded.push_back(std::move(entry));
        }
        // A stable sort keeps stories of equal order in the file name order of the listing.
        std::stable_sort(loaded.begin(), loaded.end(),
                         [](const LoadedChatStory& a, const LoadedChatStory& b) { return a.order < b.order; });
        return loaded;
    }();
    return stories;
}

// The payload with the conversation put in where it stands for it.
StoryJson storyPayloadIn(StoryJson value, const std::string& conversationId)
{
    // Only a string that is the placeholder as a whole is replaced; one with other text around it
    // stays as it is.
    if (value.is_string() && value.get<std::string>() == "{conversationId}") return conversationId;
    if (value.is_structured()) {
        for (auto& item : value) item = storyPayloadIn(std::move(item), conversationId);
    }
    return value;
}

} // namespace

std::optional<ChatStoryScript> chatStoryFor(const std::string& command, const std::string& conversationId)
{
    for (const LoadedChatStory& entry : chatStories()) {
        if (!storyTriggerHolds(entry.trigger, command)) continue;
        const StoryJson& story = entry.story;
        ChatStoryScript script;
        script.key = entry.key;
        // Needs no check here, since loading skips a story whose kind is not a string.
        script.kind = story["kind"].get<std::string>();
        script.text = story.value("text", std::string());
        script.headline = story.value("headline", std::string());
        script.payload = storyPayloadIn(story.value("payload", StoryJson::object()), conversationId);
        if (story.contains("opening") && story["opening"].is_object()) {
            const std::string prefix = story["opening"].value("prefix", std::string());
            // rfind from position 0 can match only at the very start, which makes it a prefix
            // test.
            if (!prefix.empty() && command.rfind(prefix, 0) == 0) script.opening = story["opening"].value("text", std::string());
        }
        return script;
    }
    return std::nullopt;
}
