#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <elfutils/libdw.h>

#include "engine/base/CallStack.h"

namespace overture::engine {

/// The debug information inside one program or library. Private to the engine; one thread at a time.
///
/// Separate debug files are not looked for: reading the system's costs a tenth of a second.
class DebugInfo {
public:
    /// A file that is missing or has no debug information just knows no frames.
    explicit DebugInfo(const char* file);
    DebugInfo(const DebugInfo&) = delete;
    DebugInfo& operator=(const DebugInfo&) = delete;
    ~DebugInfo();

    /// The function at an address of the file and those inlined there, innermost first.
    std::vector<StackFrame> FramesAt(std::uintptr_t address);

private:
    using Entry = Dwarf_Die;

    /// The children of an entry, read only as far as they are asked for.
    class Children {
    public:
        explicit Children(Entry parent) : parent_(parent) {}
        /// The child at the index, or null past the last.
        const Entry* At(std::size_t index);
        /// The last child that begins at the address or before it, or null if none does.
        const Entry* LastFrom(const void* address);

    private:
        Entry parent_;
        std::vector<Entry> known_;
        bool isComplete_ = false;
    };

    Children& ChildrenOf(Entry entry);
    bool FindCalls(Entry scope, std::uintptr_t address, std::vector<Entry>& calls);
    std::vector<Entry> DeclarationPath(Entry entry);

    std::string Signature(Entry function, const std::string& file);
    std::string QualifiedName(Entry entry);
    std::string ParameterList(Entry declaration);
    std::string TypeName(std::optional<Entry> type);

    Dwarf* dwarf_ = nullptr;
    // Getting from an entry to its sibling means reading all that lies between, so it is done only once,
    // and no further than a search needs: a function early in its unit is found without reading the rest.
    std::unordered_map<const void*, Children> children_;
};

}  // namespace overture::engine
