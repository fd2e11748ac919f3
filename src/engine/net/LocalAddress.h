#pragma once

#include <string>

namespace overture::engine {

/// This device's IPv4 address on the route to another, both in dotted form. Nothing is sent.
/// Throws `FormatError` for a text that is no such address, and `IoError` when there is no route.
std::string LocalAddressTowards(const std::string& remoteAddress);

}  // namespace overture::engine
