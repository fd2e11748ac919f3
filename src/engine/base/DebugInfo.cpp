#include "engine/base/DebugInfo.h"

#include <functional>

#include <dwarf.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/base/Files.h"
#include "engine/base/TypeName.h"

namespace overture::engine {
namespace {

std::optional<Dwarf_Die> TypeOfEntry(Dwarf_Die entry) {
    Dwarf_Attribute attribute;
    Dwarf_Die type;
    if (!dwarf_formref_die(dwarf_attr_integrate(&entry, DW_AT_type, &attribute), &type)) return std::nullopt;
    return type;
}

Dwarf_Word NumberOf(Dwarf_Die entry, unsigned name) {
    Dwarf_Attribute attribute;
    Dwarf_Word number = 0;
    dwarf_formudata(dwarf_attr(&entry, name, &attribute), &number);
    return number;
}

std::string FileName(const char* name) {
    std::string file = name ? Path(name).lexically_normal().string() : "";
    // A compiler cache names files by the way to them from the build folder.
    while (file.starts_with("../")) file.erase(0, 3);
    return file;
}

/// The place of the instruction at the address.
StackFrame PlaceOfCode(Dwarf_Die unit, std::uintptr_t address) {
    StackFrame place;
    if (Dwarf_Line* line = dwarf_getsrc_die(&unit, address)) {
        place.file = FileName(dwarf_linesrc(line, nullptr, nullptr));
        dwarf_lineno(line, &place.line);
    }
    return place;
}

/// The place from which an inlined function was called.
StackFrame PlaceOfCall(Dwarf_Die unit, Dwarf_Die inlined) {
    StackFrame place{.line = static_cast<int>(NumberOf(inlined, DW_AT_call_line))};
    Dwarf_Files* files = nullptr;
    if (dwarf_getsrcfiles(&unit, &files, nullptr) == 0) {
        place.file = FileName(dwarf_filesrc(files, NumberOf(inlined, DW_AT_call_file), nullptr, nullptr));
    }
    return place;
}

/// An entry's own piece of a qualified name. Template arguments would bury the rest of a line.
std::string_view ShortName(Dwarf_Die entry) {
    const char* text = dwarf_diename(&entry);
    if (!text) return dwarf_tag(&entry) == DW_TAG_class_type ? "lambda" : "";
    const std::string_view name = text;
    return name.starts_with("operator<") ? name : name.substr(0, name.find('<'));
}

}  // namespace

DebugInfo::DebugInfo(const char* file) {
    const int descriptor = open(file, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    dwarf_ = dwarf_begin(descriptor, DWARF_C_READ);
    if (dwarf_) elf_cntl(dwarf_getelf(dwarf_), ELF_C_FDREAD);
    close(descriptor);
}

DebugInfo::~DebugInfo() {
    dwarf_end(dwarf_);
}

std::vector<StackFrame> DebugInfo::FramesAt(std::uintptr_t address) {
    Entry unit;
    std::vector<Entry> calls;
    if (!dwarf_ || !dwarf_addrdie(dwarf_, address, &unit) || !FindCalls(unit, address, calls)) return {};

    std::vector<StackFrame> frames;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        StackFrame frame = i == 0 ? PlaceOfCode(unit, address) : PlaceOfCall(unit, calls[i - 1]);
        frame.function = Signature(calls[i], frame.file);
        frames.push_back(std::move(frame));
    }
    return frames;
}

const Dwarf_Die* DebugInfo::Children::At(std::size_t index) {
    while (known_.size() <= index && !isComplete_) {
        Entry next;
        const int found =
            known_.empty() ? dwarf_child(&parent_, &next) : dwarf_siblingof(&known_.back(), &next);
        if (found == 0) {
            known_.push_back(next);
        } else {
            isComplete_ = true;
        }
    }
    return index < known_.size() ? &known_[index] : nullptr;
}

const Dwarf_Die* DebugInfo::Children::LastFrom(const void* address) {
    // Children lie in the order of their addresses.
    std::size_t count = 0;
    while (const Entry* child = At(count)) {
        if (std::less<const void*>()(address, child->addr)) break;
        ++count;
    }
    return count == 0 ? nullptr : &known_[count - 1];
}

DebugInfo::Children& DebugInfo::ChildrenOf(Entry entry) {
    return children_.try_emplace(entry.addr, entry).first->second;
}

/// Adds the functions within the scope whose code holds the address, innermost first.
bool DebugInfo::FindCalls(Entry scope, std::uintptr_t address, std::vector<Entry>& calls) {
    // The scope's own code comes first: a member function is defined outside its namespaces, and looking
    // inside them means reading each of their entries once more.
    Children& children = ChildrenOf(scope);
    for (std::size_t i = 0; const Entry* found = children.At(i); ++i) {
        Entry child = *found;
        const int tag = dwarf_tag(&child);
        const bool isCall = tag == DW_TAG_subprogram || tag == DW_TAG_inlined_subroutine;
        if ((isCall || tag == DW_TAG_lexical_block) && dwarf_haspc(&child, address) == 1) {
            FindCalls(child, address, calls);
            if (isCall) calls.push_back(child);
            return true;
        }
    }
    for (std::size_t i = 0; const Entry* found = children.At(i); ++i) {
        Entry child = *found;
        if (dwarf_tag(&child) == DW_TAG_namespace && FindCalls(child, address, calls)) return true;
    }
    return false;
}

/// The scopes around the entry's declaration, outermost first, and last the declaration itself.
std::vector<Dwarf_Die> DebugInfo::DeclarationPath(Entry entry) {
    // A definition or an inlined copy stands elsewhere and borrows its name. The declaration is the entry in
    // whose bytes that name lies.
    Dwarf_Attribute name;
    const bool isNamed = dwarf_attr_integrate(&entry, DW_AT_name, &name) != nullptr;
    const void* const target = isNamed ? name.valp : entry.addr;

    std::vector<Entry> path;
    Entry scope;
    if (!dwarf_cu_die(isNamed ? name.cu : entry.cu, &scope, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr)) {
        return {entry};
    }
    while (const Entry* enclosing = ChildrenOf(scope).LastFrom(target)) scope = path.emplace_back(*enclosing);
    return path.empty() ? std::vector{entry} : path;
}

std::string DebugInfo::Signature(Entry function, const std::string& file) {
    std::string name = ReadableName(QualifiedName(function));
    if (name.find('.') == std::string::npos) name = fmt::format("{}.{}", Path(file).stem().string(), name);
    return fmt::format("{}({})", name, ReadableName(ParameterList(DeclarationPath(function).back())));
}

std::string DebugInfo::QualifiedName(Entry entry) {
    const std::vector<Entry> path = DeclarationPath(entry);
    std::string name;
    for (Entry scope : path) {
        if (dwarf_tag(&scope) == DW_TAG_subprogram && scope.addr != path.back().addr) {
            // A lambda or a local class stands in its function's definition.
            name = QualifiedName(scope);
        } else if (const std::string_view piece = ShortName(scope); !piece.empty()) {
            name.append(name.empty() ? "" : "::").append(piece);
        }
    }
    return name;
}

std::string DebugInfo::ParameterList(Entry declaration) {
    std::vector<std::string> types;
    Children& children = ChildrenOf(declaration);
    for (std::size_t i = 0; const Entry* found = children.At(i); ++i) {
        Entry child = *found;
        if (dwarf_tag(&child) == DW_TAG_formal_parameter &&
            !dwarf_hasattr_integrate(&child, DW_AT_artificial)) {
            types.push_back(TypeName(TypeOfEntry(child)));
        }
    }
    return fmt::format("{}", fmt::join(types, ","));
}

std::string DebugInfo::TypeName(std::optional<Entry> type) {
    if (!type) return "void";
    switch (dwarf_tag(&*type)) {
        case DW_TAG_pointer_type: return TypeName(TypeOfEntry(*type)) + "*";
        case DW_TAG_reference_type: return TypeName(TypeOfEntry(*type)) + "&";
        case DW_TAG_rvalue_reference_type: return TypeName(TypeOfEntry(*type)) + "&&";
        case DW_TAG_array_type: return TypeName(TypeOfEntry(*type)) + "[]";
        case DW_TAG_const_type:
        case DW_TAG_volatile_type:
        case DW_TAG_restrict_type: return TypeName(TypeOfEntry(*type));
        case DW_TAG_subroutine_type: return "function";
        case DW_TAG_ptr_to_member_type: return "member";
        default: return QualifiedName(*type);
    }
}

}  // namespace overture::engine
