#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace overture {

/// A JSON text that a tree wrote, shared with the tree's cache so that handing it out copies nothing. The
/// text never changes and lives while a `JsonText` holds it: a later change to the tree, on any thread, makes
/// the tree write a new one and leaves this one as it was. Any thread may read it.
///
///     const auto& text = config->ToJson();   // holds the text, whatever happens to the tree
///     std::string copy = config->ToJson();
class JsonText {
public:
    /// The empty text.
    JsonText() = default;
    explicit JsonText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}

    std::string_view View() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    operator std::string_view() const { return View(); }
    /// A copy, so that a `const std::string&` bound to a returned text holds a string of its own rather than
    /// one that the temporary took away with it.
    operator std::string() const { return std::string(View()); }

    friend bool operator==(const JsonText& text, std::string_view other) { return text.View() == other; }
    friend bool operator==(const JsonText& text, const JsonText& other) {
        return text.View() == other.View();
    }
    friend std::ostream& operator<<(std::ostream& stream, const JsonText& text);

private:
    std::shared_ptr<const std::string> text_;
};

}  // namespace overture
