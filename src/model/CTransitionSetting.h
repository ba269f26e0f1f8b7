#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/TransitionTable.h"

class CXmlDocument;

// The transition into a picture: a type and up to two integer parameters, whose meaning, range,
// default and random rule come from the type's row of the transition table.
class CTransitionSetting {
public:
    virtual ~CTransitionSetting() = default;

    int type;
    std::string name;  // never set; kept for the record's stored shape

    const TransitionTypeInfo& Info() const { return TransitionTypeOf(type); }
    int ParamCount() const { return Info().paramCount; }
    int Param(int index) const { return values[index]; }
    // Stores a value clamped to the parameter's range, so no record holds a value its renderer
    // or dialog cannot show.
    void SetParam(int index, int value);
    void SetDefaults();
    // Draws every parameter, the first one first.
    void Randomise();
    // Copies the parameters of a record of the same type.
    void CopyParams(const CTransitionSetting& other);

    // Appends the TRANSITION_EFFECT_SETTING element at the document's current position.
    void WriteXml(CXmlDocument& document) const;

protected:
    CTransitionSetting(int typeId, bool randomValues);

private:
    std::array<int, 2> values{};
};
