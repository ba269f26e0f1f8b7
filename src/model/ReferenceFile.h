#pragma once

class CProject;

// The preferences file "referenceFile.xml": run counter, default durations, aspect ratio, random
// switches, picture folder and the transition catalogue.

// Reads the file into the project and writes it back: 0 when it was read whole, else the
// write's result; -1 without writing when the file is cut short or does not parse.
int ReadReferenceFile(CProject& project);
// 0 when written, -1 when the file could not be written.
int WriteReferenceFile(CProject& project);
// The project's default effect and transition from the two random switches.
void ApplyRandomFlags(CProject& project);
