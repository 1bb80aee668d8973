/*
 * Lets the user tick provider pages on a sheet, attaches them on the server and hands the outcome
 * to a waiting coroutine. presentOAuthAssetPicker() creates the model, asks the host to show it,
 * starts the load and then suspends on a State it shares with the model. Loading and attaching run
 * as detached coroutines that drop their answer once the sheet is closed or gone. A finished
 * attach, a skip and a dismissal all end in close(), which stores the result and schedules the
 * model's deletion. The presenter resumes from the event loop and reads the result from the State,
 * which outlives the model.
 */
#include "features/connections/oauth_asset_picker.h"

#include "net/http_types.h"
#include <algorithm>
#include "utils/async.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <utility>

namespace {

// Resumes the presenter once the sheet closed, outside the view's event handler. Holds a plain
// pointer: the waiting coroutine keeps the state alive.
struct PickerClosedAwaiter {
    OAuthAssetPickerModel::State* state;
    // A result that is already there skips the suspension, so a sheet closed before the wait
    // starts does not leave the presenter hanging.
    bool await_ready() const noexcept { return state->result.has_value(); }
    // There is one slot: a second waiter on the same state would replace the first, which would
    // then never resume.
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    OAuthAssetPickerResult await_resume() const { return *state->result; }
};

} // namespace

AssetPickerProviderMeta AssetPickerProviderMeta::of(const QString& providerKey)
{
    // Keys are matched exactly, case included. Any other key gets the neutral entry at the end,
    // whose empty asset makes iconName() return the link glyph.
    const QString pages = QStringLiteral("pages");
    if (providerKey == QLatin1String("linkedin"))
        return {QStringLiteral("LinkedIn"), pages, QColor(0xFF0A66C2), QStringLiteral("assets/icons/linkedin.svg")};
    if (providerKey == QLatin1String("linkedinCommunity"))
        return {QStringLiteral("LinkedIn Community"), pages, QColor(0xFF0A66C2), QStringLiteral("assets/icons/linkedin.svg")};
    if (providerKey == QLatin1String("facebook"))
        return {QStringLiteral("Facebook"), pages, QColor(0xFF0866FF), QStringLiteral("assets/icons/facebook.svg")};
    return {QStringLiteral("this account"), pages, QColor(0xFF3D4A94), QString()};
}

OAuthAssetPickerModel::OAuthAssetPickerModel(OAuthRoot root, QString providerKey, QObject* parent)
    : QObject(parent)
    , m_root(root)
    , m_provider(std::move(providerKey))
    , m_meta(AssetPickerProviderMeta::of(m_provider))
{
}

// After close() the result is already set and stays as it is, so an attached outcome is not
// overwritten with skipped when the deferred deletion runs.
OAuthAssetPickerModel::~OAuthAssetPickerModel()
{
    // The window went away with the sheet still up: nobody chose.
    if (!m_state->result) answer(m_state, OAuthAssetPickerResult{OAuthAssetPickerOutcome::skipped, 0, 0});
}

QString OAuthAssetPickerModel::iconName() const
{
    if (m_meta.iconAsset.isEmpty()) return QStringLiteral("link");
    return m_provider == QLatin1String("facebook") ? QStringLiteral("facebook") : QStringLiteral("linkedin");
}

QString OAuthAssetPickerModel::subtitle() const
{
    return QStringLiteral("Pick the ") + m_meta.label + QLatin1Char(' ') + m_meta.noun
           + QStringLiteral(" you want me to read and post from. You can add more later from Settings.");
}

QString OAuthAssetPickerModel::emptyText() const
{
    return QStringLiteral("I didn't find any ") + m_meta.label
           + QStringLiteral(" Pages you manage on this account. You can connect again later if that changes.");
}

OAuthAssetPickerModel::Body OAuthAssetPickerModel::body() const
{
    // The order matters: a retry shows loading, and a failed one shows the error, even while pages
    // from an earlier load are still in m_assets.
    if (m_loading) return Body::Loading;
    if (m_loadError) return Body::LoadError;
    return m_assets.isEmpty() ? Body::Empty : Body::List;
}

QVariantList OAuthAssetPickerModel::rows() const
{
    QVariantList out;
    for (const OAuthAvailableAsset& asset : m_assets) {
        QVariantMap row;
        row.insert(QStringLiteral("id"), asset.id);
        row.insert(QStringLiteral("name"), asset.name);
        row.insert(QStringLiteral("attached"), asset.attached);
        // Attached pages show as checked without being in m_selection, because toggle() refuses
        // them. The selection therefore holds just the pages to be added.
        row.insert(QStringLiteral("checked"), asset.attached || m_selection.contains(asset.id));
        out.append(row);
    }
    return out;
}

void OAuthAssetPickerModel::load()
{
    if (isClosed() || m_attaching) return;
    m_loading = true;
    m_loadError.reset();
    // Numbers this load so that a late answer can be told apart. If a retry starts run 2 while run
    // 1 still waits, run 1 finds m_loadRun at 2 and leaves without touching m_loading, which now
    // belongs to run 2.
    const int run = ++m_loadRun;
    Q_EMIT changed();
    // Everything the coroutine needs comes in as a by-value parameter, which is copied into its
    // frame. Captures would live in the lambda object, which is destroyed at the end of this
    // statement while the coroutine may still be waiting.
    detach(
        [](QPointer<OAuthAssetPickerModel> self, OAuthRoot root, QString provider, QString label, QString noun, int run) -> QCoro::Task<void> {
            std::optional<QString> error;
            OAuthAvailableAssetsResult loaded;
            try {
                auto fetched = OAuthConnectionService::fetchAvailableAssets(root, provider);
                loaded = co_await std::move(fetched);
            } catch (const HttpFailure& failure) {
                // For facebook, a 404 asks the user to reconnect Facebook from Settings, while a
                // 500 says Facebook couldn't be reached and offers another try.
                error = failure.statusCode() == 404
                            ? QStringLiteral("I couldn't find that account. Reconnect ") + label
                                  + QStringLiteral(" from Settings, then try again.")
                            : QStringLiteral("I couldn't reach ") + label + QStringLiteral(" to list your ") + noun
                                  + QStringLiteral(". Try again.");
            } catch (const std::exception&) {
                error = QStringLiteral("Something went wrong loading your ") + noun + QStringLiteral(". Try again.");
            }
            // The sheet may have closed, or a newer load started, while this one waited.
            if (!self || self->isClosed() || self->m_loadRun != run) co_return;
            self->m_loading = false;
            if (error) {
                self->m_loadError = error;
            } else {
                self->m_assets = std::move(loaded.assets);
                // A fresh list starts without ticks, so no id from the previous list can be sent.
                // After an error the list and the ticks stay as they were.
                self->m_selection.clear();
            }
            Q_EMIT self->changed();
        }(QPointer<OAuthAssetPickerModel>(this), m_root, m_provider, m_meta.label, m_meta.noun, run),
        QStringLiteral("[OAuthAssetPicker] load"));
}

void OAuthAssetPickerModel::toggle(const QString& id)
{
    if (isClosed()) return;
    const auto page = std::find_if(m_assets.begin(), m_assets.end(), [&id](const OAuthAvailableAsset& a) { return a.id == id; });
    // An id that is not in the list is ignored, and a page already attached cannot be unticked
    // here.
    if (page == m_assets.end() || page->attached) return;
    if (m_selection.contains(id)) m_selection.removeAll(id);
    else m_selection.append(id);
    Q_EMIT changed();
}

void OAuthAssetPickerModel::attach()
{
    if (isClosed() || m_selection.isEmpty() || m_attaching) return;
    // While this is set, load(), skip(), dismiss() and a second attach() return at once, so the
    // request's answer decides what happens to the sheet.
    m_attaching = true;
    m_attachError.reset();
    Q_EMIT changed();
    // The ids are copied into the coroutine, so toggles made while it waits do not change what is
    // sent.
    detach(
        [](QPointer<OAuthAssetPickerModel> self, OAuthRoot root, QString provider, QStringList ids, QString noun) -> QCoro::Task<void> {
            std::optional<OAuthAttachAssetsResult> reply;
            try {
                auto sent = OAuthConnectionService::attachAssets(root, provider, ids);
                reply = co_await std::move(sent);
            } catch (const std::exception&) {
            }
            if (!self || self->isClosed()) co_return;
            self->m_attaching = false;
            // After a failure the sheet stays open with its selection, so the same pages can be
            // sent again.
            if (!reply) {
                self->m_attachError = QStringLiteral("I couldn't add those ") + noun + QStringLiteral(". Try again.");
                Q_EMIT self->changed();
                co_return;
            }
            // The counts are the server's, not the number of ticked pages.
            self->close(OAuthAssetPickerResult{OAuthAssetPickerOutcome::attached, reply->attached, reply->attachedWithoutToken});
        }(QPointer<OAuthAssetPickerModel>(this), m_root, m_provider, m_selection, m_meta.noun),
        QStringLiteral("[OAuthAssetPicker] attach"));
}

void OAuthAssetPickerModel::skip()
{
    if (m_attaching) return;
    close(OAuthAssetPickerResult{OAuthAssetPickerOutcome::skipped, 0, 0});
}

void OAuthAssetPickerModel::dismiss()
{
    // While an attach runs the sheet stays: its answer closes it, and says what the server did.
    if (m_attaching) return;
    close(OAuthAssetPickerResult{OAuthAssetPickerOutcome::skipped, 0, 0});
}

void OAuthAssetPickerModel::close(OAuthAssetPickerResult result)
{
    if (isClosed()) return;
    // The result is stored before the signal goes out, so listeners already see the final state.
    // Deletion is deferred because the caller, such as a view's handler or the attach coroutine,
    // may still be using the object.
    answer(m_state, result);
    Q_EMIT changed();
    deleteLater();
}

void OAuthAssetPickerModel::answer(const std::shared_ptr<State>& state, OAuthAssetPickerResult result)
{
    state->result = result;
    // Taking the handle out of the slot means it is resumed once at most, since resuming a
    // finished coroutine is undefined behaviour.
    if (const std::coroutine_handle<> waiter = std::exchange(state->waiter, {})) {
        // The timer hangs on the application object and not on the picker, so the resume still
        // happens when the picker is destroyed first, as in the destructor's case.
        QTimer::singleShot(0, QCoreApplication::instance(), [waiter]() { waiter.resume(); });
    }
}

QCoro::Task<OAuthAssetPickerResult> presentOAuthAssetPicker(OAuthRoot root, QPointer<DialogHost> host, QString providerKey)
{
    if (!host) co_return OAuthAssetPickerResult{};
    auto* picker = new OAuthAssetPickerModel(root, std::move(providerKey));
    // Taken before the sheet is shown, because the picker may be deleted by the time the result is
    // read. This copy in the coroutine frame also keeps the awaiter's plain pointer valid.
    const std::shared_ptr<OAuthAssetPickerModel::State> state = picker->state();
    // Owned by the root navigator, like every dialog opened from outside a page.
    picker->setParent(host);
    Q_EMIT host->dialogRequested(picker);
    picker->load();
    const OAuthAssetPickerResult result = co_await PickerClosedAwaiter{state.get()};
    co_return result;
}
