/*
 * Implements ChatEventHost by writing what it is told into public members: counters, last values
 * and lists in order of arrival. A test hands the host to a ChatEventApplier, applies events under
 * assistantId, then reads those members and the model. The constructor puts the user message in
 * row 0 and the assistant message in row 1, and the tests count on those rows.
 */
#pragma once

// A host for the event applier that records what the events asked of the controller, over a
// transcript that holds one streaming assistant message, with a clock for the applier that
// stands still.

#include "support/test_message.h"

#include "features/chat/service/chat_event_applier.h"
#include "features/chat/service/chat_transcript_model.h"
#include "state/entity_refresh_bus.h"
#include "support/fake_clock.h"
#include "support/fake_frame_scheduler.h"

#include <QStringList>

#include <memory>

class RecordingChatHost : public ChatEventHost {
public:
    static constexpr const char* assistantId = "temp-ai-1";

    RecordingChatHost()
    {
        model.append(TestMessage(QStringLiteral("temp-user-1")).content(QStringLiteral("hello")).status(Status::PENDING).role(QStringLiteral("user")));
        model.append(TestMessage(QString::fromLatin1(assistantId)).inbound().status(Status::PENDING).role(QStringLiteral("assistant")));
    }

    ChatTranscriptModel& transcript() override { return model; }
    const std::optional<QString>& conversationId() const override { return conversation; }
    void adoptConversationId(const QString& id) override { conversation = id; }
    // A cleared status is recorded as a word of its own, so clears show up in the list in their
    // order among the texts.
    void setWorkflowStatus(const std::optional<QString>& text) override { statuses << text.value_or(QStringLiteral("<cleared>")); }
    void finishStreaming() override { ++finished; }
    void setError(const QString& text) override { error = text; }
    void notifyListeners() override { ++notified; }
    void notifyReplyGrew() override { ++grew; }
    void notifyReasoningThrottled() override { ++reasoningNotified; }
    void reloadHistory() override { ++reloads; }
    void announceArtifacts(const QList<BoundArtifact>& artifacts) override { announced << artifacts; }
    void announceArtifactPreOpen(const ArtifactPreOpenSignal& signal) override { preOpened << signal; }
    void startConversationPoll(const Json& poll) override { polls.push_back(poll); }
    EntityRefreshBus* entityRefresh() override { return &entities; }

    // Null once no message has this id, as after an interrupt has taken the assistant's place.
    const Message* assistant() const { return model.find(QString::fromLatin1(assistantId)); }
    // Gives a copy, or a null Json without message or metadata; edits to it reach the model only
    // through replace().
    Json assistantMeta() const { return assistant() && assistant()->metadata ? *assistant()->metadata : Json(); }

    FakeClock clock;
    // The scheduler of the moment: a test may put another in its place, or none.
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    // The lambda reads frames at each call, so swapping or resetting that member takes effect at
    // once. It captures this, so the host must stay where it was built.
    ChatTranscriptModel model{[this]() -> std::shared_ptr<FrameScheduler> { return frames; }};
    std::optional<QString> conversation;
    QStringList statuses;
    int finished = 0;
    std::optional<QString> error;
    int notified = 0;
    int grew = 0;
    int reasoningNotified = 0;
    int reloads = 0;
    QList<QList<BoundArtifact>> announced;
    QList<ArtifactPreOpenSignal> preOpened;
    // Starts as an empty list, not null, so that push_back() and a dump agree on the type from the
    // start.
    Json polls = Json::array();
    EntityRefreshBus entities;
};
