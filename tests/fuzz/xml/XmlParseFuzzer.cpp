// Parses any bytes and reads every element the parse found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xml/CXmlDocument.h"
#include "xml/XmlOutline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CXmlDocument document;
    if (!document.Parse(input)) {
        if (document.Error().empty() || document.IsWellFormed() || document.FindNext())
            std::abort();
        return 0;
    }
    if (!document.Error().empty() || !document.IsWellFormed())
        std::abort();
    // An attribute name from the input's first bytes, so that real names are tried too.
    const std::size_t at = input.find_first_not_of("< \t\r\n");
    const std::string_view guess = at == std::string_view::npos ? std::string_view() : input.substr(at, 6);
    WalkElements(document, [&](int) {
        const std::string name = document.TagName();
        if (name.empty())
            std::abort();
        document.Data();
        document.Attribute(guess);
        document.Attribute(name);
        document.Attribute("value");
    });
    return 0;
}
