/*
 * Sends a cadence change as a PATCH and reduces whatever comes back to one CadenceChange.
 * setCadence builds the URL and hands it with the engine to a free coroutine, which passes a
 * returned body to readCadenceReply and an HTTP failure to cadenceFailureMessage. Both readers
 * check a field's JSON type before converting it, so a field of an unexpected type counts as
 * missing.
 */
#include "features/chat_cards/cards/input_stream_repository.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/json.h"
#include "utils/path_segment.h"

namespace {

// The stream's settings, bare or in the {"status", "data"} envelope.
CadenceChange readCadenceReply(const Json& body)
{
    CadenceChange change;
    if (!body.is_object()) {
        change.outcome = CadenceChange::Outcome::unreadable;
        return change;
    }
    change.outcome = CadenceChange::Outcome::applied;
    const auto data = body.find("data");
    // For {"status": "ok", "data": {"cadenceMinutes": 30}} the inner map is read and gives 30;
    // when "data" is absent or not a map, the body itself is taken as the settings.
    const Json& settings = data != body.end() && data->is_object() ? *data : body;
    if (const auto minutes = settings.find("cadenceMinutes"); minutes != settings.end() && minutes->is_number()) {
        // A fraction is cut toward zero: 7.5 becomes 7.
        change.appliedMinutes = int(minutes->get<double>());
    }
    const auto adjustment = settings.find("cadenceAdjustment");
    if (adjustment != settings.end() && adjustment->is_object()) {
        const auto message = adjustment->find("message");
        change.adjustmentMessage =
            message != adjustment->end() && message->is_string() ? json::toQt(message->get<std::string>()) : QString();
    }
    return change;
}

std::optional<QString> cadenceFailureMessage(const HttpFailure& failure)
{
    if (!failure.response()) return std::nullopt;
    const Json body = failure.body();
    if (!body.is_object()) return std::nullopt;
    const auto message = body.find("message");
    if (message == body.end() || !message->is_string()) return std::nullopt;
    return json::toQt(message->get<std::string>());
}

// Parameters are taken by value, so the suspended coroutine has its own copies after the caller's
// locals are gone.
QCoro::Task<CadenceChange> patchCadenceOn(std::shared_ptr<HttpEngine> engine, QString url, int minutes)
{
    // Already Outcome::failed by default, so an exception other than HttpFailure ends as a failure
    // without a message.
    CadenceChange failed;
    try {
        std::optional<Json> request = Json{{"cadenceMinutes", minutes}};
        HttpResponse response = co_await engine->patch(url, request);
        co_return readCadenceReply(response.data);
    } catch (const HttpFailure& failure) {
        failed.serverMessage = cadenceFailureMessage(failure);
    } catch (...) {
    }
    co_return failed;
}

} // namespace

InputStreamRepository::InputStreamRepository(DioClient& client)
    : m_client(&client)
{
}

QCoro::Task<CadenceChange> InputStreamRepository::setCadence(QString streamId, int minutes) const
{
    const QString path = QStringLiteral("/bios/input-streams/") + pathSegment(streamId);
    return patchCadenceOn(m_client->sharedEngine(), DioClient::url(path), minutes);
}
