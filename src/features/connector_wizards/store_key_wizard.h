#pragma once

// The two app-store wizards (App Store Connect, Google Play Console): five steps (prerequisites,
// instructions, credentials, validating, pick or confirm), a key held only in memory and loaded
// from a picked file or the clipboard, a validation call and a provisioning call. A successful
// provisioning closes the page with true; there is no done step.
//
// The shared flow lives in StoreKeyWizard; each store says how its key is accepted, what its
// form needs, and how its two calls are written and read.

#include "features/connector_wizards/connector_key_client.h"
#include "features/connector_wizards/connector_wizard_model.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class DialogHost;
class FrameScheduler;

class StoreKeyWizard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString keySource READ keySource NOTIFY changed)
    Q_PROPERTY(QString keyError READ keyError NOTIFY changed)
    // The validating step: "busy", "ready" (its "Validate and continue") or "failed".
    Q_PROPERTY(QString validatingState READ validatingState NOTIFY changed)
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY changed)
    Q_PROPERTY(bool backVisible READ backVisible NOTIFY changed)
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
    // The words of the steps every store shares.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString prerequisitesIntro READ prerequisitesIntro CONSTANT)
    Q_PROPERTY(WizardInstructionModel* prerequisites READ prerequisites CONSTANT)
    Q_PROPERTY(QString prerequisitesNote READ prerequisitesNote CONSTANT)
    Q_PROPERTY(QString instructionsTitle READ instructionsTitle CONSTANT)
    Q_PROPERTY(QString instructionsIntro READ instructionsIntro CONSTANT)
    Q_PROPERTY(WizardInstructionModel* instructions READ instructions CONSTANT)
    Q_PROPERTY(QString checkingTitle READ checkingTitle CONSTANT)
    Q_PROPERTY(QString checkingDetail READ checkingDetail CONSTANT)
public:
    struct Texts {
        QString title;
        QString prerequisitesIntro;
        QList<ApiKeySetupStep> prerequisites;
        QString prerequisitesNote;
        QString instructionsTitle;
        QString instructionsIntro;
        QList<ApiKeySetupStep> instructions;
        QString checkingTitle;
        QString checkingDetail;
    };
    enum Step { PrerequisitesStep, InstructionsStep, CredentialsStep, ValidatingStep, FinalStep };
    struct Deps {
        DioClient& http;
        std::function<void(const QVariant&)> close;
        // "After the frame": the validation starts once the validating step is drawn.
        std::shared_ptr<FrameScheduler> frames;
        // The window's dialog host for the file picker; null: no window.
        std::function<DialogHost*()> dialogs;
        // The clipboard's plain text.
        std::function<QString()> clipboardText;
    };
    StoreKeyWizard(Deps deps, Texts texts, QObject* parent = nullptr);
    ~StoreKeyWizard() override;

    QString title() const { return m_texts.title; }
    QString prerequisitesIntro() const { return m_texts.prerequisitesIntro; }
    WizardInstructionModel* prerequisites() const { return m_prerequisites; }
    QString prerequisitesNote() const { return m_texts.prerequisitesNote; }
    QString instructionsTitle() const { return m_texts.instructionsTitle; }
    QString instructionsIntro() const { return m_texts.instructionsIntro; }
    WizardInstructionModel* instructions() const { return m_instructions; }
    QString checkingTitle() const { return m_texts.checkingTitle; }
    QString checkingDetail() const { return m_texts.checkingDetail; }

    int stepCount() const { return 5; }
    int step() const { return m_step; }
    bool busy() const { return m_busy; }
    QString message() const { return m_message; }
    QString keySource() const { return m_keySource; }
    QString keyError() const { return m_keyError; }
    QString validatingState() const;
    bool barVisible() const { return m_step != ValidatingStep; }
    bool backVisible() const { return m_step != PrerequisitesStep && barVisible(); }
    QString mainLabel() const;
    bool mainEnabled() const;
    // The key text in memory (never shown); empty when none is loaded.
    bool hasKey() const { return !m_key.isEmpty(); }

    Q_INVOKABLE void go(int step);
    Q_INVOKABLE void primary();
    // Back is never disabled, not even while busy.
    Q_INVOKABLE void back();
    Q_INVOKABLE void pickKeyFile();
    Q_INVOKABLE void pasteKey();
    Q_INVOKABLE void clearKey();
    // The validating step's "Validate and continue".
    Q_INVOKABLE void validate();
    // The validating step's "Go back to credentials".
    Q_INVOKABLE void backToCredentials();

Q_SIGNALS:
    void changed();
    // A pick or a paste has ended, whatever came of it.
    void keyAttemptEnded();

protected:
    // The key: the file picker's extensions and title, and whether a text is a key (none: it
    // is; else the refusal for a file or the clipboard).
    virtual QStringList keyExtensions() const = 0;
    virtual QString keyDialogTitle() const = 0;
    virtual std::optional<QString> keyRefusal(const QString& text, bool fromClipboard) = 0;
    virtual void keyAttemptStarted() {}
    virtual void keyCleared() {}
    virtual bool canAdvanceFromForm() const = 0;
    // The validation call and how its 2xx reply reads: none when it validated (the store keeps
    // what it shows next), else the failure's text.
    virtual QString validatePath() const = 0;
    virtual Json validateBody() const = 0;
    virtual void validationStarting() {}
    virtual std::optional<QString> readValidation(const Json& reply) = 0;
    virtual QString validationMessage(const WizardFailure& failure) const = 0;
    // The provisioning call.
    virtual bool canProvision() const = 0;
    virtual QString provisionPath() const = 0;
    virtual Json provisionBody() const = 0;
    virtual QString provisionFallback() const = 0;
    virtual QString finalLabel() const = 0;
    virtual bool finalEnabled() const = 0;

    const QString& key() const { return m_key; }
    std::optional<QString> m_connectionId;

    // The text of a reply's "error", or fallback.
    static QString errorOf(const Json& reply, const QString& fallback);
    // Whether the reply is an object whose "ok" is the literal true.
    static bool okIsTrue(const Json& reply);

private:
    void submit();
    void provision();
    QCoro::Task<void> pick();
    QCoro::Task<void> runValidation(QString path, Json body);
    QCoro::Task<void> runProvision(QString path, Json body);
    void acceptOrRefuse(const QString& text, const QString& source, bool fromClipboard);

    Deps m_deps;
    Texts m_texts;
    WizardInstructionModel* m_prerequisites;
    WizardInstructionModel* m_instructions;
    int m_step = PrerequisitesStep;
    bool m_busy = false;
    bool m_validationQueued = false;
    QString m_message;
    QString m_key;
    QString m_keySource;
    QString m_keyError;
};

// The apps of an App Store Connect account, each picked or not.
class AscAppModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its wizard")
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, BundleIdRole, PickedRole };
    struct App {
        QString id;
        QString name;
        std::optional<QString> bundleId;
        // One object of the validation reply's "apps".
        static App fromMap(const Json& object);
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(QList<App> apps);
    const QList<App>& apps() const { return m_apps; }
    // The picked ids, in the order they were picked.
    const QStringList& picked() const { return m_picked; }
    void toggle(const QString& id);

private:
    QList<App> m_apps;
    QStringList m_picked;
};

class AppStoreConnectWizard : public StoreKeyWizard {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString issuerId READ issuerId NOTIFY changed)
    Q_PROPERTY(QString keyId READ keyId NOTIFY changed)
    Q_PROPERTY(AscAppModel* apps READ apps CONSTANT)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY changed)
    Q_PROPERTY(int appCount READ appCount NOTIFY changed)
public:
    explicit AppStoreConnectWizard(Deps deps, QObject* parent = nullptr);
    QString issuerId() const { return m_issuerId; }
    QString keyId() const { return m_keyIdText; }
    AscAppModel* apps() const { return m_apps; }
    int pickedCount() const { return int(m_apps->picked().size()); }
    int appCount() const { return m_apps->rowCount(); }

    Q_INVOKABLE void setIssuerId(const QString& value);
    Q_INVOKABLE void setKeyId(const QString& value);
    Q_INVOKABLE void toggleApp(const QString& id);

protected:
    QStringList keyExtensions() const override;
    QString keyDialogTitle() const override;
    std::optional<QString> keyRefusal(const QString& text, bool fromClipboard) override;
    bool canAdvanceFromForm() const override;
    QString validatePath() const override { return QStringLiteral("/oauth/asc-key-setup"); }
    Json validateBody() const override;
    std::optional<QString> readValidation(const Json& reply) override;
    QString validationMessage(const WizardFailure& failure) const override;
    bool canProvision() const override;
    QString provisionPath() const override { return QStringLiteral("/oauth/asc-provision"); }
    Json provisionBody() const override;
    QString provisionFallback() const override { return QStringLiteral("ASC provisioning failed"); }
    QString finalLabel() const override;
    bool finalEnabled() const override { return pickedCount() > 0; }

private:
    QString m_issuerId;
    QString m_keyIdText;
    AscAppModel* m_apps;
};

class GooglePlayConsoleWizard : public StoreKeyWizard {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString packageName READ packageName NOTIFY changed)
    Q_PROPERTY(QString serviceAccountEmail READ serviceAccountEmail NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(bool confirmed READ confirmed NOTIFY changed)
public:
    // The example package name of the info card, the field's line and its hint.
    static inline const QString examplePackage = QStringLiteral("com.example.app");
    Q_PROPERTY(QString example READ example CONSTANT)
    QString example() const { return examplePackage; }

    explicit GooglePlayConsoleWizard(Deps deps, QObject* parent = nullptr);
    QString packageName() const { return m_package; }
    QString serviceAccountEmail() const { return m_email.value_or(QString()); }
    QString appName() const { return m_appName.value_or(QString()); }
    bool confirmed() const { return m_confirmed; }

    Q_INVOKABLE void setPackageName(const QString& value);
    // A box that reports no value counts as off.
    Q_INVOKABLE void setConfirmed(const QVariant& value);

    // The service-account e-mail of a key text; none when it is no service-account key.
    static std::optional<QString> extractServiceAccountEmail(const QString& text);
    static bool packageNameValid(const QString& trimmed);

protected:
    QStringList keyExtensions() const override { return {QStringLiteral("json")}; }
    QString keyDialogTitle() const override { return QStringLiteral("Pick your Service Account JSON key"); }
    std::optional<QString> keyRefusal(const QString& text, bool fromClipboard) override;
    void keyAttemptStarted() override;
    void keyCleared() override;
    bool canAdvanceFromForm() const override;
    QString validatePath() const override { return QStringLiteral("/oauth/play-key-setup"); }
    Json validateBody() const override;
    void validationStarting() override;
    std::optional<QString> readValidation(const Json& reply) override;
    QString validationMessage(const WizardFailure& failure) const override;
    bool canProvision() const override { return m_connectionId.has_value(); }
    QString provisionPath() const override { return QStringLiteral("/oauth/play-provision"); }
    Json provisionBody() const override;
    QString provisionFallback() const override { return QStringLiteral("Provisioning failed"); }
    QString finalLabel() const override;
    bool finalEnabled() const override { return m_confirmed; }

private:
    QString m_package;
    std::optional<QString> m_email;
    std::optional<QString> m_appName;
    bool m_confirmed = false;
};
