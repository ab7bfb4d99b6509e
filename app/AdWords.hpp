#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/services/SandboxAdOutcome.hpp"

namespace glasswalk {

// The words of the script's `ad FORMAT OUTCOME [S]`, shared by the parser (which checks them) and
// the runner (which queues them): for each format, which outcomes it takes, which queue each goes
// to, and whether it takes seconds.
class AdWords {
  public:
    enum class Queue { Load, Show, Action };
    enum class Seconds { None, Required, Optional };

    struct Word {
        std::string_view word;
        Queue queue;
        engine::SandboxAdOutcome::Kind kind = engine::SandboxAdOutcome::Kind::Fill;
        engine::SandboxAdOutcome::Action action = engine::SandboxAdOutcome::Action::Click;
        Seconds seconds = Seconds::None;
        double defaultSeconds = 0;  // Optional: when S is left out
    };

    static bool isFormat(std::string_view format);
    // The outcome of a format, or null when the format does not take it.
    static const Word* find(std::string_view format, std::string_view word);
    // "interstitial, rewarded, banner, ..." and, for a format, "fill, fill_after S, ...".
    static std::string formats();
    static std::string outcomes(std::string_view format);

  private:
    static std::span<const Word> wordsOf(std::string_view format);
};

}  // namespace glasswalk
