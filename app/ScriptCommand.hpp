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
        Key,
        Network,
        Focus,
        Ad,
        Consent,
        Analytics,
        Remote,
        Fetch,
        Clock,
        Screenshot,
        Layout,
        Quit,
    };

    Op op = Op::Quit;
    int line = 0;
    std::string source{};    // the command as written, without its comment
    double seconds = 0;      // wait; until's timeout; drag's duration; an outcome's S; clock's jump
    std::int64_t count = 0;  // frames
    glm::vec2 at{0.5f};      // touch and mouse: viewport point
    float dx = 0;            // drag: fraction of the view width
    bool on = false;         // network, focus; remote: the server holds a value
    std::string kind{};      // until: record kind; ad: format; remote: key
    std::string name{};      // until: record name ("*": any); tap: object path; key: key name; sandbox
                             // commands: outcome; remote: the value; screenshot, layout: the file
};

}  // namespace glasswalk
