/*
 * Carries out the packing commands: making a key pair, building a signed package, and making code
 * and metadata images. The commands share no state and meet only through files, as when Build
 * reads back a private key that GenerateKeys wrote. Errors leave as exceptions, so a summary is
 * printed only after the output has been written.
 */
#include "Commands.h"

#include <fcntl.h>
#include <fmt/ranges.h>
#include <sys/stat.h>

#include "ServicesModule.h"
#include "engine/app/EngineModule.h"
#include "engine/base/Signature.h"
#include "engine/packages/PackageLayout.h"
#include "engine/reflect/Module.h"
#include "engine/reflect/ModuleImage.h"

namespace overture::pack {
namespace {

// A path ending in .so is read and loaded under its stem, so "mods/Game.so" becomes "Game".
// Anything else is looked up by name, so the built-in modules must have been added first.
const Module& LoadModule(const Path& module) {
    if (module.extension() == ".so") return Modules::LoadFromBytes(module.stem(), engine::ReadFile(module));
    if (const Module* own = Modules::Find(module.native())) return *own;
    throw ArgumentError("{} is neither a module of Overture nor a .so file", module.native());
}

void RequireOutside(const Path& path, const Path& content) {
    const auto real = [](const Path& given) { return weakly_canonical(absolute(given)); };
    if (*real(path).lexically_relative(real(content)).begin() == "..") return;
    throw ArgumentError("{} is inside the content, and would be published with it", path.native());
}

}  // namespace

void GenerateKeys(const Path& folder) {
    const Path publicFile = folder / engine::PackageLayout::kPublicKeyFile;
    const Path privateFile = Path(publicFile).replace_extension(".pem");
    const engine::KeyPair keys = engine::KeyPair::Generate();

    engine::CreateFolder(folder);
    // O_EXCL makes an existing file an error rather than overwriting it, and the mode keeps other
    // users from reading the key from the moment the file exists.
    const int descriptor = open(privateFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (descriptor < 0) engine::ThrowSystemError("create", privateFile.native());
    const engine::FileDescriptor file(descriptor, privateFile);
    file.Write(engine::AsBytes(keys.privateKey));
    // The private key is flushed before the public one is replaced, so a failure up to here leaves
    // an earlier public key as it was.
    file.Sync();
    engine::ReplaceFile(publicFile, keys.publicKey);

    fmt::print("{}: keep it secret, and keep it\n{}: goes into the game's resources/\n", privateFile.native(),
               publicFile.native());
}

void Build(engine::BuildRequest request, const Path& keyFile) {
    RequireOutside(keyFile, request.content);
    RequireOutside(request.out, request.content);
    request.privateKey = engine::ReadTextFile(keyFile);
    // A faulty file would be packed and signed, and fail only when a player starts the game.
    engine::AddEngineModule();
    engine::CheckContent(request.content);
    const engine::Manifest manifest = engine::BuildPackage(request);

    std::size_t files = 0;
    std::int64_t bytes = 0;
    for (const engine::BundleInfo& bundle : manifest.Bundles()) {
        files += bundle.files.size();
        bytes += bundle.size;
    }
    fmt::print("{} {}: {} files in {} bundles, {} bytes\n", request.package, request.version, files,
               manifest.Bundles().size(), bytes);
}

void WriteCodeImage(const Path& sharedObject, std::string name, const Path& out) {
    const Bytes code = engine::ReadFile(sharedObject);
    // An ELF file begins with byte 0x7F and the letters ELF. The escape is octal because a
    // hexadecimal one would take the E as another digit.
    if (!engine::AsText(code).starts_with("\177ELF")) {
        throw FormatError("{} is not a shared object", sharedObject.native());
    }
    if (name.empty()) name = sharedObject.stem();
    engine::ReplaceFile(out, engine::MakeCodeImage(name, code));
    fmt::print("{}: module {} for interface version {}\n", out.native(), name, engine::kInterfaceVersion);
}

void WriteMetadataImages(const std::vector<std::string>& modules, const Path& folder) {
    engine::AddEngineModule();
    AddServicesModule();

    // Collected in the order given, and written as the index only once the images are in place.
    std::vector<std::string> files;
    for (const std::string& name : modules) {
        const Module& module = LoadModule(name);
        // Named after the loaded module, not the argument, which may be a path.
        files.push_back(module.Name() + ".bytes");
        engine::ReplaceFile(folder / files.back(), engine::MakeMetadataImage(module));
    }
    // A list of texts is formatted with brackets, quotes and escapes, which is its JSON.
    engine::ReplaceFile(folder / "index.json", fmt::format("{}\n", files));
    fmt::print("{}: {}\n", folder.native(), fmt::join(files, ", "));
}

}  // namespace overture::pack
