#include "features/side_panel/bridges/dovrin_doc_bridge.h"

namespace DovrinDocBridge {

namespace {
// A baseline is the document's JSON text, or, when the document is plain JSON data, a copy of
// that data ({data: copy}) whose JSON text is the document's. Comparing the document with such
// a copy walks its values without writing any text: on a deck of some megabytes that is a
// fraction of one JSON.stringify, and it keeps the check (a tick of the page every 2 s) short.
//
// The walk only ever answers "unchanged" when JSON.stringify would write the same text:
// - it reads the document as JSON.stringify reads it: Object.keys for an object's names (own
//   enumerable string keys, in the same order), the array's length and each index;
// - it accepts strings, booleans, null, numbers (a number that is not finite writes null, as
//   null does; 0 and -0 both write 0), undefined where JSON.stringify drops the member or writes
//   null in an array, arrays, and objects whose prototype is Object.prototype or null; an object
//   with a toJSON function, any other object (a Date, a class instance), a function, a symbol
//   or a bigint throws, and the texts are compared instead;
// - the copy keeps a member's name and value in the same order, strings by reference (so equal
//   texts compare in one step), so two equal walks mean two equal texts, and a difference found
//   means two different texts, as a JSON text has one reading. A member is told apart by its
//   name only once its value is known to be written (writes), as a toJSON may drop it.
// A document that differs must still be one JSON.stringify can write (no cycle, no bigint), or
// the check gives no answer, as before: fit walks it for that and throws where it cannot tell,
// and JSON.stringify then decides.
//
// cp(v): the copy of v; eq(v, c): v writes the text that copy c stands for; tx(c): that text;
// fit(v, above): v, inside the objects above, is plain data without a cycle.
const char kWalk[] =
    "var kOdd={};"
    "function isRecord(v){if(typeof v.toJSON==='function')throw kOdd;if(Array.isArray(v))return false;"
    "var p=Object.getPrototypeOf(v);if(p!==Object.prototype&&p!==null)throw kOdd;return true;}"
    "function writes(x){var t=typeof x;if(t==='object'){if(x!==null)isRecord(x);}else if(t!=='number'&&t!=='boolean')throw kOdd;}"
    "function cp(v){var t=typeof v;"
    "if(t!=='object'){if(t==='string'||t==='boolean')return v;if(t==='number')return isFinite(v)?v:null;throw kOdd;}"
    "if(v===null)return null;var i,n,x,c;"
    "if(!isRecord(v)){n=v.length;c=new Array(n);for(i=0;i<n;i++){x=v[i];c[i]=typeof x==='string'?x:x===undefined?null:cp(x);}return c;}"
    // The names Object.keys gave serve as the copy's until a member is left out.
    "var ks=Object.keys(v),k=ks,w=[];n=ks.length;"
    "for(i=0;i<n;i++){x=v[ks[i]];if(x===undefined){if(k===ks)k=ks.slice(0,i);}"
    "else{if(k!==ks)k.push(ks[i]);w.push(typeof x==='string'?x:cp(x));}}"
    "return {k:k,v:w};}"
    "function eq(v,c){var t=typeof v;"
    "if(t!=='object'){if(t==='string'||t==='boolean')return v===c;if(t==='number')return isFinite(v)?v===c:c===null;throw kOdd;}"
    "if(v===null)return c===null;var i,n,x,j=0;"
    "if(!isRecord(v)){if(!Array.isArray(c)||v.length!==c.length)return false;n=v.length;"
    "for(i=0;i<n;i++){x=v[i];if(typeof x==='string'?x!==c[i]:x===undefined?c[i]!==null:!eq(x,c[i]))return false;}return true;}"
    "if(c===null||typeof c!=='object'||Array.isArray(c))return false;"
    "var ks=Object.keys(v),ck=c.k,cv=c.v;n=ks.length;"
    "for(i=0;i<n;i++){x=v[ks[i]];if(x===undefined)continue;if(typeof x!=='string')writes(x);"
    "if(ks[i]!==ck[j]||(typeof x==='string'?x!==cv[j]:!eq(x,cv[j])))return false;j++;}"
    "return j===ck.length;}"
    // Rebuilt without prototypes, so a toJSON the page has added since cannot rewrite the baseline.
    "function un(c){var i,o;if(c===null||typeof c!=='object')return c;if(Array.isArray(c))return Object.setPrototypeOf(c.map(un),null);"
    "o=Object.create(null);for(i=0;i<c.k.length;i++)o[c.k[i]]=un(c.v[i]);return o;}"
    "function tx(c){return JSON.stringify(un(c));}"
    "function fit(v,above){var t=typeof v,i,n,ks;if(t!=='object'){if(t==='bigint'||t==='function')throw kOdd;return;}"
    "if(v===null)return;if(above.indexOf(v)>=0)throw kOdd;above.push(v);"
    "if(isRecord(v)){ks=Object.keys(v);n=ks.length;for(i=0;i<n;i++)fit(v[ks[i]],above);}else{n=v.length;for(i=0;i<n;i++)fit(v[i],above);}"
    "above.pop();}";

// An immediately invoked expression that answers `none` when the page has no document or throws,
// and otherwise runs `body` with the walk's functions at hand.
QString docExpression(QLatin1String none, QLatin1String body)
{
    return QLatin1String("(function(){try{if(!window.dovrin||window.dovrin.doc===undefined||window.dovrin.doc===null)return ") + none
        + QLatin1Char(';') + QLatin1String(kWalk) + body + QLatin1String("}catch(e){return ") + none + QLatin1String(";}})()");
}
} // namespace

QString readDocForSaveExpression()
{
    // The copy is taken in the same page task as the text it stands for.
    return docExpression(QLatin1String("null"), QLatin1String("var d=window.dovrin.doc,s=JSON.stringify(d),p=s;"
                                                              "try{p={data:cp(d)};}catch(e){}"
                                                              "window.__otDeckPendingBaseline=p;return s;"));
}

QString checkDirtyExpression()
{
    // The first check stores a copy of the data, or, for a document that is not plain JSON data,
    // its text. JSON.stringify of a large document gives a string of many joined pieces, which the
    // engine copies into one piece the first time it compares it; reading a character of a text
    // baseline as it is stored makes that copy there, once, instead of in the next check beside
    // the copy of the fresh text. A copy that meets a value the walk does not read (the page put
    // a Date in) gives way to the text it stands for.
    return docExpression(QLatin1String("-1"),
                         QLatin1String("var d=window.dovrin.doc,b=window.__otDeckBaseline,s,same;"
                                       "if(typeof b==='object'&&b!==null){try{same=eq(d,b.data);}catch(e){}"
                                       "if(same===true)return 0;if(same===false){try{fit(d,[]);}catch(e){JSON.stringify(d);}return 1;}"
                                       "b=window.__otDeckBaseline=tx(b.data);}"
                                       "else if(typeof b!=='string'){try{window.__otDeckBaseline={data:cp(d)};return 0;}catch(e){}"
                                       "s=JSON.stringify(d);if(typeof s==='string')s.charCodeAt(0);window.__otDeckBaseline=s;return 0;}"
                                       "s=JSON.stringify(d);return s===b?0:1;"));
}

QString commitSavedBaselineExpression()
{
    return QStringLiteral(
        "(function(){var p=window.__otDeckPendingBaseline;if(typeof p==='string'||(typeof p==='object'&&p!==null))"
        "window.__otDeckBaseline=p;})()");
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
