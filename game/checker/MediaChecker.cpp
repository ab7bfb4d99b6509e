// The pictures, sound clips and materials other content names.

#include "checker/MediaChecker.hpp"

#include <algorithm>
#include <fstream>

#include "checker/ValueCheck.hpp"
#include "content/MaterialData.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/io/Resources.hpp"

MediaChecker::MediaChecker(ContentFiles& files) : files_(files), findings_(files.Out()) {}

void MediaChecker::CheckImage(const std::string& path, std::string_view fromFile,
                              const std::string& fromField) {
    // The path is judged before the disk is asked, so one that is no content path is turned down
    // without a lookup.
    if (!engine::Resources::isContentPath(path) || !files_.Exists(path)) {
        findings_.Add(fromFile, fromField, "no picture " + Findings::Quoted(path));
        return;
    }
    std::ifstream in(files_.Root() / path, std::ios::binary);
    // Zeroed, so a file shorter than eight bytes leaves zeros behind and fails the comparison.
    char head[8] = {};
    in.read(head, sizeof head);
    // The signature that opens every PNG file. The check ends there; the picture itself is not
    // decoded.
    static constexpr char kPng[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (!std::equal(head, head + 8, kPng))
        findings_.Add(fromFile, fromField, Findings::Quoted(path) + " is not a PNG picture");
}

void MediaChecker::CheckClip(const std::string& clip, std::string_view fromFile,
                             const std::string& fromField) {
    const std::string wav = "audio/" + clip + ".wav";
    // The name is tested first and the file is read last, so a missing clip is reported as missing
    // and not as unplayable.
    if (!engine::ClipLibrary::isValidName(clip) || !files_.Exists(wav)) {
        findings_.Add(fromFile, fromField, "no audio file " + wav);
    } else if (auto read = engine::WavReader::readFile(files_.Root() / wav, clip); !read) {
        findings_.Add(fromFile, fromField, wav + " cannot be played: " + read.error);
    }
}

void MediaChecker::CheckMaterial(const std::string& path, std::string_view fromFile,
                                 const std::string& fromField) {
    // A material seen before is not read again, but each further place that names an unusable one
    // gets a finding of its own.
    if (auto it = checkedMaterials_.find(path); it != checkedMaterials_.end()) {
        if (!it->second)
            findings_.Add(fromFile, fromField, "material " + Findings::Quoted(path) + " is unusable");
        return;
    }
    // Taken before loading, so that problems in reading the file count against the material as
    // well as bad values.
    const std::size_t before = findings_.Count();
    const auto m = files_.LoadRecord<MaterialData>(path, fromFile, fromField);
    if (m) {
        const std::string file = ContentFiles::File(path);
        ValueCheck::Color(findings_, file, "color", m->color);
        if (m->transparency != "opaque" && m->transparency != "transparent" && m->transparency != "glass")
            findings_.Add(file, "transparency",
                          Findings::Quoted(m->transparency) + " is not opaque, transparent or glass");
        ValueCheck::Color(findings_, file, "emission", m->emission, true);
        ValueCheck::Color(findings_, file, "rimColor", m->rimColor, true);
        if (m->rimPower < 0) findings_.Add(file, "rimPower", "below 0");
    }
    // Usable means that it loaded and that nothing was added to the findings since `before`.
    checkedMaterials_[path] = m.has_value() && findings_.Count() == before;
}

// A path that never went through CheckMaterial gives false, so that call has to come first.
bool MediaChecker::MaterialUsable(const std::string& path) const {
    const auto it = checkedMaterials_.find(path);
    return it != checkedMaterials_.end() && it->second;
}
