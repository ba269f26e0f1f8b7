/*
 * Turns a TRANSITION_EFFECT_SETTING element into a transition record. The NAME attribute picks the
 * type from the transition table, the factory makes a record without random values, and ReadParams
 * fills it from the child elements the table names. ReadTransitionSetting first finds the element
 * at the current level, then replaces the caller's slot with whatever record came out.
 */
#include "model/TransitionXml.h"

#include "model/TransitionFactory.h"
#include "model/XmlNumber.h"
#include "xml/CXmlDocument.h"

namespace {

// Reads the parameters below the current element into the record; false when one is missing.
// The cursor ends where it started.
bool ReadParams(CXmlDocument& document, CTransitionSetting& record) {
    const TransitionTypeInfo& info = record.Info();
    if (info.paramCount == 0)
        return true;
    document.Enter();
    bool complete = document.FindNext(info.paramElement);
    if (complete && info.paramCount == 1) {
        record.SetParam(0, XmlNumber(document.Data()));
    } else if (complete) {
        document.Enter();
        for (int i = 0; complete && i < info.paramCount; ++i) {
            complete = document.FindNext(info.params[i].element);
            if (complete)
                record.SetParam(i, XmlNumber(document.Data()));
        }
        document.Leave();
    }
    document.Leave();
    return complete;
}

}  // namespace

TransitionRecordRead ReadTransitionRecord(CXmlDocument& document) {
    TransitionRecordRead result;
    const TransitionTypeInfo* info = FindTransitionByNameValue(document.Attribute(kTransitionNameAttribute));
    if (!info)
        return result;
    result.knownType = true;
    auto record = CreateTransition(info->id, false);
    if (ReadParams(document, *record))
        result.record = std::move(record);
    return result;
}

TransitionReadResult ReadTransitionSetting(CXmlDocument& document, std::unique_ptr<CTransitionSetting>& slot) {
    if (!document.FindNext(kTransitionElement))
        return TransitionReadResult::NotFound;
    slot.reset();
    TransitionRecordRead read = ReadTransitionRecord(document);
    slot = std::move(read.record);
    // An unknown NAME still reports Read with an empty slot; only a known type whose parameters
    // were incomplete counts as Failed.
    return read.knownType && !slot ? TransitionReadResult::Failed : TransitionReadResult::Read;
}
