/*
 * Holds the editable copy of a card's settings while the sheet is open and saves only the
 * difference from the values it opened with. setValues keeps the originals in m_values and fills
 * the edited fields; the setters touch just those fields, and pendingPatch compares the two sides.
 * save sends that patch in a detached coroutine, whose answer either closes the sheet with a toast
 * or leaves it open with an error line. While m_saving is set, cancel, clearSubject and a second
 * save do nothing.
 */
#include "features/home/dashboard/widget_settings_sheet_controller.h"

#include "features/home/tiles/widget_tile_presentation.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "repositories/dashboard_widget_repository.h"
#include "utils/async.h"
#include "utils/json.h"

#include <functional>

namespace {

const QString kSettingsTryAgain = QStringLiteral("Couldn't save just now — try again");

// What the sheet says of a refused save: the server's words, else the failure's own.
QString settingsFailureText(const DashboardWidgetReply& reply)
{
    // The server's message is looked for only after an HTTP failure; other failures get the
    // general line, as does an HTTP failure with neither a message nor an error text.
    if (!reply.httpFailure) return kSettingsTryAgain;
    if (auto message = reply.serverMessage()) return *message;
    return reply.error.isEmpty() ? kSettingsTryAgain : reply.error;
}

// Takes its arguments by value because it outlives save(): the coroutine frame keeps the id and
// the patch across the wait.
QCoro::Task<void> sendSettingsPatch(QPointer<WidgetSettingsSheetController> sheet, QPointer<AppServices> services, QString id,
                            Json patch, std::function<void(const DashboardWidgetReply&)> done)
{
    const DashboardWidgetReply reply
        = co_await DashboardWidgetRepository(services->http()).patchWidgetInstance(id, std::move(patch));
    // done dereferences the sheet without a check of its own, so it must not run once the sheet is
    // gone.
    if (sheet) done(reply);
}

} // namespace

WidgetSettingsSheetController::WidgetSettingsSheetController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

void WidgetSettingsSheetController::setValues(WidgetSettingsValues values)
{
    m_values = std::move(values);
    m_focus = widget_settings::capped(m_values.synthesisFocus.value_or(QString()));
    m_policy = widget_settings::capped(m_values.actionPolicy.value_or(QString()));
    m_subject = m_values.subject;
    m_error.clear();
    m_shown = true;
    emit changed();
}

void WidgetSettingsSheetController::setFocusText(const QString& text)
{
    // Compared after capping: with 500 characters kept, a 501st typed at the end gives the same
    // text and emits nothing.
    const QString kept = widget_settings::capped(text);
    if (kept == m_focus) return;
    m_focus = kept;
    emit changed();
}

void WidgetSettingsSheetController::setPolicyText(const QString& text)
{
    const QString kept = widget_settings::capped(text);
    if (kept == m_policy) return;
    m_policy = kept;
    emit changed();
}

void WidgetSettingsSheetController::clearSubject()
{
    if (m_saving || !m_subject) return;
    m_subject.reset();
    emit changed();
}

void WidgetSettingsSheetController::cancel()
{
    if (m_saving) return;
    close();
}

void WidgetSettingsSheetController::close()
{
    // Cleared before the signal, so a save() called from a slot of closeRequested returns at once.
    m_shown = false;
    emit closeRequested();
}

Json WidgetSettingsSheetController::pendingPatch() const
{
    return widget_settings::buildPatch(m_values, m_focus, m_policy, m_subject);
}

void WidgetSettingsSheetController::save()
{
    if (m_saving || !m_shown) return;
    Json patch = pendingPatch();
    if (patch.empty()) {
        close();
        return;
    }
    m_saving = true;
    m_error.clear();
    emit changed();
    QPointer<WidgetSettingsSheetController> self(this);
    detach(sendSettingsPatch(self, &m_services, m_values.widgetInstanceId, std::move(patch),
                     [self](const DashboardWidgetReply& reply) {
                         if (!self->m_shown) return;
                         self->m_saving = false;
                         emit self->changed();
                         if (reply.ok) {
                             // Taken before close(), whose signal may lead to this controller
                             // being deleted; the toast then needs nothing from it.
                             AppServices& services = self->m_services;
                             self->close();
                             services.toasts().show(QStringLiteral("Saved."));
                             return;
                         }
                         self->m_error = settingsFailureText(reply);
                         emit self->changed();
                     }),
           QStringLiteral("[WidgetSettingsSheet] save"));
}

bool WidgetSettingsSheetController::desktopFormFor(double windowWidth)
{
    return settingsFormFor(windowWidth) == WidgetSettingsForm::desktop;
}
