/*
 * Builds the messages for a token or a character that cannot stand where it was found. Both
 * constructors have their argument spelled out by the matching overload of `Spell` and pass the
 * result to the base class, which puts it into the message.
 */
#include "json/JsonException.h"

#include <string>

#include "engine/base/Strings.h"
#include "json/Lexer.h"

namespace overture {
namespace {

/// Punctuation goes by its character's code.
std::string Spell(ParserToken token) {
    switch (token) {
        case ParserToken::Number: return "Number";
        case ParserToken::True: return "True";
        case ParserToken::False: return "False";
        case ParserToken::Null: return "Null";
        default: return std::to_string(static_cast<std::int32_t>(token));
    }
}

std::string Spell(char32_t character) {
    std::string text;
    engine::AppendCharacter(text, character);
    return text;
}

}  // namespace

JsonException::JsonException(ParserToken token) : Error("Invalid token '{}' in input string", Spell(token)) {}

JsonException::JsonException(char32_t character)
    : Error("Invalid character '{}' in input string", Spell(character)) {}

}  // namespace overture
