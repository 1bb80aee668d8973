#pragma once

// The fixed sets a rich tile's QML compares: kinds of leading element, visual, detail block, next
// block and section, and the state of a play button.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace RichTile {
Q_NAMESPACE
QML_ELEMENT
enum Leading { Dot, Audio, SourceIcon, DateChip, FileBadge };
Q_ENUM_NS(Leading)
enum Visual { NoVisual, MiniChart, TrendChart, Stream, StatGrid };
Q_ENUM_NS(Visual)
enum Block { TextBlock, MeterBlock, RowsBlock };
Q_ENUM_NS(Block)
enum Next { NoNext, ActionQueue, Suggestions };
Q_ENUM_NS(Next)
enum Section { DataSection, AnalysisSection, NextSection };
Q_ENUM_NS(Section)
enum AudioButton { Play, Pause, Loading };
Q_ENUM_NS(AudioButton)
enum TrailingIcon { NoTrailingIcon, SvgIcon, GlyphIcon };
Q_ENUM_NS(TrailingIcon)
} // namespace RichTile
