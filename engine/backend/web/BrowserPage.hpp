#pragma once

namespace engine {
class Engine;
}

namespace engine::web {

// What the game needs from the page around it: whether the device is a touch screen (a phone), the
// page's size, its visibility (a hidden tab is an app in the background: focus lost), the browser's
// online state (the device's reachability) and the first tap, which lets sound start.
class BrowserPage {
  public:
    // A touch screen and no fine pointer: the game counts the device as a phone.
    static bool touchScreen();
    // The page's inner size in CSS pixels.
    static int width();
    static int height();
    // Hidden/shown becomes focus lost/gained; the first tap or key resumes the page's audio.
    explicit BrowserPage(Engine& engine);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;
    // Once a frame, before the engine's: the online state goes to the device.
    void beforeFrame();

  private:
    Engine& engine_;
};

}  // namespace engine::web
