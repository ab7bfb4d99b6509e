#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace glasswalk {

// Where a run's trace goes, as --trace says: nowhere (no path), standard output ("-") or a file,
// created or emptied when the run opens it.
class TraceFile {
  public:
    // False after a message on `err` when the file cannot be written.
    bool open(const std::string& path, std::ostream& out, std::ostream& err);
    // Null when the run writes no trace.
    std::ostream* stream() const { return stream_; }

  private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* stream_ = nullptr;
};

}  // namespace glasswalk
