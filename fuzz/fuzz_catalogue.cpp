// Any bytes as a language's catalogue (LL.mo): the reader either refuses
// them or keeps texts whose translations take the arguments their source
// texts take, and a plural rule that picks one of its forms for the usual
// counts.
//
// Input: the catalogue's bytes.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Catalogue catalogue;
    if (!read_catalogue(std::string((const char *)data, size), &catalogue))
        return 0;
    for (const auto &entry : catalogue.texts)
        FUZZ_CHECK(entry.second.find('\0') != std::string::npos ||
                   list_conversions(entry.second) ==
                       list_conversions(entry.first));
    for (unsigned long n : {0UL, 1UL, 2UL, 5UL, 22UL, 111UL}) {
        int form = pick_plural_form(catalogue.plural_rule, n);
        FUZZ_CHECK(form >= 0 && form < catalogue.plural_count);
    }
    return 0;
}
