/*
 * Writes the three style fields into the existing labels; ones created afterwards keep their own.
 */
#include "Scripts/System/ChangeFont.hpp"

#include "engine/Engine.hpp"

void ChangeFont::ChangeToNewFont() {
    for (engine::Text* text : engine().findAll<engine::Text>()) {
        text->setFont(newFont);
        text->setFontStyle(style);
        text->setColor(colorFont);
    }
}
