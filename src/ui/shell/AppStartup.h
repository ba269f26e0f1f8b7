#pragma once

// The desktop application from start to end: one instance only, the project and its folders, the
// output profiles, the main window and its event loop. Gives the process's exit status.
int RunVistamo(int argc, char** argv);
