/*
 * Runs the edit of one row, from opening the panel through sending an instruction to showing the
 * rewrite and handing it to the host. submit builds the request from the context set by the host
 * and waits for the reply in a detached coroutine, which checks that the editor still exists
 * before it touches it. The reply becomes the result on display, and keep, editAgain or
 * dismissPanel decides whether it is reported. Closing the panel does not cancel a running
 * request, so the coroutine looks at the open flag and the surface when the reply arrives.
 */
#include "features/onboarding/plans/row_edit/row_edit_controller.h"

#include "features/onboarding/walker/onboarding_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/json_variant.h"
#include "utils/async.h"
#include "features/onboarding/plans/row_edit/row_edit_rules.h"

namespace {
using RowEditSelf = QPointer<RowEditController>;

// Turns an unset context string into an absent field of the request instead of an empty one.
std::optional<QString> rowEditOptional(const QString& value) { return value.isEmpty() ? std::nullopt : std::optional<QString>(value); }
} // namespace

RowEditController::RowEditController(EngineChoice fallback, QObject* parent)
    : QObject(parent)
    , m_fallback(std::move(fallback))
{
}

RowEditController::RowEditController(AppServices& services, QObject* parent)
    : RowEditController(
          [root = QPointer<AppServices>(&services)]() -> std::shared_ptr<HttpEngine> {
              // The services are held weakly because the choice is made at submit time. Once they
              // are gone this gives null, and submit sends nothing.
              return root ? chooseOnboardingEngine(*root) : nullptr;
          },
          parent)
{
}

RowEditController::~RowEditController() = default;

// Each generated setter returns early on an equal value, so repeated assignments from a binding
// don't signal.
#define ROW_EDIT_SETTER(name, member, signal)                                                                          \
    void RowEditController::name(const QString& value)                                                                 \
    {                                                                                                                  \
        if (member == value) return;                                                                                   \
        member = value;                                                                                                \
        Q_EMIT signal();                                                                                               \
    }
ROW_EDIT_SETTER(setSurface, m_surface, contextChanged)
ROW_EDIT_SETTER(setSheetId, m_sheetId, contextChanged)
ROW_EDIT_SETTER(setRowKey, m_rowKey, contextChanged)
ROW_EDIT_SETTER(setRulesRowType, m_rulesRowType, contextChanged)
ROW_EDIT_SETTER(setBeat, m_beat, contextChanged)
#undef ROW_EDIT_SETTER

void RowEditController::setRow(const QVariant& value)
{
    // Unlike the other setters this one does not compare, so every assignment signals.
    m_row = value;
    Q_EMIT contextChanged();
}

void RowEditController::setPatcher(RowPatcher* value)
{
    if (m_patcher == value) return;
    m_patcher = value;
    Q_EMIT contextChanged();
}

void RowEditController::setDisabled(bool value)
{
    if (m_disabled == value) return;
    m_disabled = value;
    Q_EMIT stateChanged();
}

void RowEditController::setIsTouch(bool value)
{
    if (m_isTouch == value) return;
    m_isTouch = value;
    Q_EMIT stateChanged();
}

void RowEditController::setHovering(bool value)
{
    if (m_hovering == value) return;
    m_hovering = value;
    Q_EMIT stateChanged();
}

bool RowEditController::persisted() const { return row_edit::isPersistedSurface(m_surface); }

void RowEditController::setInstruction(const QString& text)
{
    // Compared after the cut: if the field already holds 300 characters, typing one more at the
    // end gives the same text and no signal.
    const QString capped = text.left(kMaxInstruction);
    if (m_instruction == capped) return;
    m_instruction = capped;
    Q_EMIT instructionChanged();
}

QString RowEditController::previousLine() const { return m_result ? row_edit::rowLine(m_result->previous) : QString(); }

bool RowEditController::showPrevious() const
{
    const QString before = previousLine();
    return !before.isEmpty() && before != patchedLine();
}

QString RowEditController::patchedLine() const { return m_result ? row_edit::rowLine(m_result->patched) : QString(); }

QString RowEditController::summary() const { return m_result ? m_result->summary : QString(); }

qreal RowEditController::glyphOpacity() const
{
    // The order matters: disabled hides the glyph even over an open panel, and an open panel keeps
    // it full. Touch comes before hovering, so there it stays at 0.45.
    if (m_disabled) return 0;
    if (m_open) return 1;
    if (m_isTouch) return kTouchGlyphOpacity;
    return m_hovering ? 1 : 0;
}

RowPatchRequest RowEditController::request(const QString& instruction) const
{
    RowPatchRequest request;
    request.surface = m_surface;
    request.instruction = instruction;
    request.sheetId = rowEditOptional(m_sheetId);
    request.rowKey = rowEditOptional(m_rowKey);
    // A RowSnapshot passes its JSON on directly, which keeps the host's key order; a variant map
    // would sort its keys. With no row set, the field is left untouched.
    if (m_row.metaType() == QMetaType::fromType<RowSnapshot>())
        request.row = m_row.value<RowSnapshot>().row;
    else if (m_row.isValid() && !m_row.isNull())
        request.row = json::fromVariant(m_row);
    request.rulesRowType = rowEditOptional(m_rulesRowType);
    request.beat = rowEditOptional(m_beat);
    return request;
}

void RowEditController::glyphTapped()
{
    if (m_open) dismissPanel();
    else openPanel();
}

void RowEditController::longPressed()
{
    if (!m_open) openPanel();
}

void RowEditController::openPanel()
{
    if (m_disabled) return;
    m_open = true;
    // Never reset, so a panel once made stays made. Focus is requested after stateChanged, when
    // the panel can already exist.
    m_everOpened = true;
    m_result.reset();
    m_error.clear();
    setInstruction(QString());
    Q_EMIT stateChanged();
    Q_EMIT focusRequested();
}

void RowEditController::closePanel()
{
    // A running request goes on, and m_submitting stays set until it ends. If the panel is opened
    // again before then, the reply shows in it as usual.
    m_open = false;
    m_result.reset();
    m_error.clear();
    Q_EMIT stateChanged();
}

void RowEditController::dismissPanel()
{
    // On a previewed surface the result is only a proposal, so leaving by the glyph drops it.
    if (m_result && persisted()) report(*m_result);
    closePanel();
}

void RowEditController::keep()
{
    if (!m_result) return;
    // Copied first because a slot connected to patched may run at once and close the panel, which
    // would destroy the stored result during the report.
    const RowPatchResult result = *m_result;
    report(result);
    closePanel();
}

void RowEditController::editAgain()
{
    if (!m_result) return;
    const RowPatchResult result = *m_result;
    report(result);
    m_result.reset();
    m_error.clear();
    setInstruction(QString());
    Q_EMIT stateChanged();
    Q_EMIT focusRequested();
}

void RowEditController::report(const RowPatchResult& result) { Q_EMIT patched(QVariant::fromValue(result)); }

std::shared_ptr<HttpEngine> RowEditController::chosenEngine() const
{
    // Asked at each submit rather than kept, since the patcher is held weakly and may have been
    // changed or destroyed since the last one.
    if (m_patcher) return m_patcher->api().engine();
    return m_fallback ? m_fallback() : nullptr;
}

void RowEditController::submit()
{
    const QString text = m_instruction.trimmed();
    if (text.isEmpty() || m_submitting) return;
    std::shared_ptr<HttpEngine> engine = chosenEngine();
    // Checked before m_submitting is set; otherwise a missing engine would leave the editor
    // waiting for a reply that never comes.
    if (!engine) return;
    m_submitting = true;
    m_error.clear();
    Q_EMIT stateChanged();
    // The lambda captures nothing and takes its data as parameters: those are kept in the
    // coroutine's frame, while captures would die with the temporary lambda at the first wait. The
    // request is built now, so context changes during the wait don't affect it.
    detach(
        [](RowEditSelf self, OnboardingRowPatchApi api, RowPatchRequest request) -> QCoro::Task<void> {
            std::optional<RowPatchResult> result;
            QString error;
            bool conflicted = false;
            try {
                auto patching = api.patchRow(std::move(request));
                result = co_await std::move(patching);
            } catch (const RowPatchConflictException&) {
                error = QString::fromLatin1(kConflictText);
                conflicted = true;
            } catch (const RowPatchUnprocessableException& e) {
                // This message is shown to the user as it is, while other failures below are
                // logged and shown as a general text.
                error = e.message();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << QStringLiteral("[RowEdit] patch failed: ") + QString::fromUtf8(e.what());
                error = QString::fromLatin1(kFailedText);
            }
            if (!self) co_return;
            // Cleared on success and failure alike, before the closed-panel exit, so another
            // instruction can be sent.
            self->m_submitting = false;
            if (result && !self->m_open) {
                // Closed while the request ran: a stored rewrite still reaches the host; a
                // proposal is dropped.
                Q_EMIT self->stateChanged();
                if (self->persisted()) self->report(*result);
                co_return;
            }
            // On failure the result is empty and the error set; on success it is the other way
            // round. One assignment of both keeps them from showing together.
            self->m_result = std::move(result);
            self->m_error = error;
            Q_EMIT self->stateChanged();
            if (conflicted) Q_EMIT self->conflict();
        }(RowEditSelf(this), OnboardingRowPatchApi(std::move(engine)), request(text)),
        QStringLiteral("[RowEdit] patch"));
}
