/*
 * Runs an image editing session between a web page and the server, talking to the page in JSON
 * messages. The picture and the editor's HTML load independently, and the init message goes out
 * once both the image bytes and the loaded page are there. Requests from the page pass through a
 * table to coroutines whose answers are sent back under the request's id. A save asks the page for
 * an export, stores it as a derived version and makes that version the parent of the next one.
 * Coroutines hold a QPointer to the controller and test it after a wait before touching members.
 */
#include "features/side_panel/editors/image_editor_controller.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "services/artifact_panel/artifact_io.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "services/document_service.h"
#include "features/side_panel/image_editor/image_editor_api.h"
#include "features/side_panel/image_editor/image_editor_brand_source.h"
#include "features/side_panel/image_editor/image_editor_brand_kits.h"
#include "features/side_panel/image_editor/image_editor_formats.h"
#include "services/request_failure.h"
#include "features/side_panel/bridges/image_editor_bridge.h"
#include "theme/ui/kit_enums.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "utils/url_opener.h"

#include <QFile>
#include <QCoroFuture>
#include <QFuture>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <array>

namespace fmt = image_editor_formats;

// A request the page answers with a fixed text, before asking anyone.
namespace {
// serve() catches this type ahead of its catch-all, so the text reaches the page word for word.
// Any other exception is turned into a sentence by friendlyFailureText with the row's failure
// phrase.
class ImageEditorRefusal : public std::runtime_error {
public:
    explicit ImageEditorRefusal(const char* text)
        : std::runtime_error(text)
    {
    }
};

// Fetches made with these options raise no error toast of their own. Their failures surface
// through the editor instead, as the load error, as an error answer to the page, or only in the
// log for optional parts such as recipes and thumbnails.
FetchOptions imageEditorQuietFetch()
{
    return FetchOptions{.suppressErrorToast = true};
}

// A text value of the message, none when absent or not text.
std::optional<QString> imageEditorText(const Json& message, const char* key)
{
    // A number, a null or an object under the key counts as absent, so callers need no type check
    // of their own.
    const Json* value = json::findExact(message, key);
    if (!value || !value->is_string()) return std::nullopt;
    return json::toQt(value->get<std::string>());
}

// A text value that is there and not blank.
std::optional<QString> imageEditorFilled(const Json& message, const char* key)
{
    // Blank text is refused but the value is returned untrimmed: " a " comes back with its spaces,
    // while "  " gives none.
    std::optional<QString> text = imageEditorText(message, key);
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return text;
}

// The fields every answer with an image carries: its bytes, its format when known and, for an
// SVG, its text.
void imageEditorPutImage(Json& answer, const QByteArray& bytes, const std::optional<QString>& format)
{
    json::put(answer, "imageBase64", QString::fromLatin1(bytes.toBase64()));
    if (format) json::put(answer, "format", *format);
    // An empty optional never equals "svg", so an image of unknown format gets neither a format
    // nor an svgSource field.
    if (format == QLatin1String("svg")) json::put(answer, "svgSource", fmt::decodeSvgSource(bytes));
}

// A failure of the save written for the user is shown as it is; anything else gets the
// translator's sentence.
QString imageEditorSaveFailureText(const std::exception_ptr& error)
{
    // The exception is rethrown only to learn its type. A null pointer, an ArtifactFailure with an
    // empty message and every other type all fall through to the general sentence below.
    try {
        if (error) std::rethrow_exception(error);
    } catch (const ArtifactFailure& failure) {
        if (!failure.message().isEmpty()) return failure.message();
    } catch (...) {
    }
    return friendlyFailureText(error, QStringLiteral("save this image"));
}
} // namespace

// What one export yields: the decoded image bytes, which handleExportResult never leaves empty,
// and an optional recipe object and change summary that are stored along with them.
struct ImageEditorController::ExportResult {
    QByteArray bytes;
    std::optional<Json> recipe;
    std::optional<QString> changeSummary;
};

// The export a save waits for: settled once, by the editor's answer or by its replacement.
struct ImageEditorController::PendingExport {
    // The waiting coroutine and the controller share this object through a shared_ptr, so it
    // outlives whichever of them lets go first. Whoever settles it must set result or error
    // beforehand, because the waiter reads them as soon as it resumes. Only the time limit settles
    // it with neither, and that path throws without looking at result.
    Completion done;
    std::optional<ExportResult> result;
    std::exception_ptr error;
    void settle()
    {
        done.complete();
    }
};

// The library picker's answer.
struct ImageEditorController::PendingPick {
    // Completing this with picked still empty means that no image was chosen, which
    // answerLibraryImage turns into a refusal.
    Completion done;
    std::optional<Document> picked;
};

// The numeric values matter: kImageEditorRequests stores them as plain ints and serve() uses them
// as indexes into that table. A new request needs its enumerator and its row at the same position,
// plus a case in answer().
enum class ImageEditorController::Request {
    LibraryImage,
    RemoveBackground,
    BrandKit,
    BrandImage,
    BrandFonts,
    ArtifactImage,
    FontCatalog,
    Font,
    CanvasAssist,
};

namespace {
// The request field is the numeric value of the Request enumerator and must also equal the row's
// own index. onEditorMessage casts it to a Request, and serve() goes back from the Request to the
// row for its failurePhrase. With "requestFont" at 7, a row inserted above it without renumbering
// would give its failures another request's wording.
struct ImageEditorRequestRow {
    const char* type;
    int request;
    const char* failurePhrase;
};
// Each request type, the handler it goes to and what its failures say was being done.
constexpr std::array<ImageEditorRequestRow, 9> kImageEditorRequests{{
    {"requestLibraryImage", 0, "load that image"},
    {"requestRemoveBackground", 1, "remove the background"},
    {"requestBrandKit", 2, "load your brand kit"},
    {"requestBrandImage", 3, "load that brand image"},
    {"requestBrandFonts", 4, "load your brand fonts"},
    {"requestArtifactImage", 5, "load that image"},
    {"requestFontCatalog", 6, "load the font catalog"},
    {"requestFont", 7, "load that font"},
    {"requestCanvasAssist", 8, "generate that"},
}};
} // namespace

// The guard is registered under this object as its key and for m_location, so without a router or
// a location there is none, and back() is then the only place that asks about unsaved changes.
ImageEditorController::ImageEditorController(DioClient& http, Clock& clock, const UrlOpener& urls, ToastQueue& toasts, Router* router,
                                             ArtifactPanelController* panel, QString location, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_clock(clock)
    , m_urls(urls)
    , m_toasts(toasts)
    , m_router(router)
    , m_location(std::move(location))
    , m_panel(panel)
    , m_assetPath(QString::fromLatin1(image_editor_bridge::kAssetPath))
{
    if (!m_router || m_location.isEmpty()) return;
    // A step back with unsaved changes asks first.
    QPointer<ImageEditorController> self(this);
    // Returning true lets the step back happen. With unsaved changes the guard returns false and
    // calls back(), which emits leaveAsked, so the route stays until answerLeave brings the
    // decision.
    m_router->setLeaveGuard(this, m_location, [self] {
        if (!self || !self->m_dirty) return true;
        self->back();
        return false;
    });
}

// The guard is keyed by this object's address, so it must not stay registered after the object is
// gone.
ImageEditorController::~ImageEditorController()
{
    if (m_router) m_router->clearLeaveGuard(this);
}

// Works once; later calls return at the flag. Arguments and a brand source have to be set before
// it to be used from the beginning, since it fills in the document id and the default brand source
// only where none is set yet.
void ImageEditorController::start()
{
    if (m_started) return;
    m_started = true;
    if (m_documentId.isEmpty()) m_documentId = m_args.documentId;
    if (!m_brandSource) m_brandSource = std::make_shared<ImageEditorUserBrandKits>(m_http);
    // The order matters. A QCoro task runs at once up to its first wait, so load() clears
    // m_loadFailed and the error text before loadEditorHtml() runs. The other way round, a failure
    // to read the editor page would be wiped out again.
    detach(load(++m_loadGeneration), QStringLiteral("[image-editor] load"));
    loadEditorHtml();
}

// Only a value of exactly the type ImageEditorPageArgs under "artifact" is taken over. argsChanged
// is emitted once either way, by setArgs or by the else branch.
void ImageEditorController::setRouteArguments(const QVariantMap& arguments)
{
    m_arguments = arguments;
    const QVariant extra = arguments.value(QStringLiteral("artifact"));
    if (extra.metaType() == QMetaType::fromType<ImageEditorPageArgs>()) setArgs(extra.value<ImageEditorPageArgs>());
    else Q_EMIT argsChanged();
}

void ImageEditorController::setArgs(const ImageEditorPageArgs& args)
{
    m_args = args;
    // After the start m_documentId belongs to the saving code, which moves it on to each newly
    // stored version. Overwriting it here would make the next save derive from an older one.
    if (!m_started) m_documentId = args.documentId;
    Q_EMIT argsChanged();
}

void ImageEditorController::setPanel(ArtifactPanelController* panel)
{
    m_panel = panel;
}

QString ImageEditorController::baseUrl()
{
    return QString::fromLatin1(image_editor_bridge::kBaseUrl);
}

// The order of the tests decides. A failure wins over everything, even when the HTML is there.
// Without HTML the state is Starting whatever m_loading says, and Loading lasts until the page
// reports "ready".
ImageEditorController::ViewState ImageEditorController::viewState() const
{
    if (m_loadFailed) return ViewState::Failed;
    if (!m_editorHtml) return ViewState::Starting;
    return m_loading ? ViewState::Loading : ViewState::Editing;
}

// Null until viewCreated has stored a page, so callers check the result each time they need it.
WebViewController* ImageEditorController::page() const
{
    return m_pageObject ? dynamic_cast<WebViewController*>(m_pageObject.data()) : nullptr;
}

QString ImageEditorController::themeWord() const
{
    return m_dark ? QStringLiteral("dark") : QStringLiteral("light");
}

void ImageEditorController::setLoading(bool loading)
{
    if (m_loading == loading) return;
    m_loading = loading;
    Q_EMIT stateChanged();
}

void ImageEditorController::setSaving(bool on)
{
    if (m_saving == on) return;
    m_saving = on;
    Q_EMIT stateChanged();
}

// --- Opening ---

QCoro::Task<void> ImageEditorController::load(int generation)
{
    // Fetches the picture and its recipe and ends either in the failed state or in maybeSendInit.
    // The generation is the value of m_loadGeneration at the call; when a retry raises it, this
    // run stops at its next check and leaves the state to the newer one.
    m_loading = true;
    m_loadFailed = false;
    m_errorMessage.reset();
    Q_EMIT stateChanged();
    QPointer<ImageEditorController> self(this);
    // A copy, because m_args can be replaced during the waits and the fresh link is compared with
    // the link that was really tried.
    const QString source = m_args.imageSource;
    // Both start at once; the recipe never fails.
    QCoro::Task<std::optional<Json>> recipeFetch = fetchRecipeIfAny(m_args.documentId);
    std::optional<QByteArray> bytes;
    std::exception_ptr failure;
    bool expired = false;
    try {
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_http, source, imageEditorQuietFetch());
        bytes = co_await std::move(fetching);
    } catch (const ArtifactFailure& refused) {
        // The failure is only recorded here, since C++ allows no co_await inside a catch handler.
        // The second attempt therefore follows after the block.
        expired = refused.expiredLink();
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->m_loadGeneration != generation) co_return;
    if (!bytes && expired) {
        // The signed link ran out before the editor opened (a picture of an earlier chat turn):
        // the image's own record holds a fresh one, which is tried once.
        QCoro::Task<std::optional<QString>> refreshing = freshImageLink(m_http, m_args.documentId);
        const std::optional<QString> fresh = co_await std::move(refreshing);
        if (!self || self->m_loadGeneration != generation) co_return;
        // A link equal to the one that just failed is not tried again, and the first failure then
        // stands. If a different link fails too, its failure replaces the first and is the one
        // shown.
        if (fresh && *fresh != source) {
            try {
                QCoro::Task<QByteArray> refetching = ArtifactIO::fetchUrl(m_http, *fresh, imageEditorQuietFetch());
                bytes = co_await std::move(refetching);
                // Keeps the working link in the arguments in place of the expired one.
                if (self) self->m_args.imageSource = *fresh;
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self || self->m_loadGeneration != generation) co_return;
        }
    }
    // The recipe is joined only now, so it has been loading alongside the image and costs extra
    // time only if it is slower.
    std::optional<Json> recipe = co_await std::move(recipeFetch);
    if (!self || self->m_loadGeneration != generation) co_return;
    // m_imageBytes stays unset on this path, which is how retryLoad knows that the image has to be
    // fetched again.
    if (!bytes) {
        qCInfo(lcUi).noquote() << "[image-editor] the image could not be fetched:" << describeException(failure);
        self->m_loading = false;
        self->m_loadFailed = true;
        self->m_errorMessage = friendlyFailureText(failure, QStringLiteral("open this image for editing"));
        Q_EMIT self->stateChanged();
        co_return;
    }
    // The recipe goes in before maybeSendInit, which reads it while building the message. Set
    // afterwards, it would miss the init, and that is sent only once per page load.
    self->m_recipe = std::move(recipe);
    self->m_imageBytes = std::move(*bytes);
    self->maybeSendInit();
}

// Works only from its parameters and touches no member, so it does not depend on the controller
// staying alive during the wait. A missing record, an empty link and an exception all give none,
// and the caller then keeps the failure it already has.
QCoro::Task<std::optional<QString>> ImageEditorController::freshImageLink(DioClient& http, QString documentId)
{
    try {
        DocumentService documents(http);
        QCoro::Task<std::optional<Document>> reading = documents.getDocumentById(documentId);
        const std::optional<Document> image = co_await std::move(reading);
        if (image && image->documentUrl && !image->documentUrl->isEmpty()) co_return image->documentUrl;
    } catch (...) {
        qCInfo(lcUi).noquote() << "[image-editor] no fresh link for" << documentId << ":" << describeException(std::current_exception());
    }
    co_return std::nullopt;
}

// Follows a chain: the image's record, the "recipeFileId" in its metadata, the recipe's own
// record, its link, its bytes, and finally the parsed JSON. A gap at any step, or an exception,
// gives none, and the image then opens without a recipe.
QCoro::Task<std::optional<Json>> ImageEditorController::fetchRecipeIfAny(QString documentId)
{
    try {
        DocumentService documents(m_http);
        QCoro::Task<std::optional<Document>> reading = documents.getDocumentById(documentId);
        const std::optional<Document> image = co_await std::move(reading);
        if (!image || !image->metadata || !image->metadata->is_object()) co_return std::nullopt;
        const std::optional<QString> recipeId = imageEditorText(*image->metadata, "recipeFileId");
        if (!recipeId || recipeId->isEmpty()) co_return std::nullopt;
        QCoro::Task<std::optional<Document>> readingRecipe = documents.getDocumentById(*recipeId);
        const std::optional<Document> recipe = co_await std::move(readingRecipe);
        if (!recipe || !recipe->documentUrl || recipe->documentUrl->isEmpty()) co_return std::nullopt;
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_http, *recipe->documentUrl, imageEditorQuietFetch());
        const QByteArray bytes = co_await std::move(fetching);
        // The round trip through QString replaces invalid UTF-8 sequences, so the parser is given
        // well-formed UTF-8.
        std::optional<Json> parsed = json::parse(QString::fromUtf8(bytes).toUtf8());
        if (!parsed || !parsed->is_object()) co_return std::nullopt;
        co_return parsed;
    } catch (...) {
        qCDebug(lcUi).noquote() << "[image-editor] recipe fetch failed (non-fatal): " + describeException(std::current_exception());
    }
    co_return std::nullopt;
}

// Reads the page synchronously. On failure m_editorHtml stays unset, so viewState reports the
// failure now and retryLoad reads the file again later.
void ImageEditorController::loadEditorHtml()
{
    QFile file(m_assetPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi).noquote() << "[image-editor] the editor page could not be read:" << m_assetPath;
        m_loading = false;
        m_loadFailed = true;
        m_errorMessage = QString::fromLatin1(kEditorFailed);
        Q_EMIT stateChanged();
        return;
    }
    m_editorHtml = QString::fromUtf8(file.readAll());
    Q_EMIT stateChanged();
}

// Called from both sides, by load() when the image has arrived and by loadStopped() when the page
// has. Whichever comes first returns here without effect and the second one sends. For example,
// with the image first m_pageLoaded is still false, and the call from loadStopped then delivers
// the init.
void ImageEditorController::maybeSendInit()
{
    if (m_initSent || !m_pageLoaded || !m_imageBytes) return;
    // Set before sending, so one page load gets one init. rendererTerminated and retryLoad clear
    // it, because a reloaded page has to be given the image anew.
    m_initSent = true;
    // Remembers the theme the page was told, so that setDark sends a message only for a real
    // difference.
    m_lastTheme = themeWord();
    Json init = Json::object();
    init["type"] = "init";
    json::put(init, "imageBase64", QString::fromLatin1(m_imageBytes->toBase64()));
    json::put(init, "fileName", m_args.fileName);
    json::put(init, "theme", *m_lastTheme);
    if (m_recipe) init["recipe"] = *m_recipe;
    send(std::move(init));
}

// Without a page the message is dropped, not queued. Code that waits for a reply must check page()
// first, as requestExport does.
void ImageEditorController::send(Json message)
{
    WebViewController* page = this->page();
    if (!page) return;
    page->runJavaScript(image_editor_bridge::deliveryExpression(message), {});
}

void ImageEditorController::setDark(bool dark)
{
    if (m_dark == dark) return;
    m_dark = dark;
    Q_EMIT darkChanged();
    // Before the init nothing is sent, since the init itself carries the theme of that moment.
    if (!m_initSent || m_lastTheme == themeWord()) return;
    m_lastTheme = themeWord();
    send(Json{{"type", "setTheme"}, {"theme", json::toStd(*m_lastTheme)}});
}

// --- The web view ---

void ImageEditorController::viewCreated(QObject* pageObject)
{
    // An object that is not a WebViewController is ignored and the previous page, if any, stays.
    // The handler holds a QPointer because the page can call it after the controller is gone; it
    // then returns an empty value.
    auto* page = dynamic_cast<WebViewController*>(pageObject);
    if (!page) return;
    m_pageObject = pageObject;
    QPointer<ImageEditorController> self(this);
    page->registerHandler(QString::fromLatin1(image_editor_bridge::kHandlerName), [self](const QVariantList& arguments) {
        return self ? self->onEditorMessage(arguments) : QVariant();
    });
}

// Also ends a recovery, so that a later crash shows its toast and reloads again.
void ImageEditorController::loadStopped()
{
    m_pageLoaded = true;
    m_recovering = false;
    maybeSendInit();
}

// The image bytes and the HTML already read are kept, so a retry after this only has to reload the
// page.
void ImageEditorController::loadFailed(int httpStatus)
{
    qCInfo(lcUi).noquote() << "[image-editor] the editor page failed to load, status" << httpStatus;
    m_loading = false;
    m_loadFailed = true;
    m_errorMessage = QString::fromLatin1(kEditorFailed);
    Q_EMIT stateChanged();
}

void ImageEditorController::rendererTerminated()
{
    // These flags are reset for every report, even the second one of the same crash, so that no
    // init counts as sent to a dead page. The image bytes stay in memory, and loadStopped can send
    // the next init without another download.
    m_initSent = false;
    m_pageLoaded = false;
    setLoading(true);
    // Both of the browser's reports of one crash restart the editor once.
    if (m_recovering) return;
    m_recovering = true;
    m_toasts.show(QStringLiteral("The editor restarted"), QStringLiteral("Unsaved changes were lost. Your image is loading again."),
              ToastVariant::error);
    if (WebViewController* page = this->page()) page->reload();
}

// Hands a link the editor did not follow to the system, but only http and https addresses with a
// host. A "mailto:" link or a plain "about:blank" is dropped.
void ImageEditorController::navigationRefused(const QString& url)
{
    const QUrl target(url);
    const QString scheme = target.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !target.host().isEmpty()) m_urls.openExternal(target);
}

// Repeats only what is needed. A missing image is fetched under a new generation, which retires an
// older load still under way; missing HTML is read again; otherwise the existing page reloads.
// With both flags down, maybeSendInit waits for the reloaded page even if the image is already
// there.
void ImageEditorController::retryLoad()
{
    m_loadFailed = false;
    m_errorMessage.reset();
    m_loading = true;
    m_pageLoaded = false;
    m_initSent = false;
    Q_EMIT stateChanged();
    // As in start(), load() comes before loadEditorHtml(), because its first part clears the
    // failure that the latter may set.
    if (!m_imageBytes) detach(load(++m_loadGeneration), QStringLiteral("[image-editor] load"));
    if (!m_editorHtml) loadEditorHtml();
    else if (WebViewController* page = this->page()) page->reload();
}

// --- Messages ---

QVariant ImageEditorController::onEditorMessage(const QVariantList& arguments)
{
    // Only the editor's own page speaks for the editor.
    WebViewController* page = this->page();
    if (!page || !image_editor_bridge::showsEditorPage(page->currentUrl())) return {};
    // Only the first argument of the call is read; an absent or undecodable one is ignored.
    const std::optional<Json> decoded = image_editor_bridge::decodeMessage(arguments.value(0));
    if (!decoded) return {};
    const Json& message = *decoded;
    const QString type = imageEditorText(message, "type").value_or(QString());
    if (type == QLatin1String("ready")) {
        setLoading(false);
    } else if (type == QLatin1String("dirtyChanged")) {
        const Json* flag = json::findExact(message, "dirty");
        // A missing flag, or one that is not a boolean, counts as false, so such a message marks
        // the image as unchanged.
        const bool dirty = flag && flag->is_boolean() && flag->get<bool>();
        if (dirty != m_dirty) {
            m_dirty = dirty;
            Q_EMIT stateChanged();
        }
    } else if (type == QLatin1String("exportResult")) {
        handleExportResult(message);
    } else if (type == QLatin1String("log")) {
        qCDebug(lcUi).noquote() << "[image-editor] " + imageEditorText(message, "message").value_or(QString());
    } else {
        for (const ImageEditorRequestRow& row : kImageEditorRequests) {
            if (type != QLatin1String(row.type)) continue;
            const std::optional<QString> requestId = imageEditorText(message, "requestId");
            // Without an id the page could not match the answer to its request, so nothing is
            // started.
            if (!requestId) return {};
            // The handler returns an empty value right away; the real answer follows later through
            // send(). An unknown type matches no row and is ignored.
            detach(serve(static_cast<Request>(row.request), *requestId, message), QStringLiteral("[image-editor] ") + type);
            break;
        }
    }
    return {};
}

// Runs one request to its end and turns the outcome, good or bad, into a single message. The
// parameters are taken by value because the coroutine keeps using them after onEditorMessage has
// returned.
QCoro::Task<void> ImageEditorController::serve(Request request, QString requestId, Json message)
{
    QPointer<ImageEditorController> self(this);
    Json answer;
    try {
        // The this-> is needed, since the local variable answer hides the method of the same name.
        QCoro::Task<Json> answering = this->answer(request, std::move(message));
        answer = co_await std::move(answering);
    } catch (const ImageEditorRefusal& refusal) {
        answer = Json{{"type", "error"}, {"message", refusal.what()}};
    } catch (...) {
        const QString phrase = QString::fromLatin1(kImageEditorRequests[static_cast<int>(request)].failurePhrase);
        qCDebug(lcUi).noquote() << "[image-editor] request failed:" << describeException(std::current_exception());
        answer = Json{{"type", "error"}, {"message", json::toStd(friendlyFailureText(std::current_exception(), phrase))}};
    }
    // Handlers return a null answer when the controller disappeared during their wait; nobody is
    // left to send it then.
    if (!self || answer.is_null()) co_return;
    Json out = Json::object();
    // The answer is rebuilt with the request's id added. {"type": "fontCatalog", "families":
    // [...]} for request "r1" goes out with "requestId": "r1" beside those two fields. The
    // handlers do not set a requestId of their own, as the loop would write it over this one.
    out["type"] = answer["type"];
    json::put(out, "requestId", requestId);
    for (auto it = answer.begin(); it != answer.end(); ++it) {
        if (it.key() != "type") out[it.key()] = it.value();
    }
    self->send(std::move(out));
}

QCoro::Task<Json> ImageEditorController::answer(Request request, Json message)
{
    switch (request) {
    case Request::LibraryImage: return answerLibraryImage();
    case Request::RemoveBackground: return answerRemoveBackground(std::move(message));
    case Request::BrandKit: return answerBrandKit();
    case Request::BrandImage: return answerBrandImage(std::move(message));
    case Request::BrandFonts: return answerBrandFonts();
    case Request::ArtifactImage: return answerArtifactImage(std::move(message));
    case Request::FontCatalog: return answerFontCatalog();
    case Request::Font: return answerFont(std::move(message));
    case Request::CanvasAssist: return answerCanvasAssist(std::move(message));
    }
    // The table yields only 0 to 8 and each has a case above, so this line merely gives the
    // function a return value on every path.
    return answerFontCatalog();
}

// --- Library images ---

QCoro::Task<Json> ImageEditorController::answerLibraryImage()
{
    QPointer<ImageEditorController> self(this);
    // Shared with pickLibraryImage and closeLibraryPicker through m_pendingPick. They complete it,
    // and this coroutine then continues and reads picked.
    auto pending = std::make_shared<PendingPick>();
    // An earlier pick still open ends without an image.
    if (auto earlier = std::exchange(m_pendingPick, pending)) earlier->done.complete();
    m_pickerOpen = true;
    m_pickerLoading = true;
    m_pickerDocuments.clear();
    Q_EMIT pickerChanged();
    // The raised generation makes the listing of an earlier opening end without touching the new
    // list.
    detach(loadPicker(++m_pickerGeneration), QStringLiteral("[image-editor] library"));
    // The signal is awaited only while the pick is open, because a completion that has already
    // happened would not be signalled again.
    if (!pending->done.isDone()) co_await qCoro(&pending->done, &Completion::completed);
    if (!self) co_return Json();
    // Reached when the picker was closed and also when a newer library request replaced this one,
    // so the older request still gets an answer.
    if (!pending->picked) throw ImageEditorRefusal("No image selected.");
    const Document document = *pending->picked;
    if (!document.documentUrl || document.documentUrl->isEmpty())
        throw ArtifactStateError(QStringLiteral("This image doesn't have a usable file yet."));
    QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_http, *document.documentUrl, imageEditorQuietFetch());
    const QByteArray bytes = co_await std::move(fetching);
    Json answer{{"type", "libraryImage"}};
    json::put(answer, "name", document.fileName);
    json::put(answer, "id", document.id);
    imageEditorPutImage(answer, bytes, fmt::sniffImageFormat(bytes, document.fileName, document.mimeType));
    co_return answer;
}

// Fills the open picker. The result is dropped if the picker has been closed meanwhile or opened
// again, since the rows would then belong to another opening.
QCoro::Task<void> ImageEditorController::loadPicker(int generation)
{
    QPointer<ImageEditorController> self(this);
    DocumentService documents(m_http);
    QCoro::Task<QList<Document>> listing = documents.getAvailableDocuments({QStringLiteral("images")}, PaginationParams{1, kPickerLimit});
    QList<Document> found = co_await std::move(listing);
    if (!self || self->m_pickerGeneration != generation || !self->m_pickerOpen) co_return;
    // Caps the list here as well, so the picker never holds more than kPickerLimit rows even if
    // the service returns more than the page size asked for.
    if (found.size() > kPickerLimit) found.resize(kPickerLimit);
    self->m_pickerDocuments = std::move(found);
    self->m_pickerLoading = false;
    Q_EMIT self->pickerChanged();
}

// Builds the rows afresh from m_pickerDocuments at each call. A missing link or format label
// becomes an empty string, so every row has all four keys.
QVariantList ImageEditorController::pickerItems() const
{
    QVariantList rows;
    for (const Document& document : m_pickerDocuments) {
        rows.append(QVariantMap{{QStringLiteral("id"), document.id},
                                {QStringLiteral("fileName"), document.fileName},
                                {QStringLiteral("url"), document.documentUrl.value_or(QString())},
                                {QStringLiteral("badge"), fmt::libraryFormatLabel(document.mimeType, document.fileName).value_or(QString())}});
    }
    return rows;
}

// The id must belong to the list now shown. An unknown one changes nothing: the picker stays open
// and the request keeps waiting.
void ImageEditorController::pickLibraryImage(const QString& documentId)
{
    std::optional<Document> picked;
    for (const Document& document : std::as_const(m_pickerDocuments)) {
        if (document.id == documentId) {
            picked = document;
            break;
        }
    }
    if (!picked) return;
    // The pending pick is taken out of the member before any signal goes out, so code that reacts
    // to pickerChanged by closing the picker finds nothing left to complete.
    const std::shared_ptr<PendingPick> pending = std::exchange(m_pendingPick, nullptr);
    m_pickerOpen = false;
    Q_EMIT pickerChanged();
    if (!pending) return;
    // Set before completing, as the waiting coroutine reads picked when it resumes.
    pending->picked = std::move(picked);
    pending->done.complete();
}

// Can be called with no picker open, as leave() does every time. A waiting request is completed
// without a picture, and the page is told that none was selected.
void ImageEditorController::closeLibraryPicker()
{
    const std::shared_ptr<PendingPick> pending = std::exchange(m_pendingPick, nullptr);
    if (m_pickerOpen) {
        m_pickerOpen = false;
        Q_EMIT pickerChanged();
    }
    if (pending) pending->done.complete();
}

// --- Background, documents, fonts, assist ---

QCoro::Task<Json> ImageEditorController::answerRemoveBackground(Json message)
{
    const std::optional<QString> image = imageEditorText(message, "imageBase64");
    // The base64 text is passed on as it came, without decoding it here; only an absent or empty
    // one is refused.
    if (!image || image->isEmpty()) throw ImageEditorRefusal("No image data to process.");
    QCoro::Task<QString> removing = ArtifactIO::removeBackgroundBytes(m_http, *image);
    const QString result = co_await std::move(removing);
    Json answer{{"type", "backgroundRemoved"}};
    json::put(answer, "imageBase64", result);
    co_return answer;
}

namespace {
// A document's record and bytes; a document without a file fails with the given state text.
QCoro::Task<std::pair<Document, QByteArray>> imageEditorDocumentBytes(DioClient& http, QString id, QString missing)
{
    DocumentService documents(http);
    QCoro::Task<std::optional<Document>> reading = documents.getDocumentById(id);
    const std::optional<Document> document = co_await std::move(reading);
    // A missing record and a record without a link give the same text, which the caller chooses to
    // suit its kind of image.
    if (!document || !document->documentUrl || document->documentUrl->isEmpty()) throw ArtifactStateError(missing);
    QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(http, *document->documentUrl, imageEditorQuietFetch());
    QByteArray bytes = co_await std::move(fetching);
    co_return std::make_pair(*document, std::move(bytes));
}
} // namespace

QCoro::Task<Json> ImageEditorController::answerBrandImage(Json message)
{
    const std::optional<QString> id = imageEditorText(message, "id");
    if (!id || id->isEmpty()) throw ImageEditorRefusal("No brand image was specified.");
    QCoro::Task<std::pair<Document, QByteArray>> fetching = imageEditorDocumentBytes(m_http, *id, QStringLiteral("That brand image isn't available yet."));
    const auto [document, bytes] = co_await std::move(fetching);
    Json answer{{"type", "brandImage"}};
    json::put(answer, "name", document.fileName);
    imageEditorPutImage(answer, bytes, fmt::sniffImageFormat(bytes, document.fileName, document.mimeType));
    co_return answer;
}

// Differs from the brand image answer in that it carries no name, only the image fields.
QCoro::Task<Json> ImageEditorController::answerArtifactImage(Json message)
{
    const std::optional<QString> id = imageEditorText(message, "id");
    if (!id || id->isEmpty()) throw ImageEditorRefusal("No image was specified.");
    QCoro::Task<std::pair<Document, QByteArray>> fetching = imageEditorDocumentBytes(m_http, *id, QStringLiteral("That image isn't available yet."));
    const auto [document, bytes] = co_await std::move(fetching);
    Json answer{{"type", "artifactImage"}};
    imageEditorPutImage(answer, bytes, fmt::sniffImageFormat(bytes, document.fileName, document.mimeType));
    co_return answer;
}

QCoro::Task<Json> ImageEditorController::answerFontCatalog()
{
    QCoro::Task<Json> reading = ImageEditorApi::fontCatalog(m_http);
    Json families = co_await std::move(reading);
    Json answer{{"type", "fontCatalog"}};
    answer["families"] = std::move(families);
    co_return answer;
}

QCoro::Task<Json> ImageEditorController::answerFont(Json message)
{
    const std::optional<QString> family = imageEditorFilled(message, "family");
    if (!family) throw ImageEditorRefusal("No font family was specified.");
    const Json* weightValue = json::findExact(message, "weight");
    // The weight need not be a JSON string, as any non-null value is turned into text. An absent,
    // null or blank one becomes "400", so a request without a weight and one for "400" share a
    // cache entry.
    QString weight = weightValue && !weightValue->is_null() ? json::toText(*weightValue).trimmed() : QString();
    if (weight.isEmpty()) weight = QStringLiteral("400");
    // Family and weight together form the cache key: family "Demo" with weight "700" is stored
    // under "Demo|700".
    const QString key = *family + QLatin1Char('|') + weight;
    Json face;
    if (const auto cached = m_fonts.constFind(key); cached != m_fonts.constEnd()) {
        face = *cached;
    } else {
        QPointer<ImageEditorController> self(this);
        QCoro::Task<ImageEditorFontFace> fetching = ImageEditorApi::font(m_http, *family, weight);
        const ImageEditorFontFace fetched = co_await std::move(fetching);
        face = Json::object();
        json::put(face, "base64", fetched.base64);
        json::put(face, "format", fetched.format);
        // Reached only after a successful fetch, since a failure throws first. Failed fonts are
        // therefore not cached, and the next request tries again.
        if (self) self->m_fonts.insert(key, face);
    }
    Json answer{{"type", "fontData"}};
    json::put(answer, "family", *family);
    json::put(answer, "weight", weight);
    answer["base64"] = face["base64"];
    answer["format"] = face["format"];
    co_return answer;
}

QCoro::Task<Json> ImageEditorController::answerCanvasAssist(Json message)
{
    const std::optional<QString> ask = imageEditorFilled(message, "ask");
    if (!ask) throw ImageEditorRefusal("No request was specified.");
    const std::optional<QString> mode = imageEditorFilled(message, "mode");
    if (!mode) throw ImageEditorRefusal("No assist mode was specified.");
    // The ask and the mode are required, while the picture and the recipe summary are passed as
    // none when the page leaves them out.
    QCoro::Task<Json> asking = ImageEditorApi::canvasAssist(m_http, *ask, *mode, imageEditorText(message, "imageBase64"),
                                                            imageEditorText(message, "recipeSummary"));
    Json options = co_await std::move(asking);
    Json answer{{"type", "canvasAssist"}};
    answer["options"] = std::move(options);
    co_return answer;
}

// --- Brand kit ---

QCoro::Task<std::optional<ImageEditorBrandKit>> ImageEditorController::brandKit()
{
    // The local shared_ptr keeps the source alive during the wait, even if m_brandSource is
    // replaced or the controller goes.
    const std::shared_ptr<ImageEditorBrandSource> source = m_brandSource;
    if (!source) co_return std::nullopt;
    QCoro::Task<std::optional<ImageEditorBrandKit>> reading = source->brandKit();
    co_return co_await std::move(reading);
}

QCoro::Task<Json> ImageEditorController::answerBrandKit()
{
    QPointer<ImageEditorController> self(this);
    QCoro::Task<std::optional<ImageEditorBrandKit>> reading = brandKit();
    const std::optional<ImageEditorBrandKit> kit = co_await std::move(reading);
    Json colors = Json::array();
    Json images = Json::array();
    // Without a kit the answer is still a valid "brandKit" message with two empty lists. The
    // controller is checked too, because the thumbnails use its members.
    if (kit && self) {
        if (kit->brandColors.is_object()) {
            for (auto it = kit->brandColors.begin(); it != kit->brandColors.end(); ++it) {
                // Entries that are not text or are blank are skipped one by one. {"Main": "
                // #112233 ", "Other": 5} gives one color, with hex "#112233" and name "Main".
                if (!it.value().is_string()) continue;
                const QString hex = json::toQt(it.value().get<std::string>()).trimmed();
                if (hex.isEmpty()) continue;
                Json color = Json::object();
                json::put(color, "hex", hex);
                color["name"] = it.key();
                colors.push_back(std::move(color));
            }
        }
        // id points into kit, which lives in this coroutine until the end. *role.id is thus the
        // optional and **role.id the document id inside it.
        struct Role {
            const std::optional<QString>* id;
            const char* name;
            const char* role;
        };
        const std::array<Role, 3> roles{{{&kit->logoFileId, "Logo", "logo"},
                                         {&kit->monogramFileId, "Monogram", "monogram"},
                                         {&kit->watermarkFileId, "Watermark", "watermark"}}};
        // All thumbnails are asked for at once, then joined in the list's order.
        std::vector<QCoro::Task<std::optional<QString>>> thumbnails;
        for (const Role& role : roles) {
            // Skipping before either list grows keeps images[i] and thumbnails[i] paired. With no
            // logo set, the monogram is entry 0 in both.
            if (!*role.id || (*role.id)->isEmpty()) continue;
            Json image = Json::object();
            json::put(image, "id", **role.id);
            image["name"] = role.name;
            image["role"] = role.role;
            images.push_back(std::move(image));
            thumbnails.push_back(brandImageThumbnail(**role.id));
        }
        for (std::size_t i = 0; i < thumbnails.size(); ++i) {
            const std::optional<QString> thumbnail = co_await std::move(thumbnails[i]);
            // An image whose thumbnail failed stays in the list, just without the thumbnailBase64
            // field.
            if (thumbnail) json::put(images[i], "thumbnailBase64", *thumbnail);
        }
    }
    Json answer{{"type", "brandKit"}};
    answer["colors"] = std::move(colors);
    answer["images"] = std::move(images);
    co_return answer;
}

// Never throws for a failed fetch: it logs and returns none, so one broken image does not spoil
// the whole brand kit answer. Only finished thumbnails enter the cache, and a failed one is tried
// again at the next request.
QCoro::Task<std::optional<QString>> ImageEditorController::brandImageThumbnail(QString documentId)
{
    if (const auto cached = m_brandThumbnails.constFind(documentId); cached != m_brandThumbnails.constEnd()) co_return *cached;
    QPointer<ImageEditorController> self(this);
    try {
        DocumentService documents(m_http);
        QCoro::Task<std::optional<Document>> reading = documents.getDocumentById(documentId);
        const std::optional<Document> document = co_await std::move(reading);
        if (!document || !document->documentUrl || document->documentUrl->isEmpty()) co_return std::nullopt;
        QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_http, *document->documentUrl, imageEditorQuietFetch());
        const QByteArray bytes = co_await std::move(fetching);
        // Decoding, resizing and encoding happen on a worker.
        QFuture<QByteArray> work = QtConcurrent::run([bytes] { return fmt::downscaleForBrandThumbnail(bytes); });
        const QByteArray png = co_await work;
        const QString encoded = QString::fromLatin1(png.toBase64());
        if (self) self->m_brandThumbnails.insert(documentId, encoded);
        co_return encoded;
    } catch (...) {
        qCDebug(lcUi).noquote() << "[image-editor] brand thumbnail failed for " + documentId + ": "
                + describeException(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<Json> ImageEditorController::answerBrandFonts()
{
    QPointer<ImageEditorController> self(this);
    QCoro::Task<std::optional<ImageEditorBrandKit>> reading = brandKit();
    const std::optional<ImageEditorBrandKit> kit = co_await std::move(reading);
    Json fonts = Json::array();
    if (kit) {
        // One after another.
        for (const QString& fileId : kit->fontFileIds) {
            // Checked in every round, as each fetch below is a wait during which the controller
            // can go. The null answer tells serve() to send nothing.
            if (!self) co_return Json();
            if (const auto cached = self->m_brandFonts.constFind(fileId); cached != self->m_brandFonts.constEnd()) {
                fonts.push_back(*cached);
                continue;
            }
            try {
                QCoro::Task<std::optional<Json>> fetching = self->fetchBrandFont(fileId, kit->bodyFont, kit->headingFont);
                const std::optional<Json> record = co_await std::move(fetching);
                // A file with no usable record, link, name or font format is left out without an
                // error, and the fonts after it are still read.
                if (!record) continue;
                if (self) self->m_brandFonts.insert(fileId, *record);
                fonts.push_back(*record);
            } catch (...) {
                // The try block sits inside the loop, so a failed download costs only that font.
                // It is not cached and will be fetched again next time.
                qCDebug(lcUi).noquote() << "[image-editor] brand font fetch failed for " + fileId + ": "
                        + describeException(std::current_exception());
            }
        }
    }
    Json answer{{"type", "brandFonts"}};
    answer["fonts"] = std::move(fonts);
    co_return answer;
}

QCoro::Task<std::optional<Json>> ImageEditorController::fetchBrandFont(QString fileId, std::optional<QString> bodyFont,
                                                                        std::optional<QString> headingFont)
{
    DocumentService documents(m_http);
    QCoro::Task<std::optional<Document>> reading = documents.getDocumentById(fileId);
    const std::optional<Document> document = co_await std::move(reading);
    if (!document || !document->documentUrl || document->documentUrl->isEmpty() || document->fileName.isEmpty()) co_return std::nullopt;
    // The format is judged by the file name alone and before the download, so a file that is not
    // recognised as a font costs no transfer.
    const std::optional<QString> format = fmt::fontFormatFromFileName(document->fileName);
    if (!format) co_return std::nullopt;
    QCoro::Task<QByteArray> fetching = ArtifactIO::fetchUrl(m_http, *document->documentUrl, imageEditorQuietFetch());
    const QByteArray bytes = co_await std::move(fetching);
    Json record = Json::object();
    json::put(record, "family", fmt::resolveFontFamily(document->fileName, bodyFont, headingFont));
    json::put(record, "weightLabel", fmt::fontWeightLabel(document->fileName));
    json::put(record, "base64", QString::fromLatin1(bytes.toBase64()));
    json::put(record, "format", *format);
    co_return record;
}

// --- Saving ---

QCoro::Task<ImageEditorController::ExportResult> ImageEditorController::requestExport()
{
    Clock* clock = &m_clock;
    // send() would drop the message without a page, and the save would then sit out the whole time
    // limit. Failing here reports it at once.
    if (!page()) throw ArtifactStateError(QStringLiteral("The editor isn't ready yet."));
    QPointer<ImageEditorController> self(this);
    auto pending = std::make_shared<PendingExport>();
    // A new wait replaces an older one, which ends unanswered.
    if (auto earlier = std::exchange(m_pendingExport, pending)) {
        // The error is set before settling, because the older waiter rethrows it on resuming. With
        // neither error nor result it would read an empty optional.
        earlier->error = std::make_exception_ptr(ArtifactStateError(QStringLiteral("Couldn't export the image. Try again.")));
        earlier->settle();
    }
    // Sent only after m_pendingExport holds the new wait, so that the page's answer finds it.
    send(Json{{"type", "requestExport"}});
    // The slot is a parameter and not a capture on purpose. A coroutine copies its parameters into
    // its own frame, while captures live in the lambda object, which may be gone by the time the
    // coroutine resumes.
    auto waiting = [](std::shared_ptr<PendingExport> slot) -> QCoro::Task<bool> {
        if (!slot->done.isDone()) co_await qCoro(&slot->done, &Completion::completed);
        co_return true;
    };
    QCoro::Task<bool> answered = waiting(pending);
    QCoro::Task<std::optional<bool>> limited = withTimeLimit(std::move(answered), *clock, m_exportWait);
    const std::optional<bool> inTime = co_await std::move(limited);
    // None means that m_exportWait ran out before the page answered. The member is cleared only if
    // it still holds this wait, since a newer request may have put its own there.
    if (!inTime) {
        if (self && self->m_pendingExport == pending) self->m_pendingExport.reset();
        // The wait on the page's answer ends too, rather than staying suspended for good when
        // the page never answers.
        if (!pending->done.isDone()) pending->settle();
        throw ArtifactStateError(QStringLiteral("Couldn't export the image. Try again."));
    }
    // Past the time limit check a settled wait has either an error or a result, so once the error
    // is ruled out the result can be taken.
    if (pending->error) std::rethrow_exception(pending->error);
    co_return std::move(*pending->result);
}

void ImageEditorController::handleExportResult(const Json& message)
{
    // Taking the wait out of the member lets the first answer count and no other. An answer that
    // comes after the time limit finds nothing here and is ignored.
    const std::shared_ptr<PendingExport> pending = std::exchange(m_pendingExport, nullptr);
    if (!pending || pending->done.isDone()) return;
    const std::optional<QString> image = imageEditorText(message, "imageBase64");
    if (!image || image->isEmpty()) {
        pending->error = std::make_exception_ptr(ArtifactStateError(QStringLiteral("The editor didn't return an image.")));
        pending->settle();
        return;
    }
    // Strict decoding turns any stray character into a failure instead of skipping it and storing
    // damaged bytes. Plain base64 is expected: text starting with "data:" fails at the colon. A
    // text that decodes to nothing is refused too.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(image->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        pending->error = std::make_exception_ptr(ArtifactStateError(QStringLiteral("Couldn't read the exported image.")));
        pending->settle();
        return;
    }
    ExportResult result{decoded.decoded, std::nullopt, std::nullopt};
    // The recipe and the summary are optional extras. A recipe that is not an object or a blank
    // summary is left out, and the export still succeeds.
    if (const Json* recipe = json::findExact(message, "recipe"); recipe && recipe->is_object()) result.recipe = *recipe;
    if (const std::optional<QString> summary = imageEditorText(message, "changeSummary"); summary && !summary->trimmed().isEmpty())
        result.changeSummary = summary->trimmed();
    pending->result = std::move(result);
    pending->settle();
}

// Returns whether a new version was stored. It is false when another save is already running, when
// the export or the upload failed, or when the controller went before the upload; saveThenLeave
// relies on this to decide whether to leave.
QCoro::Task<bool> ImageEditorController::runSave()
{
    if (m_saving) co_return false;
    setSaving(true);
    QPointer<ImageEditorController> self(this);
    // Copied before the first wait, so arguments replaced during the save do not mix into it. An
    // empty conversation id is passed as none.
    const std::optional<QString> conversationId = m_args.conversationId.isEmpty() ? std::nullopt : std::optional<QString>(m_args.conversationId);
    const QString fileName = m_args.fileName;
    bool stored = false;
    try {
        QCoro::Task<ExportResult> exporting = requestExport();
        ExportResult exported = co_await std::move(exporting);
        if (!self) co_return false;
        // The parent is the version stored last, not the one that was opened. Opened as "a" and
        // saved as "b", the next save names "b" as its parent.
        const QString parent = self->m_documentId;
        QCoro::Task<ImageDerivedVersionResult> storing = ArtifactIO::saveImageDerivedVersion(
            m_http,
            exported.bytes, conversationId, parent, fileName, exported.recipe, exported.changeSummary);
        const ImageDerivedVersionResult result = co_await std::move(storing);
        // Set directly after the upload, so the result stays true even if the controller is gone
        // or a later step throws.
        stored = true;
        if (!self) co_return true;
        self->m_recipe = exported.recipe;
        // Only now is the new version taken over and the page told "saved". On a failure m_dirty
        // and m_documentId keep their values, and the user can try again.
        self->adoptSavedVersion(result.boundArtifact);
        self->send(Json{{"type", "saved"}});
        self->m_dirty = false;
        Q_EMIT self->stateChanged();
        self->m_toasts.show(QStringLiteral("Saved"), {}, ToastVariant::success);
    } catch (...) {
        qCInfo(lcUi).noquote() << "[image-editor] save failed:" << describeException(std::current_exception());
        if (self) self->m_toasts.show(QStringLiteral("Could not save"), imageEditorSaveFailureText(std::current_exception()), ToastVariant::error);
    }
    // Both the success and the failure path come through here. If the flag stayed set, runSave and
    // done() would refuse every later call.
    if (self) self->setSaving(false);
    co_return stored;
}

// The old id is read before it is replaced, because the panel is given both the new version and
// the one it follows. Without a panel only the id moves on.
void ImageEditorController::adoptSavedVersion(const BoundArtifact& version)
{
    const QString previous = m_documentId;
    m_documentId = version.artifactId;
    if (m_panel) m_panel->applyImageDerivedVersion(version, m_args.conversationId, previous);
}

// --- Leaving ---

void ImageEditorController::done()
{
    // Ignored while a save is running, so a second press neither starts another export nor leaves
    // in the middle of it.
    if (m_saving) return;
    if (!m_dirty) {
        leave();
        return;
    }
    detach(saveThenLeave(), QStringLiteral("[image-editor] done"));
}

// Leaves at once when nothing is unsaved. Otherwise it only emits leaveAsked, and the decision
// comes back through answerLeave. The router's guard uses the same path.
void ImageEditorController::back()
{
    if (!m_dirty) {
        leave();
        return;
    }
    Q_EMIT leaveAsked(QString::fromLatin1(kLeaveMessage));
}

void ImageEditorController::answerLeave(const QVariant& choice)
{
    // An invalid or null choice means no decision, so the editor stays open, as it does for any
    // value other than Save and Discard.
    if (!choice.isValid() || choice.isNull()) return;
    switch (choice.toInt()) {
    case UnsavedChangesChoice::Save: detach(saveThenLeave(), QStringLiteral("[image-editor] save and leave")); break;
    case UnsavedChangesChoice::Discard: leave(); break;
    default: break;
    }
}

QCoro::Task<void> ImageEditorController::saveThenLeave()
{
    QPointer<ImageEditorController> self(this);
    QCoro::Task<bool> saving = runSave();
    const bool saved = co_await std::move(saving);
    // After a failed save the editor stays open with its changes, and runSave has already shown
    // the reason.
    if (self && saved) self->leave();
}

void ImageEditorController::leave()
{
    // A library request still waiting is finished first, so its coroutine does not stay suspended
    // behind a page that is being left.
    closeLibraryPicker();
    // Read into a local before left() is emitted, because a listener may react by deleting this
    // object. After the signal no member is read any more; this serves only as the guard's key.
    Router* router = m_router.data();
    Q_EMIT left();
    if (router) {
        // The guard goes before the pop. On a discard m_dirty is still true, and the guard would
        // answer the step back by asking again.
        router->clearLeaveGuard(this);
        router->pop();
    }
}
