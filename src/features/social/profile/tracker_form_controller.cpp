/*
 * Holds the typed texts of the form with its saving and focus flags; each setter ignores an
 * unchanged value, and otherwise stores the new one before emitting the signal that the changeable
 * properties share.
 */
#include "features/social/profile/tracker_form_controller.h"

TrackerFormController::TrackerFormController(QString type, QObject* parent)
    : QObject(parent)
    , m_type(std::move(type))
{
}

void TrackerFormController::setName(const QString& text)
{
    if (text == m_name) return;
    m_name = text;
    Q_EMIT changed();
}

void TrackerFormController::setAddress(const QString& text)
{
    if (text == m_address) return;
    m_address = text;
    Q_EMIT changed();
}

void TrackerFormController::setDescription(const QString& text)
{
    if (text == m_description) return;
    m_description = text;
    Q_EMIT changed();
}

void TrackerFormController::setSaving(bool saving)
{
    if (saving == m_saving) return;
    m_saving = saving;
    Q_EMIT changed();
}

bool TrackerFormController::changedFromStart() const
{
    // Compares texts, not edits: typing "a" and deleting it again gives false.
    return m_name != m_initialName || m_address != m_initialAddress || m_description != m_initialDescription;
}

void TrackerFormController::onFocusChange(bool focused)
{
    if (focused == m_focused) return;
    m_focused = focused;
    Q_EMIT changed();
}
