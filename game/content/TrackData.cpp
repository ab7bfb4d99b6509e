/*
 * Maps a section's kind word to its enum value, else Unknown.
 */
#include "content/TrackData.hpp"

TrackData::Kind TrackData::Section::KindOf() const {
    if (kind == "glass") return Kind::Glass;
    if (kind == "wood") return Kind::Wood;
    if (kind == "tutorial") return Kind::Tutorial;
    return Kind::Unknown;
}
