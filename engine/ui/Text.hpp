#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// Where the text sits inside the element's rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label. Labels do not catch the pointer unless asked to, so a caption on a button never
// hides the button.
class Text : public Graphic {
  public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // A font under content/fonts, by name.
    const std::string& font() const { return font_; }
    void setFont(std::string name) { font_ = std::move(name); }
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s) { style_ = s; }
    int fontSize() const { return size_; }
    void setFontSize(int size) { size_ = size < 1 ? 1 : size; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }

  private:
    std::string text_;
    std::string font_ = "default";
    FontStyle style_ = FontStyle::Normal;
    int size_ = 36;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace engine
