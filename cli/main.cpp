// vistamo-cli: the engine of Vistamo for scripts and terminals.
#include <QGuiApplication>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Commands.h"
#include "StopSignals.h"
#include "TerminalPrompter.h"
#include "TerminalView.h"
#include "produce/FfmpegLog.h"

namespace {

// One subcommand: the word that selects it, its usage line, its help summary, the options its
// parser accepts and the function that runs it and returns the process status.
struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    // In every entry below, options that take a value are in the first list and bare flags such as
    // --help in the second.
    CliOptions::Accepted accepted;
    int (*run)(const CliOptions&);
    // Commands without extra help leave this null, which main checks before calling it.
    std::string (*details)() = nullptr;  // more of --help, after the summary
};

// The descriptions start at column 28 so that their wrapped continuation lines, indented 28
// spaces, stay aligned.
constexpr const char* kMakeOptions =
    "  PHOTO|FOLDER...           pictures, and folders whose pictures come in name order\n"
    "  -o OUT                    the video file\n"
    "  --music FILE              music under the slideshow, tracks one after another (default: the\n"
    "                            built-in tune)\n"
    "  --seconds N               display time of every photo, 1 to 60 (default 3)\n"
    "  --transition-seconds N    length of every transition, 0 to 10 (default 1)\n"
    "  --effects LEVEL           none, pan, panzoom (default) or all: pan, zoom and rotate\n"
    "  --transition NAME         one transition for every photo, or random (default)\n"
    "  --profile N|NAME          the output profile (`vistamo-cli profiles`), which must write\n"
    "                            OUT's extension; default: \"HD 720p\" (1280x720 H.264) for .mp4, else\n"
    "                            the first profile writing OUT's extension\n"
    "  --set \"Item=value\"        a setting of the profile, e.g. --set \"Video Size=640x480\"\n"
    "  --save-project FILE.prg   also save the slideshow as a project that Vistamo and\n"
    "                            `vistamo-cli produce` open (\".prg\" is added unless FILE ends in it)\n"
    "  -y, --overwrite           replace an existing OUT (without it: asked on a terminal, else\n"
    "                            refused)\n"
    "  --no-video                with --save-project: save the project only; -o may then be left\n"
    "                            out, and the slideshow is named after FILE and produced beside it\n";

// Example of the formula: 10 photos at --seconds 3 with 1-second transitions last 1 + 30 + 9 = 40
// seconds.
std::string MakeDetails() {
    return std::string(kMakeOptions) + "\ntransitions: " + TransitionNames() +
           " (\"cube fly\", cube-fly and cube_fly are the same)\n\n"
           "Every photo is shown for --seconds: the first one after a one-second fade-in, every later one\n"
           "after its transition. At 29.97 frames a second each second is 30000/1001 frames, so the video\n"
           "lasts the seconds asked: 1 + N x seconds + (N - 1) x transition-seconds for N photos.\n";
}

// Built on the first call and kept for the whole run; this order is both the order of the help
// listing and the order of the lookup in main.
const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        {"produce", "produce PROJECT.prg [--output DIR] [--profile N|NAME] [--set \"Item=value\"]...",
         "make the video file of every slideshow of a saved project",
         {{"--output", "--profile", "--set"}, {"--help"}}, RunProduce},
        {"make",
         "make PHOTO|FOLDER... -o OUT [--music FILE]... [--seconds N] [--transition-seconds N]\n"
         "          [--effects none|pan|panzoom|all] [--transition NAME|random] [--profile N|NAME] "
         "[--set \"Item=value\"]...\n"
         "          [--save-project FILE.prg [--no-video]] [-y|--overwrite]",
         "make one video straight from photos (the profile follows OUT's extension)",
         {{"-o", "--music", "--seconds", "--transition-seconds", "--effects", "--transition", "--profile", "--set",
           "--save-project"},
          {"--help", "--no-video", "-y", "--overwrite"}},
         RunMake, MakeDetails},
        {"profiles", "profiles", "list the output profiles with their settings and allowed values", {{}, {"--help"}},
         RunProfiles},
        {"frames", "frames PROJECT.prg --slideshow I --from F --count K --png DIR [--size WxH] [--profile N|NAME]",
         "write rendered production frames of a slideshow as PNG files",
         {{"--slideshow", "--from", "--count", "--png", "--size", "--profile"}, {"--help"}}, RunFrames},
    };
    return commands;
}

void PrintHelp() {
    std::printf("usage: vistamo-cli COMMAND [ARGUMENTS] [--quiet]   (vistamo-cli COMMAND --help for one command)\n\n");
    for (const Command& command : AllCommands())
        std::printf("  %-9s %s\n", command.name, command.summary);
    std::printf("\n  -q, --quiet  no progress and no notices; errors and the files written still show\n"
                "  --version    the version of vistamo-cli\n");
}

// Qt's own start-up chatter ("QStandardPaths: XDG_RUNTIME_DIR not set…") is no concern of the
// user's; only its critical messages reach the terminal.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped without a trace.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vistamo-cli: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

// Returns 1 so that a command can write return Fail(...) in a single statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vistamo-cli: %s\n", message.c_str());
    return 1;
}

int main(int argc, char** argv) {
    // A QT_QPA_PLATFORM already set by the user is kept as it is.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);  // no window is ever shown
    // Installed before QGuiApplication exists, so that messages printed while it starts up are
    // already filtered.
    qInstallMessageHandler(QtMessages);
    QGuiApplication application(argc, argv);
    FfmpegLog::RouteToRunLog();
    TerminalPrompter prompter;
    Prompter::Install(&prompter);
    std::vector<std::string> words(argv + 1, argv + argc);
    // -q and --quiet are taken from anywhere on the line, before or after the command, and are
    // removed before the command parses its arguments.
    const auto quiet = std::remove_if(words.begin(), words.end(),
                                      [](const std::string& word) { return word == "-q" || word == "--quiet"; });
    // remove_if returns the new logical end, which differs from end() only when at least one quiet
    // word was found.
    TerminalView::quiet = quiet != words.end();
    words.erase(quiet, words.end());
    // --version counts only as the first word.
    if (!words.empty() && words[0] == "--version") {
        std::printf("vistamo-cli %s\n", VISTAMO_VERSION);
        return 0;
    }
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintHelp();
        // No arguments at all is a usage error (status 2); asking for help is a success.
        return words.empty() ? 2 : 0;
    }
    for (const Command& command : AllCommands()) {
        if (words[0] != command.name)
            continue;
        CliOptions options;
        std::string error;
        // A parse error prints the message and this command's usage, then exits with status 2.
        if (!options.Parse({words.begin() + 1, words.end()}, command.accepted, error)) {
            Fail(error);
            std::fprintf(stderr, "usage: vistamo-cli %s\n", command.usage);
            return 2;
        }
        // --help takes precedence over every other option, and the command is not run.
        if (options.Has("--help")) {
            std::printf("usage: vistamo-cli %s\n\n%s\n", command.usage, command.summary);
            if (command.details)
                std::printf("\n%s", command.details().c_str());
            return 0;
        }
        // The handlers go in only here, so a signal during parsing or help still ends the program
        // the default way.
        StopSignals::Install();
        const int status = command.run(options);
        // A signal overrides the command's own status, even a success, with 128 plus the signal
        // number.
        if (StopSignals::Received()) {
            Fail("stopped; the files of this run were removed");
            return StopSignals::ExitStatus();
        }
        return status;
    }
    // An unmatched first word gets an error, the full help and status 2.
    Fail("unknown command \"" + words[0] + "\"");
    PrintHelp();
    return 2;
}
