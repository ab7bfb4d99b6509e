#pragma once

#include <optional>
#include <string_view>

#include "Scripts/DataAssets/UserSO.hpp"
#include "checker/CharacterChecker.hpp"
#include "checker/ContentFiles.hpp"
#include "checker/MediaChecker.hpp"

// The catalogues and tables the game looks things up in: the user asset with its animation
// table, the skin shop, the settings switches, the sounds, the remote-config keys, the particle
// effects, the praise words and the tutorial hints.
class CatalogueChecker {
  public:
    static constexpr std::string_view kUserPath = "UserSO";

    CatalogueChecker(ContentFiles& files, MediaChecker& media, CharacterChecker& characters);

    void CheckUser();
    void CheckShop();
    void CheckSettings();
    void CheckSounds();
    void CheckRemoteConfig();
    void CheckEffects();
    void CheckWords();
    void CheckHints();

    // The user asset, null until it loads.
    const UserSO* User() const { return user_ ? &*user_ : nullptr; }

  private:
    ContentFiles& files_;
    MediaChecker& media_;
    CharacterChecker& characters_;
    Findings& findings_;
    std::optional<UserSO> user_;
};
