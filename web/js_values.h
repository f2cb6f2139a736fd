#pragma once

// The plain JavaScript values the bindings hand the page and take from it: form's enums as
// numbers by their order, texts as strings (UTF-8 on the C++ side), lists as arrays.

#include <emscripten/val.h>

#include <string>
#include <string_view>

namespace web {

using emscripten::val;

/// An enum of form's as the page reads it: its number in the enum's order.
inline int number(auto value) {
    return static_cast<int>(value);
}

/// A UTF-8 text as a JavaScript string; embind writes a std::string as UTF-8.
inline val text(std::string_view utf8) {
    return val(std::string(utf8));
}

/// A range as a JavaScript array, each element converted.
inline val array(auto&& range, auto&& convert) {
    val out = val::array();
    for (const auto& each : range) {
        out.call<void>("push", convert(each));
    }
    return out;
}

/// A JavaScript string as UTF-8.
inline std::string string(const val& value) {
    return value.as<std::string>();
}

}  // namespace web
