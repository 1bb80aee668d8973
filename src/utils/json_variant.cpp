/*
 * Turns a QVariant tree into JSON by recursion: maps and hashes become objects, lists become
 * arrays, and scalars are chosen by their meta type. Types without a case of their own are tried
 * as text last, and null is the final resort.
 */
#include "utils/json_variant.h"

#include "utils/json.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace json {

Json fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return Json(nullptr);
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        // The result keeps insertion order, and QVariantMap iterates by sorted key, so this
        // object's keys come out sorted.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) object[json::toStd(it.key())] = fromVariant(it.value());
        return object;
    }
    case QMetaType::QVariantHash: {
        Json object = Json::object();
        const QVariantHash map = value.toHash();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) object[json::toStd(it.key())] = fromVariant(it.value());
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json list = Json::array();
        for (const QVariant& entry : value.toList()) list.push_back(fromVariant(entry));
        return list;
    }
    case QMetaType::Bool: return Json(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Json(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // 3.0 becomes the integer 3, while 2.5 stays a double. The 9.0e15 limit lies just under
        // 2^53, where doubles still hold each whole number exactly.
        const double number = value.toDouble();
        // The channel hands every JavaScript number over as a double.
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 9.0e15) return Json(static_cast<qint64>(number));
        return Json(number);
    }
    case QMetaType::QString: return Json(json::toStd(value.toString()));
    default: break;
    }
    if (value.canConvert<QString>()) return Json(json::toStd(value.toString()));
    return Json(nullptr);
}

} // namespace json
