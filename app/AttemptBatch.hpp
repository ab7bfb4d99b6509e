#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

#include "app/RunOptions.hpp"

namespace glasswalk {

// The bot's fresh attempts, many in one process (--attempts N with --autoplay): attempt i (from 0)
// is a headless run of its own, on a world of its own, with the seed S + i and a data folder of its
// own, DATA/attempt-(i+1), which starts as a copy of the files in DATA (the --data-dir folder, left
// as it is) and is removed after the attempt. The traces follow one another on the --trace output,
// each from its "start" to its "end" record, so the attempt with seed S + i plays and records
// exactly as `--autoplay --seed S+i` on a copy of DATA alone. The exit code is the first attempt's
// that was not 0, else 0.
class AttemptBatch {
  public:
    AttemptBatch(RunOptions options, std::istream& in, std::ostream& out, std::ostream& err);
    int run();

  private:
    // A fresh copy of the template's files; false after a message on `err`.
    bool prepare(const std::filesystem::path& from, const std::filesystem::path& to);

    RunOptions options_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace glasswalk
