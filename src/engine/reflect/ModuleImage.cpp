#include "engine/reflect/ModuleImage.h"

#include <algorithm>
#include <limits>

#include "engine/reflect/Module.h"

namespace overture::engine {
namespace {

constexpr std::string_view kMagic = "OVMI";

bool IsModuleName(std::string_view name) {
    const auto isPlain = [](char letter) { return letter > ' ' && letter <= '~' && letter != '/'; };
    return !name.empty() && name.size() <= std::numeric_limits<std::uint8_t>::max() &&
           std::ranges::all_of(name, isPlain);
}

ByteView Take(ByteView& bytes, std::size_t count) {
    if (bytes.size() < count) throw BadModuleError("the module image is cut short");
    const ByteView taken = bytes.first(count);
    bytes = bytes.subspan(count);
    return taken;
}

// Numbers are stored with their lowest byte first.

template <class T>
T TakeNumber(ByteView& bytes) {
    std::uint64_t number = 0;
    for (int shift = 0; const std::uint64_t byte : Take(bytes, sizeof(T))) {
        number |= byte << shift;
        shift += 8;
    }
    return static_cast<T>(number);
}

template <class T>
void AppendNumber(Bytes& bytes, T number) {
    for (std::size_t index = 0; index < sizeof(T); ++index) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(number) >> (8 * index)));
    }
}

}  // namespace

ModuleImage ModuleImage::Parse(ByteView bytes) {
    if (!AsText(bytes).starts_with(kMagic)) throw BadModuleError("not a module image");
    Take(bytes, kMagic.size());

    ModuleImage image;
    image.kind = TakeNumber<ImageKind>(bytes);
    image.interfaceVersion = TakeNumber<std::uint32_t>(bytes);
    const auto nameSize = TakeNumber<std::uint8_t>(bytes);
    image.moduleName = AsText(Take(bytes, nameSize));
    // The loader of the operating system crashes on a shared object that is cut short, so the size is stated.
    const auto bodySize = TakeNumber<std::uint64_t>(bytes);
    image.body = Take(bytes, bodySize);

    if (image.kind != ImageKind::Code && image.kind != ImageKind::Metadata) {
        throw BadModuleError("the module image is of an unknown kind");
    }
    if (!IsModuleName(image.moduleName)) throw BadModuleError("the module image has no usable name");
    if (!bytes.empty()) throw BadModuleError("the module image is longer than it says");
    return image;
}

Bytes ModuleImage::Serialize() const {
    if (!IsModuleName(moduleName)) throw ArgumentError("\"{}\" cannot be a module's name", moduleName);

    Bytes bytes = ToBytes(kMagic);
    AppendNumber(bytes, kind);
    AppendNumber(bytes, interfaceVersion);
    AppendNumber(bytes, static_cast<std::uint8_t>(moduleName.size()));
    bytes.insert(bytes.end(), moduleName.begin(), moduleName.end());
    AppendNumber<std::uint64_t>(bytes, body.size());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

Bytes MakeCodeImage(std::string moduleName, ByteView sharedObject) {
    return ModuleImage{.moduleName = std::move(moduleName), .body = sharedObject}.Serialize();
}

Bytes MakeMetadataImage(const Module& module) {
    std::string names;
    for (const Type* type : module.Types()) names += type->FullName() + '\n';
    return ModuleImage{.kind = ImageKind::Metadata, .moduleName = module.Name(), .body = AsBytes(names)}
        .Serialize();
}

}  // namespace overture::engine
