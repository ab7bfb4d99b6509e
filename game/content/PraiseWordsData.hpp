#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Scripts/DataAssets/SoundName.hpp"
#include "engine/io/JsonRecord.hpp"

// The praise words shown on every pass (content/PraiseWords.json): each spoken word with its picture.
struct PraiseWordsData {
    struct Word {
        SoundName soundName = SoundName::Gorgeous;
        std::string wordImage;  // content path of the picture ("sprites/praise/Gorgeous.png")

        static constexpr auto jsonFields() {
            return std::tuple{engine::jsonField("soundName", &Word::soundName),
                              engine::jsonField("wordImage", &Word::wordImage)};
        }
    };

    std::vector<Word> listOfWord;

    static constexpr auto jsonFields() {
        return std::tuple{engine::jsonField("listOfWord", &PraiseWordsData::listOfWord)};
    }
};
