#pragma once

#include <Qt>

namespace tevaris::testsupport {

// The keys that press a focused button: Enter and the keypad's Enter, then Space.
struct PressKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
inline constexpr PressKey kEnterKeys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                                          {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
inline constexpr PressKey kButtonKeys[] = {kEnterKeys[0], kEnterKeys[1],
                                           {"Space", Qt::Key_Space, Qt::NoModifier}};

}  // namespace tevaris::testsupport
