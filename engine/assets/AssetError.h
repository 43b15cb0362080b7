// Thrown when designers' data cannot be used; the message names the file and, for a bad
// value, the JSON path and what was expected.
#pragma once

#include <stdexcept>

namespace engine {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
