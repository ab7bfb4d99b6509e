#pragma once

#include <functional>
#include <memory>
#include <string_view>

struct MapSO;
struct SettingSO;
struct ShopSO;
struct SoundSO;
struct UserSO;
class ContentLibrary;

// The data assets of one run, loaded once from the content and shared by reference: the user
// state, the skin and settings catalogues, the sound catalogue and both map progressions. Loading
// fails with a ResourceError naming the file when one is missing or damaged: the game cannot run
// without them.
class GameAssets {
  public:
    static constexpr std::string_view kMapAsset = "MapSO";
    static constexpr std::string_view kNewMapAsset = "MapSO_New";

    explicit GameAssets(std::shared_ptr<ContentLibrary> library);

    ContentLibrary& Library() const { return *library_; }
    UserSO& User() const { return *user_; }
    ShopSO& Shop() const { return *shop_; }
    SettingSO& Setting() const { return *setting_; }
    SoundSO& Sound() const { return *sound_; }
    MapSO& Map(std::string_view name) const;

    // The progression this run plays: "MapSO_New" while the remote switch "new_level" is on, else
    // "MapSO". Decided on the first call and kept for the run, so the saved position and the map
    // shown always belong to the same asset even if a fetch changes the switch later.
    MapSO& PlayedMap();
    // Reads the remote switch "new_level"; set by the scene that boots the game. Unset: "MapSO".
    std::function<bool()> newLevelSwitch;
    std::string_view PlayedMapName() const { return played_ == newMap_.get() ? kNewMapAsset : kMapAsset; }

  private:
    std::shared_ptr<ContentLibrary> library_;
    std::shared_ptr<UserSO> user_;
    std::shared_ptr<ShopSO> shop_;
    std::shared_ptr<SettingSO> setting_;
    std::shared_ptr<SoundSO> sound_;
    std::shared_ptr<MapSO> map_;
    std::shared_ptr<MapSO> newMap_;
    MapSO* played_ = nullptr;
};
