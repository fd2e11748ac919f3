/*
 * Turns compiler symbols into display names: demangling first, then dropping or rewriting scopes
 * as plain text.
 */
#include "engine/base/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/base/Strings.h"

namespace overture::engine {

std::string ReadableTypeName(const std::type_info& type) {
    return ReadableName(Demangle(type.name()));
}

std::string ReadableName(std::string name) {
    // "overture::engine::" must go before "overture::", or "overture::engine::Node" would end up
    // as "engine.Node".
    for (const char* scope : {"(anonymous namespace)::", "overture::engine::", "overture::"}) {
        name = ReplaceAll(name, scope, "");
    }
    return ReplaceAll(name, "::", ".");
}

std::string Demangle(const char* symbol) {
    // The buffer comes from malloc, hence free; it is null when demangling fails.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), &std::free);
    return demangled ? demangled.get() : symbol;
}

}  // namespace overture::engine
