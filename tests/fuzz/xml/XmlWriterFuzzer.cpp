// Edits a parsed document with calls chosen by the input; the edited text must parse again into
// the same elements that the edits' own index shows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xml/CXmlDocument.h"
#include "xml/XmlOutline.h"

namespace {

// A name the writer accepts: letters, digits and a few marks, never empty.
std::string DrawName(FuzzedDataProvider& input) {
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-:";
    std::string name;
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(1, 8);
    for (std::size_t i = 0; i < length; ++i)
        name += kAlphabet[input.ConsumeIntegral<std::uint8_t>() % kAlphabet.size()];
    return name;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input is the document (what follows the root is not read); the calls are drawn
    // from its bytes as well.
    CXmlDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    FuzzedDataProvider input(data, size);
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange<int>(0, 6)) {
        case 0: {
            const std::string name = DrawName(input);
            const std::string value = input.ConsumeRandomLengthString(24);
            if (document.AddSibling(name, value))
                Check(document.TagName() == name && document.Data() == value);
            break;
        }
        case 1: {
            const std::string name = DrawName(input);
            document.AddChild(name, input.ConsumeRandomLengthString(24));
            break;
        }
        case 2: {
            const std::string name = DrawName(input);
            const std::string value = input.ConsumeRandomLengthString(24);
            if (document.SetAttribute(name, value))
                Check(document.Attribute(name) == value);
            break;
        }
        case 3: document.Enter(); break;
        case 4: document.Leave(); break;
        case 5: document.FindNext(); break;
        case 6: document.FindNext(DrawName(input)); break;
        }
    }
    CXmlDocument reread;
    Check(reread.Parse(document.Text()));
    Check(Outline(document) == Outline(reread));
    return 0;
}
