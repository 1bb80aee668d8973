#pragma once

// The editing record of one brand kit on the brand kit page, and the uploads the form starts.
// The page makes one per open card (and one for the new-kit form) and deletes it when the card
// closes, so an upload or a font walk that ends after that changes nothing.
//
// Dirty is a signature of 17 values compared with the one taken when the record was made or last
// saved: texts trimmed, "soft-clay" for no design language, so spaces at the ends of a field or
// the default style picked again do not count; the saving and uploading flags never count.

#include "models/brand_kit.h"
#include "repositories/brand_kit_repository.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ToastQueue;

class BrandKitEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the brand kit page")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString bodyFont READ bodyFont WRITE setBodyFont NOTIFY changed)
    Q_PROPERTY(QString headingFont READ headingFont WRITE setHeadingFont NOTIFY changed)
    Q_PROPERTY(QString legalFooter READ legalFooter WRITE setLegalFooter NOTIFY changed)
    Q_PROPERTY(QString houseTone READ houseTone WRITE setHouseTone NOTIFY changed)
    Q_PROPERTY(QString primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY changed)
    Q_PROPERTY(QString secondaryColor READ secondaryColor WRITE setSecondaryColor NOTIFY changed)
    Q_PROPERTY(QString accentColor READ accentColor WRITE setAccentColor NOTIFY changed)
    Q_PROPERTY(bool isDefault READ isDefault WRITE setIsDefault NOTIFY changed)
    Q_PROPERTY(bool fontLicenseAttested READ fontLicenseAttested WRITE setFontLicenseAttested NOTIFY changed)
    // The design language as picked; "soft-clay" shows selected when none was.
    Q_PROPERTY(QString designLanguage READ shownDesignLanguage WRITE setDesignLanguage NOTIFY changed)
    Q_PROPERTY(QStringList fontFileIds READ fontFileIds NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
    // False: a read-only form (the user may not change kits).
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
public:
    // The five asset slots and the fonts' slot.
    static inline const QStringList kAssetSlots{QStringLiteral("logo"), QStringLiteral("monogram"), QStringLiteral("letterhead"),
                                               QStringLiteral("deck"), QStringLiteral("watermark")};
    static constexpr const char* kFontSlot = "font";
    static constexpr const char* kDefaultDesignLanguage = "soft-clay";
    static constexpr const char* kUploadFailed = "Upload failed. Please try again.";
    static constexpr const char* kFontUploadFailed = "Font upload failed. Please try again.";

    struct Needs {
        // Uploads one file (name, path, MIME type) and gives its new id.
        std::function<QCoro::Task<QString>(QString, QString, QString)> upload;
        // The system file picker: the extensions offered and whether several files may be picked;
        // the chosen paths, empty when cancelled.
        std::function<QCoro::Task<QStringList>(QStringList, bool)> pick;
        ToastQueue* toasts = nullptr;
    };

    // The blank form (no kit).
    BrandKitEditor(Needs needs, bool enabled, QObject* parent = nullptr);
    // The form made from a kit.
    BrandKitEditor(Needs needs, const BrandKit& kit, bool enabled, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString bodyFont() const { return m_bodyFont; }
    QString headingFont() const { return m_headingFont; }
    QString legalFooter() const { return m_legalFooter; }
    QString houseTone() const { return m_houseTone; }
    QString primaryColor() const { return m_primary; }
    QString secondaryColor() const { return m_secondary; }
    QString accentColor() const { return m_accent; }
    bool isDefault() const { return m_isDefault; }
    bool fontLicenseAttested() const { return m_attested; }
    std::optional<QString> designLanguage() const { return m_designLanguage; }
    QString shownDesignLanguage() const { return m_designLanguage.value_or(QString::fromLatin1(kDefaultDesignLanguage)); }
    QStringList fontFileIds() const { return m_fontFileIds; }
    bool saving() const { return m_saving; }
    bool enabled() const { return m_enabled; }
    // The kit the record was made from or last saved as; none for the new-kit form.
    const std::optional<BrandKit>& origin() const { return m_origin; }

    void setName(const QString& v) { set(m_name, v); }
    void setBodyFont(const QString& v) { set(m_bodyFont, v); }
    void setHeadingFont(const QString& v) { set(m_headingFont, v); }
    void setLegalFooter(const QString& v) { set(m_legalFooter, v); }
    void setHouseTone(const QString& v) { set(m_houseTone, v); }
    void setPrimaryColor(const QString& v) { set(m_primary, v); }
    void setSecondaryColor(const QString& v) { set(m_secondary, v); }
    void setAccentColor(const QString& v) { set(m_accent, v); }
    void setIsDefault(bool v);
    void setFontLicenseAttested(bool v);
    void setDesignLanguage(const QString& word);
    void setSaving(bool saving);

    // A slot's file id; empty when the slot holds none.
    Q_INVOKABLE QString slotFileId(const QString& slot) const;
    Q_INVOKABLE bool uploading(const QString& slot) const { return m_uploading.value(slot, false); }
    // The close icon of a filled slot (only when enabled).
    Q_INVOKABLE void clearSlot(const QString& slot);
    // A tap on a slot's zone: the picker with the slot's extensions, then the upload; only when
    // enabled, not uploading and the slot is empty.
    Q_INVOKABLE void pickAsset(const QString& slot);
    // "Add font files": only when enabled, attested and no font upload runs.
    Q_INVOKABLE void pickFontFiles();
    Q_INVOKABLE void removeFont(int index);
    // The extensions a slot's picker offers.
    Q_INVOKABLE static QStringList slotExtensions(const QString& slot);

    QString signature() const;
    bool dirty() const { return signature() != m_savedSignature; }
    void markSaved(std::optional<BrandKit> savedAs = std::nullopt);
    // The server's default flag for this kit after a reload: taken over (and counted as saved)
    // unless the user changed the flag here, so a later save does not undo a default set from
    // the kit's menu.
    void adoptServerDefault(bool isDefault);
    // "primary", "secondary", "accent" in this order, each only when its trimmed text is not empty.
    QList<QPair<QString, QString>> buildBrandColors() const;
    // What a save sends: for a kit, every value the kit held that the record now holds empty
    // goes out cleared (null; the font list as [], the colours as the whole map as it stands).
    BrandKitFields fieldsToSave() const;

    // One asset upload: the slot's uploading flag while it runs; its id on success, a toast
    // otherwise (the slot keeps its earlier value).
    QCoro::Task<void> uploadAsset(QString slot, QString path, QString fileName, QString mimeType);
    // The fonts one after another; the first failure ends the walk and keeps those before it.
    QCoro::Task<void> uploadFonts(QStringList paths);

    // The MIME type of an asset by the text after the last "." of its name (the whole name
    // without a dot), and of a font file likewise.
    static QString guessMime(const QString& fileName);
    static QString fontMime(const QString& fileName);

Q_SIGNALS:
    void changed();

private:
    void set(QString& field, const QString& value);
    void setUploading(const QString& slot, bool on);
    QCoro::Task<void> pickAssetFlow(QString slot);
    QCoro::Task<void> pickFontsFlow();
    void toastError(const QString& text) const;

    Needs m_needs;
    bool m_enabled = true;
    std::optional<BrandKit> m_origin;
    QString m_name, m_bodyFont, m_headingFont, m_legalFooter, m_houseTone, m_primary, m_secondary, m_accent;
    bool m_isDefault = false;
    bool m_saving = false;
    bool m_attested = false;
    QHash<QString, QString> m_slots; // slot -> file id
    QStringList m_fontFileIds;
    std::optional<QString> m_designLanguage;
    QHash<QString, bool> m_uploading;
    QString m_savedSignature;
};
