// The text form of an input script, one step a line:
//   wait S                 S seconds of frame time pass
//   tap X Y                a tap at screen pixels (origin bottom-left)
//   tap NAME               a tap at the centre of the active object so named, on screen
//   drag X1 Y1 X2 Y2 S     press at the first point, move to the second over S seconds, release
//   key NAME               Escape, Space, Return or Backspace goes down and up
//   type TEXT              the rest of the line is typed (quotes around it are dropped)
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

namespace engine {

struct InputScriptError {
    int line = 0;  // 1-based
    std::string message;
};

// Appends the steps of text to script; on a bad line nothing is appended and the first bad
// line is returned. Each tap's words name its line ("line 4: tap PlayButton").
std::optional<InputScriptError> ParseInputScript(std::string_view text, InputScript& script);

}  // namespace engine
