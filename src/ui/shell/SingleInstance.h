#pragma once

#include <memory>

#include <QString>

class QLockFile;

// Holds the lock file "Albumax" in the home folder while the application runs, so a second start
// can tell that one runs already. A lock left by a crashed process is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& homeFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another instance holds the lock.
    bool First() const;

private:
    std::unique_ptr<QLockFile> lock;
    bool first = false;
};
