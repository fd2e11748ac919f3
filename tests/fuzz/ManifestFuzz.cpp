/*
 * Checks that a manifest survives being written and read, that its signature covers the whole
 * text, and that its paths stay inside their folder.
 */
#include <cstdlib>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Signature.h"
#include "engine/packages/Manifest.h"
#include "engine/packages/PackageLayout.h"

using namespace overture::engine;

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

template <class Function>
bool Accepts(const Function& parse) {
    try {
        parse();
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const KeyPair keys = KeyPair::Generate();
    const std::string_view text = AsText({data, size});

    // The keys are new in each run, so no input can carry a matching signature.
    Require(!Accepts([&] { Manifest::ParseSigned(text, keys.publicKey); }));
    // Whether it parses does not matter here, only that a parsed result has no slash.
    Accepts([&] { Require(PackageLayout::ParseVersionFile(text).find('/') == std::string::npos); });
    if (!Accepts([&] { Manifest::ParseTrusted(text); })) return 0;

    const Manifest manifest = Manifest::ParseTrusted(text);
    Require(Manifest::ParseTrusted(manifest.UnsignedText()).UnsignedText() == manifest.UnsignedText());

    // Of a signed text, only the whole is taken, and a part that arrives is never blamed on the signature.
    const std::string whole = manifest.SignedText(keys.privateKey);
    Require(Accepts([&] { Manifest::ParseSigned(whole, keys.publicKey); }));
    try {
        // The remainder is below the full length, so the part always lacks at least the last byte
        // and may be empty.
        Manifest::ParseSigned(std::string_view(whole).substr(0, size % whole.size()), keys.publicKey);
        std::abort();
    } catch (const FormatError& error) {
        Require(error.Message().find("signature does not match") == std::string::npos);
    }
    for (const BundleInfo& bundle : manifest.Bundles()) {
        Require(!Path(bundle.FileName()).has_parent_path());
        for (const std::string& path : bundle.files) {
            // Compares addresses, so a path listed by two bundles would fail for one of them.
            Require(&manifest.FindAddress(path)->bundle == &bundle);
            // "a/../../x" would become "x", and an absolute path would replace "root" altogether;
            // both fail here.
            Require(("root" / Path(path)).lexically_normal().native().starts_with("root/"));
        }
    }
    return 0;
}
