/*
 * Numbers the sounds, ties each number to its clip text and singles out the praise words. The
 * enumerators, the texts and the switch in IsPraiseWord are three separate lists, so a new sound
 * has to be entered in the first two, and a new praise word in all three.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/EnumText.hpp"

// Every sound of the game. A value's text is the name of its clip (content/audio/<text>.wav),
// case included: playback finds a sound by that name.
enum class SoundName : std::int32_t {
    AvantGarde = 0,
    Beautiful = 1,
    bgm_01 = 2,
    bonus_01 = 3,
    bonus_03 = 4,
    Brilliant = 5,
    chimes_magic_bell_ding_4 = 6,
    coin_collect_04 = 7,
    Dashing = 8,
    Dazzling = 9,
    defeat_04 = 10,
    Fabulous = 11,
    fever_04 = 12,
    glass_break_02 = 13,
    Gorgeous = 14,
    GreatJob = 15,
    hit_01 = 16,
    hit_02 = 17,
    hit_03 = 18,
    hit_04 = 19,
    InVogue = 20,
    objective_04 = 21,
    OohLaLa = 22,
    pop_1 = 23,
    Radiant = 24,
    Ravishing = 25,
    revive_03 = 26,
    smash_02 = 27,
    smash_03 = 28,
    ui_menu_button_click_05 = 29,
    ui_menu_button_scroll_page_05 = 30,
    victory_03 = 31,
};

template <>
struct EnumTexts<SoundName> {
    static constexpr std::string_view name = "SoundName";
    // Texts stand in the order of the enum numbers: position 2 holds bgm_01, whose value is 2. The
    // fixed size catches a surplus text at compile time, but a missing one would just leave an
    // empty text at the end.
    static constexpr std::array<std::string_view, 32> texts{
        "AvantGarde",
        "Beautiful",
        "bgm_01",
        "bonus_01",
        "bonus_03",
        "Brilliant",
        "chimes_magic_bell_ding_4",
        "coin_collect_04",
        "Dashing",
        "Dazzling",
        "defeat_04",
        "Fabulous",
        "fever_04",
        "glass_break_02",
        "Gorgeous",
        "GreatJob",
        "hit_01",
        "hit_02",
        "hit_03",
        "hit_04",
        "InVogue",
        "objective_04",
        "OohLaLa",
        "pop_1",
        "Radiant",
        "Ravishing",
        "revive_03",
        "smash_02",
        "smash_03",
        "ui_menu_button_click_05",
        "ui_menu_button_scroll_page_05",
        "victory_03",
    };
};

// The spoken praise words, which the obstacle feedback may pick from.
constexpr bool IsPraiseWord(SoundName name) {
    // The praise words are scattered through the numbering (0, 1, 5, 8 and so on), so they are
    // listed by name; a range test would let in music and effects.
    switch (name) {
        case SoundName::AvantGarde:
        case SoundName::Beautiful:
        case SoundName::Brilliant:
        case SoundName::Dashing:
        case SoundName::Dazzling:
        case SoundName::Fabulous:
        case SoundName::Gorgeous:
        case SoundName::GreatJob:
        case SoundName::InVogue:
        case SoundName::OohLaLa:
        case SoundName::Radiant:
        case SoundName::Ravishing:
            return true;
        default:
            return false;
    }
}
