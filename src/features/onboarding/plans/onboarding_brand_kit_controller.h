#pragma once

// Behind the onboarding brand kit page ("/onboarding/brand-kit", and the developer route
// "/_dev/brand-kit"): fills a form from the user's default brand kit, uploads a logo, saves the
// kit (create without a default kit, else update of it, sending only what is filled) and
// acknowledges the step, or acknowledges a skip. Only a 404 (or an ok reply without a kit) is
// "no kit" and starts the empty form; a read that failed shows the error view with "Try again"
// and offers no save until the kit is read. Then the done card shows, and on an onboarding
// route the walker takes over 600 ms later (on the root's clock).
//
// A save started while a logo upload runs waits for the upload, so the logo it uploaded is the
// one saved; the upload's failure leaves the logo id the form held before.

#include "features/onboarding/walker/form_text_holder.h"
#include "features/onboarding/walker/onboarding_walker_page_controller.h"

#include <QQmlEngine>
#include <QUrl>
#include <QVariantList>

#include <memory>
#include <optional>

#include <QVariantAnimation>

class Completion;

namespace brand_kit_page {
// By the extension, ignoring case: "svg" image/svg+xml, "jpg"/"jpeg" image/jpeg, "webp"
// image/webp, anything else image/png.
QString guessImageMime(const QString& extension);
// The part of a file name after its last dot; the whole name when it has none.
QString extensionOf(const QString& fileName);
// "primary", "secondary", "accent" in that order, each only when its trimmed text is not empty.
QList<QPair<QString, QString>> colorsOf(const QString& primary, const QString& secondary, const QString& accent);
} // namespace brand_kit_page

class OnboardingBrandKitController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(bool logoUploaded READ logoUploaded NOTIFY changed)
    Q_PROPERTY(QString logoText READ logoText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString doneText READ doneText NOTIFY changed)
    Q_PROPERTY(QString loadFailedTitle READ loadFailedTitle CONSTANT)
    Q_PROPERTY(QString loadFailedText READ loadFailedText CONSTANT)
    // The back arrow: only on an onboarding route.
    Q_PROPERTY(bool showBack READ showBack NOTIFY changed)
    Q_PROPERTY(FormTextHolder* name READ name CONSTANT)
    Q_PROPERTY(FormTextHolder* voice READ voice CONSTANT)
    Q_PROPERTY(FormTextHolder* primary READ primary CONSTANT)
    Q_PROPERTY(FormTextHolder* secondary READ secondary CONSTANT)
    Q_PROPERTY(FormTextHolder* accent READ accent CONSTANT)
    // The three stops of the shimmer's gradient: the eased value minus 0.3, the value, plus 0.3,
    // each within 0..1.
    Q_PROPERTY(QVariantList shimmerStops READ shimmerStops NOTIFY shimmerChanged)
public:
    // LoadFailed: the default kit could not be read (anything but a kit or none): the error
    // view with "Try again", and no form, so nothing is saved over a kit the user did not see.
    enum class View { Shimmer, Form, Done, LoadFailed };
    Q_ENUM(View)

    static constexpr const char* kNameMissing = "Give it a name first.";
    static constexpr const char* kSaveFailed = "Something went wrong. Please try again.";
    static constexpr const char* kUploadFailed = "Upload failed. Please try again.";
    static constexpr const char* kSavedText = "Saved. I'll keep your drafts on-brand.";
    static constexpr const char* kSkippedText = "Skipped for now. Add it anytime from Setup.";
    static constexpr const char* kLoadFailedTitle = "I couldn't load your brand kit";
    static constexpr const char* kLoadFailedText = "Please check your connection and try again.";
    static constexpr int kShimmerMs = 1600;
    static constexpr int kLeaveAfterMs = 600;
    explicit OnboardingBrandKitController(AppServices& services, QObject* parent = nullptr);
    // Stops the shimmer, releases the five text holders, then the shimmer's animation.
    ~OnboardingBrandKitController() override;

    View view() const;
    bool saving() const { return isBusy(Save); }
    bool uploading() const { return m_uploadDone != nullptr; }
    bool logoUploaded() const { return m_logoFileId.has_value(); }
    QString logoText() const;
    QString errorText() const { return m_error.value_or(QString()); }
    QString doneText() const { return QString::fromLatin1(m_skipped ? kSkippedText : kSavedText); }
    static QString loadFailedTitle() { return QString::fromLatin1(kLoadFailedTitle); }
    static QString loadFailedText() { return QString::fromLatin1(kLoadFailedText); }
    bool showBack() const;
    FormTextHolder* name() const { return m_name; }
    FormTextHolder* voice() const { return m_voice; }
    FormTextHolder* primary() const { return m_primary; }
    FormTextHolder* secondary() const { return m_secondary; }
    FormTextHolder* accent() const { return m_accent; }
    QVariantList shimmerStops() const;

    std::optional<QString> kitId() const { return m_kitId; }
    std::optional<QString> logoFileId() const { return m_logoFileId; }
    QVariantAnimation* shimmer() const { return m_shimmer; }

    Q_INVOKABLE void start();
    // "Try again" after a failed load: reads the default kit again.
    Q_INVOKABLE void retryLoad();
    // Refused while the default kit is loading or could not be read.
    Q_INVOKABLE void save();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void goBack();
    // The logo zone: asks the view for its file dialog (logoPickerRequested).
    Q_INVOKABLE void pickLogo();
    // The dialog's answer: the chosen file (a local file URL; anything else counts as none).
    Q_INVOKABLE void logoChosen(const QUrl& file);

    // The extensions the file dialog offers.
    static QStringList logoExtensions();

Q_SIGNALS:
    void logoPickerRequested();
    void shimmerChanged();

private:
    enum Op { Save };

    void bootstrap();
    void upload(QString path, QString fileName);
    void finish(bool skipped);

    // Children, released in the destructor's order.
    FormTextHolder* m_name = new FormTextHolder(this);
    FormTextHolder* m_voice = new FormTextHolder(this);
    FormTextHolder* m_primary = new FormTextHolder(this);
    FormTextHolder* m_secondary = new FormTextHolder(this);
    FormTextHolder* m_accent = new FormTextHolder(this);
    QVariantAnimation* m_shimmer = new QVariantAnimation(this);
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_done = false;
    bool m_skipped = false;
    std::optional<QString> m_error;
    std::optional<QString> m_kitId;
    std::optional<QString> m_logoFileId;
    // Set while an upload runs; completed when it ends, whatever the outcome.
    std::shared_ptr<Completion> m_uploadDone;
};
