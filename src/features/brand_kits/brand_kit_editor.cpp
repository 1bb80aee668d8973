/*
 * Holds the editable state of one brand kit, keeps what is needed to tell saved from unsaved, and
 * uploads its files. It has two baselines: m_origin, the kit the record is based on, decides what
 * a save must clear, and m_savedSignature is a text of the fields as last saved. Changes go into
 * the fields and emit changed(); fieldsToSave() builds the outgoing record and markSaved() renews
 * the baseline. Files pass through a pick flow and an upload, and only the returned ids are
 * stored. These coroutines hold a QPointer to the editor and stop if it is gone after a wait.
 */
#include "features/brand_kits/brand_kit_editor.h"

#include "app/toast_queue.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QFileInfo>

namespace {

// The kit's key of each asset slot.
const char* slotKey(const QString& slot)
{
    // Knows the same five names as kitSlot; the null for any other name makes pickAsset refuse it.
    // A new asset slot needs its line in both, or fieldsToSave cannot name the key to clear.
    if (slot == QLatin1String("logo")) return "logoFileId";
    if (slot == QLatin1String("monogram")) return "monogramFileId";
    if (slot == QLatin1String("letterhead")) return "letterheadTemplateFileId";
    if (slot == QLatin1String("deck")) return "deckTemplateFileId";
    if (slot == QLatin1String("watermark")) return "watermarkFileId";
    return nullptr;
}

std::optional<QString> kitSlot(const BrandKit& kit, const QString& slot)
{
    if (slot == QLatin1String("logo")) return kit.logoFileId;
    if (slot == QLatin1String("monogram")) return kit.monogramFileId;
    if (slot == QLatin1String("letterhead")) return kit.letterheadTemplateFileId;
    if (slot == QLatin1String("deck")) return kit.deckTemplateFileId;
    if (slot == QLatin1String("watermark")) return kit.watermarkFileId;
    return std::nullopt;
}

std::optional<QString> nonEmpty(const QString& text)
{
    // Text of spaces only counts as nothing, so a field blanked with spaces is treated as cleared
    // when saving.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

bool held(const std::optional<QString>& value) { return value && !value->isEmpty(); }

QString extensionOf(const QString& fileName)
{
    // "Logo.Final.PNG" gives "png". Without a dot the whole name counts, so "docx" gives "docx"
    // and "readme" matches no known type.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}

} // namespace

BrandKitEditor::BrandKitEditor(Needs needs, bool enabled, QObject* parent)
    : QObject(parent)
    , m_needs(std::move(needs))
    , m_enabled(enabled)
{
    // Taken from the untouched defaults, so a new kit starts out equal to its saved state.
    m_savedSignature = signature();
}

BrandKitEditor::BrandKitEditor(Needs needs, const BrandKit& kit, bool enabled, QObject* parent)
    : QObject(parent)
    , m_needs(std::move(needs))
    , m_enabled(enabled)
    , m_origin(kit)
{
    m_name = kit.name;
    m_bodyFont = kit.bodyFont.value_or(QString());
    m_headingFont = kit.headingFont.value_or(QString());
    m_legalFooter = kit.legalFooter.value_or(QString());
    m_houseTone = kit.houseTone.value_or(QString());
    m_primary = kit.colorText(QStringLiteral("primary")).value_or(QString());
    m_secondary = kit.colorText(QStringLiteral("secondary")).value_or(QString());
    m_accent = kit.colorText(QStringLiteral("accent")).value_or(QString());
    m_isDefault = kit.isDefault;
    m_attested = kit.fontLicenseAttested.value_or(false);
    // Slots without an id get no entry, so value() returns an empty text for them.
    for (const QString& slot : kAssetSlots)
        if (const std::optional<QString> id = kitSlot(kit, slot); held(id)) m_slots.insert(slot, *id);
    m_fontFileIds = kit.fontFileIds.value_or(QStringList());
    m_designLanguage = kit.designLanguage;
    // Has to come last: a field filled after it would make the freshly opened kit look edited.
    m_savedSignature = signature();
}

void BrandKitEditor::set(QString& field, const QString& value)
{
    if (field == value) return;
    field = value;
    Q_EMIT changed();
}

void BrandKitEditor::setIsDefault(bool v)
{
    if (!m_enabled || m_isDefault == v) return;
    m_isDefault = v;
    Q_EMIT changed();
}

void BrandKitEditor::setFontLicenseAttested(bool v)
{
    if (!m_enabled || m_attested == v) return;
    m_attested = v;
    Q_EMIT changed();
}

void BrandKitEditor::setDesignLanguage(const QString& word)
{
    if (!m_enabled || m_designLanguage == word) return;
    m_designLanguage = word;
    Q_EMIT changed();
}

void BrandKitEditor::setSaving(bool saving)
{
    if (m_saving == saving) return;
    m_saving = saving;
    Q_EMIT changed();
}

QString BrandKitEditor::slotFileId(const QString& slot) const { return m_slots.value(slot); }

void BrandKitEditor::clearSlot(const QString& slot)
{
    if (!m_enabled || !m_slots.remove(slot)) return;
    Q_EMIT changed();
}

void BrandKitEditor::removeFont(int index)
{
    if (!m_enabled || index < 0 || index >= m_fontFileIds.size()) return;
    m_fontFileIds.removeAt(index);
    Q_EMIT changed();
}

QStringList BrandKitEditor::slotExtensions(const QString& slot)
{
    if (slot == QLatin1String("logo")) return {"png", "svg", "jpg", "jpeg", "webp"};
    if (slot == QLatin1String("monogram")) return {"png", "svg", "jpg", "jpeg"};
    if (slot == QLatin1String("letterhead")) return {"docx"};
    if (slot == QLatin1String("deck")) return {"pptx"};
    if (slot == QLatin1String("watermark")) return {"png", "svg"};
    if (slot == QLatin1String(kFontSlot)) return {"ttf", "otf", "woff", "woff2"};
    return {};
}

QString BrandKitEditor::guessMime(const QString& fileName)
{
    const QString ext = extensionOf(fileName);
    if (ext == QLatin1String("docx")) return QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    if (ext == QLatin1String("pptx")) return QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation");
    if (ext == QLatin1String("svg")) return QStringLiteral("image/svg+xml");
    if (ext == QLatin1String("png")) return QStringLiteral("image/png");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("webp")) return QStringLiteral("image/webp");
    return QStringLiteral("application/octet-stream");
}

QString BrandKitEditor::fontMime(const QString& fileName)
{
    const QString ext = extensionOf(fileName);
    if (ext == QLatin1String("otf")) return QStringLiteral("font/otf");
    if (ext == QLatin1String("woff")) return QStringLiteral("font/woff");
    if (ext == QLatin1String("woff2")) return QStringLiteral("font/woff2");
    // Both "ttf" and an unknown extension end up here, unlike guessMime, which falls back to a
    // general binary type.
    return QStringLiteral("font/ttf");
}

QString BrandKitEditor::signature() const
{
    // The order of the values matters: adoptServerDefault rewrites position 1, the default flag,
    // in a stored signature. Texts are trimmed as fieldsToSave trims them, so an added trailing
    // space is no change.
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    const QStringList values{m_name.trimmed(),
                             flag(m_isDefault),
                             m_slots.value(QStringLiteral("logo")),
                             m_slots.value(QStringLiteral("monogram")),
                             m_slots.value(QStringLiteral("letterhead")),
                             m_slots.value(QStringLiteral("deck")),
                             m_slots.value(QStringLiteral("watermark")),
                             m_fontFileIds.join(QLatin1Char(',')),
                             m_primary.trimmed(),
                             m_secondary.trimmed(),
                             m_accent.trimmed(),
                             m_bodyFont.trimmed(),
                             m_headingFont.trimmed(),
                             m_legalFooter.trimmed(),
                             m_houseTone.trimmed(),
                             flag(m_attested),
                             shownDesignLanguage()};
    // A null character parts the values, as a comma could occur in a text and make different
    // states look alike: "a,b" and "c" against "a" and "b,c".
    return values.join(QChar(0));
}

void BrandKitEditor::markSaved(std::optional<BrandKit> savedAs)
{
    // Without a kit the earlier origin stays, and only the signature is renewed.
    if (savedAs) m_origin = std::move(savedAs);
    m_savedSignature = signature();
    Q_EMIT changed();
}

void BrandKitEditor::adoptServerDefault(bool isDefault)
{
    if (!m_origin || m_origin->isDefault == isDefault) return;
    // Worked out before m_origin changes: equal values mean the user's choice does not differ from
    // the kit's, so it may follow the server.
    const bool untouched = m_isDefault == m_origin->isDefault;
    m_origin->isDefault = isDefault;
    if (!untouched) return;
    m_isDefault = isDefault;
    // Only the flag is replaced, since a new signature() would mark other unsaved edits as saved.
    // Example: with the name edited and the flag going from false to true, position 1 becomes
    // "true" on both sides and the name still differs.
    QStringList saved = m_savedSignature.split(QChar(0));
    if (saved.size() > 1) saved[1] = isDefault ? QStringLiteral("true") : QStringLiteral("false");
    m_savedSignature = saved.join(QChar(0));
    Q_EMIT changed();
}

QList<QPair<QString, QString>> BrandKitEditor::buildBrandColors() const
{
    QList<QPair<QString, QString>> colors;
    for (const auto& [key, text] : {std::pair{"primary", &m_primary}, std::pair{"secondary", &m_secondary}, std::pair{"accent", &m_accent}})
        if (const std::optional<QString> value = nonEmpty(*text)) colors.append({QString::fromLatin1(key), *value});
    return colors;
}

BrandKitFields BrandKitEditor::fieldsToSave() const
{
    BrandKitFields f;
    f.name = m_name.trimmed();
    f.isDefault = m_isDefault;
    const auto slot = [this](const char* name) -> std::optional<QString> {
        const QString id = m_slots.value(QString::fromLatin1(name));
        if (id.isEmpty()) return std::nullopt;
        return id;
    };
    f.logoFileId = slot("logo");
    f.monogramFileId = slot("monogram");
    f.letterheadTemplateFileId = slot("letterhead");
    f.deckTemplateFileId = slot("deck");
    f.watermarkFileId = slot("watermark");
    if (!m_fontFileIds.isEmpty()) f.fontFileIds = m_fontFileIds;
    if (const auto colors = buildBrandColors(); !colors.isEmpty()) f.brandColors = colors;
    f.bodyFont = nonEmpty(m_bodyFont);
    f.headingFont = nonEmpty(m_headingFont);
    f.legalFooter = nonEmpty(m_legalFooter);
    f.houseTone = nonEmpty(m_houseTone);
    // Sent only along with fonts; without any, the field stays unset even if m_attested is true.
    if (!m_fontFileIds.isEmpty()) f.fontLicenseAttested = m_attested;
    f.designLanguage = m_designLanguage;

    // What the kit held and the record no longer does goes out cleared, so that the server does
    // not keep it while the page says the kit was saved.
    if (!m_origin) return f;
    const BrandKit& kit = *m_origin;
    // A replaced id is not cleared, as the new one is already in f. Example: the kit held logo
    // "a"; picking "b" sends logoFileId "b", while an emptied slot adds "logoFileId" to cleared.
    for (const QString& s : kAssetSlots)
        if (held(kitSlot(kit, s)) && m_slots.value(s).isEmpty()) f.cleared << QString::fromLatin1(slotKey(s));
    // Fonts are cleared by an empty list, which is distinct from the unset value used when the kit
    // had none.
    if (kit.fontFileIds && !kit.fontFileIds->isEmpty() && m_fontFileIds.isEmpty()) f.fontFileIds = QStringList();
    // Only when no colour is left: with one of three blanked, brandColors goes out with the other
    // two.
    if (kit.brandColors && !kit.textColors().isEmpty() && !f.brandColors) f.cleared << QStringLiteral("brandColors");
    const auto text = [&f](const std::optional<QString>& was, const std::optional<QString>& now, const char* key) {
        if (held(was) && !now) f.cleared << QString::fromLatin1(key);
    };
    // Reads the trimmed values f already has, so these calls must follow the assignments above.
    text(kit.bodyFont, f.bodyFont, "bodyFont");
    text(kit.headingFont, f.headingFont, "headingFont");
    text(kit.legalFooter, f.legalFooter, "legalFooter");
    text(kit.houseTone, f.houseTone, "houseTone");
    return f;
}

void BrandKitEditor::setUploading(const QString& slot, bool on)
{
    if (uploading(slot) == on) return;
    if (on) m_uploading.insert(slot, true);
    else m_uploading.remove(slot);
    Q_EMIT changed();
}

void BrandKitEditor::toastError(const QString& text) const
{
    if (m_needs.toasts) m_needs.toasts->show(text, {}, ToastVariant::error);
}

void BrandKitEditor::pickAsset(const QString& slot)
{
    // A filled slot must be cleared first: picking does not replace an id that is there.
    if (!m_enabled || !slotKey(slot) || uploading(slot) || !m_slots.value(slot).isEmpty()) return;
    detach(pickAssetFlow(slot), QStringLiteral("[BrandKitEditor] upload"));
}

QCoro::Task<void> BrandKitEditor::pickAssetFlow(QString slot)
{
    // The editor may be destroyed while the pick is awaited, so self is checked before anything
    // else is called on it.
    const QPointer<BrandKitEditor> self(this);
    auto picking = m_needs.pick(slotExtensions(slot), false);
    const QStringList paths = co_await std::move(picking);
    if (!self || paths.isEmpty() || paths.first().isEmpty()) co_return;
    const QString path = paths.first();
    const QString name = QFileInfo(path).fileName();
    co_await self->uploadAsset(slot, path, name, guessMime(name));
}

// The texts are passed by value so that the coroutine frame owns them; a reference could dangle
// once the caller has gone on.
QCoro::Task<void> BrandKitEditor::uploadAsset(QString slot, QString path, QString fileName, QString mimeType)
{
    const QPointer<BrandKitEditor> self(this);
    setUploading(slot, true);
    // Copied into the frame, so that the callable outlives an editor destroyed during the upload.
    const auto upload = m_needs.upload;
    ToastQueue* toasts = m_needs.toasts;
    std::optional<QString> id;
    QString failure;
    try {
        auto sending = upload(fileName, path, mimeType);
        id = co_await std::move(sending);
    } catch (const BrandKitUploadException& refused) {
        failure = refused.message();
    } catch (const std::exception&) {
        failure = QString::fromLatin1(kUploadFailed);
    }
    if (!self) co_return; // the card closed meanwhile: nothing changes
    if (id) {
        m_slots.insert(slot, *id);
        Q_EMIT changed();
    } else if (toasts) {
        toasts->show(failure, {}, ToastVariant::error);
    }
    // Reached after a caught failure too; without it pickAsset would go on refusing the slot.
    setUploading(slot, false);
}

void BrandKitEditor::pickFontFiles()
{
    // Unlike an asset slot, the font list can grow while it already has entries, but not before
    // m_attested is set.
    if (!m_enabled || !m_attested || uploading(QString::fromLatin1(kFontSlot))) return;
    detach(pickFontsFlow(), QStringLiteral("[BrandKitEditor] font upload"));
}

QCoro::Task<void> BrandKitEditor::pickFontsFlow()
{
    const QPointer<BrandKitEditor> self(this);
    auto picking = m_needs.pick(slotExtensions(QString::fromLatin1(kFontSlot)), true);
    const QStringList paths = co_await std::move(picking);
    if (!self || paths.isEmpty()) co_return;
    co_await self->uploadFonts(paths);
}

QCoro::Task<void> BrandKitEditor::uploadFonts(QStringList paths)
{
    const QPointer<BrandKitEditor> self(this);
    const QString fontSlot = QString::fromLatin1(kFontSlot);
    setUploading(fontSlot, true);
    const auto upload = m_needs.upload;
    // One file at a time, in the order picked, so the ids keep that order.
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        QString failure;
        std::optional<QString> id;
        try {
            auto sending = upload(name, path, fontMime(name));
            id = co_await std::move(sending);
        } catch (const BrandKitUploadException& refused) {
            failure = refused.message();
        } catch (const std::exception&) {
            failure = QString::fromLatin1(kFontUploadFailed);
        }
        if (!self) co_return; // the card closed: the walk stops
        if (!id) {
            // The first failure ends the walk: with three files and the second refused, the first
            // id stays and the third file is not sent.
            toastError(failure);
            break;
        }
        m_fontFileIds.append(*id);
        Q_EMIT changed();
    }
    setUploading(fontSlot, false);
}
