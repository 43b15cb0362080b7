// Readable full type names (namespace included) for log lines and object names.
#pragma once

#include <string>
#include <typeinfo>

namespace tw {

std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

}  // namespace tw
