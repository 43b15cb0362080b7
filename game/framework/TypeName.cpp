#include "game/framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tw {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : type.name();
    // The game's own types are spelled without our library namespace.
    if (name.rfind("tw::", 0) == 0) name = name.substr(4);
    return name;
}

}  // namespace tw
