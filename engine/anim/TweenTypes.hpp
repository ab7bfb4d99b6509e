#pragma once

namespace engine {

// How a looping tween starts its next cycle.
enum class LoopMode {
    Restart,       // each cycle starts again from the start value
    BackAndForth,  // odd cycles run backwards, with the same ease
    Additive,      // each cycle adds the change once more: A -> B, then B -> 2B - A
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Shortest,  // the shortest way between the start and end orientations
    FullTurn,  // the Euler angles themselves: to (0, 0, 720) makes two full turns
};

enum class Axis { X = 0, Y = 1, Z = 2 };

}  // namespace engine
