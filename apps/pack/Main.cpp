/*
 * Turns a command line into one call of a packing command. DeclareCommands ties the options to
 * fields of one Arguments object and gives each subcommand a callback, so the work itself runs
 * inside app.parse once the fields are filled. Run then maps the outcome to an exit status: 0 for
 * success or help, 1 for a command that failed, 2 for bad usage.
 */
#include <algorithm>
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>
#include <fmt/ranges.h>

#include "Commands.h"

namespace overture::pack {
namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

struct Arguments {
    engine::BuildRequest request{.package = "MainPackage"};
    // `out` serves keygen, image and metadata, while build has its own in the request. They can't
    // collide, as one run takes one subcommand.
    Path key, sharedObject, out;
    std::string moduleName;
    std::vector<std::string> modules;
};

// The options and callbacks keep referring to `given` after this returns, so it has to live until
// parsing is over.
void DeclareCommands(CLI::App& app, Arguments& given) {
    CLI::App* keygen = app.add_subcommand("keygen", "Make the pair of keys that packages are signed with");
    keygen->add_option("--out", given.out, "Folder for the two key files")->required();
    keygen->callback([&] { GenerateKeys(given.out); });

    CLI::App* build = app.add_subcommand("build", "Pack a content folder as one version of a package");
    build->add_option("--content", given.request.content, "Folder of the content")->required();
    build->add_option("--version", given.request.version, "Name of this version")->required();
    build->add_option("--key", given.key, "File of the private key")->required();
    build->add_option("--out", given.request.out, "Folder to serve, or to ship")->required();
    build->add_option("--package", given.request.package, "Name of the package")->capture_default_str();
    CLI::Option* offset =
        build->add_option("--offset", given.request.disguise.offset, "Put so many bytes before each bundle")
            ->check(CLI::Range(0, 1 << 20));
    // Read as an int so that the range is checked before the cast to a byte: 256 is refused
    // instead of turning into 0. It can't be combined with --offset.
    build
        ->add_option_function<int>(
            "--xor", [&](int key) { given.request.disguise.xorKey = static_cast<std::uint8_t>(key); },
            "Encipher each bundle with this byte")
        ->check(CLI::Range(0, 255))
        ->excludes(offset);
    // Build takes the request by value, so the private key that it reads goes into its own copy
    // and not into `given`.
    build->callback([&] { Build(given.request, given.key); });

    CLI::App* image = app.add_subcommand("image", "Make the image of a hot-code module");
    image->add_option("--module", given.sharedObject, "The module's NAME.so")->required();
    image->add_option("--name", given.moduleName, "The module's name, if not NAME");
    image->add_option("--out", given.out, "File of the image")->required();
    image->callback([&] { WriteCodeImage(given.sharedObject, given.moduleName, given.out); });

    CLI::App* metadata = app.add_subcommand("metadata", "Make the metadata images of precompiled modules");
    metadata->add_option("--module", given.modules, "Overture, Overture.Engine or a NAME.so")->required();
    metadata->add_option("--out", given.out, "Folder for the images and their index")->required();
    metadata->callback([&] { WriteMetadataImages(given.modules, given.out); });
}

/// CLI11 would say only that a command is required.
void RequireKnownCommand(CLI::App& app, int count, char** words) {
    // A leading dash means an option such as --help, which is left to CLI11, as is an empty
    // command line.
    if (count < 2 || words[1][0] == '-') return;
    std::vector<std::string> names;
    // With a filter CLI11 goes through the declared subcommands; without one it would return those
    // already parsed, and nothing is parsed yet.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(command->get_name());
    if (std::ranges::find(names, words[1]) != names.end()) return;
    // Thrown as CLI11's own kind of error, so that Run reports it as it does other bad usage.
    throw CLI::ParseError(
        fmt::format("{} is not a command. The commands are {}", words[1], fmt::join(names, ", ")), kBadUsage);
}

int Run(int count, char** words) {
    CLI::App app("Builds and signs resource packages.", "pack");
    Arguments arguments;
    DeclareCommands(app, arguments);
    app.require_subcommand(1);
    try {
        RequireKnownCommand(app, count, words);
        app.parse(count, words);
        return 0;
    } catch (const CLI::ParseError& error) {
        // Help also arrives as a ParseError, with status 0. exit() prints the text, and CLI11's
        // various other codes are folded into one.
        return app.exit(error) == 0 ? 0 : kBadUsage;
    } catch (const std::exception& error) {
        fmt::print(stderr, "pack: {}\n", error.what());
        return kFailed;
    }
}

}  // namespace
}  // namespace overture::pack

int main(int count, char** words) {
    return overture::pack::Run(count, words);
}
