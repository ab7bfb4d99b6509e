#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Engine;
}

// What holds play paused (the track) and the drag input off, one hold per source: the settings
// overlay, the no-internet dialog, the app out of focus (a full-screen ad takes it), and Other for a
// pause nothing on show accounts for. The hub's pause, resume, input-off and input-on carry no
// sender, so they are put down to what is showing as they are raised; the overlays raise their
// pause once shown and their resume once hidden.
class PauseHolds {
  public:
    enum class Source : std::uint8_t { Settings = 1, NoInternet = 2, Focus = 4, Other = 8 };
    // The object a settings overlay is shown on (named after the screen manager's field).
    static constexpr std::string_view kSettingPanelName = "settingPanel";

    // Holding a held source or releasing one not held changes nothing.
    void Hold(Source source) { bits_ |= Bit(source); }
    void Release(Source source) { bits_ &= static_cast<std::uint8_t>(~Bit(source)); }
    // A pause raised on the hub: held by every source showing, or by Other when none is.
    void HoldShowing(const engine::Engine& engine);
    // A resume raised on the hub: releases Other and every source no longer showing.
    void ReleaseGone(const engine::Engine& engine);

    bool Any() const { return bits_ != 0; }
    bool Held(Source source) const { return (bits_ & Bit(source)) != 0; }
    static bool Showing(const engine::Engine& engine, Source source);

  private:
    static std::uint8_t Bit(Source source) { return static_cast<std::uint8_t>(source); }

    std::uint8_t bits_ = 0;
};
