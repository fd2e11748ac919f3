#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeBuilder.h"

// Private to the engine's source files.

namespace overture::engine {

class AssetSource;
class Node;

/// Sets described fields from one JSON document, by the rules of docs/assets.md, and keeps track of where
/// it is so that a failure can say so.
class FieldReader {
public:
    using Json = nlohmann::ordered_json;

    /// Without a source, the document cannot name assets.
    FieldReader(std::string documentName, AssetSource* assets);

    /// Parses the text and hands it to `read`. Whatever fails in either comes out as a `FormatError` that
    /// names the document and the place.
    void ReadDocument(std::string_view text, const std::function<void(const Json&)>& read);

    /// Runs `read` one step further into the document.
    void At(std::string step, const std::function<void()>& read);

    /// Lets references be read. The function gives null for a path that leads nowhere.
    void SetNodeFinder(std::function<Node*(std::string_view path)> find) { findNode_ = std::move(find); }

    /// For a document from a peer, which may be of another version: a member that is null or that the record
    /// lacks is passed over.
    void Tolerate() { isTolerant_ = true; }

    /// Reads into the very object that `target` is.
    void Read(const Json& json, const Value& target);
    template <class T>
    T Read(const Json& json) {
        T value{};
        Read(json, Value::Borrow(value));
        return value;
    }

    /// Reads the members of a JSON object, other than the `reserved` ones, into a record's fields.
    void ReadFields(const Json& json, const Value& record,
                    std::initializer_list<std::string_view> reserved = {});

    /// The listed type that the object's member "type" names.
    const Type& ReadType(const Json& json);

    /// Throws unless the value `is` what the reader needs here.
    static void Expect(bool is, std::string_view needed, const Json& json);

private:
    void ReadScalar(const Json& json, const Value& target);
    void ReadSequence(const Json& json, const Value& target);
    void ReadDictionary(const Json& json, const Value& target);
    void ReadNullable(const Json& json, const Value& target);
    void ReadRecord(const Json& json, const Value& target);
    void ReadField(const Json& json, const Value& record, const Field& field);
    Value FindAsset(const std::string& path, const Type& type) const;
    Value FindPart(std::string_view path, const Type& type) const;

    std::string documentName_;
    AssetSource* assets_;
    std::function<Node*(std::string_view)> findNode_;
    std::vector<std::string> place_;
    bool isTolerant_ = false;
};

}  // namespace overture::engine
