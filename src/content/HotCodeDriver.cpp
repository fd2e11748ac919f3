#include "content/HotCodeDriver.h"

#include <vector>

#include "content/AutoInitInfo.h"
#include "core/ReflectionUtil.h"
#include "core/StreamingUtil.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Strings.h"
#include "engine/packages/Packages.h"
#include "engine/reflect/CodeLoader.h"
#include "engine/reflect/Module.h"
#include "json/JsonData.h"
#include "json/JsonMapper.h"

namespace overture {
namespace {

using engine::Packages, engine::TextAsset;

constexpr const char* kMetadataFolder = "AotAssembly/";
constexpr const char* kAssemblyAddress = "a.bytes";
constexpr const char* kStartupListAddress = "RuntimeInitializeOnLoads.json";

Task<std::shared_ptr<TextAsset>> LoadAssemblyDataAsync() {
    return Packages::Default().LoadAssetAheadAsync<TextAsset>(kAssemblyAddress);
}

Task<std::shared_ptr<TextAsset>> LoadRuntimeInitializeJson() {
    return Packages::Default().LoadAssetAsync<TextAsset>(engine::ToLower(kStartupListAddress));
}

const TextAsset& Require(const std::shared_ptr<TextAsset>& asset, std::string_view address) {
    if (!asset) throw NullValueError("package {} has no text asset {}", Packages::Default().Name(), address);
    return *asset;
}

void Release(std::shared_ptr<TextAsset>& asset) {
    asset.reset();
    Packages::Default().ReleaseUnused();
}

void HandOverMetadata(const std::string& name, ByteView image) {
    Log::Info("[AotMetadataManager] loading {}", name);
    const auto result = engine::GetCodeLoader().TakeMetadata(image, engine::MetadataMode::Superset);
    if (result != engine::MetadataResult::Ok) {
        Log::Error("[AotMetadataManager] {} was rejected: {}", name, engine::NameOf(result));
    }
}

std::vector<AutoInitInfo> ReadStartupList(const std::string& text) {
    // The mapper would read an object or null as an empty list, and the game would silently never start.
    JsonMapper& mapper = JsonMapper::Instance();
    if (const JsonRef tree = mapper.ToObject(text); !tree || !tree->IsArray()) {
        throw FormatError("{} is not a JSON array", kStartupListAddress);
    }
    return mapper.ToObject<std::vector<AutoInitInfo>>(text);
}

const engine::Method* FindStaticMethod(const Type& type, std::string_view name) {
    const engine::Method* found = nullptr;
    for (const engine::Method& method : type.Methods()) {
        if (!method.IsStatic() || method.DeclaringType() != type || method.Name() != name) continue;
        if (found) throw InvalidOperationError("{} has several static methods {}", type.FullName(), name);
        found = &method;
    }
    return found;
}

void Invoke(const AutoInitInfo& entry) {
    const std::string typeName =
        entry.nameSpace.empty() ? entry.className : entry.nameSpace + "." + entry.className;
    Log::Info("[AutoInitManager] invoke {}.{}() ", typeName, entry.methodName);

    const Module* assembly = ReflectionUtil::GetAssembly(entry.assemblyName);
    const Type* type = assembly ? assembly->FindType(typeName) : nullptr;
    const engine::Method* method = type ? FindStaticMethod(*type, entry.methodName) : nullptr;
    if (!assembly) {
        Log::Info("[AutoInitManager] fail, not found assembly:{}", entry.assemblyName);
    } else if (!type) {
        Log::Info("[AutoInitManager] fail, not found type:{}", typeName);
    } else if (!method) {
        Log::Info("[AutoInitManager] fail, not found method:{}", entry.methodName);
    } else {
        method->Invoke();
    }
}

}  // namespace

Task<> HotCodeDriver::LoadAsync() {
    if (engine::System::IsEditor()) {
        Log::Info("[HotCodeDriver] skip in editor");
        co_return;
    }
    // The hot module's image needs nothing of the metadata, so the package reads it meanwhile.
    Task<std::shared_ptr<TextAsset>> image =
        hotAssemblyAlreadyLoaded_ ? Task<std::shared_ptr<TextAsset>>() : LoadAssemblyDataAsync();
    co_await TryLoadAotMetadataAsync();
    co_await LoadAssembly(std::move(image));
    co_await AutoCallAsync();
}

Task<> HotCodeDriver::TryLoadAotMetadataAsync() {
    if (aotMetadataAlreadyLoaded_) co_return;

    Log::Info("[AotMetadataManager] load aot dll from streaming assets");
    const std::string folder = kMetadataFolder;
    const std::string index =
        co_await StreamingUtil::LoadStreamingAssetsAsync<std::string>(folder + "index.json");
    Log::Info("index: {}", index);

    const JsonRef names = JsonMapper::Instance().ToObject(index);
    for (const JsonRef& element : names->Elements()) {
        const std::string name = element->ToString();
        HandOverMetadata(name, co_await StreamingUtil::LoadStreamingAssetsAsync<Bytes>(folder + name));
    }
    aotMetadataAlreadyLoaded_ = true;
}

Task<> HotCodeDriver::LoadAssembly(Task<std::shared_ptr<TextAsset>> reading) {
    if (hotAssemblyAlreadyLoaded_) {
        if (preloadException_) std::rethrow_exception(preloadException_);
        co_return;
    }

    Log::Info("[ResPackageManager] loading assembly data...");
    std::shared_ptr<TextAsset> image = co_await reading;
    const engine::ScopeExit release([&] { Release(image); });
    hotAssemblyAlreadyLoaded_ = true;
    try {
        engine::GetCodeLoader().LoadModule(Require(image, kAssemblyAddress).Content());
    } catch (...) {
        preloadException_ = std::current_exception();
        throw;
    }
    Log::Info("[ResPackageManager] assembly loaded");
}

Task<> HotCodeDriver::AutoCallAsync() {
    Log::Info("[AutoInitManager] call unit auto init");
    std::shared_ptr<TextAsset> list = co_await LoadRuntimeInitializeJson();
    const std::vector<AutoInitInfo> entries = ReadStartupList(Require(list, kStartupListAddress).Text());
    Release(list);
    for (const AutoInitInfo& entry : entries) Invoke(entry);
}

}  // namespace overture
