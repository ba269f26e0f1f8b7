#pragma once

#include <string>
#include <string_view>
#include <vector>

class CXmlDocument;

// One value of a profile parameter: its running number in the value list, and its text.
struct PROFILE_VALUE {
    int index = 0;
    std::string text;
};

// One encoding parameter of an output profile: the value in force and the values a user may pick.
// The value in force comes from its own attributes, so it need not be one of the entries.
class CProfileParam {
public:
    int declaredCount = 0;
    PROFILE_VALUE current;
    std::vector<PROFILE_VALUE> entries;

    int EntryCount() const { return int(entries.size()); }
    // nullptr when k is outside the entries.
    const PROFILE_VALUE* EntryAt(int k) const;

    // The first entry equal to the text becomes current; without one, the last entry does.
    // A parameter without entries keeps its current value.
    void SelectByText(std::string_view text);

    // Reads the parameter element at the document's main position; the cursor ends on it again.
    // False for a negative value_list_count.
    bool ReadXml(CXmlDocument& document);
};
