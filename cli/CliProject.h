#pragma once

#include <optional>
#include <string>
#include <vector>

#include "produce/CVideoProduction.h"

class CProject;

// What the commands share: the project's start-up, the profile choice and the production run.
class CliProject {
public:
    // Start-up as the application does it: folders, preferences and the output profiles.
    // Dead runs' scratch folders are removed first; the new project folder is this run's scratch
    // space until KeepFolder.
    static void Start(CProject& project);
    // The project folder outlives the run: a saved project refers to it.
    static void KeepFolder(const CProject& project);
    // Start-up, then the saved project at path; false with an error text when it cannot be read.
    static bool Open(CProject& project, const std::string& path, std::string& error);
    // A profile by its number in `profiles` (from 1) or by its name; errors name the choices.
    static bool SelectProfile(CProject& project, const std::string& wanted, std::string& error);
    // The current profile's values with "Item=value" changes, each value one the profile allows.
    static std::optional<CVideoProduction::ProfileChoices> Choices(const CProject& project,
                                                                   const std::vector<std::string>& changes,
                                                                   std::string& error);
    // Produces every slideshow with progress on the terminal; true when every file was written.
    // everySecond: the first photo held after the lead-in and exact frame rates (make).
    static bool Produce(CProject& project, const CVideoProduction::ProfileChoices& choices, bool everySecond = false);
};
