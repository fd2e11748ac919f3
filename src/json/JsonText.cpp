/*
 * Streams a JSON text through its view, without copying it first.
 */
#include "json/JsonText.h"

#include <ostream>

namespace overture {

std::ostream& operator<<(std::ostream& stream, const JsonText& text) {
    return stream << text.View();
}

}  // namespace overture
