/*
 * Runs the brand kit page through its states: load, edit, save or skip, done, leave. The load
 * fills the form and remembers the kit id, which later decides whether a save creates or updates;
 * a save and a skip both end in finish, which shows the done card and leaves after a delay. The
 * network work runs in detached coroutines that hold a guarded pointer to the controller and check
 * it after waiting, because the page may be gone by then. Save and skip share one busy flag, so
 * neither starts while the other runs.
 */
#include "features/onboarding/plans/onboarding_brand_kit_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "repositories/brand_kit_repository.h"
#include "routing/router.h"
#include "features/onboarding/plans/onboarding_brand_kit_ack_api.h"
#include "features/onboarding/onboarding_log.h"
#include "services/record_read.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QEasingCurve>

#include <algorithm>
#include <QFileInfo>

namespace brand_kit_page {

QString guessImageMime(const QString& extension)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("svg")) return QStringLiteral("image/svg+xml");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("webp")) return QStringLiteral("image/webp");
    return QStringLiteral("image/png");
}

QString extensionOf(const QString& fileName)
{
    // "logo.final.PNG" gives "PNG", and "logo." gives an empty text. "logo" gives "logo", which
    // guessImageMime then treats like any unknown extension, as image/png.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

QList<QPair<QString, QString>> colorsOf(const QString& primary, const QString& secondary, const QString& accent)
{
    QList<QPair<QString, QString>> out;
    const QPair<const char*, QString> fields[] = {{"primary", primary}, {"secondary", secondary}, {"accent", accent}};
    for (const auto& [key, text] : fields) {
        // The trimmed text is what goes out. With " #112233 ", blanks and "#fff" the result is
        // primary "#112233" and accent "#fff"; secondary is left out.
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) out.append({QString::fromLatin1(key), trimmed});
    }
    return out;
}

} // namespace brand_kit_page

namespace {

using BrandKitSelf = QPointer<OnboardingBrandKitController>;

std::optional<QString> brandKitTextOrNone(const QString& text)
{
    // A text of blanks alone counts as not given, so the field stays unset in the save.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

// The kit a save sends: create without a kit id, else update of it; then its acknowledgement.
QCoro::Task<void> saveBrandKit(BrandKitRepository repo, OnboardingBrandKitAckApi ack, std::optional<QString> kitId,
                               QString name, BrandKitFields fields)
{
    BrandKit saved;
    if (kitId) {
        // An update takes the name among its fields, while a create takes it as an argument of its
        // own.
        fields.name = name;
        auto updating = repo.update(*kitId, std::move(fields));
        saved = co_await std::move(updating);
    } else {
        auto creating = repo.create(name, std::move(fields));
        saved = co_await std::move(creating);
    }
    // The id comes from the stored kit, so the acknowledgement has to follow the write. If the
    // write throws, nothing is acknowledged and the step stays open.
    auto acknowledging = ack.ack(saved.id);
    co_await std::move(acknowledging);
}

} // namespace

OnboardingBrandKitController::OnboardingBrandKitController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
{
}

OnboardingBrandKitController::~OnboardingBrandKitController()
{
    m_shimmer->stop();
    // Deleting a child takes it off its parent's list, so the QObject base does not delete it a
    // second time.
    for (FormTextHolder* holder : {m_name, m_voice, m_primary, m_secondary, m_accent}) delete holder;
    delete m_shimmer;
}

OnboardingBrandKitController::View OnboardingBrandKitController::view() const
{
    // The order decides. A skip is allowed while the kit still loads or after the load failed, so
    // done must win over both flags, or the done card would stay hidden behind the shimmer or the
    // error view.
    if (m_done) return View::Done;
    if (m_loading) return View::Shimmer;
    if (m_loadFailed) return View::LoadFailed;
    return View::Form;
}

QString OnboardingBrandKitController::logoText() const
{
    // Asked first, so that a second upload shows its progress although the id of an earlier logo
    // is still held.
    if (uploading()) return QStringLiteral("Uploading...");
    if (!m_logoFileId) return QStringLiteral("Upload a logo (PNG or SVG)");
    return QStringLiteral("Logo uploaded");
}

bool OnboardingBrandKitController::showBack() const
{
    // False on a page that is not open or when no router is held. finish uses the same answer to
    // decide whether to leave the page.
    if (!isOpen()) return false;
    const Router* router = services().held<Router>();
    return router && router->currentPath().startsWith(QLatin1String("/onboarding/"));
}

QVariantList OnboardingBrandKitController::shimmerStops() const
{
    const double v = m_shimmer->currentValue().toDouble();
    // Clamping keeps the stops in order and within the gradient: 0.1 gives 0, 0.1 and 0.4, and 0.9
    // gives 0.6, 0.9 and 1.
    return {std::clamp(v - 0.3, 0.0, 1.0), std::clamp(v, 0.0, 1.0), std::clamp(v + 0.3, 0.0, 1.0)};
}

QStringList OnboardingBrandKitController::logoExtensions()
{
    return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("svg"), QStringLiteral("webp")};
}

void OnboardingBrandKitController::start()
{
    // isOpen is asked before open, so a second start changes nothing and the signal below is
    // connected once.
    if (isOpen() || !open()) return;
    m_shimmer->setStartValue(0.0);
    m_shimmer->setEndValue(1.0);
    m_shimmer->setDuration(kShimmerMs);
    m_shimmer->setEasingCurve(QEasingCurve::InOutQuad);
    // Loops until it is stopped: by the end of the load, by finish or by the destructor.
    m_shimmer->setLoopCount(-1);
    connect(m_shimmer, &QVariantAnimation::valueChanged, this, &OnboardingBrandKitController::shimmerChanged);
    m_shimmer->start();
    bootstrap();
}

void OnboardingBrandKitController::bootstrap()
{
    if (!isOpen()) return;
    // Both flags are set before the signal, so a retry goes from the error view straight back to
    // the shimmer.
    m_loading = true;
    m_loadFailed = false;
    Q_EMIT changed();
    detach(
        [](BrandKitSelf self, BrandKitRepository repo) -> QCoro::Task<void> {
            auto reading = repo.readDefault();
            const record_fetch::Read<BrandKit> read = co_await std::move(reading);
            if (!alive(self)) co_return;
            if (read.outcome == record_fetch::ReadOutcome::failed) {
                // The user may well have a kit: an empty form saved now would create a second one
                // beside it, so the page says it could not load and offers only to try again.
                self->m_loadFailed = true;
            } else if (const std::optional<BrandKit>& kit = read.record) {
                // Holding the id makes the next save an update. When the read succeeds without a
                // kit, the id stays unset, the form is left as it is and the save creates a kit.
                self->m_kitId = kit->id;
                self->m_name->setText(kit->name);
                self->m_voice->setText(kit->houseTone.value_or(QString()));
                self->m_primary->setText(kit->colorText(QStringLiteral("primary")).value_or(QString()));
                self->m_secondary->setText(kit->colorText(QStringLiteral("secondary")).value_or(QString()));
                self->m_accent->setText(kit->colorText(QStringLiteral("accent")).value_or(QString()));
                self->m_logoFileId = kit->logoFileId;
            }
            // Cleared only after the fields are filled, on the failure path too, so the signal
            // below shows the form, or the error view, in its final state.
            self->m_loading = false;
            // Nothing shows it any more.
            self->m_shimmer->stop();
            Q_EMIT self->changed();
        }(BrandKitSelf(this), BrandKitRepository(services().http())),
        QStringLiteral("[OnboardingBrandKit] load"));
}

void OnboardingBrandKitController::retryLoad()
{
    // bootstrap clears the failed flag at once, so a second press during the new read is refused
    // here.
    if (!isOpen() || !m_loadFailed || m_done) return;
    // The load that failed stopped the animation, so it is started again for the new one.
    m_shimmer->start();
    bootstrap();
}

void OnboardingBrandKitController::save()
{
    // Nothing is saved over a kit that was not read: only the form of a loaded (or absent) kit saves.
    if (!isOpen() || saving() || m_done || m_loading || m_loadFailed) return;
    // The name is taken at the press and checked before anything is sent. The colours, the voice
    // and the logo id are read in the coroutine, after any wait for an upload.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_error = QString::fromLatin1(kNameMissing);
        Q_EMIT changed();
        return;
    }
    m_error.reset();
    beginBusy(Save);
    detach(
        [](BrandKitSelf self, BrandKitRepository repo, OnboardingBrandKitAckApi ack, QString name) -> QCoro::Task<void> {
            // A logo still uploading is waited for, so that the save sends the id it gives.
            if (const std::shared_ptr<Completion> upload = self->m_uploadDone; upload && !upload->isDone()) {
                // The local pointer keeps the completion alive during the wait, as the upload
                // drops the member before it completes it. The wait also ends when the upload
                // fails; the save then goes on with the logo id held before.
                co_await qCoro(upload.get(), &Completion::completed);
                if (!alive(self)) co_return;
            }
            BrandKitFields fields;
            fields.logoFileId = self->m_logoFileId;
            const auto colors = brand_kit_page::colorsOf(self->m_primary->text(), self->m_secondary->text(), self->m_accent->text());
            if (!colors.isEmpty()) fields.brandColors = colors;
            fields.houseTone = brandKitTextOrNone(self->m_voice->text());
            std::optional<QString> failure;
            try {
                auto saving = saveBrandKit(std::move(repo), std::move(ack), self->m_kitId, name, std::move(fields));
                co_await std::move(saving);
            } catch (const BrandKitAckValidationException& e) {
                failure = e.message();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingBrandKit] save failed: " + QString::fromUtf8(e.what());
                failure = QString::fromLatin1(kSaveFailed);
            }
            if (!alive(self)) co_return;
            if (failure) {
                // Set before the busy flag is cleared, because that call tells the view, which
                // then reads the error text. The form keeps its input for another try.
                self->m_error = failure;
                self->endBusy(Save);
                co_return;
            }
            self->finish(false);
        }(BrandKitSelf(this), BrandKitRepository(services().http()), OnboardingBrandKitAckApi(api().engine()), name),
        QStringLiteral("[OnboardingBrandKit] save"));
}

void OnboardingBrandKitController::skip()
{
    // Unlike a save, a skip is allowed while the kit loads or after that failed, since it writes
    // no kit.
    if (!isOpen() || saving() || m_done) return;
    m_error.reset();
    beginBusy(Save);
    detach(
        [](BrandKitSelf self, OnboardingBrandKitAckApi ack) -> QCoro::Task<void> {
            bool sent = false;
            try {
                auto acknowledging = ack.ack(std::nullopt, true);
                co_await std::move(acknowledging);
                sent = true;
            } catch (const std::exception& e) {
                // A validation refusal reads the same here.
                qCDebug(lcOnboarding).noquote() << "[OnboardingBrandKit] skip failed: " + QString::fromUtf8(e.what());
            }
            if (!alive(self)) co_return;
            if (!sent) {
                self->m_error = QString::fromLatin1(kSaveFailed);
                self->endBusy(Save);
                co_return;
            }
            self->finish(true);
        }(BrandKitSelf(this), OnboardingBrandKitAckApi(api().engine())),
        QStringLiteral("[OnboardingBrandKit] skip"));
}

void OnboardingBrandKitController::finish(bool skipped)
{
    // The flags come before endBusy, so that the view finds the done card and the matching text
    // when it is told.
    m_done = true;
    m_skipped = skipped;
    // Still running when a skip overtakes the load.
    m_shimmer->stop();
    endBusy(Save); // tells the view
    detach(
        [](BrandKitSelf self, Clock* clock) -> QCoro::Task<void> {
            co_await clock->delay(std::chrono::milliseconds(kLeaveAfterMs), self.data());
            // The developer route keeps the done card.
            if (alive(self) && self->showBack()) self->replaceLocation(QString::fromLatin1(kWalkerRoute));
        }(BrandKitSelf(this), &services().clock()),
        QStringLiteral("[OnboardingBrandKit] leave"));
}

void OnboardingBrandKitController::goBack()
{
    if (!isOpen()) return;
    detach(
        [](BrandKitSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            try {
                co_await api.goBack();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingBrandKit] back failed: " + QString::fromUtf8(e.what());
            }
            // Reached after a failed call too: the failure is only logged, and the user still gets
            // back to the walker.
            if (alive(self)) self->replaceLocation(QString::fromLatin1(kWalkerRoute));
        }(BrandKitSelf(this), api()),
        QStringLiteral("[OnboardingBrandKit] back"));
}

void OnboardingBrandKitController::pickLogo()
{
    if (!isOpen() || uploading()) return;
    Q_EMIT logoPickerRequested();
}

void OnboardingBrandKitController::logoChosen(const QUrl& file)
{
    // One upload at a time: a file chosen while another is being sent is ignored, even if the
    // dialog was opened before.
    if (!isOpen() || uploading() || !file.isLocalFile()) return;
    const QString path = file.toLocalFile();
    upload(path, QFileInfo(path).fileName());
}

void OnboardingBrandKitController::upload(QString path, QString fileName)
{
    auto done = std::make_shared<Completion>();
    // Set before the coroutine is started, so that uploading() is already true for the signal
    // below and a save pressed from now on finds something to wait for.
    m_uploadDone = done;
    Q_EMIT changed();
    detach(
        [](BrandKitSelf self, BrandKitRepository repo, std::shared_ptr<Completion> done, QString path,
           QString fileName) -> QCoro::Task<void> {
            std::optional<QString> id;
            QString failure;
            try {
                // The type follows the name alone, not the file's content: "Logo.JPG" is sent as
                // image/jpeg.
                auto uploading = repo.uploadFile(fileName, path, brand_kit_page::guessImageMime(brand_kit_page::extensionOf(fileName)));
                id = co_await std::move(uploading);
            } catch (const BrandKitUploadException& e) {
                failure = e.message();
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingBrandKit] upload failed: " + QString::fromUtf8(e.what());
                failure = QString::fromLatin1(kUploadFailed);
            }
            if (alive(self)) {
                // The id is stored before the completion below, since a waiting save reads it as
                // soon as it resumes. A failed upload leaves the earlier id in place.
                if (id) self->m_logoFileId = id;
                // Clears the member only if it still belongs to this upload.
                if (self->m_uploadDone == done) self->m_uploadDone.reset();
                Q_EMIT self->changed();
                if (!id) self->services().toasts().show(failure, {}, ToastVariant::error);
            }
            // Whoever waits for the upload (a save) goes on, the page open or not.
            done->complete();
        }(BrandKitSelf(this), BrandKitRepository(services().http()), done, path, fileName),
        QStringLiteral("[OnboardingBrandKit] upload"));
}
