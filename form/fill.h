#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace form {

/// The pattern with each %1 to %9 replaced by the argument of that number, in one pass, so that
/// an argument holding "%" is never read as a place holder. A % not followed by the number of
/// an argument stays as it is ("%2%" with two arguments is the second, then "%").
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace form
