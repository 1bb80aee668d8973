#pragma once

// The image editor's own calls to the main API: the font catalogue, one font face and the
// canvas assist. Each goes without the global error toast (the editor reports failures itself)
// and passes what the server sent on unchanged; request failures pass through as they are.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

struct ImageEditorFontFace {
    QString base64;
    QString format;
};

class DioClient;

// Each call goes through the HTTP client given.
class ImageEditorApi {
public:
    static constexpr std::chrono::seconds kCanvasAssistWait{300};

    // GET "/fonts/catalog": "families" inside "data", else at the top, else an empty list.
    static QCoro::Task<Json> fontCatalog(DioClient& http);
    // GET "/fonts/font?family=&weight=": "base64" (non-empty text) and "format" inside "data";
    // without them the state error "The font server response was missing font data.".
    static QCoro::Task<ImageEditorFontFace> font(DioClient& http, QString family, QString weight);
    // POST "/media/canvas-assist" with "ask", "mode" and, when not empty, "imageBase64" and
    // "recipeSummary"; up to 300 s for the answer. "options" inside "data" when a list, else [].
    static QCoro::Task<Json> canvasAssist(DioClient& http, QString ask, QString mode, std::optional<QString> imageBase64,
                                          std::optional<QString> recipeSummary);
};
