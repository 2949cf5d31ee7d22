/*
 * Produces the control places and colours of one compiler window as a value the caller owns. A
 * single base layout in twips holds the fullest set of controls, and LayoutFor then changes the
 * few entries in which an aircraft differs. Those changes look entries up by name or field in the
 * lists that the base filled, so the base must be complete before they run. A control that is
 * taken out has to leave its own list and the keyboard order together.
 */
#include "compiler/window/CompilerLayout.h"

#include <algorithm>

#include "compiler/window/WindowLook.h"

namespace tevaris {

namespace {

CompilerLayout BaseLayout() {
  CompilerLayout l;
  // picture3 starts left of the window's edge: -465 twips are -31 pixels and 2295 are 153, so 122
  // pixels of its width lie inside.
  l.picture3 = {-465, 0, 2295, 405};
  l.picture5 = {0, 435, 2025, 4350};
  l.command7 = {0, 4770, 2010, 405};
  l.command2 = {0, 5160, 2010, 405};
  l.command5 = {-15, 5565, 2010, 405};
  l.shape1 = {2475, 450, 9015, 2880};
  l.shape2 = {2460, 3525, 9015, 4185};
  l.labels = {
      {"Label1", "AI/ATC Adventure Compiler", {2535, 15, 4830, 270}, LabelLook::Plain},
      {"Label16", "    Flight Information", {3930, 315, 2130, 285}, LabelLook::Heading},
      {"Label17", "    Custom Parameters", {3930, 3390, 2370, 285}, LabelLook::Heading},
      {"Label2", " Current Flight Plan ", {2610, 825, 2160, 270}, LabelLook::Plain},
      {"Label3", "         Route Type", {2790, 1350, 1845, 270}, LabelLook::Plain},
      {"Label5", "Departure Position", {2700, 1815, 1845, 270}, LabelLook::Plain},
      {"Label6", "Departure Airport", {2700, 2325, 1905, 270}, LabelLook::Plain},
      {"Label7", "      Arrival Airport", {2700, 2820, 1845, 270}, LabelLook::Plain},
      {"Label22", "Altitude", {9645, 2565, 945, 300}, LabelLook::Altitude},
      {"Label8", "                 Aircraft", {2700, 3855, 1845, 270}, LabelLook::Plain},
      {"Label12", "         Left Fuel Tank (%)", {2625, 4590, 2430, 270}, LabelLook::Plain},
      {"Label24", "     Center Fuel Tank (%)", {2625, 4965, 2370, 270}, LabelLook::Plain},
      {"Label13", "           Right Fuel Tank (%)", {2400, 5295, 2655, 270}, LabelLook::Plain},
      {"Label14", "Total Fuel On Board (Gallons)", {6150, 5415, 2865, 270}, LabelLook::Plain},
      {"Label4", "      Cruising Altitude", {7020, 5790, 2025, 270}, LabelLook::Plain},
      {"Label9", "      V1", {4065, 6165, 615, 270}, LabelLook::Plain},
      {"Label10", "    Vr", {4200, 6645, 615, 270}, LabelLook::Plain},
      {"Label11", "    V2", {4185, 7125, 615, 270}, LabelLook::Plain},
      {"Label20", "           Speed Calls", {7665, 6210, 2025, 270}, LabelLook::Plain},
      {"Label19", "             Check List", {7665, 6585, 2025, 270}, LabelLook::Plain},
      {"Label18", "      Rate the Flight", {7650, 6930, 2025, 270}, LabelLook::Plain},
      {"Label21", "             Engine Off", {7665, 7305, 2025, 270}, LabelLook::Plain},
      // Its text is the window's own choice; white on the white window, as designed.
      {"Label15", "Tevaris Adventure Compiler", {5580, 7950, 6075, 270}, LabelLook::Credit},
  };
  l.fields = {
      {Field::Text1, {4935, 810, 5910, 255}, false},
      {Field::Text3, {4935, 1350, 825, 255}, false},
      {Field::Text5, {4950, 1815, 2745, 255}, false},
      {Field::Text6, {4965, 2325, 3675, 255}, false},
      {Field::Text2, {8760, 2325, 720, 255}, true},
      {Field::Text12, {10575, 2325, 720, 255}, true},
      {Field::Text7, {4965, 2820, 3675, 255}, false},
      {Field::Text10, {8760, 2790, 720, 255}, true},
      {Field::Text11, {10575, 2790, 720, 255}, true},
      {Field::Combo1, {4965, 3795, 4770, 360}, false},
      {Field::Text8, {5055, 4560, 420, 255}, true},
      {Field::Text14, {5055, 4950, 420, 255}, true},
      {Field::Text9, {5055, 5310, 420, 255}, true},
      {Field::FuelOnBoard, {9045, 5415, 720, 240}, true},
      {Field::Text4, {9030, 5790, 720, 255}, true},
      {Field::V1, {5055, 6090, 420, 255}, true},
      {Field::Vr, {5055, 6600, 420, 255}, true},
      {Field::V2, {5055, 7080, 420, 255}, true},
  };
  l.checks = {{
      {Option::Check3, {9525, 6240, 225, 225}},
      {Option::Check2, {9525, 6615, 225, 225}},
      {Option::Check1, {9510, 6975, 225, 225}},
      {Option::Check4, {9525, 7320, 225, 225}},
  }};
  // Two brackets tie the Altitude label to the boxes at its right. Line1 runs left from pixel 704,
  // just before Text12 at 705, and Line3 drops from its end at 2445 to the label's top at 2565.
  // Line2 and Line4 do the same upwards from Text11. Moving the label or those boxes means moving
  // these lines too.
  l.lines = {{
      {"Line1", 10560, 2445, 9975, 2445},
      {"Line2", 10575, 2910, 9990, 2910},
      {"Line3", 9975, 2445, 9975, 2565},
      {"Line4", 9990, 2910, 9990, 2790},
  }};
  l.outlineColour = OutlineOrange;
  l.bracketColour = OutlineOrange;
  l.tabOrder = {"Text1",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",       "V1",
                "Vr",     "V2",     "Text8",  "Text9",  "FuelOnBoard", "Combo1", "Check1",
                "Check2", "Check3", "Check4", "Text2",  "Text10", "Text11",      "Text12",
                "Text14", "Command5", "Command2", "Command7"};
  return l;
}

// The name must be in the list, since the search result is dereferenced without a test for the
// end. The reference holds until labels grows or shrinks.
LabelPlace& LabelNamed(CompilerLayout& l, std::string_view name) {
  return *std::find_if(l.labels.begin(), l.labels.end(),
                       [&](const LabelPlace& p) { return p.name == name; });
}

FieldPlace& FieldAt(CompilerLayout& l, Field field) {
  return *std::find_if(l.fields.begin(), l.fields.end(),
                       [&](const FieldPlace& p) { return p.field == field; });
}

// The CRJ 100 and the RJ-85 share their colours and the places of the left column.
void RegionalJetLook(CompilerLayout& l) {
  l.outlineColour = Navy;
  l.bracketColour = FieldOrange;
  l.picture3 = {-465, 15, 2295, 405};
  l.picture5 = {0, 450, 2025, 4350};
  l.command7 = {15, 4815, 2010, 405};
  l.command2 = {30, 5220, 2010, 405};
  l.command5 = {30, 5625, 2010, 405};
}

// One total-fuel percentage in place of the three tank boxes.
void SixTankPanel(CompilerLayout& l) {
  // The erasures come before any reference is taken because they shift later elements: Label24
  // stands between the two erased labels and moves one place forward.
  std::erase_if(l.labels, [](const LabelPlace& p) { return p.name == "Label12" || p.name == "Label13"; });
  std::erase_if(l.fields, [](const FieldPlace& p) { return p.field == Field::Text8 || p.field == Field::Text9; });
  std::erase_if(l.tabOrder, [](std::string_view n) { return n == "Text8" || n == "Text9"; });
  // Label24 and Text14, the centre tank in the base layout, stay and serve as the total
  // percentage.
  LabelPlace& total = LabelNamed(l, "Label24");
  total.text = "   Total Fuel (%)";
  total.rect = {3345, 4965, 1590, 270};
  FieldAt(l, Field::FuelOnBoard).rect = {8775, 5415, 990, 240};
  TwipRect& fuelLabel = LabelNamed(l, "Label14").rect;
  // Only the left edge moves. The width stays 2865, so the label ends at 5910 + 2865 = 8775, where
  // the widened fuel box begins; that box still ends at 9765, as 9045 + 720 did.
  fuelLabel.left = 5910;
}

}  // namespace

// A window without changes of its own gets the base layout as it is.
CompilerLayout LayoutFor(AircraftWindow window) {
  CompilerLayout l = BaseLayout();
  switch (window) {
    case AircraftWindow::B737:
    case AircraftWindow::A300:
      break;
    case AircraftWindow::A320:
      // One pixel higher than the base: 4755 / 15 is 317 against 318.
      l.command7.top = 4755;
      break;
    case AircraftWindow::B747:
      SixTankPanel(l);
      break;
    case AircraftWindow::CRJ:
      RegionalJetLook(l);
      break;
    case AircraftWindow::RJ85:
      RegionalJetLook(l);
      FieldAt(l, Field::Text14).rect = {5055, 4935, 420, 255};
      break;
  }
  return l;
}

}  // namespace tevaris
