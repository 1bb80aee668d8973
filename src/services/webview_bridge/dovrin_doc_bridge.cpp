#include "services/webview_bridge/dovrin_doc_bridge.h"

namespace DovrinDocBridge {

QString readDocForSaveExpression()
{
    return QStringLiteral(
        "(function(){try{if(!window.dovrin||window.dovrin.doc===undefined||window.dovrin.doc===null)return null;"
        "var s=JSON.stringify(window.dovrin.doc);window.__otDeckPendingBaseline=s;return s;}catch(e){return null;}})()");
}

QString checkDirtyExpression()
{
    // JSON.stringify of a large document gives a string of many joined pieces, which the engine
    // copies into one piece the first time it compares it. Reading a character of the baseline
    // as it is stored makes that copy there, once, instead of in the next check beside the copy
    // of the fresh text (which every comparison pays): the check right after the first one is
    // then no dearer than the others. The value compared is the same.
    return QStringLiteral(
        "(function(){try{if(!window.dovrin||window.dovrin.doc===undefined||window.dovrin.doc===null)return -1;"
        "var s=JSON.stringify(window.dovrin.doc);"
        "if(typeof window.__otDeckBaseline!=='string'){if(typeof s==='string')s.charCodeAt(0);window.__otDeckBaseline=s;return 0;}"
        "return s===window.__otDeckBaseline?0:1;}catch(e){return -1;}})()");
}

QString commitSavedBaselineExpression()
{
    return QStringLiteral(
        "(function(){if(typeof window.__otDeckPendingBaseline==='string')"
        "window.__otDeckBaseline=window.__otDeckPendingBaseline;})()");
}

std::optional<QString> docAnswer(const QVariant& result)
{
    if (!result.isValid() || result.isNull()) return std::nullopt;
    const QString text = result.toString();
    if (text.isEmpty() || text == QLatin1String("null")) return std::nullopt;
    return text;
}

std::optional<bool> dirtyAnswer(const QVariant& result)
{
    switch (result.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: break;
    default: return std::nullopt;
    }
    const double value = result.toDouble();
    if (value == 1) return true;
    if (value == 0) return false;
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> readDocForSave(WebViewController* page)
{
    auto evaluation = web_view::evaluate(page, readDocForSaveExpression());
    const QVariant result = co_await evaluation;
    co_return docAnswer(result);
}

QCoro::Task<std::optional<bool>> checkDirty(WebViewController* page)
{
    auto evaluation = web_view::evaluate(page, checkDirtyExpression());
    const QVariant result = co_await evaluation;
    co_return dirtyAnswer(result);
}

QCoro::Task<void> commitSavedBaseline(WebViewController* page)
{
    auto evaluation = web_view::evaluate(page, commitSavedBaselineExpression());
    co_await evaluation;
}

} // namespace DovrinDocBridge
