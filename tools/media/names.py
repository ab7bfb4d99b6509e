"""The sound names of the game; each clip is content/audio/<name>.wav."""

PRAISE_WORDS = {
    # clip name: what is spoken
    "AvantGarde": "Avant-garde!",
    "Beautiful": "Beautiful!",
    "Brilliant": "Brilliant!",
    "Dashing": "Dashing!",
    "Dazzling": "Dazzling!",
    "Fabulous": "Fabulous!",
    "Gorgeous": "Gorgeous!",
    "GreatJob": "Great job!",
    "InVogue": "In vogue!",
    "OohLaLa": "Ooh la la!",
    "Radiant": "Radiant!",
    "Ravishing": "Ravishing!",
}

# In the order of their numbers, texts exactly as the game looks them up.
SOUND_NAMES = [
    "AvantGarde", "Beautiful", "bgm_01", "bonus_01", "bonus_03", "Brilliant",
    "chimes_magic_bell_ding_4", "coin_collect_04", "Dashing", "Dazzling", "defeat_04",
    "Fabulous", "fever_04", "glass_break_02", "Gorgeous", "GreatJob", "hit_01", "hit_02",
    "hit_03", "hit_04", "InVogue", "objective_04", "OohLaLa", "pop_1", "Radiant", "Ravishing",
    "revive_03", "smash_02", "smash_03", "ui_menu_button_click_05",
    "ui_menu_button_scroll_page_05", "victory_03",
]

EFFECTS = [n for n in SOUND_NAMES if n not in PRAISE_WORDS and n != "bgm_01"]
