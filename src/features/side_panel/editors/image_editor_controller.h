#pragma once

// Behind the image editor page: the editor application (a page of the application's own
// resources) in a web view, handed the image and its edit recipe once per page load; the
// editor's requests for library, brand and document images, brand fonts, catalogue fonts,
// background removal and canvas suggestions, each answered under its "requestId" in the order
// the answers come; the save, which asks the editor for the finished image (at most 20 s) and
// stores it as a version derived from the last one stored; crash recovery; and the question
// before leaving with unsaved changes. After every wait it checks that it still exists: a page
// that has gone delivers nothing.

#include "models/bound_artifact.h"
#include "models/document.h"
#include "features/side_panel/content/image_editor_page_args.h"
#include "features/side_panel/bridges/web_view_controller.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

class ArtifactPanelController;
class Clock;
class DioClient;
class ImageEditorBrandSource;
class Router;
class ToastQueue;
class UrlOpener;
struct ImageEditorBrandKit;

class ImageEditorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // "artifact": the ImageEditorPageArgs the route carries; routeLocation: where the page stands.
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments NOTIFY argsChanged)
    Q_PROPERTY(QString routeLocation READ routeLocation CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY argsChanged)
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY argsChanged)
    Q_PROPERTY(QString baseUrl READ baseUrl CONSTANT)
    Q_PROPERTY(QString editorHtml READ editorHtml NOTIFY stateChanged)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    // The application's theme; the page binds it.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // The library picker of an "insert from library" request.
    Q_PROPERTY(bool pickerOpen READ pickerOpen NOTIFY pickerChanged)
    Q_PROPERTY(bool pickerLoading READ pickerLoading NOTIFY pickerChanged)
    // Maps of "id", "fileName", "url" ("" when none) and "badge" ("" when none).
    Q_PROPERTY(QVariantList pickerItems READ pickerItems NOTIFY pickerChanged)
public:
    enum class ViewState { Starting, Loading, Editing, Failed };
    Q_ENUM(ViewState)

    static constexpr const char* kLeaveMessage = "Save your changes to this image before leaving?";
    static constexpr const char* kEditorFailed = "Couldn't load the image editor. Try again.";
    static constexpr std::chrono::seconds kExportWait{20};
    // The library picker offers the first this many image documents.
    static constexpr int kPickerLimit = 100;

    // http: what the fonts, the brand kit and the canvas assist are read through; clock: the export's wait; urls: where a web link the editor's page refuses to follow opens; router: where the page stands (none in a test without one:
    // leaving only reports left()); panel: told of each version saved (none: no one is told);
    // location: the page's route, guarded against a step back with unsaved changes. start()
    // opens it once it has its image (the route's builder does).
    ImageEditorController(DioClient& http, Clock& clock, const UrlOpener& urls, ToastQueue& toasts, Router* router, ArtifactPanelController* panel,
                          QString location = {}, QObject* parent = nullptr);
    ~ImageEditorController() override;

    // Fetches the image and its recipe and reads the editor's page; once.
    void start();

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap& arguments);
    void setArgs(const ImageEditorPageArgs& args);
    const ImageEditorPageArgs& args() const { return m_args; }
    QString routeLocation() const { return m_location; }

    // Seams for tests: the panel told of new versions, the brand kit
    // (the user's kits by default), the longest wait for the editor's export and where the
    // editor's page is read from.
    void setPanel(ArtifactPanelController* panel);
    void setBrandSource(std::shared_ptr<ImageEditorBrandSource> source) { m_brandSource = std::move(source); }
    void setExportWait(std::chrono::milliseconds wait) { m_exportWait = wait; }
    void setAssetPath(const QString& path) { m_assetPath = path; }

    QString title() const { return m_args.fileName; }
    QString viewKey() const { return QStringLiteral("image-editor-") + m_args.documentId; }
    static QString baseUrl();
    QString editorHtml() const { return m_editorHtml.value_or(QString()); }
    ViewState viewState() const;
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool dirty() const { return m_dirty; }
    bool saving() const { return m_saving; }
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    bool pickerOpen() const { return m_pickerOpen; }
    bool pickerLoading() const { return m_pickerLoading; }
    QVariantList pickerItems() const;
    // The version the next save derives from.
    QString documentId() const { return m_documentId; }
    std::optional<Json> recipe() const { return m_recipe; }
    WebViewController* page() const;

    // The web view made a page (a QObject that is a WebViewController): the bridge goes on it.
    Q_INVOKABLE void viewCreated(QObject* page);
    Q_INVOKABLE void loadStopped();
    // A failed load of the main frame.
    Q_INVOKABLE void loadFailed(int httpStatus);
    Q_INVOKABLE void rendererTerminated();
    // The view kept its page: an http or https link opens in the browser.
    Q_INVOKABLE void navigationRefused(const QString& url);
    Q_INVOKABLE void retryLoad();
    // "Done": saves first when there are changes, and leaves unless that save failed.
    Q_INVOKABLE void done();
    // The back button and a refused pop: leaves at once without changes, else asks (leaveAsked).
    Q_INVOKABLE void back();
    // The leave question's answer, an UnsavedChangesChoice (anything else stays).
    Q_INVOKABLE void answerLeave(const QVariant& choice);
    // The picker's answer: the document of that id, or none (closed).
    Q_INVOKABLE void pickLibraryImage(const QString& documentId);
    Q_INVOKABLE void closeLibraryPicker();

    // A message of the editor's page, as the handler receives its arguments.
    QVariant onEditorMessage(const QVariantList& arguments);
    // True when the image was stored.
    QCoro::Task<bool> runSave();

Q_SIGNALS:
    void argsChanged();
    void stateChanged();
    void darkChanged();
    void pickerChanged();
    void leaveAsked(const QString& message);
    // The page left its route (for the view's tests; the router moved already).
    void left();

private:
    struct ExportResult;
    struct PendingExport;
    struct PendingPick;
    enum class Request;

    QCoro::Task<void> load(int generation);
    QCoro::Task<std::optional<Json>> fetchRecipeIfAny(QString documentId);
    // The image's current link from its own record, when it has one.
    static QCoro::Task<std::optional<QString>> freshImageLink(DioClient& http, QString documentId);
    void loadEditorHtml();
    void maybeSendInit();
    void send(Json message);
    QString themeWord() const;
    void setLoading(bool loading);
    void setSaving(bool on);
    void leave();
    QCoro::Task<void> saveThenLeave();
    QCoro::Task<ExportResult> requestExport();
    void handleExportResult(const Json& message);
    void adoptSavedVersion(const BoundArtifact& version);

    QCoro::Task<void> serve(Request request, QString requestId, Json message);
    QCoro::Task<Json> answer(Request request, Json message);
    QCoro::Task<Json> answerLibraryImage();
    QCoro::Task<Json> answerRemoveBackground(Json message);
    QCoro::Task<Json> answerBrandKit();
    QCoro::Task<Json> answerBrandImage(Json message);
    QCoro::Task<Json> answerBrandFonts();
    QCoro::Task<Json> answerArtifactImage(Json message);
    QCoro::Task<Json> answerFontCatalog();
    QCoro::Task<Json> answerFont(Json message);
    QCoro::Task<Json> answerCanvasAssist(Json message);
    QCoro::Task<std::optional<ImageEditorBrandKit>> brandKit();
    QCoro::Task<std::optional<QString>> brandImageThumbnail(QString documentId);
    QCoro::Task<std::optional<Json>> fetchBrandFont(QString fileId, std::optional<QString> bodyFont, std::optional<QString> headingFont);
    QCoro::Task<void> loadPicker(int generation);

    DioClient& m_http;
    Clock& m_clock;
    const UrlOpener& m_urls;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    QVariantMap m_arguments;
    QString m_location;
    ImageEditorPageArgs m_args;
    QPointer<QObject> m_pageObject;
    QPointer<ArtifactPanelController> m_panel;
    std::shared_ptr<ImageEditorBrandSource> m_brandSource;
    std::chrono::milliseconds m_exportWait = kExportWait;
    QString m_assetPath;
    bool m_started = false;
    int m_loadGeneration = 0;

    bool m_loading = true;
    bool m_loadFailed = false;
    std::optional<QString> m_errorMessage;
    bool m_saving = false;
    bool m_dirty = false;
    bool m_pageLoaded = false;
    bool m_initSent = false;
    bool m_recovering = false;
    bool m_dark = false;
    std::optional<QByteArray> m_imageBytes;
    std::optional<QString> m_lastTheme;
    std::optional<Json> m_recipe;
    std::optional<QString> m_editorHtml;
    std::shared_ptr<PendingExport> m_pendingExport;
    QHash<QString, QString> m_brandThumbnails;
    QHash<QString, Json> m_brandFonts;
    QHash<QString, Json> m_fonts;
    QString m_documentId;

    std::shared_ptr<PendingPick> m_pendingPick;
    bool m_pickerOpen = false;
    bool m_pickerLoading = false;
    QList<Document> m_pickerDocuments;
    int m_pickerGeneration = 0;
};
