#include "model/CProfileParam.h"

#include "model/XmlNumber.h"
#include "xml/CXmlDocument.h"

const PROFILE_VALUE* CProfileParam::EntryAt(int k) const {
    if (k < 0 || k >= EntryCount())
        return nullptr;
    return &entries[k];
}

void CProfileParam::SelectByText(std::string_view text) {
    if (entries.empty())
        return;
    for (const PROFILE_VALUE& entry : entries) {
        if (entry.text == text) {
            current = entry;
            return;
        }
    }
    current = entries.back();
}

bool CProfileParam::ReadXml(CXmlDocument& document) {
    current.text = document.Attribute("value");
    current.index = XmlNumber(document.Attribute("list_index"));
    declaredCount = XmlNumber(document.Attribute("value_list_count"));
    entries.clear();

    if (!document.Enter())
        return declaredCount >= 0;
    // A search that fails leaves the cursor where it was, so every later one fails too: stopping
    // at the first miss reads the same entries and keeps a huge declared count from spinning.
    for (int k = 0; k < declaredCount; ++k) {
        if (!document.FindNext("value_list"))
            break;
        entries.push_back({k, document.Attribute("value")});
    }
    document.Leave();
    return declaredCount >= 0;
}
