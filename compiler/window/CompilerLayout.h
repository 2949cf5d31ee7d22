#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <array>
#include <string_view>
#include <vector>

#include "common/FleetTitles.h"
#include "compiler/FlightInfo.h"

namespace tevaris {

// Places in the design are in twips, 15 to a logical pixel.
constexpr int TwipsToPixels(int twips) { return twips / 15; }

struct TwipRect {
  int left, top, width, height;
  QRect Pixels() const {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
  }
};

enum class LabelLook {
  Plain,     // navy on the window
  Heading,   // navy on an orange box, across the top edge of its frame
  Altitude,  // the system's highlight colour
  Credit,    // white, small
};

struct LabelPlace {
  std::string_view name;
  std::string_view text;
  TwipRect rect;
  LabelLook look;
};

struct FieldPlace {
  Field field;
  TwipRect rect;
  bool rightAligned;
};

struct CheckPlace {
  Option option;
  TwipRect rect;
};

struct LinePlace {
  std::string_view name;
  int x1, y1, x2, y2;  // twips
};

// Where one compiler window has its controls, and the colours in which the windows differ.
struct CompilerLayout {
  TwipRect picture3, picture5, command7, command2, command5;
  TwipRect shape1, shape2;
  std::vector<LabelPlace> labels;
  std::vector<FieldPlace> fields;
  std::array<CheckPlace, OptionCount> checks;
  std::array<LinePlace, 4> lines;
  QColor outlineColour;  // Shape1 and Shape2
  QColor bracketColour;  // Line1 to Line4
  // Keyboard order by control name; only controls the window has.
  std::vector<std::string_view> tabOrder;
};

CompilerLayout LayoutFor(AircraftWindow window);

inline constexpr int ClientWidth = 11880 / 15;
inline constexpr int ClientHeight = 8490 / 15;

}  // namespace tevaris
