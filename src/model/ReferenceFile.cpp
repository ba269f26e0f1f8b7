/*
 * Loads and saves the preferences XML. ReadReferenceFile writes the current values when the file
 * cannot be opened; otherwise ReadPreferences walks the elements in a fixed order, and the result
 * is always written back, so the raised run counter and any values from an outdated or partial
 * file are stored. WriteReferenceFile emits the same element names in the same order, followed by
 * the transition catalogue, and replaces the file through AtomicFile. A complete read and a
 * successful write both end in ApplyRandomFlags, which turns the two random switches into the
 * default effect and transition.
 */
#include "model/ReferenceFile.h"

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

#include "model/CProject.h"
#include "model/CTransitionRandom.h"
#include "model/TransitionFactory.h"
#include "model/XmlNumber.h"
#include "platform/AtomicFile.h"
#include "platform/UniqueFile.h"
#include "xml/CXmlDocument.h"

namespace {

// Reading stops at any other VERSION text, so a file of a different version is overwritten from
// the project's current values.
constexpr const char* kVersion = "3.0.6";

// Any nonzero number becomes 1: "5" is stored as 1.
std::uint8_t Flag(const std::string& text) {
    return XmlNumber(text) != 0 ? 1 : 0;
}

// Reads the preferences in file order; false at the first element that is missing or refused.
// Every value read before that stays in the project.
bool ReadPreferences(CXmlDocument& document, CProject& project) {
    // The text of the next element with that name, or nullopt when FindNext finds none.
    auto next = [&](const char* name) -> std::optional<std::string> {
        if (!document.FindNext(name))
            return std::nullopt;
        return document.Data();
    };
    CAppPaths& paths = project.paths;
    if (!document.FindNext("reference"))
        return false;
    document.Enter();
    auto value = next("VERSION");
    if (!value || *value != kVersion)
        return false;
    if (!(value = next("RunTimes")))
        return false;
    // Computed in long long: a stored 41 gives 42, while a negative result or one past INT_MAX is
    // replaced by 3.
    const long long runs = static_cast<long long>(XmlNumber(*value)) + 1;
    paths.runTimes = runs < 0 || runs > INT_MAX ? 3 : static_cast<int>(runs);
    if (!(value = next("AppPath")))
        return false;
    // A different AppPath deletes the file and stops; ReadReferenceFile then writes a fresh one
    // from the current values.
    if (*value != paths.appPath) {
        // A moved program starts with default preferences.
        std::remove(paths.referenceFile.c_str());
        return false;
    }
    // Both are read only to keep the order; their values are discarded, so the project's current
    // paths stay.
    if (!next("workingPath") || !next("outputPath"))
        return false;

    // Each remaining element pairs with a function that stores its text; the table order is the
    // order WriteReferenceFile writes.
    struct Field {
        const char* name;
        void (*store)(CProject&, const std::string&);
    };
    static constexpr Field kFields[] = {
        {"isNtsc", [](CProject& p, const std::string& v) { p.setting.tvSystem = XmlNumber(v); }},
        {"AspectRatio", [](CProject& p, const std::string& v) { p.paths.aspectRatio = XmlNumber(v); }},
        {"transmitTime", [](CProject& p, const std::string& v) { p.setting.effect.transitionSeconds = XmlNumber(v); }},
        {"singleTime", [](CProject& p, const std::string& v) { p.setting.effect.displaySeconds = XmlNumber(v); }},
        {"FDSearchPath", [](CProject& p, const std::string& v) { p.paths.imageSearchPath = v; }},
        {"IsUseNation", [](CProject& p, const std::string& v) { p.paths.isUseNation = Flag(v); }},
        {"NationName", [](CProject& p, const std::string& v) { p.paths.nationName = v; }},
        {"NationTVFormat", [](CProject& p, const std::string& v) { p.paths.nationTvFormat = XmlNumber(v); }},
        {"TVFormat", [](CProject& p, const std::string& v) { p.paths.tvFormat = XmlNumber(v); }},
        {"LoopAudio", [](CProject& p, const std::string& v) { p.paths.loopAudio = Flag(v); }},
        {"RandomImageEffect", [](CProject& p, const std::string& v) { p.paths.randomImageEffect = Flag(v); }},
        {"RandomTransition", [](CProject& p, const std::string& v) { p.paths.randomTransition = Flag(v); }},
        {"DefaultImage", [](CProject& p, const std::string& v) { p.paths.defaultImage = v; }},
    };
    // Stops at the first missing element; fields before it keep their new values, later ones their
    // old.
    for (const Field& field : kFields) {
        if (!(value = next(field.name)))
            return false;
        field.store(project, *value);
    }
    // Reached only when every field was read, so the effect and transition follow the random
    // switches just stored.
    ApplyRandomFlags(project);
    // The transition catalogue follows the scalar elements and decides the final result.
    return project.transitionSettings.ReadXml(document);
}

}  // namespace

int ReadReferenceFile(CProject& project) {
    // No readable file: one is written from the current values and the write's result returned.
    if (!OpenFile(project.paths.referenceFile.c_str(), "rb"))
        return WriteReferenceFile(project);
    CXmlDocument document;
    // An unparsable file returns -1 and is left untouched.
    if (!document.LoadFile(project.paths.referenceFile))
        return -1;
    const bool complete = ReadPreferences(document, project);
    // Written back whether or not reading finished, so the raised run count is saved and an
    // outdated or partial file is replaced.
    const int written = WriteReferenceFile(project);
    return complete ? 0 : written;
}

int WriteReferenceFile(CProject& project) {
    const CAppPaths& paths = project.paths;
    const CPictureSetting& setting = project.setting;
    CXmlDocument document;
    // Starts from an empty document; every element goes under the single reference root.
    document.Parse("");
    document.AddSibling("reference", "");
    document.Enter();
    const std::pair<const char*, std::string> values[] = {
        {"VERSION", kVersion},
        {"RunTimes", std::to_string(paths.runTimes)},
        {"AppPath", paths.appPath},
        {"workingPath", paths.workingPath},
        {"outputPath", setting.outputPath},
        {"isNtsc", std::to_string(setting.tvSystem)},
        {"AspectRatio", std::to_string(paths.aspectRatio)},
        {"transmitTime", std::to_string(setting.effect.transitionSeconds)},
        {"singleTime", std::to_string(setting.effect.displaySeconds)},
        {"FDSearchPath", paths.imageSearchPath},
        {"IsUseNation", std::to_string(paths.isUseNation)},
        {"NationName", paths.nationName},
        {"NationTVFormat", std::to_string(paths.nationTvFormat)},
        {"TVFormat", std::to_string(paths.tvFormat)},
        {"LoopAudio", std::to_string(paths.loopAudio)},
        {"RandomImageEffect", std::to_string(paths.randomImageEffect)},
        {"RandomTransition", std::to_string(paths.randomTransition)},
        {"DefaultImage", paths.defaultImage},
    };
    for (const auto& [name, value] : values)
        document.AddSibling(name, value);
    // The catalogue goes inside reference after the scalars, where ReadPreferences expects it.
    project.transitionSettings.WriteXml(document);
    document.Leave();
    // A failed write returns before ApplyRandomFlags, leaving effect and transition unchanged.
    if (!AtomicFile::Write(paths.referenceFile, document.Text()))
        return -1;
    ApplyRandomFlags(project);
    return 0;
}

void ApplyRandomFlags(CProject& project) {
    CEffectSetting& effect = project.setting.effect;
    // Random effects on selects the pan/zoom/rotate level, off selects none; PickImageEffect then
    // chooses an effect id for that level.
    effect.effectInitType = project.paths.randomImageEffect ? EFFECT_LEVEL_PAN_ZOOM_ROTATE : EFFECT_LEVEL_NONE;
    effect.effectId = PickImageEffect(effect.effectInitType);
    effect.transition.reset();
    // Switch on gives a CTransitionRandom; off gives the Alpha from CreateDefaultTransition.
    if (project.paths.randomTransition)
        effect.transition = std::make_unique<CTransitionRandom>();
    else
        effect.transition = CreateDefaultTransition();
}
