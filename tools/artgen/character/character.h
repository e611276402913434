#pragma once
// The customer: rig with clips, every piece, and the manifest that lists them, written under
// `dir` (generated/models/character/ and generated/models/manifest.json).

#include <string>

namespace kurlos::artgen {

bool WriteCharacter(const std::string& modelsDir, std::string* error);

}  // namespace kurlos::artgen
