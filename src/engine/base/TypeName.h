#pragma once

#include <string>
#include <typeinfo>

namespace overture::engine {

/// A C++ type's name for people: dots between its scopes, and without our own or unnamed namespaces.
/// `overture::engine::Node` is "Node", and `shop::Item` is "shop.Item".
std::string ReadableTypeName(const std::type_info& type);
/// The same for any name that is written as in C++.
std::string ReadableName(std::string name);

/// A linker's name as C++ writes it. Any other text comes back as it is.
std::string Demangle(const char* symbol);

}  // namespace overture::engine
