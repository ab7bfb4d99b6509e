#pragma once

#include <map>
#include <string>
#include <string_view>

#include "checker/ContentFiles.hpp"

// The media other content names: PNG pictures (sprites), WAV clips and the materials the
// character, the skins and the track are drawn with. A material is checked once, however often named.
class MediaChecker {
  public:
    explicit MediaChecker(ContentFiles& files);

    void CheckImage(const std::string& path, std::string_view fromFile, const std::string& fromField);
    // The clip a sound plays, audio/<clip>.wav: there and playable.
    void CheckClip(const std::string& clip, std::string_view fromFile, const std::string& fromField);
    void CheckMaterial(const std::string& path, std::string_view fromFile, const std::string& fromField);
    // Whether a material already checked had no problem.
    bool MaterialUsable(const std::string& path) const;

  private:
    ContentFiles& files_;
    Findings& findings_;
    std::map<std::string, bool> checkedMaterials_;
};
