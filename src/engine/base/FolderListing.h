#pragma once

#include <vector>

#include "engine/base/Files.h"

namespace overture::engine {

enum class SearchOption { TopDirectoryOnly, AllDirectories };

// Both listings are sorted, and every path in them begins with `folder`. A missing folder holds nothing;
// one that cannot be read throws `IoError`. A symbolic link counts as a file and is never followed.

std::vector<Path> ListFiles(const Path& folder, SearchOption option);
std::vector<Path> ListFolders(const Path& folder, SearchOption option);

}  // namespace overture::engine

namespace overture {
using engine::SearchOption;
}
