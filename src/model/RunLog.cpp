/*
 * Appends one time-stamped line per call to log.txt in the home folder, reopening the file in
 * append mode each time.
 */
#include "model/RunLog.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/AppFolders.h"
#include "platform/UniqueFile.h"

namespace {

// Independent of the locale, so the log reads the same everywhere.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void WriteLog(std::string_view message) {
    const std::string path = (AppFolders::HomeFolder() / "log.txt").string();
    const UniqueFile file = OpenFile(path.c_str(), "ab");
    if (!file)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this local tm rather than a shared static buffer.
    localtime_r(&now, &local);
    // tm_mon runs 0 to 11 and indexes kMonths directly; tm_year counts from 1900.
    std::fprintf(file.get(), "%02d:%02d:%02d, %s %02d, %d: ", local.tm_hour, local.tm_min, local.tm_sec,
                 kMonths[local.tm_mon], local.tm_mday, local.tm_year + 1900);
    std::fwrite(message.data(), 1, message.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
}
