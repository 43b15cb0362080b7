// The paint-can station's scene: the can tray in front of the toy, the place the floods are
// made under, and the big paint brush standing in its jar beside the toy, whose tip takes the
// colour of the can in use.
#pragma once

namespace tw {

class ToyCanPainter;

struct ToyCanPainterProps {
    static void Build(ToyCanPainter& station);
};

}  // namespace tw
