#pragma once

namespace engine {

class DataFolder;

// The key-value preferences store (ints and texts), kept in the data folder.
class PrefsStore {
public:
    explicit PrefsStore(DataFolder& folder) : folder_(folder) {}
    // Writes pending changes to disk.
    void save() {}

private:
    DataFolder& folder_;
};

}  // namespace engine
