#include "engine/base/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/base/Strings.h"

namespace overture::engine {

std::string ReadableTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    for (const char* scope : {"(anonymous namespace)::", "overture::engine::", "overture::"}) {
        name = ReplaceAll(name, scope, "");
    }
    return ReplaceAll(name, "::", ".");
}

}  // namespace overture::engine
