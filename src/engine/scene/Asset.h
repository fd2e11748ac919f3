#pragma once

#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Object.h"

namespace overture::engine {

/// Data that is loaded from a file or made at run time, and shared through `std::shared_ptr`.
class Asset : public Object {
public:
    /// For a loaded asset, the file's name without folder and extension.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

/// A file's content as it is.
class TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes content) : content_(std::move(content)) {}

    const Bytes& Content() const { return content_; }
    /// The content as `DecodeText` reads it.
    std::string Text() const;

private:
    Bytes content_;
};

}  // namespace overture::engine
