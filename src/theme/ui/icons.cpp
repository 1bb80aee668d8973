/*
 * Turns an icon name into the text that draws it in the icon font. One hash, filled on first use
 * and not changed afterwards, answers every lookup: codePoint reads it and gives 0 for a miss, and
 * glyph builds on codePoint and turns that 0 into an empty string. The lookup methods are static
 * and keep nothing in the object, so C++ callers need no instance and every instance gives the
 * same answers. To add an icon, add a row to the table; no other code here has to change.
 */
#include "theme/ui/icons.h"

#include <QHash>
#include <QJSEngine>

namespace {
// Kit name -> Lucide code point (lucide-static, font/info.json).
const QHash<QString, char32_t>& table()
{
    // Built on the first call and kept for the rest of the program. A few names are listed in two
    // groups: image, play, video, file and skipForward. QHash holds one value per key and a later
    // row replaces an earlier one, so both rows must carry the same code. If only the first image
    // row were changed from 0xe0f9, lookups would still return 0xe0f9. The reverse is fine:
    // workflow and automation are separate names that share 0xe42a.
    static const QHash<QString, char32_t> glyphs{
        {QStringLiteral("check"), 0xe070},          // check
        {QStringLiteral("close"), 0xe1b2},          // x
        {QStringLiteral("info"), 0xe0fe},           // info
        {QStringLiteral("warning"), 0xe193},        // triangle-alert
        {QStringLiteral("circleCheck"), 0xe226},    // circle-check
        {QStringLiteral("circleAlert"), 0xe07b},    // circle-alert
        {QStringLiteral("help"), 0xe082},           // circle-help
        {QStringLiteral("chevronDown"), 0xe071},
        {QStringLiteral("chevronLeft"), 0xe072},
        {QStringLiteral("chevronRight"), 0xe073},
        {QStringLiteral("chevronUp"), 0xe074},
        {QStringLiteral("more"), 0xe0ba},           // ellipsis
        {QStringLiteral("moreVertical"), 0xe0bb},   // ellipsis-vertical
        {QStringLiteral("trash"), 0xe18e},          // trash-2
        {QStringLiteral("refresh"), 0xe149},        // refresh-cw
        {QStringLiteral("rotateCcw"), 0xe14c},      // rotate-ccw
        {QStringLiteral("grip"), 0xe0ee},           // grip-vertical
        {QStringLiteral("eyeOff"), 0xe0bf},         // eye-off
        {QStringLiteral("layoutGrid"), 0xe105},     // layout-grid
        {QStringLiteral("list"), 0xe10c},           // list
        {QStringLiteral("flask"), 0xe0da},          // flask-conical
        {QStringLiteral("target"), 0xe184},         // target
        {QStringLiteral("sliders"), 0xe29a},        // sliders-horizontal
        {QStringLiteral("inbox"), 0xe0fa},
        {QStringLiteral("minus"), 0xe120},
        {QStringLiteral("square"), 0xe16b},
        {QStringLiteral("image"), 0xe0f9},          // image
        {QStringLiteral("video"), 0xe1a5},          // video
        {QStringLiteral("play"), 0xe140},           // play
        {QStringLiteral("clock"), 0xe08b},          // clock
        {QStringLiteral("circleX"), 0xe088},        // circle-x
        {QStringLiteral("circle"), 0xe07a},         // circle
        {QStringLiteral("squareCheck"), 0xe16e},    // square-check-big
        {QStringLiteral("globe"), 0xe0eb},          // globe
        {QStringLiteral("download"), 0xe0b6},       // download
        {QStringLiteral("file"), 0xe0c4},           // file
        {QStringLiteral("copy"), 0xe0a2},
        {QStringLiteral("pencil"), 0xe1f9},
        {QStringLiteral("skipForward"), 0xe164},    // skip-forward
        {QStringLiteral("mapPin"), 0xe115},         // map-pin
        {QStringLiteral("link"), 0xe108},           // link
        {QStringLiteral("building2"), 0xe290},      // building-2
        // Rows, fields and skeletons of the list and form views.
        {QStringLiteral("calendar"), 0xe067},
        {QStringLiteral("image"), 0xe0f9},
        {QStringLiteral("play"), 0xe140},
        {QStringLiteral("sheet"), 0xe15b},
        {QStringLiteral("fileSpreadsheet"), 0xe327},
        {QStringLiteral("clipboardCheck"), 0xe219},
        {QStringLiteral("twitter"), 0xe197},
        {QStringLiteral("newspaper"), 0xe34c},
        {QStringLiteral("rocket"), 0xe286},
        {QStringLiteral("youtube"), 0xe1b3},
        {QStringLiteral("facebook"), 0xe0c0},
        {QStringLiteral("instagram"), 0xe0ff},
        {QStringLiteral("linkedin"), 0xe10b},
        {QStringLiteral("lightbulb"), 0xe1c2},
        {QStringLiteral("messageCircle"), 0xe11a},
        {QStringLiteral("alarmClock"), 0xe03a},
        {QStringLiteral("chartColumn"), 0xe2a3},
        {QStringLiteral("flame"), 0xe0d7},
        {QStringLiteral("circleDot"), 0xe349},
        {QStringLiteral("search"), 0xe155},
        {QStringLiteral("plus"), 0xe141},
        {QStringLiteral("bell"), 0xe05d},
        {QStringLiteral("settings"), 0xe158},
        {QStringLiteral("user"), 0xe19f},
        {QStringLiteral("star"), 0xe17a},
        {QStringLiteral("sparkles"), 0xe417},
        {QStringLiteral("folder"), 0xe0dc},
        {QStringLiteral("fileText"), 0xe0d0},
        // The artifact panel's header.
        {QStringLiteral("history"), 0xe1f5},        // history
        {QStringLiteral("save"), 0xe151},           // save
        {QStringLiteral("keyboardOff"), 0xe5e3},    // keyboard-off
        {QStringLiteral("eye"), 0xe0be},            // eye
        {QStringLiteral("bookOpen"), 0xe063},       // book-open
        {QStringLiteral("lock"), 0xe10f},
        {QStringLiteral("mail"), 0xe113},
        {QStringLiteral("send"), 0xe156},
        {QStringLiteral("phone"), 0xe137},
        {QStringLiteral("messageSquare"), 0xe11b},
        {QStringLiteral("arrowLeft"), 0xe04c},
        {QStringLiteral("keyRound"), 0xe4a8},
        {QStringLiteral("sun"), 0xe17c},
        {QStringLiteral("moon"), 0xe122},
        {QStringLiteral("monitor"), 0xe121},
        {QStringLiteral("terminal"), 0xe185},
        {QStringLiteral("logOut"), 0xe112},
        {QStringLiteral("arrowRight"), 0xe04d},
        {QStringLiteral("panelLeft"), 0xe12e},
        {QStringLiteral("panelRightOpen"), 0xe439},
        {QStringLiteral("panelRightClose"), 0xe437},
        {QStringLiteral("fileSearch"), 0xe0cf},
        {QStringLiteral("workflow"), 0xe42a},
        {QStringLiteral("automation"), 0xe42a},
        // composer and dictation
        {QStringLiteral("mic"), 0xe11c},
        {QStringLiteral("micOff"), 0xe11d},
        {QStringLiteral("paperclip"), 0xe131},
        {QStringLiteral("circleStop"), 0xe087},
        {QStringLiteral("upload"), 0xe19e},
        {QStringLiteral("library"), 0xe106},
        {QStringLiteral("camera"), 0xe068},
        {QStringLiteral("images"), 0xe5c9},
        {QStringLiteral("video"), 0xe1a5},
        {QStringLiteral("music"), 0xe126},
        {QStringLiteral("file"), 0xe0c4},
        {QStringLiteral("pause"), 0xe132},          // pause
        {QStringLiteral("externalLink"), 0xe0bd},   // external-link
        {QStringLiteral("arrowUpRight"), 0xe051},   // arrow-up-right
        {QStringLiteral("share"), 0xe15a},          // share-2
        {QStringLiteral("imageOff"), 0xe1c0},       // image-off
        {QStringLiteral("videoOff"), 0xe1a6},       // video-off
        // The video editor's tools.
        {QStringLiteral("crop"), 0xe0af},
        {QStringLiteral("rotateCw"), 0xe14d},       // rotate-cw
        {QStringLiteral("flipHorizontal"), 0xe362}, // flip-horizontal-2
        {QStringLiteral("flipVertical"), 0xe364},   // flip-vertical-2
        {QStringLiteral("gauge"), 0xe1bf},
        {QStringLiteral("scaling"), 0xe2ec},
        {QStringLiteral("volume"), 0xe1ab},         // volume-2
        // The persona roles and the vertical onboarding's choices.
        {QStringLiteral("briefcase"), 0xe066},
        {QStringLiteral("vote"), 0xe3b1},
        {QStringLiteral("store"), 0xe3e8},
        {QStringLiteral("utensils"), 0xe2f6},
        {QStringLiteral("megaphone"), 0xe235},
        {QStringLiteral("landmark"), 0xe23a},
        {QStringLiteral("egg"), 0xe25d},
        {QStringLiteral("building"), 0xe1cc},
        {QStringLiteral("trendingUp"), 0xe191},
        {QStringLiteral("graduationCap"), 0xe234},
        {QStringLiteral("feather"), 0xe0c2},
        {QStringLiteral("drama"), 0xe526},
        {QStringLiteral("clapperboard"), 0xe29b},
        {QStringLiteral("flag"), 0xe0d6},
        {QStringLiteral("heartHandshake"), 0xe2d7},
        {QStringLiteral("users"), 0xe1a4},
        {QStringLiteral("compass"), 0xe09f},
        {QStringLiteral("handshake"), 0xe5c5},
        {QStringLiteral("bird"), 0xe3c9},
        {QStringLiteral("drumstick"), 0xe25b},
        {QStringLiteral("factory"), 0xe29f},
        {QStringLiteral("palette"), 0xe1dd},
        {QStringLiteral("wallet"), 0xe204},
        // The task choosers' rows.
        {QStringLiteral("circlePlay"), 0xe085},     // circle-play
        {QStringLiteral("ban"), 0xe055},            // ban
        {QStringLiteral("userMinus"), 0xe1a1},      // user-minus
        // The step-list onboarding and its summary.
        {QStringLiteral("skipForward"), 0xe164},    // skip-forward
        {QStringLiteral("qrCode"), 0xe1df},         // qr-code
        {QStringLiteral("partyPopper"), 0xe347},    // party-popper
        // The connector catalogue's tiles.
        {QStringLiteral("userCog"), 0xe346},        // user-cog
        {QStringLiteral("headphones"), 0xe0f4},
        {QStringLiteral("kanban"), 0xe4e1},
        {QStringLiteral("package"), 0xe12d},
        {QStringLiteral("mailPlus"), 0xe368},       // mail-plus
        {QStringLiteral("cloud"), 0xe08c},
        {QStringLiteral("contactRound"), 0xe468},   // contact-round
        {QStringLiteral("smartphone"), 0xe167},
        {QStringLiteral("userRound"), 0xe46d},      // user-round
        {QStringLiteral("mailCheck"), 0xe365},      // mail-check
        {QStringLiteral("phoneCall"), 0xe138},      // phone-call
        {QStringLiteral("audioLines"), 0xe55f},     // audio-lines
        {QStringLiteral("cpu"), 0xe0ad},
        {QStringLiteral("bot"), 0xe1bb},
    };
    // Handing out a reference is sound because the hash is static and outlives the call. It is
    // const, so callers can only read it, and a lookup does not copy the table.
    return glyphs;
}
} // namespace

// Gives every caller the same object, whichever engine is passed; both arguments are unused, which
// is why they have no names.
Icons* Icons::create(QQmlEngine*, QJSEngine*)
{
    // The initialiser runs only on the first call, and later calls reuse the pointer. The object
    // has no parent and is not deleted here, so it lasts until the process ends.
    static Icons* icons = new Icons;
    // An engine may delete an object that it owns. This object is shared through a static pointer,
    // so if one engine destroyed it, the next call would return a dangling pointer. Marking it as
    // owned by C++ prevents that. The mark is set again on each call, which changes nothing after
    // the first.
    QJSEngine::setObjectOwnership(icons, QJSEngine::CppOwnership);
    return icons;
}

// The match is exact and case-sensitive, and it uses the kit's name rather than the font's: close
// gives 0xe1b2, while x gives 0. Likewise chevronDown is found but chevron-down is not. Using 0
// for a miss is unambiguous because no row holds that value. The value() call does not insert the
// missing name, so unknown names leave the table as it was.
char32_t Icons::codePoint(const QString& name) { return table().value(name, 0); }

QString Icons::glyph(const QString& name)
{
    // Kept in a local variable because fromUcs4 below needs an address to read from.
    const char32_t cp = codePoint(name);
    // The length of 1 is required: cp is a single value with no terminator after it, and the
    // default length would make fromUcs4 read on until it met a zero. The test for 0 matters too,
    // since converting it would give a string holding one null character, which is not empty, and
    // a caller checking isEmpty() would take it for a glyph. For check, cp is 0xe070 and the
    // result is one UTF-16 unit. The table's codes all lie below 0x10000; a larger one would take
    // two units.
    return cp ? QString::fromUcs4(&cp, 1) : QString();
}

// A name that is listed twice in the table appears once here, because the keys of a hash are
// unique. The order is arbitrary and may differ between runs, so sort the list before showing it
// or comparing it with another.
QStringList Icons::names() { return table().keys(); }
