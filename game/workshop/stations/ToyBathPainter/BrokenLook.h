// The broken looks a customer's repair toy arrives with, drawn by code and named as the repair
// orders name them ("Broken/Scuffed", "Broken/Muddy", "Broken/Patched"): a paint layer of
// dirt, scratches and patches laid over the toy's own colour, washed off in the bath.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace tw {

class BrokenLook {
public:
    static std::vector<std::string> Names();
    static bool Exists(const std::string& name);
    // The look's texture (cached); none for an empty name, and none (logged) for an unknown one.
    static engine::render::TexturePtr Texture(const std::string& name);
};

}  // namespace tw
