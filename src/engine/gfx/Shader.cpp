/*
 * Splits a shader's text into passes at its "#pass" lines, and compiles a pass only when a draw
 * asks for it. The constructor gives each pass the shared text and then its own lines. Program
 * keeps the outcome for each pair of pass and keywords, be it a program or the compiler's message.
 */
#include "engine/gfx/Shader.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/gfx/ShippedShaders.h"
#include "engine/gfx/device/DeviceProgram.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {
namespace {

template <class T>
void ParseInto(T& option, std::string_view text) {
    option = TypeOf<T>().Parse(text).template To<T>();
}

void ApplyOption(ShaderPass& pass, std::string_view option) {
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos) throw FormatError("\"{}\" has no value", option);
    const std::string_view name = option.substr(0, equals), value = option.substr(equals + 1);
    if (name == "tags") {
        // Replaces the default tag "Unlit" rather than adding to it.
        pass.tags = Split(value, ",");
    } else if (name == "blend") {
        ParseInto(pass.state.blend, value);
    } else if (name == "depthTest") {
        ParseInto(pass.state.depth.test, value);
    } else if (name == "depthWrite") {
        ParseInto(pass.state.depth.write, value);
    } else if (name == "cull") {
        ParseInto(pass.state.cull, value);
    } else {
        throw FormatError("a pass has no option \"{}\"", name);
    }
}

/// The pass that the line begins, if it begins one.
std::optional<ShaderPass> ReadPassLine(std::string_view line, int number) {
    // Without a "//" the whole line is taken. The carriage return counts as a separator, so that
    // files with Windows line ends parse too.
    std::vector<std::string> words = Split(line.substr(0, line.find("//")), " \t\r");
    std::erase(words, "");
    if (words.empty() || words.front() != "#pass") return std::nullopt;
    ShaderPass pass;
    try {
        for (const std::string& option : std::span(words).subspan(1)) ApplyOption(pass, option);
    } catch (const Error& error) {
        // Adds the line number, which ApplyOption does not know.
        throw FormatError("line {}: {}", number, error.Message());
    }
    return pass;
}

}  // namespace

void Shader::Describe(TypeBuilder<Shader>& type) {
    type.Base<Asset>();
}

Shader::Shader(std::string_view text) {
    // The line directives make the compiler count as the file does.
    std::string shared = "#line 1\n";
    int number = 0;
    for (const std::string& line : Split(text, "\n")) {
        if (auto pass = ReadPassLine(line, ++number)) {
            pass->source = fmt::format("{}#line {}\n", shared, number + 1);
            passes_.push_back(std::move(*pass));
        } else {
            (passes_.empty() ? shared : passes_.back().source).append(line).push_back('\n');
        }
    }
    if (passes_.empty()) throw FormatError("a shader needs a #pass line");
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Shipped(std::string_view name) {
    static std::map<std::string_view, std::shared_ptr<Shader>> parsed;
    const auto files = ShippedShaders();
    const auto file = std::ranges::find(files, name, &ShippedShader::name);
    if (file == files.end()) return nullptr;
    // The key views the name in the shipped list, not the caller's text, which may be gone by the
    // next call.
    std::shared_ptr<Shader>& shader = parsed[file->name];
    if (!shader) {
        shader = std::make_shared<Shader>(file->source);
        shader->SetName(std::string(name));
    }
    return shader;
}

const ShaderPass& Shader::Pass(int index) const {
    // The plain comparison would mix signed and unsigned numbers.
    if (index < 0 || std::cmp_greater_equal(index, passes_.size())) {
        throw OutOfRangeError("shader \"{}\" has no pass {}", Name(), index);
    }
    return passes_[index];
}

std::optional<int> Shader::FindPass(std::span<const std::string> tags) const {
    // The order of the tags outranks that of the passes: for "Unlit", "Forward", an Unlit pass at
    // index 1 wins over a Forward pass at index 0.
    for (const std::string& tag : tags) {
        const auto pass = std::ranges::find_if(passes_, [&](const ShaderPass& candidate) {
            return std::ranges::count(candidate.tags, tag) > 0;
        });
        if (pass != passes_.end()) return static_cast<int>(pass - passes_.begin());
    }
    return std::nullopt;
}

const DeviceProgram& Shader::Program(int pass, const std::vector<std::string>& keywords) {
    // The order of the keywords counts: A, B and B, A are compiled as two variants.
    auto key = std::pair(pass, keywords);
    auto found = variants_.find(key);
    if (found == variants_.end())
        found = variants_.emplace(std::move(key), Compile(Pass(pass), keywords)).first;
    // A map does not move its entries, so a returned program stays valid when more variants are
    // added.
    const auto& [program, failure] = found->second;
    if (!program) throw FormatError("pass {} of shader \"{}\" does not compile: {}", pass, Name(), failure);
    return *program;
}

Shader::Variant Shader::Compile(const ShaderPass& pass, const std::vector<std::string>& keywords) {
    std::string source;
    for (const std::string& keyword : keywords) source += fmt::format("#define {}\n", keyword);
    try {
        return {.program = std::make_unique<DeviceProgram>(source + pass.source)};
    } catch (const FormatError& error) {
        return {.failure = error.Message()};
    }
}

}  // namespace overture::engine
