/*
 * Checks which images the code loader accepts and which error it gives for the rest, in two tests.
 * The first compares metadata images with a module that is already registered, once under each
 * mode. The second feeds code images that can't be loaded and ends by checking that none of them
 * left a module behind.
 */
#include "engine/reflect/CodeLoader.h"
#include "engine/reflect/Module.h"
#include "engine/reflect/ModuleImage.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using namespace engine;

// Builds the image by hand rather than from a module, so a case can state a type list or interface
// version that no running module has.
Bytes Metadata(const std::string& module, std::string_view types, std::uint32_t version = kInterfaceVersion) {
    return ModuleImage{ImageKind::Metadata, version, module, AsBytes(types)}.Serialize();
}

TEST(CodeLoader, ChecksMetadataAgainstTheRunningModule) {
    using enum MetadataResult;
    const Module& module =
        Modules::Add("Shapes", [](Module& shapes) { shapes.Add<std::int32_t, std::string>(); });
    // Shapes has int32 and string. A list that adds Stripped, in another order, passes as a
    // superset only, while one that lacks string fails in both modes.
    const struct {
        Bytes image;
        MetadataResult exact, superset;
    } cases[] = {
        {MakeMetadataImage(module), Ok, Ok},
        {Metadata("Shapes", "string\nStripped\nint32\n"), TypesDiffer, Ok},
        {Metadata("Shapes", "int32\n"), TypesDiffer, TypesDiffer},
        {Metadata("Sounds", ""), ModuleNotLoaded, ModuleNotLoaded},
        {Metadata("Shapes", "int32\nstring\n", kInterfaceVersion + 1), OtherInterfaceVersion,
         OtherInterfaceVersion},
        {MakeCodeImage("Shapes", {}), BadImage, BadImage},
        {ToBytes("something else"), BadImage, BadImage},
    };
    for (const auto& [image, exact, superset] : cases) {
        EXPECT_EQ(NameOf(GetCodeLoader().TakeMetadata(image, MetadataMode::Exact)), NameOf(exact));
        EXPECT_EQ(NameOf(GetCodeLoader().TakeMetadata(image, MetadataMode::Superset)), NameOf(superset));
    }
}

TEST(CodeLoader, RefusesAnImageThatIsNotWholeCodeForThisInterface) {
    const auto load = [](const Bytes& image) { return [=] { GetCodeLoader().LoadModule(image); }; };
    Bytes image = MakeCodeImage("Game", AsBytes("no shared object"));
    EXPECT_THAT(load(image), Fails<BadModuleError>("cannot load"));
    // Takes one byte off the end at a time, so each length from one short of whole down to four
    // bytes must be reported as cut short.
    for (image.pop_back(); image.size() >= 4; image.pop_back()) {
        EXPECT_THAT(load(image), Fails<BadModuleError>("cut short"));
    }
    EXPECT_THAT(load(Metadata("Game", "")), Fails<BadModuleError>("not code"));
    EXPECT_THAT(load(ModuleImage{ImageKind::Code, kInterfaceVersion + 1, "Game"}.Serialize()),
                Fails<BadModuleError>("interface version"));
    EXPECT_EQ(Modules::Find("Game"), nullptr);
}

}  // namespace
}  // namespace overture::test
