/*
 * Builds message texts in one left-to-right pass over the pattern, and raises the list index error
 * with a text made that way.
 */
#include "platform/rtl/Exceptions.h"

namespace oi {

std::string FormatMessage(const std::string& pattern, std::initializer_list<std::string> args)
{
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == 's') {
                // Inserted text is not scanned again, so a "%" inside an argument stays literal; a
                // placeholder with no argument left vanishes.
                if (next != args.end())
                    out += *next++;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

void RaiseListIndexError(int index)
{
    throw EListError(FormatMessage(SListIndexError, {std::to_string(index)}));
}

} // namespace oi
