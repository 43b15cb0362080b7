// Small option types shared by tweens: loop kinds, rotation modes, path shapes.
#pragma once

namespace engine::tween {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from the previous end (tweens; sequences restart)
};

enum class RotateMode {
    Fast,           // shortest way to the target Euler angles (each axis within 180 degrees)
    FastBeyond360,  // straight to the target angles, so 360 makes a full turn
    WorldAxisAdd,   // adds the angles about the world axes
    LocalAxisAdd,   // adds the angles about the object's own axes
};

enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve through every point
};

}  // namespace engine::tween
