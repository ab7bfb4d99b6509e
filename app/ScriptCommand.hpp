#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace glasswalk {

// One parsed line of a scenario script. Only the fields of its command are set.
struct ScriptCommand {
    enum class Op {
        Wait,
        Frames,
        Until,
        TouchDown,
        TouchMove,
        TouchHold,
        TouchUp,
        MouseDown,
        MouseMove,
        MouseUp,
        Drag,
        Tap,
        Network,
        Focus,
        Ad,
        Consent,
        Analytics,
        Quit,
    };

    Op op = Op::Quit;
    int line = 0;
    std::string source{};    // the command as written, without its comment
    double seconds = 0;      // wait; until's timeout; drag's duration; analytics late S
    std::int64_t count = 0;  // frames
    glm::vec2 at{0.5f};      // touch and mouse: viewport point
    float dx = 0;            // drag: fraction of the view width
    bool on = false;         // network, focus
    std::string kind{};      // until: record kind; ad: format
    std::string name{};      // until: record name ("*": any); tap: object path; sandbox commands: outcome
};

}  // namespace glasswalk
