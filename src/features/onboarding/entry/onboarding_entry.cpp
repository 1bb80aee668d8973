/*
 * Picks the onboarding page from the walker's state: resolve() fetches it and destinationFor()
 * judges it, with the welcome page as the answer to unreadable states and failed fetches.
 */
#include "features/onboarding/entry/onboarding_entry.h"

#include "net/http_engine.h"

#include <QDebug>

QString OnboardingEntry::destinationFor(const Json& state)
{
    const QString welcome = QStringLiteral("/onboarding/welcome");
    if (!state.is_object()) return welcome;
    const auto substep = state.find("currentSubstep");
    // A null substep counts the same as a missing one; any other non-object is unreadable.
    const bool hasSubstep = substep != state.end() && !substep->is_null();
    if (hasSubstep && !substep->is_object()) return welcome;
    // The walker posts the completion and opens the summary: going home would leave the
    // workspace never marked complete.
    if (!hasSubstep) return QStringLiteral("/onboarding/walker");

    qint64 completed = 0;
    if (const auto progress = state.find("progress"); progress != state.end() && !progress->is_null()) {
        if (!progress->is_object()) return welcome;
        // A missing or non-integer count becomes 0, which leads to the welcome page.
        completed = json::toInteger(progress->value("completed", Json(0))).value_or(0);
    }
    // Only an explicit false sends the user to the persona pick; a missing or non-boolean value
    // counts as set.
    bool personaSet = true;
    if (const auto persona = state.find("personaSet"); persona != state.end() && persona->is_boolean()) {
        personaSet = persona->get<bool>();
    }
    // With a current substep, completed 3 and personaSet false give the persona pick; completed 0
    // gives welcome whatever personaSet says.
    if (completed > 0) return personaSet ? QStringLiteral("/onboarding/walker") : QStringLiteral("/onboarding/persona-pick");
    return welcome;
}

QCoro::Task<QString> OnboardingEntry::resolve(std::shared_ptr<HttpEngine> engine)
{
    try {
        auto read = engine->get(QStringLiteral("/onboarding/state"));
        const HttpResponse response = co_await std::move(read);
        co_return destinationFor(response.data);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[OnboardingEntry] state unavailable: " + QString::fromUtf8(e.what());
    }
    co_return QStringLiteral("/onboarding/welcome");
}
