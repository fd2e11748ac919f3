#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace overture::bench {

/// A file to fetch: its address, the name it takes in the folder, and its size and the SHA-256 of its bytes
/// in hex.
struct FloorFile {
    std::string url, name;
    std::size_t size = 0;
    std::string sha256;
};

/// The least that a correct update does, written straight over libcurl and OpenSSL: a multi handle with
/// `connections` easy handles, each reused for the next file so that its connection is too, and a pool of
/// `hashThreads` threads that writes each file whole to a temporary file, hashes it, checks the hash and
/// renames the file into `folder`; then, as ours saves the manifest of a version whose every file is in
/// place, it records the files in `folder` / "version", synced before it is renamed into place. Throws unless
/// every file arrives and checks out.
void FetchChecked(std::span<const FloorFile> files, const std::filesystem::path& folder, int connections,
                  int hashThreads);

}  // namespace overture::bench
