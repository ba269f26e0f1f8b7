/*
 * Holds one transition record for each catalogue row, built from that row's type, and keeps the
 * records in step with the EFFECT_SETS element of a project document. Construction fixes the cover
 * path of every row and fills defaults from CreateTransition. A read keeps what it found only when
 * it is complete and in row order, and otherwise restores the defaults, so the catalogue holds
 * every row after construction and after each read.
 */
#include "model/CTransitionCatalogue.h"

#include "model/TransitionFactory.h"
#include "model/TransitionXml.h"
#include "xml/CXmlDocument.h"

CTransitionCatalogue::CTransitionCatalogue(const std::string& dataFolder) {
    for (int row = 0; row < kCatalogueRowCount; ++row)
        coverPaths[row] = dataFolder + "/EffectCover/" + std::string(TransitionTypeOf(TypeOfCatalogueRow(row)).coverFile);
    ResetToDefaults();
}

void CTransitionCatalogue::ResetToDefaults() {
    entries.clear();
    for (int row = 0; row < kCatalogueRowCount; ++row)
        entries.push_back(CreateTransition(TypeOfCatalogueRow(row), false));
}

void CTransitionCatalogue::WriteXml(CXmlDocument& document) const {
    document.AddSibling(kCatalogueElement, "");
    document.Enter();
    for (const auto& entry : entries)
        entry->WriteXml(document);
    document.Leave();
}

bool CTransitionCatalogue::ReadXml(CXmlDocument& document) {
    // Cleared before the search, so every path below either refills all rows or restores the
    // defaults.
    entries.clear();
    if (!document.FindNext(kCatalogueElement)) {
        ResetToDefaults();
        return false;
    }
    document.Enter();
    const bool complete = ReadEntries(document);
    document.Leave();
    if (!complete)
        ResetToDefaults();
    return complete;
}

// Each row must hold its own type: a catalogue with a type twice and another missing would offer
// a transition under the wrong name and cover.
bool CTransitionCatalogue::ReadEntries(CXmlDocument& document) {
    // Each child element is one entry; a child past the last row fails the read.
    while (document.FindNext()) {
        if (int(entries.size()) == kCatalogueRowCount)
            return false;
        TransitionRecordRead read = ReadTransitionRecord(document);
        // An unreadable record, or one of another type than its row expects, fails the read.
        if (!read.record || read.record->type != TypeOfCatalogueRow(int(entries.size())))
            return false;
        entries.push_back(std::move(read.record));
    }
    return int(entries.size()) == kCatalogueRowCount;
}
