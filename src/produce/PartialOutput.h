#pragma once

#include <string>

// A video file is written under a hidden name beside its final one and renamed over it only when
// it is complete, so a failed or stopped run never leaves a fragment under the final name nor
// destroys the earlier file of that name. The partial file is removed unless committed.
class PartialOutput {
public:
    explicit PartialOutput(std::string finalPath);
    ~PartialOutput();
    PartialOutput(const PartialOutput&) = delete;
    PartialOutput& operator=(const PartialOutput&) = delete;

    // Where the encoder writes: ".<stem>.vistamo-<pid>.<ext>" in the final file's folder; the
    // extension stays, since the encoder picks the container by it.
    const std::string& Path() const { return partial; }
    // Renames the partial file over the final one; false when that fails.
    bool Commit();

    // Removes the partial files of this final name left by runs that died (their process is gone).
    static void RemoveLeftovers(const std::string& finalPath);

private:
    std::string final;
    std::string partial;
    bool committed = false;
};
