/*
 * Stores a transition's type and its two integer parameter slots, and takes each parameter's
 * range, default and random rule from the type's table row. Construction either draws or defaults
 * every parameter. SetParam clamps what it stores, and WriteXml writes the record in one of three
 * shapes that depend on how many parameters the type has.
 */
#include "model/CTransitionSetting.h"

#include <string>

#include "platform/RandomSource.h"
#include "xml/CXmlDocument.h"

CTransitionSetting::CTransitionSetting(int typeId, bool randomValues) : type(typeId) {
    if (randomValues)
        Randomise();
    else
        SetDefaults();
}

void CTransitionSetting::SetParam(int index, int value) {
    // The type's range clamps the value before it is stored.
    values[index] = Info().params[index].Clamp(value);
}

void CTransitionSetting::SetDefaults() {
    for (int i = 0; i < ParamCount(); ++i)
        values[i] = Info().params[i].defaultValue;
}

void CTransitionSetting::Randomise() {
    // One RandomSource draw per parameter, in slot order.
    for (int i = 0; i < ParamCount(); ++i)
        values[i] = Info().params[i].RandomValue(RandomSource::Next());
}

void CTransitionSetting::CopyParams(const CTransitionSetting& other) {
    // Copies both slots whatever the parameter count.
    values = other.values;
}

void CTransitionSetting::WriteXml(CXmlDocument& document) const {
    const TransitionTypeInfo& info = Info();
    document.AddSibling(kTransitionElement, "");
    document.SetAttribute(kTransitionNameAttribute, info.nameValue);
    // A type without parameters writes only the element with its name attribute.
    if (info.paramCount == 0)
        return;
    document.Enter();
    // One parameter is written as the text of the parameter element; two are written as child
    // elements of it, each with its own element name.
    if (info.paramCount == 1) {
        document.AddSibling(info.paramElement, std::to_string(values[0]));
    } else {
        document.AddSibling(info.paramElement, "");
        document.Enter();
        for (int i = 0; i < info.paramCount; ++i)
            document.AddSibling(info.params[i].element, std::to_string(values[i]));
        document.Leave();
    }
    document.Leave();
}
