#include "form/mnemonic.h"

#include "form/fill.h"
#include "form/texts.h"

namespace form {

std::string withMnemonic(std::string_view text, char letter) {
    constexpr std::string_view ellipsis = "…";
    const bool opensMore = text.ends_with(ellipsis);
    if (opensMore) {
        text.remove_suffix(ellipsis.size());
    }
    std::string caption = fill(texts::mnemonic, {text, std::string_view(&letter, 1)});
    if (opensMore) {
        caption += ellipsis;
    }
    return caption;
}

}  // namespace form
