#pragma once

#include <string>
#include <typeinfo>

namespace overture::engine {

/// A C++ type's name for people: dots between its scopes, and without our own or unnamed namespaces.
/// `overture::engine::Node` is "Node", and `shop::Item` is "shop.Item".
std::string ReadableTypeName(const std::type_info& type);

}  // namespace overture::engine
