/*
 * Holds the cadence shown for one stream and saves a new pick to the server. A pick shows at once,
 * then a detached coroutine sends the PATCH and settles the row: a failure puts the earlier value
 * back and shows a toast, while a readable reply may replace the value and leave an adjustment
 * message. The saving flag spans the whole exchange and blocks further picks, so there is a single
 * earlier value to return to.
 */
#include "widgets/chat/cards/source_cadence_row.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/log_categories.h"
#include "widgets/chat/cards/strategy_draft_rules.h"
#include "utils/path_segment.h"

#include <QPointer>
#include <QUrl>

namespace {
const QString kCadenceRetryText = QStringLiteral("Could not update — please try again.");
constexpr int kCadenceToastMs = 3000;

// What the server answered to a cadence change.
struct CadenceReply {
    std::optional<int> appliedMinutes;
    // Unset when the reply has no adjustment object, empty when that object carries no message
    // text; pick() shows neither.
    std::optional<QString> adjustmentMessage;
};

// The stream's settings, bare or in the {"status", "data"} envelope. A reply that names no
// cadence leaves the pick as it is.
std::optional<CadenceReply> readCadenceReply(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const auto data = body.find("data");
    // Both {"data": {"cadenceMinutes": 30}} and {"cadenceMinutes": 30} read as 30; a "data" that
    // is not an object is ignored and the outer object is read.
    const Json& settings = data != body.end() && data->is_object() ? *data : body;
    CadenceReply reply;
    if (const auto minutes = settings.find("cadenceMinutes"); minutes != settings.end() && minutes->is_number()) {
        reply.appliedMinutes = int(minutes->get<double>());
    }
    const auto adjustment = settings.find("cadenceAdjustment");
    if (adjustment != settings.end() && adjustment->is_object()) {
        const auto message = adjustment->find("message");
        reply.adjustmentMessage = message != adjustment->end() && message->is_string() ? json::toQt(message->get<std::string>()) : QString();
    }
    return reply;
}

// Rethrows to find the error's type, so the pointer must not be null. The server's own message is
// used when the failure has a response with one.
QString cadenceFailureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (failure.response()) {
            const Json body = failure.body();
            if (body.is_object()) {
                const auto message = body.find("message");
                if (message != body.end() && message->is_string()) return json::toQt(message->get<std::string>());
            }
        }
    } catch (...) {
    }
    return kCadenceRetryText;
}
} // namespace

SourceCadenceRowState::SourceCadenceRowState(QObject* parent)
    : QObject(parent)
    , m_minutes(strategy_draft::kDefaultCadenceMinutes)
{
}

SourceCadenceRowState::~SourceCadenceRowState() = default;

void SourceCadenceRowState::setStreamId(const QString& id)
{
    if (id == m_streamId) return;
    m_streamId = id;
    Q_EMIT streamIdChanged();
}

void SourceCadenceRowState::setInitialMinutes(int minutes)
{
    // Only the first call counts, so a later one cannot overwrite what the user has picked since.
    if (m_initialSet) return;
    m_initialSet = true;
    m_minutes = minutes;
    Q_EMIT changed();
}

QString SourceCadenceRowState::label() const { return strategy_draft::displayLabelForMinutes(m_minutes); }

QVariantList SourceCadenceRowState::presets() const
{
    QVariantList out;
    for (const strategy_draft::CadencePreset& preset : strategy_draft::cadencePresets()) {
        out << QVariantMap{{QStringLiteral("value"), preset.minutes},
                           {QStringLiteral("label"), preset.label},
                           {QStringLiteral("icon"), QStringLiteral("clock")},
                           {QStringLiteral("selected"), preset.minutes == m_minutes}};
    }
    return out;
}

void SourceCadenceRowState::pick(int minutes)
{
    if (m_saving) return;
    // Picking the current value sends nothing; it only clears an adjustment message left by the
    // last change.
    if (minutes == m_minutes) {
        if (m_adjustment) {
            m_adjustment.reset();
            Q_EMIT changed();
        }
        return;
    }
    const int previous = m_minutes;
    m_minutes = minutes;
    m_saving = true;
    m_adjustment.reset();
    Q_EMIT changed();
    // Everything is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda and be gone after the
    // first suspension. The copied id also keeps the request on the stream that was picked for.
    detach([](QPointer<SourceCadenceRowState> self, QString streamId, int minutes, int previous) -> QCoro::Task<void> {
        const QString path = QStringLiteral("/bios/input-streams/") + pathSegment(streamId);
        std::exception_ptr failure;
        Json body;
        try {
            std::optional<Json> request = Json{{"cadenceMinutes", minutes}};
            const QString url = DioClient::url(path);
            HttpResponse response = co_await DioClient::instance().engine().patch(url, request);
            body = response.data;
        } catch (...) {
            failure = std::current_exception();
        }
        // The row may have been destroyed during the request; no member may be touched before this
        // check.
        if (!self) co_return;
        if (failure) {
            self->m_minutes = previous;
            ToastQueue::instance().show(cadenceFailureText(failure), {}, ToastVariant::error, {}, kCadenceToastMs);
        } else if (const std::optional<CadenceReply> reply = readCadenceReply(body)) {
            // The server has the last word: a pick of 15 answered with 30 shows 30. Without a
            // number in the reply the pick stays.
            if (reply->appliedMinutes) self->m_minutes = *reply->appliedMinutes;
            self->m_adjustment = reply->adjustmentMessage && !reply->adjustmentMessage->isEmpty()
                                     ? reply->adjustmentMessage
                                     : std::nullopt;
        } else {
            qCDebug(lcChat).noquote() << "[SourceCadenceRow] PATCH " + streamId
                                             + " returned an unexpected body shape; could not reconcile cadenceMinutes.";
        }
        // Reached after success, failure and an unreadable reply alike, as otherwise the row would
        // refuse picks for good.
        self->m_saving = false;
        Q_EMIT self->changed();
    }(QPointer(this), m_streamId, minutes, previous),
           QStringLiteral("[SourceCadenceRow] cadence change"));
}
