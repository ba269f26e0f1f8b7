#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/CTransitionSetting.h"

class CXmlDocument;

// The 19 transition entries a user edits and applies to pictures: Random first, then one entry
// per type in id order, each with its cover picture.
class CTransitionCatalogue {
public:
    // Cover pictures are looked up in dataFolder/EffectCover.
    explicit CTransitionCatalogue(const std::string& dataFolder);

    CTransitionSetting& GetEntry(int row) { return *entries[row]; }
    const CTransitionSetting& GetEntry(int row) const { return *entries[row]; }
    const std::string& GetCoverPath(int row) const { return coverPaths[row]; }
    int EntryCount() const { return int(entries.size()); }

    void ResetToDefaults();
    // Appends EFFECT_SETS with every entry at the document's current position.
    void WriteXml(CXmlDocument& document) const;
    // Reads EFFECT_SETS at the current level. Anything but one readable entry of each row's type,
    // in row order, restores the defaults and gives false.
    bool ReadXml(CXmlDocument& document);

private:
    bool ReadEntries(CXmlDocument& document);

    std::array<std::string, kCatalogueRowCount> coverPaths;
    std::vector<std::unique_ptr<CTransitionSetting>> entries;
};
