// Writing the game's files: 24-bit ".bmp" pictures with pure black as the see-through colour,
// 16-bit PCM ".wav" sounds and the raw logo; and reading a picture back for the contact sheets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/canvas.h"

namespace assetgen {

// The darkest opaque colour a picture may hold: (0, 0, 0) is see-through in the game.
inline constexpr uint8_t kDarkestOpaque[3] = {8, 8, 10};

// Pixels with less than half coverage become pure black; opaque ones never are.
std::vector<uint8_t> EncodeBmp(const Canvas& picture);
// Decodes a 24-bit bottom-up BMP; pure black becomes coverage 0. Empty canvas on failure.
Canvas DecodeBmp(const std::vector<uint8_t>& bytes);

// Mono 16-bit PCM. Samples are clamped to [-1, 1].
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::string& path);
// Creates the folders of `path`'s parent, like mkdir -p.
bool MakeParentFolders(const std::string& path);

}  // namespace assetgen
